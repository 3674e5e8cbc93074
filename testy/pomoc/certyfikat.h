#pragma once

#include "platforma/zasoby.h"
#include "pomoc/proces.h"

#include <openssl/x509.h>

namespace goniec {

/// A fresh key and its certificate; a server's comes with that of the intermediate that signed it.
struct Certyfikat {
    Zasob<EVP_PKEY, EVP_PKEY_free> klucz;
    Zasob<X509, X509_free> x509;
    Zasob<X509, X509_free> posredni;
};

/// A certificate authority made on the spot, whose keys never leave memory.
class Urzad {
public:
    Urzad();

    /// A server certificate for the alternative names, which expires that many days from now.
    [[nodiscard]] Certyfikat wystaw(const char* nazwy = "DNS:localhost,IP:127.0.0.1,IP:::1",
                                    long dni = 1) const;

    /// The authority's certificate as a value for `SSL_CERT_FILE`.
    [[nodiscard]] std::string plik() const;

    /// The authority's certificate as a value for `SSL_CERT_DIR`.
    [[nodiscard]] std::string katalog() const { return katalog_.sciezka; }

private:
    Certyfikat wlasny_;
    KatalogTymczasowy katalog_;
};

/// The authority that the tests trust.
const Urzad& zaufanyUrzad();

} // namespace goniec
