/*
 * Runs an SMTP session as commands and replies in strict turn. `polaczTls` resolves, connects and
 * starts TLS; the constructor then takes the greeting and keeps the EHLO reply, by which `login`
 * and `parametryKoperty` choose what to use. Commands pass through `wymien`, which sends the bytes
 * and reads one reply, and `wymagaj` turns an unexpected code into an `Awaria`. `quit` comes last,
 * as it closes the connection.
 */
#include "platforma/klient_smtp.h"

#include "typy.h"

#include <algorithm>
#include <charconv>

namespace goniec {
namespace {

using namespace std::chrono_literals;
using enum KategoriaAwarii;

constexpr auto limitPolaczenia = 30s;
constexpr auto limitZastoju = 60s;
constexpr auto limitOdpowiedzi = 60s;
constexpr auto limitPrzyjecia = 10min; // Less breeds duplicates (RFC 5321 section 4.5.3.2.6).
constexpr auto limitPozegnania = 5s;

std::pair<std::string, std::uint16_t> rozdzielAdres(std::string_view adres) {
    const std::size_t dwukropek = adres.rfind(':');
    const char* const koniec = adres.data() + adres.size();
    std::uint16_t port = 0; // Stays so unless the digits fit.
    // "host:465" gives "host" and 465. "host:" and "host:70000" leave the port at 0, and
    // "host:25x" stops the parser before the x, so all three are rejected.
    if (dwukropek == std::string_view::npos ||
        std::from_chars(adres.data() + dwukropek + 1, koniec, port).ptr != koniec || port == 0) {
        throw Awaria(bladWejsciaWyjscia, "niepoprawny numer portu");
    }
    return {std::string(adres.substr(0, dwukropek)), port};
}

/// RFC 5321 section 4.1.3.
std::string literalAdresu(const std::string& ip) {
    return (ip.find(':') == std::string::npos ? "[" : "[IPv6:") + ip + "]";
}

/// A 4xx or 5xx is the failure `odmowa`; any other unexpected code breaks the protocol.
void wymagaj(const OdpowiedzSmtp& odpowiedz, int kod, KategoriaAwarii odmowa = bladWejsciaWyjscia) {
    // Where 235 is expected with `odmowaLogowania`, a 535 gives that category, but a 250 gives
    // `bladWejsciaWyjscia`.
    if (odpowiedz.kod != kod) {
        // Only the code: the text is the server's, and may repeat the password.
        throw Awaria(odpowiedz.kod >= 400 ? odmowa : bladWejsciaWyjscia,
                     "serwer odpowiedział kodem " + std::to_string(odpowiedz.kod));
    }
}

} // namespace

KlientSmtp KlientSmtp::polaczTls(std::string_view adres) {
    const auto [host, port] = rozdzielAdres(adres);
    const std::vector<AdresGniazda> adresy = znajdzAdresy(host, port);
    // Counted from after the name lookup, which takes no deadline; connecting and setting up TLS
    // share these 30 seconds.
    const Termin termin = Zegar::now() + limitPolaczenia;
    return KlientSmtp(PolaczenieTls(Gniazdo::polacz(adresy, termin), host, termin));
}

KlientSmtp::KlientSmtp(PolaczenieTls polaczenie) : polaczenie_(std::move(polaczenie)) {
    // The server speaks first in SMTP, so its greeting must be read before EHLO is sent.
    wymagaj(czytajOdpowiedz(limitOdpowiedzi), 220);
    ehlo_ = polecenie("EHLO " + literalAdresu(polaczenie_.adresLokalny()));
    wymagaj(ehlo_, 250);
}

void KlientSmtp::login(const std::string& uzytkownik, const std::string& haslo) {
    if (oferuje(ehlo_, "AUTH", "PLAIN")) {
        loginPlain(uzytkownik, haslo);
    } else if (oferuje(ehlo_, "AUTH", "LOGIN")) {
        // LOGIN takes the name and the password in separate lines, each sent after a 334.
        wymagaj(polecenie("AUTH LOGIN"), 334, odmowaLogowania);
        wymagaj(polecenie(base64(uzytkownik)), 334, odmowaLogowania);
        wymagaj(polecenie(base64(haslo)), 235, odmowaLogowania);
    } else {
        throw Awaria(bladWejsciaWyjscia, "serwer nie oferuje obsługiwanego sposobu logowania");
    }
}

void KlientSmtp::loginPlain(const std::string& uzytkownik, const std::string& haslo) {
    // The leading null byte leaves the authorisation identity empty. It is added as a `char`,
    // because the literal "\0" would append nothing.
    const std::string dane = base64('\0' + uzytkownik + '\0' + haslo); // RFC 4616 section 2
    std::string wiersz = "AUTH PLAIN " + dane;
    // What does not fit a command line of 512 bytes must follow on its own (RFC 4954 section 4).
    if (wiersz.size() + 2 > 512) {
        wymagaj(polecenie("AUTH PLAIN"), 334, odmowaLogowania);
        wiersz = dane;
    }
    wymagaj(polecenie(wiersz), 235, odmowaLogowania);
}

void KlientSmtp::sendmail(const std::string& nadawca, const std::string& odbiorca,
                          std::string_view list) {
    // Both addresses become part of command lines, so they are checked before the first command
    // goes out.
    if (!bezpiecznyAdres(nadawca)) {
        throw Awaria(bladWejsciaWyjscia, "adres nadawcy zmieniłby polecenie SMTP");
    }
    if (!bezpiecznyAdres(odbiorca)) {
        throw Awaria(odmowaOdbiorcy, "adres odbiorcy zmieniłby polecenie SMTP");
    }
    wymagaj(polecenie("MAIL FROM:<" + nadawca + ">" + parametryKoperty(nadawca + odbiorca)), 250);
    // 251 accepts too: the server will forward the letter (RFC 5321 section 3.4).
    if (const OdpowiedzSmtp odpowiedz = polecenie("RCPT TO:<" + odbiorca + ">");
        odpowiedz.kod != 251) {
        wymagaj(odpowiedz, 250, odmowaOdbiorcy);
    }
    wymagaj(polecenie("DATA"), 354);
    // This 250, not the 354 before it, is the acceptance of the letter.
    wymagaj(wymien(postacDoWyslania(list), limitPrzyjecia), 250);
}

std::string KlientSmtp::parametryKoperty(std::string_view adresy) const {
    // The caller joins both addresses, so a single non-ASCII byte in either one counts.
    const bool ascii = std::ranges::all_of(adresy, [](unsigned char bajt) { return bajt < 0x80; });
    // A parameter is added only if the EHLO reply offers it, since a server may reject a command
    // with one it does not know.
    return std::string(oferuje(ehlo_, "8BITMIME") ? " BODY=8BITMIME" : "") +
           (!ascii && oferuje(ehlo_, "SMTPUTF8") ? " SMTPUTF8" : "");
}

void KlientSmtp::quit() {
    wymien("QUIT\r\n", limitPozegnania);
    polaczenie_.zamknij();
}

OdpowiedzSmtp KlientSmtp::polecenie(const std::string& wiersz) {
    return wymien(wiersz + "\r\n", limitOdpowiedzi);
}

OdpowiedzSmtp KlientSmtp::wymien(std::string_view bajty, Zegar::duration limit) {
    polaczenie_.wyslij(bajty, limitZastoju);
    return czytajOdpowiedz(limit);
}

OdpowiedzSmtp KlientSmtp::czytajOdpowiedz(Zegar::duration limit) {
    // One deadline covers the whole reply, so a server that trickles single bytes cannot prolong
    // the wait.
    const Termin termin = Zegar::now() + limit;
    for (;;) {
        // Asked before receiving, because bytes that came earlier may already hold a complete
        // reply.
        if (std::optional<OdpowiedzSmtp> odpowiedz = czytnik_.nastepna()) {
            return std::move(*odpowiedz);
        }
        czytnik_.dodaj(polaczenie_.odbierz(termin));
    }
}

} // namespace goniec
