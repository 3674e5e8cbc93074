/*
 * Reads the settings from the environment in two passes over one table: the first collects the
 * texts and the names of the unset ones, the second converts the texts from the console's
 * encoding. The optional port comes last.
 */
#include "ustawienia.h"

#include "platforma/kodowanie.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace goniec {
namespace {

struct Zmienna {
    const char* nazwa;
    std::string UstawieniaWysylki::* pole;
};

constexpr std::array zmienneTekstowe{
    Zmienna{"GONIEC_NADAWCA", &UstawieniaWysylki::nadawcaEmail},
    Zmienna{"GONIEC_PODPIS", &UstawieniaWysylki::podpis},
    Zmienna{"GONIEC_SERWER", &UstawieniaWysylki::adresSerweraSMTP},
    Zmienna{"GONIEC_HASLO", &UstawieniaWysylki::password},
};

int odczytajPort(const std::string& tekst) {
    // An integer that overflows leaves this value, as unusable a port as the one given.
    int port = std::numeric_limits<int>::max();
    const char* const koniec = tekst.data() + tekst.size();
    // The whole text must be consumed: "465 " stops at the space and is refused. An empty text
    // would pass, so the caller filters it out.
    if (std::from_chars(tekst.data(), koniec, port).ptr != koniec) {
        throw Awaria(KategoriaAwarii::innaAwaria, "wartość GONIEC_PORT nie jest liczbą całkowitą");
    }
    return port;
}

} // namespace

UstawieniaWysylki wczytajUstawienia() {
    UstawieniaWysylki ustawienia;
    std::string brakujace;
    for (const auto& [nazwa, pole] : zmienneTekstowe) {
        // A variable that is set but empty counts as given.
        if (const char* wartosc = std::getenv(nazwa)) {
            ustawienia.*pole = wartosc;
        } else {
            brakujace.append(brakujace.empty() ? "" : ", ").append(nazwa);
        }
    }
    if (!brakujace.empty()) {
        throw Awaria(KategoriaAwarii::innaAwaria, "brak zmiennych środowiskowych: " + brakujace);
    }
    // Starts only when no text is missing, so one message can name every unset variable.
    for (const auto& [nazwa, pole] : zmienneTekstowe) {
        ustawienia.*pole = zKodowaniaKonsoli(ustawienia.*pole, std::string("wartość ") + nazwa);
    }
    if (const char* port = std::getenv("GONIEC_PORT"); port != nullptr && *port != '\0') {
        ustawienia.portSSL = odczytajPort(port);
    }
    return ustawienia;
}

} // namespace goniec
