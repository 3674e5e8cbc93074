/*
 * Checks the letter that zlozList puts into a draft. The tests go through zloz, which takes the
 * typed values in the order recipient, subject, greeting, body; two compare the whole letter after
 * bezDaty, and the third parses the Date line.
 */
#include "pomoc/teksty.h"
#include "skladanie.h"

#include <gtest/gtest.h>

#include <chrono>

namespace goniec {
namespace {

std::string zloz(const std::array<std::string, 4>& wpisane, const std::string& nadawca,
                 const std::string& podpis) {
    SzkicListu szkic;
    szkic.odbiorcaEmail = wpisane[0];
    szkic.tematEmail = wpisane[1];
    szkic.przywitanie = wpisane[2];
    szkic.trescListu = wpisane[3];
    zlozList(szkic, {nadawca, podpis, "serwer", 465, "tajne"});
    return szkic.calaWiadomosc;
}

const std::string staleNaglowki = "Date: DATA\nX-Mailer: Goniec\n"
                                  "Content-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n\n";

TEST(Letter, KeepsValuesAsTheyStandAndWrapsOnlyTheTextAt72) {
    const std::string slowo(70, 'x');
    const std::string dlugi = "Żółw  " + slowo;
    // The greeting stays whole at 6 + 70 = 76 characters. In the body 70 + 2 = 72 characters fit,
    // though ż makes them 73 bytes; adding " żó" to the second word would make 73 characters, so
    // it wraps.
    EXPECT_EQ(
        bezDaty(zloz({" jan ", dlugi, dlugi, slowo + " ż " + slowo + " żó"}, "Ala@x", "A\nB")),
        "From: Ala@x\nTo:  jan \nSubject: " + dlugi + "\n" + staleNaglowki + dlugi + "\n" + slowo +
            " ż\n" + slowo + "\nżó\n\n-- \nA\nB");
}

TEST(Letter, EmptyValuesKeepTheirLines) {
    EXPECT_EQ(bezDaty(zloz({}, "", "")),
              "From: \nTo: \nSubject: \n" + staleNaglowki + "\n\n\n-- \n");
}

TEST(Letter, IsDatedNowInTheLocalZone) {
    using std::chrono::system_clock;
    // POSIX counts this offset west of Greenwich, so local time is UTC minus 3:30, written -0330.
    setenv("TZ", "XXX3:30", 1);
    const std::time_t przed = system_clock::to_time_t(system_clock::now());
    const std::string list = zloz({}, "", "");
    const std::time_t po = system_clock::to_time_t(system_clock::now());
    unsetenv("TZ");

    std::tm data{};
    ASSERT_NE(strptime(&list.at(list.find("Date: ")), "Date: %a, %d %b %Y %T -0330\n", &data),
              nullptr)
        << list;
    // timegm reads the local fields as UTC, so the 3.5 hours (12600 s) are added back.
    const std::time_t chwila = timegm(&data) + 12600;
    EXPECT_GE(chwila, przed);
    EXPECT_LE(chwila, po);
}

} // namespace
} // namespace goniec
