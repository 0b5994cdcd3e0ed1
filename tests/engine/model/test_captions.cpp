/*
 * Checks the repair of captions whose words were split by a hyphen and a blank, using pairs of
 * input and expected text.
 */
#include <gtest/gtest.h>

#include "engine/model/captions.h"

using namespace velmora;

TEST(Captions, LineBreakHyphensJoinTheWordElisionsAndDashesStay) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // What follows the hyphen and blank decides. A small letter, `ä` included, joins the word and
    // drops both; a capital keeps the hyphen and drops the blank, as in "Excel-Export". Before
    // "und" or "oder" nothing changes, although both start with a small letter. A hyphen with a
    // blank in front is a dash and stays. At a line break the hyphen and the break remain and only
    // a blank between them goes.
    for (const Case c : {
             Case{"lediglich Trefferga- rantie prüfen für ", "lediglich Treffergarantie prüfen für "},
             Case{"Tendenz-Wahrschein- lichkeiten schreiben", "Tendenz-Wahrscheinlichkeiten schreiben"},
             Case{"mit jeder Spiel- standsveränderung.", "mit jeder Spielstandsveränderung."},
             Case{"Werten Sie Gewinn- \nreihen sta- tistisch aus.",
                  "Werten Sie Gewinn-\nreihen statistisch aus."},
             Case{"Excel- Export", "Excel-Export"},
             Case{"Quoten- Faktor-Check", "Quoten-Faktor-Check"},
             Case{"Bringen Sie beliebige Tippreihen- Pools", "Bringen Sie beliebige Tippreihen-Pools"},
             Case{"Spieltags- verwaltung", "Spieltagsverwaltung"},
             Case{"Größen- änderung", "Größenänderung"},
             Case{"Zwei- und Dreiwegen", "Zwei- und Dreiwegen"},
             Case{"Teil- und Vollsysteme", "Teil- und Vollsysteme"},
             Case{"A-, B- oder C-Einschätzungen", "A-, B- oder C-Einschätzungen"},
             Case{"Grundtippsysteme - mit Fehlern zum Gewinn", "Grundtippsysteme - mit Fehlern zum Gewinn"},
             Case{"Tippzeichen- Min und - Max", "Tippzeichen-Min und - Max"},
             Case{"Analysieren Sie die Tipp-\nstruktur.", "Analysieren Sie die Tipp-\nstruktur."},
             Case{"", ""},
         })
        EXPECT_EQ(joinBrokenWords(c.caption), c.shown) << c.caption;
}
