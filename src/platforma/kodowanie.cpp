#include "platforma/kodowanie.h"

#include "platforma/zasoby.h"
#include "typy.h"

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>

#include <iconv.h>
#include <langinfo.h>
#include <utf8.h>

namespace goniec {
namespace {

constexpr const char* nazwaUtf8 = "UTF-8";
constexpr const char* nazwaAscii = "ANSI_X3.4-1968";

const std::string& kodowanieKonsoli() {
    static const std::string kodowanie = [] {
        // A locale that is not installed leaves the C locale in force, which reports ASCII.
        std::setlocale(LC_CTYPE, "");
        const std::string nazwa = nl_langinfo(CODESET);
        return nazwa == nazwaAscii ? nazwaUtf8 : nazwa;
    }();
    return kodowanie;
}

Awaria bladKodowania(std::string_view nazwa) {
    return {KategoriaAwarii::innaAwaria,
            std::string(nazwa) + " nie jest poprawnym tekstem w kodowaniu konsoli"};
}

std::string przekoduj(std::string tekst, const std::string& z, const std::string& na,
                      std::string_view nazwa) {
    iconv_t uchwyt = iconv_open(na.c_str(), z.c_str());
    if (reinterpret_cast<std::intptr_t>(uchwyt) == -1) {
        throw Awaria(KategoriaAwarii::innaAwaria, "kodowanie konsoli nie jest obsługiwane");
    }
    const Zasob<void, iconv_close> konwerter(uchwyt);

    std::string wynik;
    std::array<char, 4096> bufor{};
    char* wejscie = tekst.data();
    std::size_t pozostalo = tekst.size();
    for (bool koniec = false; !koniec;) {
        // The last round, with no input, releases a character that the converter held back.
        koniec = pozostalo == 0;
        char* wyjscie = bufor.data();
        std::size_t wolne = bufor.size();
        const std::size_t stan =
            iconv(konwerter.get(), koniec ? nullptr : &wejscie, &pozostalo, &wyjscie, &wolne);
        if (stan == static_cast<std::size_t>(-1) && errno != E2BIG) {
            throw bladKodowania(nazwa);
        }
        wynik.append(bufor.data(), wyjscie);
    }
    return wynik;
}

} // namespace

std::string zKodowaniaKonsoli(std::string bajty, std::string_view nazwa) {
    if (kodowanieKonsoli() != nazwaUtf8) {
        bajty = przekoduj(std::move(bajty), kodowanieKonsoli(), nazwaUtf8, nazwa);
    }
    if (!utf8::is_valid(bajty.begin(), bajty.end())) {
        throw bladKodowania(nazwa);
    }
    return bajty;
}

std::string naKodowanieKonsoli(std::string tekst) {
    if (kodowanieKonsoli() == nazwaUtf8) {
        return tekst;
    }
    return przekoduj(std::move(tekst), nazwaUtf8, kodowanieKonsoli() + "//TRANSLIT", "komunikat");
}

} // namespace goniec
