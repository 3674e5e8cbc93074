/*
 * Frames a text with an ANSI colour sequence and a reset, and passes it to `wypisz` in one piece.
 */
#include "komunikaty.h"

#include "platforma/konsola.h"

#include <array>

namespace goniec {
namespace {

// Indexed by the enumerator's value, so the order must match `KolorKomunikatu`.
constexpr std::array sekwencjeKolorow{
    "\x1b[1;36;40m", // postep
    "\x1b[1;32;40m", // sukces
    "\x1b[1;31;40m", // awaria
};

} // namespace

void pokazKomunikat(KolorKomunikatu kolor, std::string_view tekst) {
    const std::string sekwencja = sekwencjeKolorow.at(static_cast<std::size_t>(kolor));
    wypisz("\n\n" + sekwencja + std::string(tekst) + "\n\n\x1b[0m\n");
}

void pokazKomunikat(const Komunikat& komunikat) {
    pokazKomunikat(komunikat.kolor, komunikat.tekst);
}

} // namespace goniec
