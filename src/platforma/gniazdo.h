#pragma once

#include "platforma/oczekiwanie.h"
#include "platforma/zasoby.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace goniec {

/// One IPv4 or IPv6 address with its port.
struct AdresGniazda {
    sockaddr_storage dane{};
    socklen_t rozmiar = 0;
};

/// The host's addresses in the resolver's order of preference; `nieznanyHost` if there are none.
std::vector<AdresGniazda> znajdzAdresy(const std::string& host, std::uint16_t port);

/// A TCP connection, whose every wait ends with `przerwanie` on Ctrl-C and with
/// `bladWejsciaWyjscia` at its deadline.
class Gniazdo {
public:
    /// Connects to the first address that answers, giving each an equal share of the time left;
    /// if none does, `odmowaPolaczenia` when any of them refused, else `bladWejsciaWyjscia`.
    static Gniazdo polacz(std::span<const AdresGniazda> adresy, Termin termin);

    /// Sends all the bytes; `zerwanePolaczenie` if the connection is gone.
    void wyslij(std::string_view bajty, Termin termin) const;

    /// Sends as much of the last bytes as takes no waiting, and closes the connection.
    void zamknij(std::string_view ostatnieBajty) noexcept;

    /// The next bytes, at least one; `zerwanePolaczenie` if the connection is gone.
    [[nodiscard]] std::string odbierz(Termin termin) const;

    /// The IP address of our end, as text; `bladWejsciaWyjscia` if the system does not tell it.
    [[nodiscard]] std::string adresLokalny() const;

private:
    Gniazdo(const AdresGniazda& adres, Termin termin);
    void czekajNa(short zdarzenia, Termin termin) const;

    Deskryptor deskryptor_;
};

} // namespace goniec
