#pragma once

// What the program is given and what it must say, written out apart from its own tables.

#include "pomoc/proces.h"

#include <array>
#include <regex>
#include <string>

namespace goniec {

inline const std::string odpowiedzi = "jan@example.org\nŻółw\nDzień Dobry\n.Zażółć gęślą jaźń.\n";

/// Settings with the given changes, which by default point at a port where nothing listens.
inline Srodowisko ustawienia(Srodowisko zmiany = {}) {
    zmiany.insert({{"GONIEC_NADAWCA", "ala@example.com"},
                   {"GONIEC_PODPIS", "Ala"},
                   {"GONIEC_SERWER", "localhost"},
                   {"GONIEC_PORT", "1"},
                   {"GONIEC_HASLO", "hasło 1"}});
    return zmiany;
}

inline const std::array<std::string, 4> zachety{
    "\nPodaj adres e-mail odbiorcy: ",
    "\n\nPodaj temat wiadomości: ",
    "\n\nNapisz treść przywitania (np. Dzień Dobry): ",
    "\n\nWpisz treść wiadomości: ",
};
inline const std::string dialog = zachety[0] + zachety[1] + zachety[2] + zachety[3];
inline const std::string postep = "\n\n\x1b[1;36;40mPoczekaj... Wysyłam...\n\n\x1b[0m\n";
inline const std::string sukces = "\n\n\x1b[1;32;40mWiadomość została wysłana.\n\n\x1b[0m\n";

inline std::string czerwony(const std::string& tekst) {
    return "\n\n\x1b[1;31;40m" + tekst + "\n\n\x1b[0m\n";
}

inline const std::string zlyImport = czerwony(
    "Jest jakiś problem z importem modułu. Sprawdź dokładnie nazwy\ni połączenie z siecią.");
inline const std::string zlyOdbiorca =
    czerwony("Niewłaściwy adres odbiorcy lub niewłaściwa kompozycja wiadomości.");
inline const std::string zlyLogin = czerwony("Niewłaściwy login lub hasło do serwera SMTP.");
inline const std::string zlePolaczenie =
    czerwony("Problem z przeprowadzeniem połączenia. Możliwe przyczyny:\n"
             "- niewłaściwy adres nadawcy/odbiorcy;\n- niewłaściwy adres serwera SMTP;\n"
             "- niewłaściwy numer portu;\n- lub niepoprawne hasło.");

inline const std::string przerwano = "goniec: przerwano z klawiatury\n";

/// The outcome of a run that got as far as sending and ended with the message.
inline Wynik poWysylce(const std::string& komunikat) {
    return {komunikat == sukces ? 0 : 1, dialog + postep + komunikat, ""};
}

/// A letter's header section as the server sees it.
inline std::string naglowki(const std::string& odbiorca, const std::string& temat,
                            const std::string& nadawca = "ala@example.com") {
    return "From: " + nadawca + "\r\nTo: " + odbiorca + "\r\nSubject: " + temat +
           "\r\nDate: DATA\r\nX-Mailer: Goniec\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n";
}

/// The text with a well-formed mail date replaced by "DATA".
inline std::string bezDaty(const std::string& tekst) {
    const std::regex data(R"(Date: \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d [-+]\d{4})");
    return std::regex_replace(tekst, data, "Date: DATA", std::regex_constants::format_first_only);
}

} // namespace goniec
