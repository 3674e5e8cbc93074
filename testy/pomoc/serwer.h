#pragma once

#include "platforma/gniazdo.h"
#include "pomoc/certyfikat.h"

#include <atomic>
#include <thread>

#include <openssl/ssl.h>

namespace goniec {

/// What the server does with its turn.
enum class Ruch {
    odpowiedz, ///< Sends the bytes, which may be none.
    kap,       ///< Sends them one at a time, a millisecond apart.
    zwlekaj,   ///< Sends them after six seconds of silence.
    zamknij,   ///< Sends them and close_notify, and ends the script.
    urwij,     ///< Sends them, ends its TCP stream unannounced, and ends the script.
    zresetuj,  ///< Sends them and resets the connection.
    ogluchnij, ///< Sends them and never reads again.
};

/// One turn of the server: the first is the greeting, each next answers a command or the letter.
struct Krok {
    std::string bajty;
    Ruch ruch = Ruch::odpowiedz;
};

/// The server's turns in order; after the last it only listens.
using Scenariusz = std::vector<Krok>;

/// The turns of `udanaSesja`, by what each answers.
enum Etap : std::size_t { powitanie, ehlo, auth, mail, rcpt, data, kropka, quit };

/// A session that accepts everything.
Scenariusz udanaSesja();

/// The successful session with one turn changed.
Scenariusz sesjaZe(Etap etap, Krok krok);

/// A TCP listener on a free port of a loopback address, with room for one unaccepted connection.
struct Nasluch {
    explicit Nasluch(const std::string& ip = "127.0.0.1");

    AdresGniazda adres;
    Deskryptor gniazdo;
    std::string port;
};

/// All that the server saw of the client.
struct Zapis {
    std::vector<std::string> polecenia; ///< Each line, or the whole letter, with its line end.
    std::string sni;
    bool closeNotify = false;
};

/// A TLS server that plays a script for one connection, on a thread of its own.
class Serwer {
public:
    /// `dostroj` may change the TLS context before it is used.
    explicit Serwer(Scenariusz scenariusz = udanaSesja(),
                    const Certyfikat& certyfikat = zaufanyUrzad().wystaw(),
                    const std::string& ip = "127.0.0.1", void (*dostroj)(SSL_CTX*) = nullptr);
    Serwer(const Serwer&) = delete;
    Serwer& operator=(const Serwer&) = delete;
    ~Serwer() { zakoncz(); }

    /// The program's settings for this server, with the given changes.
    [[nodiscard]] Srodowisko srodowisko(Srodowisko zmiany = {}) const;

    /// Where it listens.
    [[nodiscard]] const AdresGniazda& adres() const { return nasluch_.adres; }

    /// Waits until the server has taken that turn, or can take no more.
    void czekajNa(Etap etap) const;

    /// Waits for the client to go, and tells what it sent.
    Zapis zakoncz();

private:
    void rozmawiaj(const Scenariusz& scenariusz);
    bool sluchaj(SSL* ssl, std::string_view koniec);

    Nasluch nasluch_;
    Zasob<SSL_CTX, SSL_CTX_free> kontekst_;
    Zapis zapis_;
    std::atomic<std::size_t> wykonaneKroki_ = 0;
    std::atomic<bool> koniec_ = false;
    std::thread watek_;
};

} // namespace goniec
