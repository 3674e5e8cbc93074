/*
 * Runs the program through shell commands with prepared input, environment and redirections, and
 * compares its exit status, standard output and standard error with the expected ones. Some tests
 * also compare the letter that reached a test server. They cover reading from files, pipes and
 * terminals, failing outputs, Ctrl-C and console encodings.
 */
#include "pomoc/serwer.h"
#include "pomoc/teksty.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace goniec {
namespace {

using namespace std::string_literals;

const std::string koniecDanych = "goniec: wejście skończyło się przed udzieleniem odpowiedzi\n";

TEST(Dialogue, AnswersLoseOnlyTheirLineEnd) {
    for (const char* polecenie : {"goniec", "cat | goniec"}) {
        Serwer serwer;
        // The answers are " jan\t", "a\0b ", an empty greeting and a text ended by the end of
        // input. The `s` suffix carries the string past its NUL.
        EXPECT_EQ(uruchom(polecenie, serwer.srodowisko(), " jan\t\r\na\0b \r\n\nbez końca"s),
                  poWysylce(sukces));
        EXPECT_EQ(serwer.zakoncz().polecenia.at(data),
                  naglowki(" jan\t", "a\0b "s) + "\r\nbez końca\r\n\r\n-- \r\nAla\r\n.\r\n");
    }
}

TEST(Dialogue, InputAfterTheFourthLineIsLeftForTheNextReader) {
    // The fourth line is longer than a pipe's usual 64 KiB, so it cannot arrive at once. What
    // `cat` prints afterwards shows where reading stopped; a pipe, unlike a file, cannot be
    // rewound if too much was taken.
    const std::string wejscie = "a\nb\nc\n" + std::string(200000, 'd') + "\nreszta\ni koniec";
    for (const char* polecenie : {"goniec; cat", "cat | { goniec; cat; }"}) {
        EXPECT_EQ(uruchom(polecenie, ustawienia(), wejscie).wyjscie,
                  dialog + postep + zlePolaczenie + "reszta\ni koniec");
    }
}

TEST(Dialogue, AFileAndAPipeAreReadInBlocks) {
    for (const std::string poczatek : {"", "cat | "}) {
        const Wynik slad =
            uruchom(poczatek + "strace -e trace=read goniec",
                    ustawienia({{"ASAN_OPTIONS", "detect_leaks=0"}}), std::string(100000, 'x'));
        EXPECT_EQ(slad.wyjscie, zachety[0] + zachety[1]);
        // strace writes a line for each read, so reading 100000 bytes one by one would give at
        // least 100000 lines.
        EXPECT_LT(std::ranges::count(slad.bledy, '\n'), 1000);
    }
}

TEST(Dialogue, EndOfInputAtAnyPromptIsADiagnostic) {
    std::string wejscie;
    std::string wyjscie;
    for (const std::string& zacheta : zachety) {
        wyjscie += zacheta;
        // Each round supplies one more empty answer, so input ends one prompt later and the
        // expected output grows by that prompt.
        EXPECT_EQ(uruchom("goniec", ustawienia(), wejscie), (Wynik{1, wyjscie, koniecDanych}));
        wejscie += '\n';
    }
}

TEST(Dialogue, AnAnswerThatIsNotTextIsADiagnostic) {
    // Malformed in different ways: an impossible byte, a lead byte without its continuation, an
    // overlong form, a surrogate and a value beyond Unicode. The line ends that follow rule out
    // the end of input as the cause.
    for (const char* bajty : {"\xff", "\xc5", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_EQ(uruchom("goniec", ustawienia(), bajty + "\n\n\n\n"s),
                  (Wynik{1, zachety[0],
                         "goniec: odpowiedź nie jest poprawnym tekstem w kodowaniu konsoli\n"}));
    }
}

TEST(Dialogue, UnreadableInputIsAnInputOutputFailure) {
    // A closed descriptor and a directory both make the read itself fail. That is an input/output
    // failure, so the connection message appears on standard output.
    for (const char* polecenie : {"goniec <&-", "goniec </"}) {
        EXPECT_EQ(uruchom(polecenie, ustawienia()), (Wynik{1, zachety[0] + zlePolaczenie, ""}));
    }
}

TEST(Dialogue, RunningOutOfMemoryIsADiagnostic) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    // The limit is in KiB, about 100 MB. Zeros contain no line end, so the first answer grows
    // until allocation fails.
    EXPECT_EQ(uruchom("ulimit -v 100000; cat /dev/zero | goniec", ustawienia()),
              (Wynik{1, zachety[0], "goniec: zabrakło pamięci\n"}));
}

TEST(Output, FullClosedOrReaderlessIsADiagnosticAndNoSignal) {
    const KatalogTymczasowy katalog;
    for (const char* polecenie :
         {"goniec >/dev/full", "goniec >&-", "mkfifo $POTOK; goniec 3<>$POTOK >$POTOK 3<&-"}) {
        EXPECT_EQ(
            uruchom(polecenie, ustawienia({{"POTOK", katalog.sciezka / "potok"}}), odpowiedzi),
            (Wynik{1, "", "goniec: nie można pisać na standardowe wyjście\n"}));
    }
    EXPECT_EQ(uruchom("goniec >&- 2>&-", ustawienia(), odpowiedzi), (Wynik{1, "", ""}));
    // A file size limit of zero makes writes to regular files raise SIGXFSZ, which kills by
    // default; here too the program must end with status 1.
    EXPECT_EQ(uruchom("ulimit -f 0; goniec", ustawienia(), odpowiedzi), (Wynik{1, "", ""}));
}

TEST(Interrupt, EndsTheWaitForAStalledOutput) {
    const KatalogTymczasowy katalog;
    // The shell holds the FIFO open but does not read it, and `dd` fills it until a write would
    // block. The first prompt then has to wait.
    const std::string zapchaj = "rm -f $POTOK; mkfifo $POTOK; exec 1<>$POTOK; "
                                "dd if=/dev/zero of=$POTOK bs=4096 oflag=nonblock 2>/dev/null; ";
    for (const auto& [bledy, diagnoza] : {std::pair{"", przerwano}, {" 2>&1", ""}}) {
        // `--preserve-status` returns the program's own status instead of that of `timeout`. With
        // "2>&1" the diagnostic meets the same full pipe, so it is lost, but the program must
        // still end.
        EXPECT_EQ(uruchom(zapchaj + "timeout --preserve-status -s INT 1 goniec" + bledy,
                          ustawienia({{"POTOK", katalog.sciezka / "potok"}}), odpowiedzi),
                  (Wynik{1, "", diagnoza}));
    }
}

TEST(Interrupt, IsNoticedEvenWhenNothingHasToWait) {
    // The signal is blocked before it is sent, so it stays pending, and both the mask and the
    // pending signal survive `exec`. No prompt may appear.
    EXPECT_EQ(uruchom("exec env --block-signal=INT bash -c 'kill -INT $$; exec goniec'",
                      ustawienia(), odpowiedzi),
              (Wynik{1, "", przerwano}));
}

TEST(Terminal, EachPromptShowsBeforeItsAnswerIsTyped) {
    const Terminal terminal;
    const Serwer serwer;
    Proces goniec("exec goniec <" + terminal.sciezka(), serwer.srodowisko());
    for (const std::string& zacheta : zachety) {
        goniec.czekajNa(zacheta);
        // CR is what the Enter key sends; the terminal turns it into LF. Typing waits for the
        // prompt, so a prompt held back in a buffer would stall the test.
        terminal.wpisz("żółw\r");
    }
    EXPECT_EQ(goniec.zakoncz(), poWysylce(sukces));
}

TEST(Terminal, CtrlCAndCtrlDEndThePrompt) {
    for (const auto& [klawisze, diagnoza] :
         {std::pair{"ja\x03", przerwano}, {"\x04", koniecDanych}}) {
        const Terminal terminal;
        Proces goniec("exec goniec <" + terminal.sciezka(), ustawienia());
        goniec.czekajNa(zachety[0]);
        terminal.wpisz(klawisze);
        EXPECT_EQ(goniec.zakoncz(), (Wynik{1, zachety[0], diagnoza}));
    }
}

TEST(Terminal, CtrlCWorksAfterTheAwaitedLineWentToAnotherReader) {
    // In the background the program is stopped in the very read; the shell then takes the line.
    const Terminal terminal;
    terminal.wpisz("fg\n");
    // `wait` returns once the job stops, `read` takes the line typed above, and the interrupt is
    // sent before `fg` resumes the job. The program then wakes to an empty terminal and must not
    // wait there again.
    const std::string zadania = "set -m; goniec 2>&3 & wait %1; read -r; kill -INT %1; fg >&2";
    // Descriptor 3 keeps the real standard error for the program before 2 is pointed at the
    // terminal, which takes the shell's job messages out of the comparison.
    EXPECT_EQ(uruchom("exec bash -c '" + zadania + "' <>" + terminal.sciezka() + " 3>&2 2>&0",
                      ustawienia()),
              (Wynik{1, zachety[0], przerwano}));
}

TEST(Terminal, ALineThatMayHaveBeenCutShortIsNotSent) {
    const Wynik zaDlugi{1, dialog,
                        "goniec: wiersz był za długi dla terminala; dłuższy tekst można podać "
                        "z przekierowanego wejścia, które nie ma limitu\n"};
    // A Linux terminal keeps 4095 bytes of a line and drops the rest. Backspace then leaves 4094,
    // so a cut line can be shorter than the limit; 4000 is already refused. In the last case the
    // cut falls between the two bytes of "ż", which must not be reported as bad encoding.
    const std::vector<std::pair<std::string, Wynik>> przypadki{
        {std::string(3999, 'x'), poWysylce(sukces)},
        {std::string(4000, 'x'), zaDlugi},
        {std::string(6000, 'x') + '\x7f', zaDlugi}, // Backspace
        {std::string(4094, 'x') + "ż" + std::string(1904, 'x'), zaDlugi},
    };
    for (const auto& [tresc, wynik] : przypadki) {
        const Terminal terminal;
        const Serwer serwer;
        Proces goniec("exec goniec <" + terminal.sciezka(), serwer.srodowisko());
        terminal.wpisz("a\nb\nc\n");
        // Waits until the short answers have been taken, so the long line has the terminal's
        // buffer to itself.
        goniec.czekajNa(dialog);
        terminal.wpisz(tresc + '\n');
        EXPECT_EQ(goniec.zakoncz(), wynik) << tresc.size() << " bytes";
    }
}

/// Locales compiled for the test, so that it depends on none being installed.
class Encoding : public testing::Test {
protected:
    Srodowisko wLokalizacji(const std::string& jezyk, const std::string& kodowanie) {
        const std::string nazwa = jezyk + '.' + kodowanie;
        const Wynik wynik = uruchom("localedef -i " + jezyk + " -f " + kodowanie + ' ' +
                                        (katalog_.sciezka / nazwa).string(),
                                    {});
        zapewnij(wynik.status == 0, wynik.bledy);
        // `LOCPATH` makes glibc look for the locale in the test's directory, which must exist as
        // long as programs use it.
        return {{"LOCPATH", katalog_.sciezka}, {"LC_ALL", nazwa}};
    }

private:
    KatalogTymczasowy katalog_;
};

TEST_F(Encoding, ALatin2ConsoleSpeaksLatin2AndItsLetterIsUtf8) {
    Serwer serwer;
    Srodowisko srodowisko = serwer.srodowisko(wLokalizacji("pl_PL", "ISO-8859-2"));
    srodowisko["GONIEC_PODPIS"] = "\xa3ucja";
    std::string dlugi;
    for (int numer = 0; numer < 5000; ++numer) {
        dlugi += "ż";
    }

    // The 5000 letters are the greeting, which is not wrapped, so they arrive as one line of 10000
    // bytes. The NUL in the subject checks that conversion does not stop there.
    const Wynik wynik =
        uruchom("goniec", srodowisko, "jan\n\xb6\0\xe6\n"s + std::string(5000, '\xbf') + "\n\n");
    EXPECT_EQ(uruchom("iconv -f ISO-8859-2 -t UTF-8", {}, wynik.wyjscie).wyjscie,
              dialog + postep + sukces);
    EXPECT_EQ(serwer.zakoncz().polecenia.at(data),
              naglowki("jan", "ś\0ć"s) + dlugi + "\r\n\r\n\r\n-- \r\nŁucja\r\n.\r\n");
}

TEST_F(Encoding, WhatTheConsoleCannotShowIsReplacedAndWhatItCannotMeanIsRefused) {
    Srodowisko srodowisko = ustawienia(wLokalizacji("he_IL", "ISO-8859-8"));
    srodowisko["GONIEC_HASLO"] = "";
    // The encoding has no Polish letters, so prompts and diagnostics show plain ones instead,
    // while a byte it leaves undefined is refused as an answer.
    EXPECT_EQ(uruchom("goniec", srodowisko, "jan\n\xff\n"),
              (Wynik{1, zachety[0] + "\n\nPodaj temat wiadomosci: ",
                     "goniec: odpowiedz nie jest poprawnym tekstem w kodowaniu konsoli\n"}));
}

TEST_F(Encoding, ALocaleWithNoStandInForALetterStillShowsEveryMessage) {
    Srodowisko srodowisko = ustawienia(wLokalizacji("tr_TR", "ISO-8859-9"));
    srodowisko["GONIEC_HASLO"] = "";
    const Wynik wynik = uruchom("goniec", srodowisko, "\n\n\n\n");
    // Accepts a plain letter or a question mark for the missing one; the match needs both the
    // progress message and the end of the failure message.
    EXPECT_THAT(wynik.wyjscie, testing::ContainsRegex("Wysy[l?]am.*niepoprawne has[l?]o"));
    EXPECT_EQ(wynik.bledy, "");
}

TEST_F(Encoding, TheCLocaleAndAMissingOneAreUtf8) {
    // The second locale does not exist, so the encoding in its name must not count: the Polish
    // messages are expected in UTF-8 both times.
    for (const char* lokalizacja : {"POSIX", "xx_XX.ISO-8859-2"}) {
        EXPECT_EQ(uruchom("goniec", ustawienia({{"LC_ALL", lokalizacja}}), odpowiedzi),
                  poWysylce(zlePolaczenie));
    }
}

} // namespace
} // namespace goniec
