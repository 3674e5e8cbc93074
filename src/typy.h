#pragma once

#include <exception>
#include <string>
#include <utility>

namespace goniec {

/// The five settings of a run, each exactly as it was given.
struct UstawieniaWysylki {
    std::string nadawcaEmail;     ///< The From address, the login and the envelope sender.
    std::string podpis;           ///< The signature, of any number of lines.
    std::string adresSerweraSMTP; ///< The server's host name or IP address.
    int portSSL = 465;            ///< The port on which the server speaks TLS from the first byte.
    std::string password;         ///< Goes to the login and nowhere else.
};

/// One letter in the making, all of it UTF-8 with LF line ends.
struct SzkicListu {
    std::string odbiorcaEmail;    ///< The recipient, as typed.
    std::string tematEmail;       ///< The subject, as typed.
    std::string przywitanie;      ///< The greeting, as typed.
    std::string trescListu;       ///< The text: as typed, until composition wraps it.
    std::string nadawcaNaglowek;  ///< The From line.
    std::string odbiorcaNaglowek; ///< The To line.
    std::string tematNaglowek;    ///< The Subject line.
    std::string dataWyslania;     ///< The Date line.
    std::string klientEmail;      ///< The X-Mailer line.
    std::string formatWiadomosci; ///< The Content-Type line.
    std::string kodowanie;        ///< The Content-Transfer-Encoding line.
    std::string delimeter;        ///< The "-- " line and the signature.
    std::string calaWiadomosc;    ///< The whole letter.
};

/// What went wrong, as told by the place where it happened.
enum class KategoriaAwarii {
    nieudanyImport,     ///< A facility cannot be made ready.
    nieznanaNazwa,      ///< A name is not defined.
    brakAtrybutu,       ///< An attribute or operation is missing.
    nieudaneWyszukanie, ///< A lookup by key or index failed.
    odmowaOdbiorcy,     ///< The recipient was refused.
    odmowaLogowania,    ///< The server rejected the login.
    zerwanePolaczenie,  ///< The server closed the connection, or it broke.
    nieznanyHost,       ///< The host name cannot be resolved.
    odmowaPolaczenia,   ///< The connection was refused.
    bladWejsciaWyjscia, ///< Any other input/output, network, TLS or SMTP failure.
    koniecWejscia,      ///< Standard input ended at a prompt.
    przerwanie,         ///< Ctrl-C.
    innaAwaria,         ///< Anything else.
};

/// Whether the category is one of the listed ones.
template <KategoriaAwarii... wymienione>
constexpr bool jednaZ(KategoriaAwarii kategoria) {
    return ((kategoria == wymienione) || ...);
}

/// Whether the category belongs to the input/output family.
constexpr bool zRodzinyWejsciaWyjscia(KategoriaAwarii kategoria) {
    using enum KategoriaAwarii;
    return jednaZ<odmowaOdbiorcy, odmowaLogowania, zerwanePolaczenie, nieznanyHost,
                  odmowaPolaczenia, bladWejsciaWyjscia>(kategoria);
}

/// The failures that have a message of their own, in the order in which they are matched.
enum class RodzajBledu {
    problemImportu = 1,
    problemNazwy,
    problemAtrybutu,
    problemWartosci,
    odbiorcaOdrzucony,
    logowanieOdrzucone,
    problemPolaczenia,
};

/// The exception that carries every failure to the one handler.
struct Awaria : std::exception {
    Awaria(KategoriaAwarii jaka, std::string tekst) : kategoria(jaka), opis(std::move(tekst)) {}

    [[nodiscard]] const char* what() const noexcept override { return opis.c_str(); }

    KategoriaAwarii kategoria; ///< Decides how the failure is reported.
    std::string opis;          ///< Polish; never quotes a setting, an answer or a server's text.
};

} // namespace goniec
