/*
 * Resolves a host name and drives a non-blocking TCP connection. `polacz` tries the addresses in
 * turn through the private constructor; after that `wyslij` and `odbierz` each wait for readiness
 * in `czekajNa` before they move bytes. `zamknij` takes the descriptor out of the object, so it
 * must come last. Failures leave as an `Awaria`, and `polacz` decides by its category whether to
 * try the next address.
 */
#include "platforma/gniazdo.h"

#include "typy.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

namespace goniec {
namespace {

using enum KategoriaAwarii;

Awaria zerwane() {
    return {zerwanePolaczenie, "połączenie z serwerem zostało zerwane"};
}

Awaria nieudanePolaczenie(int blad) {
    switch (blad) {
    case ECONNREFUSED:
        return {odmowaPolaczenia, "serwer odmówił połączenia"};
    case ECONNRESET: // The server accepted and hung up before we looked.
    case EPIPE:
        return zerwane();
    default:
        return {bladWejsciaWyjscia, "nie można połączyć się z serwerem"};
    }
}

} // namespace

std::vector<AdresGniazda> znajdzAdresy(const std::string& host, std::uint16_t port) {
    addrinfo wskazowki{};
    // The family stays unspecified, so IPv4 and IPv6 addresses both come back; naming the socket
    // type avoids repeats of one address for other types.
    wskazowki.ai_socktype = SOCK_STREAM;
    wskazowki.ai_flags = AI_NUMERICSERV;
    addrinfo* pierwszy = nullptr;
    // `c_str()` would end the name at an embedded null byte and look up a different host.
    if (host.find('\0') != std::string::npos ||
        getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wskazowki, &pierwszy) != 0) {
        throw Awaria(nieznanyHost, "nie można odnaleźć serwera o tej nazwie");
    }
    const Zasob<addrinfo, freeaddrinfo> lista(pierwszy);

    std::vector<AdresGniazda> adresy;
    for (const addrinfo* wpis = lista.get(); wpis != nullptr; wpis = wpis->ai_next) {
        AdresGniazda& adres = adresy.emplace_back();
        adres.rozmiar = wpis->ai_addrlen;
        // The resolver's list is freed on return, so each address has to be copied out.
        std::memcpy(&adres.dane, wpis->ai_addr, wpis->ai_addrlen);
    }
    return adresy;
}

Gniazdo Gniazdo::polacz(std::span<const AdresGniazda> adresy, Termin termin) {
    int blad = 0;
    for (; !adresy.empty(); adresy = adresy.subspan(1)) {
        try {
            const Termin teraz = Zegar::now();
            // Shares the time left among the addresses still untried: with 30 s and three
            // addresses the first gets 10 s, and if it fails after 1 s the second gets 29 / 2 =
            // 14.5 s.
            return {adresy.front(), teraz + (termin - teraz) / std::ssize(adresy)};
        } catch (const Awaria& awaria) {
            if (awaria.kategoria == odmowaPolaczenia) {
                // Remembered to the end, so one refusal outweighs timeouts at the other addresses.
                blad = ECONNREFUSED;
            } else if (awaria.kategoria != bladWejsciaWyjscia) {
                // Ctrl-C or a connection dropped at once ends the search.
                throw;
            }
        }
    }
    throw nieudanePolaczenie(blad);
}

Gniazdo::Gniazdo(const AdresGniazda& adres, Termin termin)
    : deskryptor_(socket(adres.dane.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    // The name lookup cannot be interrupted, so a Ctrl-C may be waiting from then.
    sprawdzPrzerwanie();
    const int numer = deskryptor_.numer();
    const int tak = 1;
    // TCP_NODELAY keeps a short command from being held back until earlier data is acknowledged.
    if (numer < 0 || setsockopt(numer, IPPROTO_TCP, TCP_NODELAY, &tak, sizeof tak) != 0 ||
        (connect(numer, reinterpret_cast<const sockaddr*>(&adres.dane), adres.rozmiar) != 0 &&
         errno != EINPROGRESS)) {
        throw nieudanePolaczenie(errno);
    }
    czekajNa(POLLOUT, termin);
    // POLLOUT tells that the attempt is over, not that it succeeded; SO_ERROR holds the outcome, 0
    // for a connection.
    int blad = 0;
    socklen_t rozmiar = sizeof blad;
    if (getsockopt(numer, SOL_SOCKET, SO_ERROR, &blad, &rozmiar) != 0 || blad != 0) {
        throw nieudanePolaczenie(blad);
    }
}

void Gniazdo::wyslij(std::string_view bajty, Termin termin) const {
    while (!bajty.empty()) {
        czekajNa(POLLOUT, termin);
        // May take just a part, and the rest goes round again; EAGAIN leads back to the wait.
        const ssize_t ile = send(deskryptor_.numer(), bajty.data(), bajty.size(), MSG_NOSIGNAL);
        if (ile >= 0) {
            bajty.remove_prefix(static_cast<std::size_t>(ile));
        } else if (errno != EAGAIN) {
            throw zerwane();
        }
    }
}

void Gniazdo::zamknij(std::string_view ostatnieBajty) noexcept {
    // The local now owns the descriptor, so the connection closes on return even if the send took
    // nothing.
    const Deskryptor zamykany = std::move(deskryptor_);
    send(zamykany.numer(), ostatnieBajty.data(), ostatnieBajty.size(), MSG_NOSIGNAL);
}

std::string Gniazdo::odbierz(Termin termin) const {
    std::array<char, 16384> bufor{};
    for (;;) {
        czekajNa(POLLIN, termin);
        const ssize_t ile = recv(deskryptor_.numer(), bufor.data(), bufor.size(), 0);
        if (ile > 0) {
            return {bufor.data(), static_cast<std::size_t>(ile)};
        }
        // Zero bytes mean that the server closed its side, which counts as a broken connection
        // here.
        if (ile == 0 || errno != EAGAIN) {
            throw zerwane();
        }
    }
}

std::string Gniazdo::adresLokalny() const {
    sockaddr_storage dane{};
    socklen_t rozmiar = sizeof dane;
    auto* const adres = reinterpret_cast<sockaddr*>(&dane);
    std::array<char, NI_MAXHOST> bufor{};
    if (getsockname(deskryptor_.numer(), adres, &rozmiar) != 0 ||
        getnameinfo(adres, rozmiar, bufor.data(), NI_MAXHOST, nullptr, 0, NI_NUMERICHOST) != 0) {
        throw Awaria(bladWejsciaWyjscia, "nie można ustalić własnego adresu");
    }
    const std::string tekst = bufor.data();
    return tekst.substr(0, tekst.find('%')); // An IPv6 zone means nothing to the other end.
}

void Gniazdo::czekajNa(short zdarzenia, Termin termin) const {
    if (!czekaj(deskryptor_.numer(), zdarzenia, termin)) {
        throw Awaria(bladWejsciaWyjscia, "minął czas oczekiwania na serwer");
    }
}

} // namespace goniec
