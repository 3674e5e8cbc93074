/*
 * Maps the category of a failure to a message for the user by walking a table from the top; the
 * first row whose predicate accepts the category wins. Failures without a row go back to the
 * caller as exceptions.
 */
#include "zglaszanie.h"

#include "komunikaty.h"

#include <algorithm>
#include <array>

namespace goniec {
namespace {

using enum KategoriaAwarii;
using enum RodzajBledu;

struct Zgloszenie {
    RodzajBledu rodzaj;
    bool (*pasuje)(KategoriaAwarii);
    std::string_view tekst;
    /// What stands in place of the "{}" in the text, for the kinds that have one.
    std::string (*szczegoly)(const Awaria&) = nullptr;
};

// Rows may overlap: `zerwanePolaczenie` fits both the login row and the input/output family below
// it, and is reported as a login problem because that row comes first. Put a narrower row above a
// wider one.
constexpr std::array zgloszenia{
    Zgloszenie{problemImportu, jednaZ<nieudanyImport>,
               "Jest jakiś problem z importem modułu. Sprawdź dokładnie nazwy\n"
               "i połączenie z siecią."},
    Zgloszenie{problemNazwy, jednaZ<nieznanaNazwa>, "Problem z nazwami zmiennych. Szczegóły: {}.",
               [](const Awaria& bladZmiennej) { return bladZmiennej.opis; }},
    Zgloszenie{problemAtrybutu, jednaZ<brakAtrybutu>,
               "Jest problem z nazwami / atrybutami poleceń. Szczegóły: {}.",
               [](const Awaria& bladAtrybutu) { return bladAtrybutu.opis; }},
    Zgloszenie{problemWartosci, jednaZ<nieudaneWyszukanie>,
               "Jest problem ze wpisanymi wartościami. Szczegóły: {}.",
               [](const Awaria& bladLookup) { return bladLookup.opis; }},
    Zgloszenie{odbiorcaOdrzucony, jednaZ<odmowaOdbiorcy>,
               "Niewłaściwy adres odbiorcy lub niewłaściwa kompozycja wiadomości."},
    Zgloszenie{logowanieOdrzucone, jednaZ<odmowaLogowania, zerwanePolaczenie>,
               "Niewłaściwy login lub hasło do serwera SMTP."},
    Zgloszenie{problemPolaczenia, zRodzinyWejsciaWyjscia,
               "Problem z przeprowadzeniem połączenia. Możliwe przyczyny:\n"
               "- niewłaściwy adres nadawcy/odbiorcy;\n"
               "- niewłaściwy adres serwera SMTP;\n"
               "- niewłaściwy numer portu;\n"
               "- lub niepoprawne hasło."},
};
// Ties the table to the order of `RodzajBledu` at compile time; swapping the last two rows would
// not build.
static_assert(std::ranges::is_sorted(zgloszenia, {}, &Zgloszenie::rodzaj),
              "the kinds overlap, so the order of matching matters");

} // namespace

void zglosAwarie(const Awaria& awaria) {
    for (const Zgloszenie& zgloszenie : zgloszenia) {
        if (zgloszenie.pasuje(awaria.kategoria)) {
            std::string tekst(zgloszenie.tekst);
            if (zgloszenie.szczegoly != nullptr) {
                // A row with `szczegoly` must have "{}" in its text, or `replace` gets `npos` and
                // throws `std::out_of_range`.
                tekst.replace(tekst.find("{}"), 2, zgloszenie.szczegoly(awaria));
            }
            pokazKomunikat(KolorKomunikatu::awaria, tekst);
            return;
        }
    }
    // Reached by `koniecWejscia`, `przerwanie` and `innaAwaria`, which no row accepts.
    throw awaria; // NOLINT(cert-err60-cpp): a failed copy is a bad_alloc, which the caller handles.
}

} // namespace goniec
