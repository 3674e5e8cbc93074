/*
 * Formats a broken-down local time as a mail date, and supplies the current moment for it.
 */
#include "platforma/data_poczty.h"

#include "typy.h"

#include <chrono>
#include <iomanip>
#include <locale>
#include <sstream>

namespace goniec {

std::string formatujDate(const std::tm& czas) {
    std::ostringstream tekst;
    tekst.exceptions(std::ios::badbit); // Or it would swallow bad_alloc.
    // Keeps the names of days and months English whatever the global locale is.
    tekst.imbue(std::locale::classic());
    tekst << std::put_time(&czas, "%a, %d %b %Y %H:%M:%S %z");
    return tekst.str();
}

std::string biezacaData() {
    const std::time_t teraz =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm czas{};
    // `localtime_r` need not read TZ by itself, so the zone is loaded first.
    tzset();
    if (localtime_r(&teraz, &czas) == nullptr) {
        throw Awaria(KategoriaAwarii::innaAwaria, "nie można ustalić bieżącej daty");
    }
    return formatujDate(czas);
}

} // namespace goniec
