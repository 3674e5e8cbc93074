#include "platforma/polaczenie_tls.h"

#include "platforma/kontekst_tls.h"
#include "typy.h"

#include <array>

#include <openssl/err.h>
#include <openssl/x509v3.h>

namespace goniec {
namespace {

constexpr std::size_t rozmiarRekordu = SSL3_RT_MAX_PLAIN_LENGTH;

Awaria bladTls() {
    return {KategoriaAwarii::bladWejsciaWyjscia, "błąd połączenia TLS"};
}

void wymagaj(bool udane) {
    if (!udane) {
        throw bladTls();
    }
}

/// OpenSSL works on memory and never sees the socket, so no stream of records, however endless, can
/// keep it from returning to a wait that minds the deadline and Ctrl-C.
Zasob<SSL, SSL_free> utworzSesje() {
    Zasob<SSL, SSL_free> ssl(SSL_new(&kontekstTls()));
    wymagaj(ssl != nullptr);
    SSL_set0_rbio(ssl.get(), BIO_new(BIO_s_mem()));
    SSL_set0_wbio(ssl.get(), BIO_new(BIO_s_mem()));
    wymagaj(SSL_get_rbio(ssl.get()) != nullptr && SSL_get_wbio(ssl.get()) != nullptr);
    return ssl;
}

void oczekujHosta(SSL* ssl, std::string host) {
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1) {
        return;
    }
    // SNI is for names only, without the root's dot (RFC 6066 section 3).
    if (host.ends_with('.')) {
        host.pop_back();
    }
    wymagaj(!host.empty()); // To OpenSSL an empty name means "check none".
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    wymagaj(SSL_set1_host(ssl, host.c_str()) == 1);
    wymagaj(SSL_set_tlsext_host_name(ssl, host.c_str()) == 1);
}

/// A handshake also succeeds when OpenSSL, short of memory, has forgotten which host to expect.
bool potwierdzonoHosta(SSL* ssl, const std::string& host) {
    constexpr int toNieAdres = -2;
    const int wynik = X509_check_ip_asc(SSL_get0_peer_certificate(ssl), host.c_str(), 0);
    return wynik == toNieAdres ? SSL_get0_peername(ssl) != nullptr : wynik == 1;
}

} // namespace

/// Repeats an OpenSSL call, carrying bytes to and from the socket, until it succeeds.
void PolaczenieTls::wykonaj(const auto& operacja, Termin termin) {
    for (;;) {
        ERR_clear_error();
        switch (SSL_get_error(ssl_.get(), operacja())) {
        case SSL_ERROR_NONE:
            return;
        case SSL_ERROR_WANT_READ:
            break;
        case SSL_ERROR_ZERO_RETURN:
            throw Awaria(KategoriaAwarii::zerwanePolaczenie, "serwer zamknął połączenie");
        default:
            gniazdo_.zamknij(wyjmijSzyfrogram()); // The alert that tells the server why.
            throw bladTls();
        }
        gniazdo_.wyslij(wyjmijSzyfrogram(), termin);
        const std::string bajty = gniazdo_.odbierz(termin);
        wymagaj(BIO_write(SSL_get_rbio(ssl_.get()), bajty.data(), static_cast<int>(bajty.size())) >
                0);
    }
}

std::string PolaczenieTls::wyjmijSzyfrogram() {
    BIO* const wyjscie = SSL_get_wbio(ssl_.get());
    std::string bajty(BIO_ctrl_pending(wyjscie), '\0');
    BIO_read(wyjscie, bajty.data(), static_cast<int>(bajty.size()));
    return bajty;
}

PolaczenieTls::PolaczenieTls(Gniazdo gniazdo, const std::string& host, Termin termin)
    : gniazdo_(std::move(gniazdo)), ssl_(utworzSesje()) {
    oczekujHosta(ssl_.get(), host);
    wykonaj([&] { return SSL_connect(ssl_.get()); }, termin);
    // An anonymous cipher, if the system's configuration allows one, passes with no certificate.
    wymagaj(SSL_get0_peer_certificate(ssl_.get()) != nullptr);
    wymagaj(potwierdzonoHosta(ssl_.get(), host));
    gniazdo_.wyslij(wyjmijSzyfrogram(), termin);
}

void PolaczenieTls::wyslij(std::string_view bajty, Zegar::duration limitZastoju) {
    while (!bajty.empty()) {
        const std::string_view rekord = bajty.substr(0, rozmiarRekordu);
        const Termin termin = Zegar::now() + limitZastoju;
        std::size_t ile = 0;
        wykonaj([&] { return SSL_write_ex(ssl_.get(), rekord.data(), rekord.size(), &ile); },
                termin);
        gniazdo_.wyslij(wyjmijSzyfrogram(), termin);
        bajty.remove_prefix(ile);
    }
}

std::string PolaczenieTls::odbierz(Termin termin) {
    std::array<char, rozmiarRekordu> bufor{};
    std::size_t ile = 0;
    wykonaj([&] { return SSL_read_ex(ssl_.get(), bufor.data(), bufor.size(), &ile); }, termin);
    return {bufor.data(), ile};
}

void PolaczenieTls::zamknij() {
    SSL_shutdown(ssl_.get());
    gniazdo_.zamknij(wyjmijSzyfrogram());
}

} // namespace goniec
