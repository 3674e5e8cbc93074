/*
 * Calls the failure reporter directly with one failure per category and checks that it either
 * prints the exact message or throws the failure on. Several categories share a message, so a
 * dropped connection reads the same as a refused login.
 */
#include "pomoc/teksty.h"
#include "zglaszanie.h"

#include <gtest/gtest.h>

namespace goniec {
namespace {

using enum KategoriaAwarii;

TEST(Reporting, EachCategoryGetsTheMessageOfItsFirstKind) {
    // The description holds marks that std::format, regex replacement and printf would interpret,
    // plus a line break; it must come out literally.
    const std::string opis = "{} $& %s\n.";
    const std::string szczegoly = " Szczegóły: " + opis + ".";
    const std::map<KategoriaAwarii, std::string> komunikaty{
        {nieudanyImport, zlyImport},
        {nieznanaNazwa, czerwony("Problem z nazwami zmiennych." + szczegoly)},
        {brakAtrybutu, czerwony("Jest problem z nazwami / atrybutami poleceń." + szczegoly)},
        {nieudaneWyszukanie, czerwony("Jest problem ze wpisanymi wartościami." + szczegoly)},
        {odmowaOdbiorcy, zlyOdbiorca},
        {odmowaLogowania, zlyLogin},
        {zerwanePolaczenie, zlyLogin},
        {nieznanyHost, zlePolaczenie},
        {odmowaPolaczenia, zlePolaczenie},
        {bladWejsciaWyjscia, zlePolaczenie},
    };
    for (const auto& [kategoria, komunikat] : komunikaty) {
        // Capturing afresh for each category keeps one message from hiding in another's output.
        testing::internal::CaptureStdout();
        zglosAwarie({kategoria, opis});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), komunikat);
    }
}

TEST(Reporting, AnUnrecognisedFailureIsPassedOnUnchanged) {
    for (const KategoriaAwarii kategoria : {koniecWejscia, przerwanie, innaAwaria}) {
        try {
            zglosAwarie({kategoria, "opis"});
            // Reached just when the reporter returns normally, which would mean that the failure
            // was swallowed; without this line the test would pass unnoticed.
            ADD_FAILURE() << "recognised category " << static_cast<int>(kategoria);
        } catch (const Awaria& awaria) {
            EXPECT_EQ(awaria.kategoria, kategoria);
            EXPECT_EQ(awaria.opis, "opis");
        }
    }
}

} // namespace
} // namespace goniec
