#include "platforma/zawijanie.h"

#include <algorithm>

#include <utf8.h>

namespace goniec {
namespace {

constexpr bool bialyZnak(char znak) {
    return znak == ' ' || (znak >= '\t' && znak <= '\r');
}

} // namespace

std::string zawinTekst(std::string_view tekst, std::size_t szerokosc) {
    std::string wynik;
    wynik.reserve(tekst.size() + tekst.size() / szerokosc);
    std::size_t kolumna = 0;

    const char* const koniec = tekst.data() + tekst.size();
    const char* kursor = tekst.data();
    while ((kursor = std::find_if_not(kursor, koniec, bialyZnak)) != koniec) {
        // An overlong word is taken a full line at a time, so no space can follow such a piece.
        const char* const slowo = kursor;
        std::size_t dlugosc = 0;
        for (; kursor != koniec && !bialyZnak(*kursor) && dlugosc < szerokosc; ++dlugosc) {
            utf8::next(kursor, koniec);
        }
        if (kolumna > 0) {
            const bool miesciSie = kolumna + 1 + dlugosc <= szerokosc;
            wynik += miesciSie ? ' ' : '\n';
            kolumna = miesciSie ? kolumna + 1 : 0;
        }
        wynik.append(slowo, kursor);
        kolumna += dlugosc;
    }
    return wynik;
}

} // namespace goniec
