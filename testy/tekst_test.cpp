/*
 * Checks the text wrapper at a width of five and the mail date at fixed moments, both through
 * tables of literal results.
 */
#include "platforma/data_poczty.h"
#include "platforma/zawijanie.h"

#include <gtest/gtest.h>

#include <vector>

namespace goniec {
namespace {

using namespace std::string_literals;

// Width counts code points: "żó łć" fills a line with five, though it takes nine bytes. An
// overlong word starts on a new line and is cut at five, and its rest shares a line with what
// follows, as in "g h". A no-break space or hyphen gives no place to break.
TEST(Wrapper, FillsLinesGreedilyByCodePoints) {
    const std::vector<std::pair<std::string, std::string>> przypadki{
        {"", ""},
        {" \t ", ""},
        {"ab cd", "ab cd"},
        {"ab cde", "ab\ncde"},
        {"a b c d e f g", "a b c\nd e f\ng"},
        {"żó łć ęś", "żó łć\nęś"},
        {" a\t\r\n\v\f b ", "a b"},
        {"a b\u00a0cd", "a\nb\u00a0cd"},
        {"a b-cd", "a\nb-cd"},
        {"a bcdef", "a\nbcdef"},
        {"a bcdefg h", "a\nbcdef\ng h"},
        {"abcdefghij k", "abcde\nfghij\nk"},
        {"ż€😀ż€😀", "ż€😀ż€\n😀"},
        {"a\0b cd"s, "a\0b\ncd"s},
    };
    for (const auto& [tekst, zawiniety] : przypadki) {
        EXPECT_EQ(zawinTekst(tekst, 5), zawiniety);
    }
}

TEST(MailDate, GivesEnglishNamesAndTheZoneOffset) {
    const std::vector<std::pair<long, std::string>> przypadki{
        {0, "Sun, 01 Mar 2026 00:04:05 +0000"},      {3600, "Sun, 01 Mar 2026 01:04:05 +0100"},
        {20700, "Sun, 01 Mar 2026 05:49:05 +0545"},  {-1800, "Sat, 28 Feb 2026 23:34:05 -0030"},
        {-12600, "Sat, 28 Feb 2026 20:34:05 -0330"},
    };
    for (const auto& [przesuniecie, data] : przypadki) {
        const std::time_t chwila = 1772323445 + przesuniecie;
        std::tm czas{};
        gmtime_r(&chwila, &czas);
        // The offset is set after gmtime_r, which would overwrite it with zero. For -1800 the
        // hours are zero, so the sign must survive in "-0030".
        czas.tm_gmtoff = przesuniecie;
        EXPECT_EQ(formatujDate(czas), data);
    }
}

} // namespace
} // namespace goniec
