/*
 * Feeds literal bytes and strings to the reply reader, the extension lookup, the address check and
 * the wire-form conversion, with no socket or process involved. A helper flattens the replies it
 * reads into one string, so a table row can state a whole sequence and the point at which the
 * reader gave up. Each reply case runs twice, whole and byte by byte, and both runs must give the
 * same string.
 */
#include "platforma/protokol_smtp.h"
#include "typy.h"

#include <gmock/gmock.h>

namespace goniec {
namespace {

using namespace std::string_literals;

/// Every reply in the bytes, given in pieces of that size, as "code|line|line;", then "!" if the
/// reader fails.
std::string odczytaj(std::string_view bajty, std::size_t porcja) {
    CzytnikOdpowiedzi czytnik;
    std::string opis;
    try {
        for (std::size_t od = 0; od < bajty.size(); od += porcja) {
            // The piece size must be above zero or the loop would not advance; whole-input runs
            // meet this because no table row is empty.
            czytnik.dodaj(bajty.substr(od, porcja));
            // Draining after each piece records the replies completed before a fault: "250
            // ok\r\nsmieci\r\n" gives "250|ok;!".
            while (const auto odpowiedz = czytnik.nastepna()) {
                opis += std::to_string(odpowiedz->kod);
                for (const std::string& wiersz : odpowiedz->wiersze) {
                    opis += '|' + wiersz;
                }
                opis += ';';
            }
        }
    } catch (const Awaria& awaria) {
        EXPECT_EQ(awaria.kategoria, KategoriaAwarii::bladWejsciaWyjscia);
        opis += '!';
    }
    return opis;
}

TEST(Replies, AreReadTheSameWholeAndAByteAtATime) {
    // With "250 " and CRLF this makes a reply of exactly 4 + 65530 + 2 = 65536 bytes, the longest
    // accepted. One more byte fails, even with no line end yet, and the bytes of a multi-line
    // reply count together. The count starts afresh for the next reply.
    const std::string pelny(65536 - 6, 'x');
    const std::vector<std::pair<std::string, std::string>> przypadki{
        {"250 ok\r\n", "250|ok;"},
        {"250\r\n", "250|;"},
        {"250 ok\n", "250|ok;"},
        {"250-a\r\n250-\r\n250 b\0c\r\n"s, "250|a||b\0c;"s},
        {"250 ok\r\n421 bye\r\n", "250|ok;421|bye;"},
        {"250 ok\r\nsmieci\r\n", "250|ok;!"},
        {"250-a\r\n250 b\r", ""},
        {"\r\n", "!"},
        {"25\r\n", "!"},
        {"25x ok\r\n", "!"},
        {"2500 ok\r\n", "!"},
        {"199 ok\r\n", "!"},
        {"600 ok\r\n", "!"},
        {"550-no\r\n250 ok\r\n", "!"},
        {"250 " + pelny + "\r\n250 ok\r\n", "250|" + pelny + ";250|ok;"},
        {"250 " + pelny + "x\r\n", "!"},
        {"250-" + pelny + "\r\n250\r\n", "!"},
        {"250 " + pelny + "xxx", "!"},
    };
    for (const auto& [bajty, opis] : przypadki) {
        EXPECT_EQ(odczytaj(bajty, bajty.size()), opis) << bajty.substr(0, 30);
        EXPECT_EQ(odczytaj(bajty, 1), opis) << bajty.substr(0, 30);
    }
}

TEST(Extensions, MatchWholeWordsInAnyCaseAfterTheFirstLine) {
    // The first line is the server's greeting, so its SMTPUTF8 offers nothing; in the last line
    // the word is a parameter of X. PLAINS, X-PLAIN and X-AUTH are near misses for a search by
    // substring.
    const OdpowiedzSmtp ehlo{
        250,
        {"SMTPUTF8", "", "auth  X-PLAIN PLAINS login", "X-AUTH PLAIN", "8bitMIME", "X SMTPUTF8"}};
    EXPECT_TRUE(oferuje(ehlo, "AUTH", "LOGIN"));
    EXPECT_TRUE(oferuje(ehlo, "8BITMIME"));
    EXPECT_FALSE(oferuje(ehlo, "AUTH", "PLAIN"));
    EXPECT_FALSE(oferuje(ehlo, "SMTPUTF8"));
}

TEST(Envelope, OnlyAnAddressThatCouldChangeTheCommandIsUnsafe) {
    for (const std::string& adres : {""s, " a@b, c@d "s, "Jan <a@b>"s, ">"s, "żółw@b"s}) {
        EXPECT_TRUE(bezpiecznyAdres(adres)) << adres;
    }
    // A ">" may stand last but not before anything else, since it would close the address early;
    // CR, LF and NUL are refused wherever they stand.
    for (const std::string& adres : {"a\r"s, "a\nb"s, "a\0b"s, "a@b> X=<c"s, "a>>"s, "<a> "s}) {
        EXPECT_FALSE(bezpiecznyAdres(adres)) << adres;
    }
}

TEST(WireForm, NoLetterCanEndTheDataEarly) {
    const std::vector<std::pair<std::string, std::string>> przypadki{
        {"a", "a\r\n.\r\n"},
        {"a\n", "a\r\n.\r\n"},
        {"a\r\n", "a\r\n.\r\n"},
        {"a\n\n", "a\r\n\r\n.\r\n"},
        {"\na\r\nb", "\r\na\r\nb\r\n.\r\n"},
        {".\n..a.\r\n.", "..\r\n...a.\r\n..\r\n.\r\n"},
        {"a\r.\rb", "a . b\r\n.\r\n"},
        {"a\r\r\n\r.\r", "a \r\n . \r\n.\r\n"},
        {"a\0b"s, "a\0b\r\n.\r\n"s},
    };
    // Line ends become CRLF, a leading dot is doubled and a lone CR turns into a space. Thus
    // ".\n..a.\r\n." becomes "..", "...a." and ".." before the closing dot line.
    for (const auto& [list, dane] : przypadki) {
        EXPECT_EQ(postacDoWyslania(list), dane);
    }
}

} // namespace
} // namespace goniec
