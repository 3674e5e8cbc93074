/*
 * Exercises connecting and the TLS handshake against local servers that misbehave in chosen ways.
 * Some tests run goniec as a process and compare its output and the commands the server recorded;
 * others call Gniazdo, PolaczenieTls or KlientSmtp directly and check the category of the Awaria
 * thrown. Certificates come from zaufanyUrzad, which the client is told of through SSL_CERT_FILE
 * or SSL_CERT_DIR.
 */
#include "platforma/klient_smtp.h"
#include "pomoc/serwer.h"
#include "pomoc/teksty.h"
#include "typy.h"

#include <gmock/gmock.h>

#include <fstream>

namespace goniec {
namespace {

using namespace std::chrono_literals;
using enum KategoriaAwarii;

// Matches a callable, not a value: the matcher runs it and looks at the exception, so callers wrap
// the tested call in a lambda.
auto konczySie(KategoriaAwarii kategoria) {
    return testing::Throws<Awaria>(testing::Field(&Awaria::kategoria, kategoria));
}

/// Expects the run to fail with the connection message, having sent the server no command.
void oczekujOdrzucenia(Serwer& serwer, const Srodowisko& zmiany) {
    EXPECT_EQ(uruchom("goniec", serwer.srodowisko(zmiany), odpowiedzi), poWysylce(zlePolaczenie));
    EXPECT_THAT(serwer.zakoncz().polecenia, testing::IsEmpty());
}

Gniazdo polaczZ(const AdresGniazda& adres) {
    return Gniazdo::polacz({&adres, 1}, Zegar::now() + 10s);
}

PolaczenieTls polaczZ(const Serwer& serwer, const std::string& host = "localhost") {
    // The variable stays set in the test process after the call. The handshake gets ten seconds of
    // its own, counted after the TCP connection is made.
    setenv("SSL_CERT_FILE", zaufanyUrzad().plik().c_str(), 1);
    return {polaczZ(serwer.adres()), host, Zegar::now() + 10s};
}

TEST(Tls, ABadCertificateGetsNothingOfTheLogin) {
    const Urzad& urzad = zaufanyUrzad();
    // Each case breaks one thing. The first authority has the same subject name as zaufanyUrzad
    // but another key, so the name alone must not be enough. With -1 day the validity runs from
    // two days ago to yesterday. The last case puts the address in a DNS entry, which must not
    // count as an IP entry.
    const std::array<std::tuple<const char*, Certyfikat, const char*>, 5> przypadki{{
        {"untrusted", Urzad().wystaw(), "localhost"},
        {"expired", urzad.wystaw("DNS:localhost", -1), "localhost"},
        {"wrong name", urzad.wystaw("DNS:example.org,IP:127.0.0.1"), "localhost"},
        {"wrong address", urzad.wystaw("DNS:localhost,IP:127.0.0.2"), "127.0.0.1"},
        {"address as a name", urzad.wystaw("DNS:127.0.0.1"), "127.0.0.1"},
    }};
    for (const auto& [opis, certyfikat, host] : przypadki) {
        SCOPED_TRACE(opis);
        Serwer serwer(udanaSesja(), certyfikat);
        oczekujOdrzucenia(serwer, {{"GONIEC_SERWER", host}});
    }
}

TEST(Tls, AWildcardUnderAnIntermediateNamesItsHostsWithOrWithoutTheTrailingDot) {
    const Certyfikat certyfikat = zaufanyUrzad().wystaw("DNS:*.example.org");
    for (const std::string koniec : {"", "."}) {
        const Serwer wlasciwy(udanaSesja(), certyfikat);
        // The connection goes to the server's numeric address; the host is passed just to the TLS
        // layer, so these names need no DNS lookup.
        EXPECT_NO_THROW(polaczZ(wlasciwy, "smtp.example.org" + koniec));
        const Serwer obcy(udanaSesja(), certyfikat);
        EXPECT_THAT([&] { polaczZ(obcy, "smtp.example.com" + koniec); },
                    konczySie(bladWejsciaWyjscia));
    }
}

TEST(Tls, ALaxSystemConfigurationAdmitsNeitherOldVersionsNorAnonymousServers) {
    const KatalogTymczasowy katalog;
    const std::string plik = katalog.sciezka / "openssl.cnf";
    // The sections lead from openssl_conf through ssl_conf to system_default, whose settings apply
    // to new TLS contexts. They lower the defaults, so a refusal has to come from the program's
    // own settings.
    std::ofstream(plik) << "openssl_conf = a\n[a]\nssl_conf = b\n[b]\nsystem_default = c\n"
                           "[c]\nMinProtocol = TLSv1\nCipherString = ALL:@SECLEVEL=0\n";
    // The first server offers at most TLS 1.1. The second has anonymous ciphers and stops at TLS
    // 1.2, because the cipher list does not govern TLS 1.3 suites: with 1.3 left on, the handshake
    // could succeed with the certificate.
    for (const auto dostroj : std::array<void (*)(SSL_CTX*), 2>{
             [](SSL_CTX* kontekst) {
                 SSL_CTX_set_cipher_list(kontekst, "ALL:!aNULL:@SECLEVEL=0");
                 SSL_CTX_set_min_proto_version(kontekst, TLS1_VERSION);
                 SSL_CTX_set_max_proto_version(kontekst, TLS1_1_VERSION);
             },
             [](SSL_CTX* kontekst) {
                 SSL_CTX_set_cipher_list(kontekst, "aNULL:@SECLEVEL=0");
                 SSL_CTX_set_max_proto_version(kontekst, TLS1_2_VERSION);
             }}) {
        Serwer serwer(udanaSesja(), zaufanyUrzad().wystaw(), "127.0.0.1", dostroj);
        oczekujOdrzucenia(serwer, {{"OPENSSL_CONF", plik}});
    }
}

TEST(Tls, Version12IsEnoughAndOnlyANameGoesIntoSni) {
    // For the address the expected SNI is empty, since the extension carries DNS names and not IP
    // literals.
    for (const auto& [host, sni] : {std::pair{"localhost", "localhost"}, {"127.0.0.1", ""}}) {
        Serwer serwer(udanaSesja(), zaufanyUrzad().wystaw(), "127.0.0.1", [](SSL_CTX* kontekst) {
            SSL_CTX_set_max_proto_version(kontekst, TLS1_2_VERSION);
        });
        EXPECT_EQ(uruchom("goniec", serwer.srodowisko({{"GONIEC_SERWER", host}}), odpowiedzi),
                  poWysylce(sukces));
        EXPECT_EQ(serwer.zakoncz().sni, sni);
    }
}

TEST(Tls, TheBundleIsOpenedOnlyWhenNoDirectoryHasHashedEntries) {
    const KatalogTymczasowy pusty;
    for (const bool zeSkrotami : {true, false}) {
        const Serwer serwer;
        const std::string drugi = zeSkrotami ? zaufanyUrzad().katalog() : "/nie/ma";
        // strace writes to standard error, so standard output still holds just the program's
        // dialogue. SSL_CERT_FILE is unset because srodowisko adds it, and leak detection is off
        // because LeakSanitizer does not work under ptrace.
        const Wynik slad =
            uruchom("unset SSL_CERT_FILE; strace -e trace=%file goniec",
                    serwer.srodowisko({{"SSL_CERT_DIR", pusty.sciezka.string() + ':' + drugi},
                                       {"ASAN_OPTIONS", "detect_leaks=0"}}),
                    odpowiedzi);
        EXPECT_EQ(slad.wyjscie, dialog + postep + (zeSkrotami ? sukces : zlePolaczenie));
        // The path of the default bundle must be missing from the trace when the second directory
        // has a hashed entry, and present when neither has one.
        EXPECT_EQ(slad.bledy.find(X509_get_default_cert_file()) == std::string::npos, zeSkrotami);
    }
}

TEST(Tls, ByDefaultTheAuthorityIsSoughtInTheSystemsDirectory) {
    const Serwer serwer;
    const Wynik slad = uruchom("unset SSL_CERT_FILE; strace -e trace=%file goniec",
                               serwer.srodowisko({{"ASAN_OPTIONS", "detect_leaks=0"}}), odpowiedzi);
    // The authority's file is already named by its subject hash, so the same name is looked for
    // under the default directory.
    const std::filesystem::path wpis = std::filesystem::path(zaufanyUrzad().plik()).filename();
    EXPECT_EQ(slad.wyjscie, dialog + postep + zlePolaczenie);
    EXPECT_THAT(slad.bledy, testing::HasSubstr(X509_get_default_cert_dir() / wpis));
}

TEST(Connection, AnIpv6HostIsSplitAtTheLastColon) {
    try {
        // Binding to ::1 throws where the machine has no such address, and the test is then
        // skipped instead of failing.
        const Nasluch proba("::1");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback";
    }
    Serwer serwer(udanaSesja(), zaufanyUrzad().wystaw(), "::1");
    EXPECT_EQ(uruchom("goniec", serwer.srodowisko({{"GONIEC_SERWER", "::1"}}), odpowiedzi),
              poWysylce(sukces));
    EXPECT_EQ(serwer.zakoncz().polecenia.at(0), "EHLO [IPv6:::1]\r\n");
}

TEST(Connection, APortOutOfRangeDoesNotWrapAroundToAnotherOne) {
    // Cut to 16 bits, each sum gives the server's real port again: 50000 + 65536 = 115536 becomes
    // 50000. The last offset does the same to a 32-bit integer. A program that wrapped would reach
    // the server and leave commands in its record.
    for (const long przesuniecie : {1L << 16, -(1L << 16), 1L << 32}) {
        Serwer serwer;
        const long port = std::stol(serwer.srodowisko().at("GONIEC_PORT")) + przesuniecie;
        oczekujOdrzucenia(serwer, {{"GONIEC_PORT", std::to_string(port)}});
    }
}

TEST(Connection, AnUnusableAddressFailsWithItsOwnCategory) {
    // A missing, malformed or zero port is an input/output failure, and a bad host name is an
    // unknown host. The refusal case relies on nothing listening on port 1.
    const std::map<std::string, KategoriaAwarii> przypadki{
        {"localhost", bladWejsciaWyjscia},    {"localhost:", bladWejsciaWyjscia},
        {"localhost:1x", bladWejsciaWyjscia}, {"localhost:0", bladWejsciaWyjscia},
        {"localhost:1", odmowaPolaczenia},    {":465", nieznanyHost},
        {"zla..nazwa:465", nieznanyHost},
    };
    for (const auto& przypadek : przypadki) {
        EXPECT_THAT([&] { KlientSmtp::polaczTls(przypadek.first); }, konczySie(przypadek.second))
            << przypadek.first;
    }
}

TEST(Connection, ADeadAddressLeavesTimeForTheNext) {
    const Nasluch martwy;
    // This connection is not accepted and fills the listener's queue, so a further attempt on
    // Linux hangs instead of being refused.
    const Gniazdo zapychacz = polaczZ(martwy.adres);
    const Nasluch zywy;
    const std::array adresy{znajdzAdresy("127.0.0.1", 1).front(), martwy.adres, zywy.adres};
    // One second covers the three addresses together: the first refuses at once, and the second
    // must not use up what the third needs.
    const Gniazdo gniazdo = Gniazdo::polacz(adresy, Zegar::now() + 1s);
    // A listening socket becomes readable when a connection waits to be accepted, which shows that
    // the third address was reached.
    EXPECT_TRUE(czekaj(zywy.gniazdo.numer(), POLLIN, Zegar::now() + 1s));
}

TEST(Connection, ARefusalIsNotHiddenByAnAddressThatCannotBeUsed) {
    const AdresGniazda odmawia = znajdzAdresy("127.0.0.1", 1).front();
    const AdresGniazda nieuzyteczny;
    // Both orders are tried, so neither the first nor the last error can simply win: a refusal
    // outranks an unusable address wherever it stands.
    const std::vector<std::pair<std::vector<AdresGniazda>, KategoriaAwarii>> przypadki{
        {{odmawia, nieuzyteczny}, odmowaPolaczenia},
        {{nieuzyteczny, odmawia}, odmowaPolaczenia},
        {{nieuzyteczny, nieuzyteczny}, bladWejsciaWyjscia},
    };
    for (const auto& przypadek : przypadki) {
        EXPECT_THAT([&] { Gniazdo::polacz(przypadek.first, Zegar::now() + 10s); },
                    konczySie(przypadek.second));
    }
}

// The server side here is a bare TCP socket, so the handshake cannot complete. An end of stream is
// expected to give zlyLogin, while plain text gives zlePolaczenie.
TEST(Connection, AHandshakeCanEndInSilencePlainTextADropOrCtrlC) {
    const std::vector<std::pair<std::function<void(int, const Proces&)>, Wynik>> przypadki{
        {[](int klient, const Proces&) { send(klient, "220 ESMTP\r\n", 11, 0); },
         poWysylce(zlePolaczenie)},
        {[](int klient, const Proces&) { shutdown(klient, SHUT_WR); }, poWysylce(zlyLogin)},
        {[](int, const Proces& goniec) { goniec.przerwij(); }, {1, dialog + postep, przerwano}},
    };
    const Nasluch nasluch;
    for (const auto& [zachowanie, wynik] : przypadki) {
        // With exec the program replaces the shell, so SIGINT reaches goniec alone and the status
        // 1 is its own.
        Proces goniec("exec goniec", ustawienia({{"GONIEC_PORT", nasluch.port}}), odpowiedzi);
        // accept returns once the program has connected, so the behaviour cannot come too early.
        // The descriptor stays open until after zakoncz.
        const Deskryptor klient(accept(nasluch.gniazdo.numer(), nullptr, nullptr));
        zachowanie(klient.numer(), goniec);
        EXPECT_EQ(goniec.zakoncz(), wynik);
    }
    // Nobody accepts this connection; the kernel completes it in the queue, and the handshake
    // waits in silence until its 100 ms are over.
    EXPECT_THAT([&] { PolaczenieTls(polaczZ(nasluch.adres), "localhost", Zegar::now() + 100ms); },
                konczySie(bladWejsciaWyjscia));
}

TEST(Connection, ADrippingServerCannotStretchADeadline) {
    const Serwer serwer(Scenariusz{{std::string(3000, 'x'), Ruch::kap}});
    // Declared after the server, the client is destroyed first. The server's next writes then fail
    // and its thread can be joined without sending the rest.
    PolaczenieTls polaczenie = polaczZ(serwer);
    // One fixed deadline serves all the reads. At a millisecond a byte the script needs at least 3
    // s, so a time-out restarted by each byte would let all 3000 through.
    const Termin termin = Zegar::now() + 200ms;
    std::string odebrane;
    const auto czytajBezKonca = [&] {
        for (;;) {
            odebrane += polaczenie.odbierz(termin);
        }
    };
    EXPECT_THAT(czytajBezKonca, konczySie(bladWejsciaWyjscia));
    EXPECT_LT(odebrane.size(), 3000U);
}

TEST(Connection, AWriteThatMakesNoProgressTimesOut) {
    const Serwer serwer(Scenariusz{{"", Ruch::ogluchnij}});
    PolaczenieTls polaczenie = polaczZ(serwer);
    // 64 MiB is meant to exceed what the socket buffers hold, so with a server that does not read,
    // the write stalls partway.
    EXPECT_THAT([&] { polaczenie.wyslij(std::string(64U << 20U, 'x'), 200ms); },
                konczySie(bladWejsciaWyjscia));
}

TEST(Connection, QuitItselfStillReportsADrop) {
    // The script greets, answers one command and meets the next with an end of stream, so QUIT
    // gets no reply.
    const Serwer serwer(Scenariusz{{"220\r\n"}, {"250\r\n"}, {"", Ruch::urwij}});
    setenv("SSL_CERT_FILE", zaufanyUrzad().plik().c_str(), 1);
    KlientSmtp klient = KlientSmtp::polaczTls("localhost:" + serwer.srodowisko().at("GONIEC_PORT"));
    EXPECT_THAT([&] { klient.quit(); }, konczySie(zerwanePolaczenie));
}

} // namespace
} // namespace goniec
