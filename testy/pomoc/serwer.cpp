/*
 * Plays a scripted SMTP server over TLS for a single client. The constructor listens and prepares
 * the context before it starts the thread, so a client may connect at once. On the thread,
 * rozmawiaj takes the turns: powiedz sends a reply, then sluchaj records what comes back. Tests
 * follow progress through the atomic step counter, and read the record from zakoncz, which joins
 * the thread first, so it needs no lock.
 */
#include "pomoc/serwer.h"

#include "pomoc/teksty.h"

#include <csignal>

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace goniec {
namespace {

void powiedz(SSL* ssl, const Krok& krok) {
    if (krok.ruch == Ruch::zwlekaj) {
        std::this_thread::sleep_for(std::chrono::seconds(6));
    }
    // With no bytes the portion may be 0, but then the loop does not run at all.
    const std::size_t porcja = krok.ruch == Ruch::kap ? 1 : krok.bajty.size();
    std::size_t ile = 0;
    for (std::size_t od = 0; od < krok.bajty.size(); od += porcja) {
        if (SSL_write_ex(ssl, &krok.bajty[od], porcja, &ile) != 1) {
            return;
        }
        if (krok.ruch == Ruch::kap) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

} // namespace

Scenariusz udanaSesja() {
    return {{"220 poczta\r\n"},
            {"250-poczta\r\n250-8BITMIME\r\n250-SMTPUTF8\r\n250 AUTH LOGIN PLAIN\r\n"},
            {"235 ok\r\n"},
            {"250 ok\r\n"},
            {"250 ok\r\n"},
            {"354 dalej\r\n"},
            {"250 ok\r\n"},
            {"221 pa\r\n"}};
}

Scenariusz sesjaZe(Etap etap, Krok krok) {
    Scenariusz scenariusz = udanaSesja();
    // The stage is the index of the turn: auth is 2 and replaces "235 ok".
    scenariusz.at(etap) = std::move(krok);
    return scenariusz;
}

Nasluch::Nasluch(const std::string& ip)
    : adres(znajdzAdresy(ip, 0).front()),
      gniazdo(socket(adres.dane.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    auto* const surowy = reinterpret_cast<sockaddr*>(&adres.dane);
    // getsockname writes the chosen port back into adres, so it has to follow bind.
    zapewnij(bind(gniazdo.numer(), surowy, adres.rozmiar) == 0 && listen(gniazdo.numer(), 0) == 0 &&
                 getsockname(gniazdo.numer(), surowy, &adres.rozmiar) == 0,
             "listening on " + ip);
    // The port lies at the same place in both families.
    port = std::to_string(ntohs(reinterpret_cast<sockaddr_in*>(surowy)->sin_port));
}

Serwer::Serwer(Scenariusz scenariusz, const Certyfikat& certyfikat, const std::string& ip,
               void (*dostroj)(SSL_CTX*))
    : nasluch_(ip), kontekst_(SSL_CTX_new(TLS_server_method())) {
    // Writing to a client that has gone would otherwise kill the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    // The context takes references of its own to the certificates and the key, so a temporary
    // certyfikat may vanish after the constructor.
    SSL_CTX_use_certificate(kontekst_.get(), certyfikat.x509.get());
    SSL_CTX_add1_chain_cert(kontekst_.get(), certyfikat.posredni.get());
    SSL_CTX_use_PrivateKey(kontekst_.get(), certyfikat.klucz.get());
    if (dostroj != nullptr) {
        dostroj(kontekst_.get());
    }
    watek_ = std::thread([this, kroki = std::move(scenariusz)] {
        rozmawiaj(kroki);
        // The largest value exceeds any stage, so czekajNa returns even if the handshake failed or
        // the script ended early.
        wykonaneKroki_ = SIZE_MAX;
        wykonaneKroki_.notify_all();
    });
}

Srodowisko Serwer::srodowisko(Srodowisko zmiany) const {
    // insert keeps keys that are already there, so the caller's changes win over these two.
    zmiany.insert({{"GONIEC_PORT", nasluch_.port}, {"SSL_CERT_FILE", zaufanyUrzad().plik()}});
    return ustawienia(zmiany);
}

void Serwer::czekajNa(Etap etap) const {
    // The counter must exceed the index: powitanie is 0 and needs one finished step. wait returns
    // at once if the counter has changed since it was read, so no step is missed.
    for (std::size_t kroki = wykonaneKroki_; kroki <= etap; kroki = wykonaneKroki_) {
        wykonaneKroki_.wait(kroki);
    }
}

Zapis Serwer::zakoncz() {
    // A second call, such as the destructor's, skips this and returns the same record.
    if (watek_.joinable()) {
        koniec_ = true;
        koniec_.notify_all();
        // On Linux this wakes an accept that no client has reached, while a connection already
        // accepted goes on until the client leaves.
        shutdown(nasluch_.gniazdo.numer(), SHUT_RDWR);
        watek_.join();
    }
    return zapis_;
}

void Serwer::rozmawiaj(const Scenariusz& scenariusz) {
    const Deskryptor klient(accept4(nasluch_.gniazdo.numer(), nullptr, nullptr, SOCK_CLOEXEC));
    const int tak = 1;
    // Without this, the single bytes of kap could be gathered into larger segments.
    setsockopt(klient.numer(), IPPROTO_TCP, TCP_NODELAY, &tak, sizeof tak);
    const Zasob<SSL, SSL_free> ssl(SSL_new(kontekst_.get()));
    if (klient.numer() < 0 || SSL_set_fd(ssl.get(), klient.numer()) != 1 ||
        SSL_accept(ssl.get()) != 1) {
        return;
    }
    if (const char* sni = SSL_get_servername(ssl.get(), TLSEXT_NAMETYPE_host_name)) {
        zapis_.sni = sni;
    }

    for (const Krok& krok : scenariusz) {
        powiedz(ssl.get(), krok);
        ++wykonaneKroki_;
        wykonaneKroki_.notify_all();
        if (krok.ruch == Ruch::zresetuj) {
            // Lingering for zero seconds makes the close send a reset instead of an orderly end.
            const linger odRazu{.l_onoff = 1, .l_linger = 0};
            setsockopt(klient.numer(), SOL_SOCKET, SO_LINGER, &odRazu, sizeof odRazu);
            return;
        }
        if (krok.ruch == Ruch::ogluchnij) {
            // Holds the connection open and unread until zakoncz sets the flag; returning here
            // would close it.
            koniec_.wait(false);
            return;
        }
        if (krok.ruch == Ruch::zamknij) {
            SSL_shutdown(ssl.get());
            // Leaving the loop, not the function, lets the server still record what the client
            // sends after the end.
            break;
        }
        if (krok.ruch == Ruch::urwij) {
            shutdown(klient.numer(), SHUT_WR);
            break;
        }
        // After 354 comes the letter, whose own line ends must not stop the reading; it ends with
        // a dot alone on a line.
        if (!sluchaj(ssl.get(), krok.bajty.starts_with("354") ? "\r\n.\r\n" : "\r\n")) {
            return;
        }
    }
    while (sluchaj(ssl.get(), "\r\n")) {
    }
}

/// Records what the client sends up to `koniec`; false if the client goes first.
bool Serwer::sluchaj(SSL* ssl, std::string_view koniec) {
    std::string bajty;
    std::array<char, 16384> bufor{};
    std::size_t ile = 0;
    // The end is sought in all the bytes gathered, so it may be split between reads. Commands
    // arriving together in one read become one entry.
    while (!bajty.ends_with(koniec) && SSL_read_ex(ssl, bufor.data(), bufor.size(), &ile) == 1) {
        bajty.append(bufor.data(), ile);
    }
    zapis_.closeNotify = (SSL_get_shutdown(ssl) & SSL_RECEIVED_SHUTDOWN) != 0;
    // A client that leaves in silence adds no entry, but an unfinished line is still recorded.
    if (!bajty.empty()) {
        zapis_.polecenia.push_back(bezDaty(bajty));
    }
    return bajty.ends_with(koniec);
}

} // namespace goniec
