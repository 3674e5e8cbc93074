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

/// Converts up to the first character that cannot be, and leaves in `tekst` only what remains.
std::string przekoduj(std::string_view& tekst, const std::string& z, const std::string& na) {
    iconv_t uchwyt = iconv_open(na.c_str(), z.c_str());
    if (reinterpret_cast<std::intptr_t>(uchwyt) == -1) {
        throw Awaria(KategoriaAwarii::innaAwaria, "kodowanie konsoli nie jest obsługiwane");
    }
    const Zasob<void, iconv_close> konwerter(uchwyt);

    std::string wynik;
    char* wejscie = const_cast<char*>(tekst.data()); // iconv only reads it.
    std::size_t pozostalo = tekst.size();
    const auto przekodujPorcje = [&](char** skad) {
        std::array<char, 4096> bufor{};
        char* wyjscie = bufor.data();
        std::size_t wolne = bufor.size();
        const std::size_t stan = iconv(konwerter.get(), skad, &pozostalo, &wyjscie, &wolne);
        const bool jestWiecej = stan == static_cast<std::size_t>(-1) && errno == E2BIG;
        wynik.append(bufor.data(), wyjscie);
        return jestWiecej;
    };
    while (!tekst.empty() && przekodujPorcje(&wejscie)) {
    }
    przekodujPorcje(nullptr); // Releases a character that the converter held back.
    tekst.remove_prefix(tekst.size() - pozostalo);
    return wynik;
}

} // namespace

std::string zKodowaniaKonsoli(std::string bajty, std::string_view nazwa) {
    bool cale = true;
    if (kodowanieKonsoli() != nazwaUtf8) {
        std::string_view reszta = bajty;
        std::string tekst = przekoduj(reszta, kodowanieKonsoli(), nazwaUtf8);
        cale = reszta.empty();
        bajty = std::move(tekst);
    }
    if (!cale || !utf8::is_valid(bajty.begin(), bajty.end())) {
        throw Awaria(KategoriaAwarii::innaAwaria,
                     std::string(nazwa) + " nie jest poprawnym tekstem w kodowaniu konsoli");
    }
    return bajty;
}

std::string naKodowanieKonsoli(std::string_view tekst) {
    if (kodowanieKonsoli() == nazwaUtf8) {
        return std::string(tekst);
    }
    std::string bajty;
    for (;;) {
        bajty += przekoduj(tekst, nazwaUtf8, kodowanieKonsoli() + "//TRANSLIT");
        if (tekst.empty()) {
            return bajty;
        }
        // Not every locale has a stand-in of its own for every character.
        bajty += '?';
        std::string_view::iterator dalej = tekst.begin();
        utf8::next(dalej, tekst.end());
        tekst = {dalej, tekst.end()};
    }
}

} // namespace goniec
