/*
 * Checks what happens before the first prompt: the shell call, the TLS context and the reading of
 * settings, in the order the program must keep. Most cases run the program and compare its exit
 * code and both outputs; the port's number is checked by calling the settings reader inside the
 * test process.
 */
#include "pomoc/teksty.h"
#include "ustawienia.h"

#include <gmock/gmock.h>

namespace goniec {
namespace {

TEST(StartUp, RunsOneEmptyCommandLineWithoutThePasswordBeforeWritingAnything) {
    // LeakSanitizer cannot work under a tracer.
    const Wynik slad = uruchom("strace -f -qq -e signal=none -e trace=execve,write goniec",
                               ustawienia({{"ASAN_OPTIONS", "detect_leaks=0"}}));
    // The trace arrives on standard error. The first execve is the program itself, the second the
    // shell it starts, and the write to descriptor 1 must come after both.
    const std::regex wywolanie(R"(execve\(|write\(1,)");
    const std::vector<std::string> wywolania(
        std::sregex_token_iterator(slad.bledy.begin(), slad.bledy.end(), wywolanie), {});
    EXPECT_THAT(wywolania, testing::ElementsAre("execve(", "execve(", "write(1,")) << slad;
    // The count of 0 variables shows that the shell gets an empty environment, so the password
    // cannot reach it.
    EXPECT_THAT(slad.bledy,
                testing::ContainsRegex(R"("/bin/sh", \["sh", "-c", ""\], \w+ /\* 0 vars \*/)"));
}

TEST(StartUp, NoTlsContextIsReportedBeforeTheSettingsAreTaken) {
    // This OpenSSL configuration activates just the null provider, which supplies no algorithms,
    // so no TLS context can be made. The environment also lacks the program's settings, yet the
    // import message must win, which proves the order.
    const std::string konfiguracja = "openssl_conf = a\n[a]\nproviders = b\n[b]\nnull = c\n"
                                     "[c]\nactivate = 1\n";
    EXPECT_EQ(uruchom("goniec", {{"OPENSSL_CONF", "/dev/stdin"}}, konfiguracja),
              (Wynik{1, zlyImport, ""}));
}

TEST(Settings, AFaultStopsTheRunNamingTheVariablesAndNoValue) {
    const std::string zlyPort = "wartość GONIEC_PORT nie jest liczbą całkowitą";
    // A missing port is not reported because it has a default, and an empty sender counts as set.
    // The exact comparison also proves that "tajne" is not echoed and that no prompt came first.
    const std::vector<std::pair<Srodowisko, std::string>> przypadki{
        {{},
         "brak zmiennych środowiskowych: GONIEC_NADAWCA, GONIEC_PODPIS, GONIEC_SERWER, "
         "GONIEC_HASLO"},
        {{{"GONIEC_NADAWCA", ""}, {"GONIEC_HASLO", "tajne"}},
         "brak zmiennych środowiskowych: GONIEC_PODPIS, GONIEC_SERWER"},
        {ustawienia({{"GONIEC_HASLO", "tajne\xff"}}),
         "wartość GONIEC_HASLO nie jest poprawnym tekstem w kodowaniu konsoli"},
        {ustawienia({{"GONIEC_PORT", "465x"}}), zlyPort},
        {ustawienia({{"GONIEC_PORT", " 465"}}), zlyPort},
        {ustawienia({{"GONIEC_PORT", "-"}}), zlyPort},
    };
    for (const auto& [srodowisko, diagnoza] : przypadki) {
        EXPECT_EQ(uruchom("goniec", srodowisko, odpowiedzi),
                  (Wynik{1, "", "goniec: " + diagnoza + "\n"}));
    }
}

TEST(Settings, ThePortIsDecimalAndDefaultsTo465) {
    // Empty values are accepted for all five variables, and an empty port means the default just
    // as an unset one does.
    for (const auto& [nazwa, wartosc] : ustawienia()) {
        setenv(nazwa.c_str(), "", 1);
    }
    EXPECT_EQ(wczytajUstawienia().portSSL, 465);
    // The leading zero must not select octal, which would give 1333.
    setenv("GONIEC_PORT", "02465", 1);
    EXPECT_EQ(wczytajUstawienia().portSSL, 2465);
    // This exceeds 64 bits; the result must stay above the port range and not wrap round to a
    // usable port.
    setenv("GONIEC_PORT", "99999999999999999999", 1);
    EXPECT_GT(wczytajUstawienia().portSSL, 65535);
    unsetenv("GONIEC_PORT");
    EXPECT_EQ(wczytajUstawienia().portSSL, 465);
}

} // namespace
} // namespace goniec
