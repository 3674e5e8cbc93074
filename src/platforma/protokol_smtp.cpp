/*
 * Turns server bytes into whole replies and prepares what goes the other way, without touching a
 * socket. The reader is the one part with state between calls: its caller adds bytes and asks for
 * a reply until one comes, and bytes of a later reply stay buffered for the next request. The
 * other functions work on their arguments alone. Malformed or oversized replies end in an
 * `Awaria`.
 */
#include "platforma/protokol_smtp.h"

#include "typy.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>
#include <utility>

#include <openssl/evp.h>

namespace goniec {
namespace {

constexpr std::size_t limitOdpowiedzi = 65536;

/// Adds one line to the reply and tells whether it is the last (RFC 5321 section 4.2).
bool dopiszWiersz(OdpowiedzSmtp& odpowiedz, std::string_view wiersz) {
    if (wiersz.ends_with('\r')) {
        wiersz.remove_suffix(1);
    }
    const std::string_view cyfry = wiersz.substr(0, 3);
    const char separator = wiersz.size() > 3 ? wiersz[3] : ' ';
    int kod = 0;
    // Parsing stops at the first non-digit, so "25x" gives 25 and an empty line leaves 0; the
    // range check refuses both. A bare "250" counts as a last line with no text.
    std::from_chars(cyfry.data(), cyfry.data() + cyfry.size(), kod);
    const bool tenSamKod = odpowiedz.wiersze.empty() || kod == odpowiedz.kod;
    if (kod < 200 || kod > 599 || !tenSamKod || (separator != ' ' && separator != '-')) {
        throw Awaria(KategoriaAwarii::bladWejsciaWyjscia, "niepoprawna odpowiedź serwera");
    }
    odpowiedz.kod = kod;
    odpowiedz.wiersze.emplace_back(wiersz.size() > 3 ? wiersz.substr(4) : "");
    return separator == ' ';
}

std::vector<std::string> slowaWielkimiLiterami(std::string wiersz) {
    // Not toupper(): in a Turkish locale it would not turn "plain" into "PLAIN".
    for (char& znak : wiersz) {
        znak = znak >= 'a' && znak <= 'z' ? static_cast<char>(znak - 'a' + 'A') : znak;
    }
    std::istringstream slowa(wiersz);
    slowa.exceptions(std::ios::badbit); // Or it would swallow bad_alloc.
    return {std::istream_iterator<std::string>(slowa), {}};
}

} // namespace

std::optional<OdpowiedzSmtp> CzytnikOdpowiedzi::nastepna() {
    for (;;) {
        // Everything before `rozebrane_` is already in `odpowiedz_`, so the search starts at the
        // first line not yet parsed.
        const std::size_t koniec = bufor_.find('\n', rozebrane_);
        const bool pelnyWiersz = koniec != std::string::npos;
        // The buffer begins with the current reply, so this measures the reply across its lines.
        // Counting an unfinished line too stops one without an LF from growing for ever.
        if ((pelnyWiersz ? koniec + 1 : bufor_.size()) > limitOdpowiedzi) {
            throw Awaria(KategoriaAwarii::bladWejsciaWyjscia, "zbyt długa odpowiedź serwera");
        }
        if (!pelnyWiersz) {
            return std::nullopt;
        }
        const std::size_t poczatek = std::exchange(rozebrane_, koniec + 1);
        if (dopiszWiersz(odpowiedz_,
                         std::string_view(bufor_).substr(poczatek, koniec - poczatek))) {
            // Drops the finished reply and keeps what follows: after "250-a\r\n250 b\r\n220" 14
            // bytes go and "220" waits for its line end.
            bufor_.erase(0, std::exchange(rozebrane_, 0));
            return std::exchange(odpowiedz_, {});
        }
    }
}

bool oferuje(const OdpowiedzSmtp& ehlo, std::string_view rozszerzenie, std::string_view parametr) {
    // The first line is the server's name, not a keyword (RFC 5321 section 4.1.1.1).
    for (std::size_t numer = 1; numer < ehlo.wiersze.size(); ++numer) {
        const std::vector<std::string> slowa = slowaWielkimiLiterami(ehlo.wiersze[numer]);
        if (!slowa.empty() && slowa.front() == rozszerzenie &&
            (parametr.empty() ||
             std::find(slowa.begin() + 1, slowa.end(), parametr) != slowa.end())) {
            return true;
        }
    }
    return false;
}

bool bezpiecznyAdres(std::string_view adres) {
    using namespace std::string_view_literals;
    if (adres.ends_with('>')) {
        adres.remove_suffix(1);
    }
    // The `sv` suffix keeps the NUL in the set; a plain C string would end there and lose the ">".
    // One closing ">" is tolerated: "a@b>" passes, "a@b> X" does not.
    return adres.find_first_of("\r\n\0>"sv) == std::string_view::npos;
}

std::string postacDoWyslania(std::string_view list) {
    std::string dane;
    dane.reserve(list.size() + list.size() / 16);
    // The body runs once even for an empty letter, giving "\r\n.\r\n". A final LF adds no extra
    // line.
    do {
        const std::size_t koniec = list.find('\n');
        std::string_view wiersz = list.substr(0, koniec);
        list.remove_prefix(std::min(wiersz.size() + 1, list.size()));
        // Only a CR before an LF belongs to the line end; a last line "a\r" without LF becomes "a
        // ".
        if (koniec != std::string_view::npos && wiersz.ends_with('\r')) {
            wiersz.remove_suffix(1);
        }
        if (wiersz.starts_with('.')) {
            dane += '.'; // RFC 5321 section 4.5.2
        }
        // Some servers take a lone CR as a line end, which could add a header or end the data.
        std::ranges::replace_copy(wiersz, std::back_inserter(dane), '\r', ' ');
        dane += "\r\n";
    } while (!list.empty());
    dane += ".\r\n";
    return dane;
}

std::string base64(std::string_view bajty) {
    const std::vector<unsigned char> wejscie(bajty.begin(), bajty.end());
    // Four characters for each started group of three bytes, plus the NUL that OpenSSL appends: 4
    // bytes need 9, of which 8 are returned.
    std::vector<unsigned char> wyjscie((bajty.size() + 2) / 3 * 4 + 1);
    const int ile =
        EVP_EncodeBlock(wyjscie.data(), wejscie.data(), static_cast<int>(wejscie.size()));
    return {wyjscie.begin(), wyjscie.begin() + ile};
}

} // namespace goniec
