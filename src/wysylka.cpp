#include "wysylka.h"

#include "komunikaty.h"
#include "platforma/klient_smtp.h"

namespace goniec {

void wyslijList(const UstawieniaWysylki& ustawienia, const SzkicListu& szkic) {
    pokazKomunikat(komunikatWysylania);
    const std::string adres =
        ustawienia.adresSerweraSMTP + ':' + std::to_string(ustawienia.portSSL);
    KlientSmtp server = KlientSmtp::polaczTls(adres);
    server.login(ustawienia.nadawcaEmail, ustawienia.password);
    server.sendmail(ustawienia.nadawcaEmail, szkic.odbiorcaEmail, szkic.calaWiadomosc);
    try {
        server.quit();
    } catch (const Awaria& awaria) {
        // The server has the letter; told of a failure, the user would send it twice.
        if (!zRodzinyWejsciaWyjscia(awaria.kategoria)) {
            throw;
        }
    }
    pokazKomunikat(komunikatSukcesu);
}

} // namespace goniec
