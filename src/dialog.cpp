/*
 * Fills a letter draft from standard input by walking a table that pairs each prompt with the
 * member taking its answer.
 */
#include "dialog.h"

#include "platforma/konsola.h"

#include <array>

namespace goniec {
namespace {

struct Pytanie {
    std::string_view zacheta;
    std::string SzkicListu::* odpowiedz;
};

// The order here is the order of the questions, since the loop goes through the table from the
// top.
constexpr std::array pytania{
    Pytanie{"\nPodaj adres e-mail odbiorcy: ", &SzkicListu::odbiorcaEmail},
    Pytanie{"\n\nPodaj temat wiadomości: ", &SzkicListu::tematEmail},
    Pytanie{"\n\nNapisz treść przywitania (np. Dzień Dobry): ", &SzkicListu::przywitanie},
    Pytanie{"\n\nWpisz treść wiadomości: ", &SzkicListu::trescListu},
};

} // namespace

void przeprowadzDialog(SzkicListu& szkic) {
    for (const auto& [zacheta, odpowiedz] : pytania) {
        szkic.*odpowiedz = input(zacheta);
    }
}

} // namespace goniec
