#pragma once

#include "platforma/polaczenie_tls.h"
#include "platforma/protokol_smtp.h"

namespace goniec {

/// One SMTP session over implicit TLS, which sends nothing more after a failure; any operation may
/// throw `zerwanePolaczenie`, `przerwanie`, or `bladWejsciaWyjscia` for what has no other category.
class KlientSmtp {
public:
    /// Connects to "host:port", verifies the server, reads its greeting and says EHLO;
    /// `nieznanyHost` or `odmowaPolaczenia` if there is no such server.
    static KlientSmtp polaczTls(std::string_view adres);

    /// Logs in, once, by AUTH PLAIN or else AUTH LOGIN; `odmowaLogowania` if that is rejected.
    void login(const std::string& uzytkownik, const std::string& haslo);

    /// Returns only once the server has accepted the letter for the one recipient;
    /// `odmowaOdbiorcy` if the recipient is refused or could change the command.
    void sendmail(const std::string& nadawca, const std::string& odbiorca, std::string_view list);

    /// Sends QUIT, waits briefly for a reply of any code and closes the connection.
    void quit();

private:
    explicit KlientSmtp(PolaczenieTls polaczenie);
    OdpowiedzSmtp polecenie(const std::string& wiersz);
    OdpowiedzSmtp wymien(std::string_view bajty, Zegar::duration limit);
    OdpowiedzSmtp czytajOdpowiedz(Zegar::duration limit);
    void loginPlain(const std::string& uzytkownik, const std::string& haslo);
    [[nodiscard]] std::string parametryKoperty(std::string_view adresy) const;

    PolaczenieTls polaczenie_;
    CzytnikOdpowiedzi czytnik_;
    OdpowiedzSmtp ehlo_;
};

} // namespace goniec
