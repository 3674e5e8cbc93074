/*
 * Makes P-256 keys and X.509 certificates with OpenSSL for the test servers. An Urzad signs itself
 * and saves its certificate; wystaw then builds a chain of authority, fresh intermediate and
 * server certificate. Since the saved file holds just the authority, a server has to send the
 * intermediate along.
 */
#include "pomoc/certyfikat.h"

#include <iomanip>
#include <sstream>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace goniec {
namespace {

/// With no issuer, the certificate signs itself.
Certyfikat utworz(const char* podmiot, const Certyfikat* wystawca, int rozszerzenie,
                  const char* wartosc, long dni) {
    constexpr long doba = 86400;
    Certyfikat nowy;
    nowy.klucz.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    nowy.x509.reset(X509_new());
    const Certyfikat& podpisujacy = wystawca != nullptr ? *wystawca : nowy;
    const auto* nazwa = reinterpret_cast<const unsigned char*>(podmiot);

    X509* const x509 = nowy.x509.get();
    X509_set_version(x509, X509_VERSION_3);
    // Starting two days back keeps the end after the start even when dni is -1.
    X509_gmtime_adj(X509_getm_notBefore(x509), -2 * doba);
    X509_gmtime_adj(X509_getm_notAfter(x509), dni * doba);
    X509_set_pubkey(x509, nowy.klucz.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "O", MBSTRING_ASC, nazwa, -1, -1, 0);
    // The subject must be set by now: a self-signed certificate copies its own as the issuer.
    X509_set_issuer_name(x509, X509_get_subject_name(podpisujacy.x509.get()));
    const Zasob<X509_EXTENSION, X509_EXTENSION_free> dodatek(
        X509V3_EXT_conf_nid(nullptr, nullptr, rozszerzenie, wartosc));
    X509_add_ext(x509, dodatek.get(), -1);
    // Signing comes last because the signature covers the fields and the extension set above.
    zapewnij(X509_sign(x509, podpisujacy.klucz.get(), EVP_sha256()) > 0, "signing");
    return nowy;
}

} // namespace

Urzad::Urzad() : wlasny_(utworz("ca", nullptr, NID_basic_constraints, "critical,CA:TRUE", 1)) {
    const Zasob<BIO, BIO_free> wyjscie(BIO_new_file(plik().c_str(), "w"));
    zapewnij(PEM_write_bio_X509(wyjscie.get(), wlasny_.x509.get()) == 1, "saving the authority");
}

Certyfikat Urzad::wystaw(const char* nazwy, long dni) const {
    Certyfikat posredni = utworz("ca2", &wlasny_, NID_basic_constraints, "critical,CA:TRUE", 1);
    Certyfikat nowy = utworz("s", &posredni, NID_subject_alt_name, nazwy, dni);
    nowy.posredni = std::move(posredni.x509);
    return nowy;
}

std::string Urzad::plik() const {
    std::ostringstream sciezka;
    // Eight hex digits of the subject hash and ".0" form the name OpenSSL looks up in a
    // certificate directory, so one file serves both variables.
    sciezka << katalog() << '/' << std::hex << std::setfill('0') << std::setw(8)
            << X509_subject_name_hash(wlasny_.x509.get()) << ".0";
    return sciezka.str();
}

const Urzad& zaufanyUrzad() {
    static const Urzad urzad;
    return urzad;
}

} // namespace goniec
