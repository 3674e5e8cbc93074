/*
 * Takes one letter through its steps in order, each using what the earlier ones prepared, and
 * turns a failure into a report and an exit status.
 */
#include "program.h"

#include "dialog.h"
#include "narzedzia.h"
#include "platforma/konsola.h"
#include "skladanie.h"
#include "ustawienia.h"
#include "wysylka.h"
#include "zglaszanie.h"

#include <new>

namespace goniec {

int uruchomProgram() noexcept {
    try {
        // A handler cannot catch what its sibling throws, so the failures that `zglosAwarie`
        // passes on need this second, outer level.
        try {
            przygotujNarzedzia();
            const UstawieniaWysylki ustawienia = wczytajUstawienia();
            SzkicListu szkic;
            przeprowadzDialog(szkic);
            zlozList(szkic, ustawienia);
            wyslijList(ustawienia, szkic);
            return 0;
        } catch (const Awaria& awaria) {
            zglosAwarie(awaria);
        }
    } catch (const Awaria& nierozpoznana) {
        wypiszDiagnoze(nierozpoznana.opis);
    } catch (const std::bad_alloc&) {
        wypiszDiagnoze("zabrakło pamięci");
    } catch (...) {
        wypiszDiagnoze("nieoczekiwana awaria");
    }
    return 1;
}

} // namespace goniec
