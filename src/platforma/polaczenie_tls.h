#pragma once

#include "platforma/gniazdo.h"

#include <openssl/ssl.h>

namespace goniec {

/// A verified TLS connection, whose operations fail as those of `Gniazdo` do, and with
/// `bladWejsciaWyjscia` when TLS itself fails; destroying it sends nothing.
class PolaczenieTls {
public:
    /// Shakes hands over the socket and verifies that the certificate is trusted and names `host`.
    PolaczenieTls(Gniazdo gniazdo, const std::string& host, Termin termin);

    /// Sends all the bytes, giving up when a whole `limitZastoju` passes without progress.
    void wyslij(std::string_view bajty, Zegar::duration limitZastoju);

    /// The next bytes, at least one; `zerwanePolaczenie` on any close, announced or not.
    std::string odbierz(Termin termin);

    /// Announces the end, if that takes no waiting, and closes the connection.
    void zamknij();

    /// The IP address of our end, as text.
    [[nodiscard]] std::string adresLokalny() const { return gniazdo_.adresLokalny(); }

private:
    void wykonaj(const auto& operacja, Termin termin);
    std::string wyjmijSzyfrogram();

    Gniazdo gniazdo_;
    Zasob<SSL, SSL_free> ssl_;
};

} // namespace goniec
