/*
 * Builds the OpenSSL client context on first use and lends out that one object afterwards.
 * Certificates are looked up on demand in hashed directories; the single large file is loaded as
 * well only if the environment names one or no directory has hashed entries.
 */
#include "platforma/kontekst_tls.h"

#include "platforma/zasoby.h"
#include "typy.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <dirent.h>
#include <fnmatch.h>
#include <openssl/ssl.h>

namespace goniec {
namespace {

using Kontekst = Zasob<SSL_CTX, SSL_CTX_free>;

// Looks for names such as "1a2b3c4d.0", the form in which OpenSSL finds a certificate by its
// subject's hash. A directory that cannot be opened counts as having none.
bool maWpisyZeSkrotami(const std::string& sciezka) {
    constexpr const char* skrot = "[0-9a-f][0-9a-f][0-9a-f][0-9a-f]"
                                  "[0-9a-f][0-9a-f][0-9a-f][0-9a-f].[0-9]";
    const Zasob<DIR, closedir> katalog(opendir(sciezka.c_str()));
    while (const dirent* wpis = katalog ? readdir(katalog.get()) : nullptr) {
        if (fnmatch(skrot, wpis->d_name, 0) == 0) {
            return true;
        }
    }
    return false;
}

/// Parsing the system's whole bundle would double the time of a run, so it is the last resort.
bool potrzebnyPlikCertyfikatow() {
    // A file named explicitly is loaded even when the directories would do.
    if (std::getenv(X509_get_default_cert_file_env()) != nullptr) {
        return true;
    }
    const char* const wskazane = std::getenv(X509_get_default_cert_dir_env());
    std::istringstream katalogi(wskazane != nullptr ? wskazane : X509_get_default_cert_dir());
    katalogi.exceptions(std::ios::badbit); // Or it would swallow bad_alloc.
    for (std::string katalog; std::getline(katalogi, katalog, ':');) {
        if (maWpisyZeSkrotami(katalog)) {
            return false;
        }
    }
    return true;
}

void wymagaj(bool udane) {
    if (!udane) {
        throw Awaria(KategoriaAwarii::nieudanyImport, "nie można utworzyć kontekstu TLS");
    }
}

Kontekst utworzKontekst() {
    Kontekst kontekst(SSL_CTX_new(TLS_client_method()));
    wymagaj(kontekst != nullptr);
    // The system's configuration may ask for more than TLS 1.2, but not for less.
    const long wersja =
        std::max<long>(SSL_CTX_get_min_proto_version(kontekst.get()), TLS1_2_VERSION);
    wymagaj(SSL_CTX_set_min_proto_version(kontekst.get(), wersja) == 1);
    SSL_CTX_set_options(kontekst.get(), SSL_OP_NO_RENEGOTIATION);
    // Without this a client finishes the handshake even if the chain does not verify.
    SSL_CTX_set_verify(kontekst.get(), SSL_VERIFY_PEER, nullptr);
    wymagaj(SSL_CTX_set_default_verify_dir(kontekst.get()) == 1);
    if (potrzebnyPlikCertyfikatow()) {
        wymagaj(SSL_CTX_set_default_verify_file(kontekst.get()) == 1);
    }
    return kontekst;
}

} // namespace

SSL_CTX& kontekstTls() {
    // If the construction throws, the static stays uninitialised and the next call tries again.
    static const Kontekst kontekst = utworzKontekst();
    return *kontekst;
}

} // namespace goniec
