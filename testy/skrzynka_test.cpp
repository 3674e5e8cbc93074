/*
 * Runs the program through the trial script against a mail server, and compares the whole output,
 * including the letter as received. The helper checks and cuts off the opening notice and masks
 * the date, so the remaining text can be compared exactly.
 */
#include "pomoc/teksty.h"

#include <gmock/gmock.h>

namespace goniec {
namespace {

const std::string proba = "exec \"$SKRZYNKA\" --proba ";
const Srodowisko zeSkrzynka{{"SKRZYNKA", SKRYPT_SKRZYNKI}};

/// The outcome of a trial without the notice that must open it.
Wynik poZapowiedzi(Wynik wynik) {
    EXPECT_THAT(wynik.wyjscie, testing::StartsWith("To jest próba: żaden list nie opuści"));
    // If the first prompt is missing, find gives npos and erase empties the output, so the
    // caller's comparison fails.
    wynik.wyjscie = bezDaty(wynik.wyjscie.erase(0, wynik.wyjscie.find(zachety[0])));
    return wynik;
}

TEST(RealServer, PolishTextAndLeadingDotsArriveIntact) {
    // These 72 characters leave no room on the line for the next word, so ".Zażółć" starts a line
    // too and both wrapped lines test dot doubling.
    const std::string pelny = ".." + std::string(70, 'x');
    const std::string list = naglowki("żaneta@example.org", "Żółw", "nadawca@example.com") +
                             ".\r\n" + pelny + "\r\n.Zażółć gęślą jaźń.\r\n\r\n-- \r\nGoniec\r\n";
    EXPECT_EQ(
        poZapowiedzi(uruchom(proba + "goniec", zeSkrzynka,
                             "żaneta@example.org\nŻółw\n.\n" + pelny + " .Zażółć gęślą jaźń.\n")),
        (Wynik{0, dialog + postep + sukces + "List, jaki odebrała skrzynka:\n\n" + list, ""}));
}

TEST(RealServer, AWrongPasswordGivesTheLoginMessage) {
    // The env command changes the password just for the program it starts; the script running it
    // keeps its own.
    EXPECT_EQ(poZapowiedzi(uruchom(proba + "env GONIEC_HASLO=inne goniec", zeSkrzynka, odpowiedzi)),
              poWysylce(zlyLogin));
}

TEST(RealServer, CtrlCEndsTheTrialAsItEndsTheProgram) {
    const Terminal terminal;
    Proces skrzynka(proba + "goniec <" + terminal.sciezka(), zeSkrzynka);
    // Waiting for the prompt fixes how much output precedes the interrupt: exactly one prompt.
    skrzynka.czekajNa(zachety[0]);
    terminal.wpisz("\x03");
    EXPECT_EQ(poZapowiedzi(skrzynka.zakoncz()), (Wynik{1, zachety[0], przerwano}));
}

} // namespace
} // namespace goniec
