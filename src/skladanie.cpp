/*
 * Derives the remaining fields of the draft from the answers and settings, then joins them in the
 * order in which the letter carries them.
 */
#include "skladanie.h"

#include "platforma/data_poczty.h"
#include "platforma/zawijanie.h"

namespace goniec {

void zlozList(SzkicListu& szkic, const UstawieniaWysylki& ustawienia) {
    constexpr std::size_t szerokoscWiersza = 72;
    // Must come before the joining below, which copies the text. Wrapping treats typed line breaks
    // as plain spaces, so only the new ones remain.
    szkic.trescListu = zawinTekst(szkic.trescListu, szerokoscWiersza);
    szkic.nadawcaNaglowek = "From: " + ustawienia.nadawcaEmail;
    szkic.odbiorcaNaglowek = "To: " + szkic.odbiorcaEmail;
    szkic.tematNaglowek = "Subject: " + szkic.tematEmail;
    szkic.dataWyslania = "Date: " + biezacaData();
    szkic.klientEmail = "X-Mailer: Goniec";
    szkic.formatWiadomosci = "Content-Type: text/plain; charset=UTF-8";
    szkic.kodowanie = "Content-Transfer-Encoding: 8bit";
    // The space after the dashes belongs to the conventional signature separator, by which mail
    // programs recognise where the signature starts.
    szkic.delimeter = "-- \n" + ustawienia.podpis;

    // clang-format off
    szkic.calaWiadomosc = szkic.nadawcaNaglowek + "\n"
                        + szkic.odbiorcaNaglowek + "\n"
                        + szkic.tematNaglowek + "\n"
                        + szkic.dataWyslania + "\n"
                        + szkic.klientEmail + "\n"
                        + szkic.formatWiadomosci + "\n"
                        + szkic.kodowanie + "\n\n"
                        + szkic.przywitanie + "\n"
                        + szkic.trescListu + "\n\n"
                        + szkic.delimeter;
    // clang-format on
}

} // namespace goniec
