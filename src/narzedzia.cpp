/*
 * Prepares the process, taking over the signals before the other steps run.
 */
#include "narzedzia.h"

#include "platforma/kontekst_tls.h"
#include "platforma/oczekiwanie.h"
#include "platforma/powloka.h"

namespace goniec {

void przygotujNarzedzia() {
    przejmijSygnaly();
    wykonajPustePolecenie();
    kontekstTls();
}

} // namespace goniec
