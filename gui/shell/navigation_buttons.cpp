// The navigation frame's buttons and the windows they open: the shell knows the program's windows.

#include "gui/construction/flexi_window.h"
#include "gui/construction/structure_window.h"
#include "gui/construction/workbench_window.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/evaluation/prize_table_window.h"
#include "gui/evaluation/statistics_window.h"
#include "gui/evaluation/win_check_window.h"
#include "gui/live/live_window.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/output/input_window.h"
#include "gui/output/merge_window.h"
#include "gui/output/print_window.h"
#include "gui/output/slip_detail_window.h"
#include "gui/output/tip_picture_window.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/planned_windows.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/gt_import_window.h"
#include "gui/processing/gt_window.h"
#include "gui/processing/permutation_window.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/same_as_window.h"
#include "gui/processing/special_filter_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/update_window.h"

namespace velmora::gui {

// Gives the shared navigation table, one row per button: object name, hint, target window and tile
// text. The targets come from the kName constants of the window classes, so renaming a window
// there carries over to its button, and removing a class breaks the build here instead of leaving
// a dead name. Each kName used here belongs to a class that Shell::registerWindows registers; a
// new row needs its registration there too.
const std::vector<NavigationButton>& navigationButtons() {
    // The function-local static is built once, on the first call, and lives until the program
    // ends, so callers may keep the reference. Only BFFilter2 fills the fifth member, with its own
    // open function; the other rows leave that member at its default. BClose, BCalc, BPosition and
    // BHilfe use no window constant. TFMenuleiste asks for BClose and BHilfe by these names, so
    // changing one means changing both places.
    static const std::vector<NavigationButton> list{
        {"BClose", "Das Programm schließen", "", "X"},
        {"BFAuswertung", "", TFAuswertung::kName, "H"},
        {"BFSpTagVerw", "", TFspTagVerw::kName, "ST"},
        {"BFGewonnen", "", TFGewonnen::kName, "GP"},
        {"BFBaukasten", "Zum Bereich für die Tippgrunddaten", TFBaukasten::kName, "TS"},
        {"BFGT", "Tipp entsprechend Buchmacher-Quoten erstellen", TFGT::kName, "GTS"},
        {"BFGuru", "Tipp entsprechend Buchmacher-Quoten erstellen", TFGuru::kName, "GT"},
        {"BFFlexi", "Tipp entsprechend Buchmacher-Quoten erstellen", TFFlexi::kName, "FX"},
        {"BFgtImport", "", TFGTImport::kName, "IM"},
        {"BFFilter1", "", TFFilter1::kName, "F1"},
        {"BFFilter2", "", TFFilter2::kName, "F2", &openSpecialFilterWindow},
        {"BFTippVerw", "", TFTippverw::kName, "TZ"},
        {"BFOptimier", "Hier geht es zur Optimierung", TFOptimier::kName, "OP"},
        {"BFQcheck", "", TFQCheck::kName, "QC"},
        {"BFDruck", "", TFDruck::kName, "DR"},
        {"BFLive", "", TFLive::kName, "LV"},
        {"BFEingabe", "", TFEingabe::kName, "CP"},
        {"BFAnalyse", "", TFAnalyse::kName, "AN"},
        {"BFStatistik", "", TFStatistik::kName, "SX"},
        {"BFZeigen", "", TFZeigen::kName, "AB"},
        {"BCalc", "", "", "RE"},
        {"BFQuote", "", TFTool2::kName, "PQ"},
        {"BFGewTabelle", "", TFgewtabelle::kName, "GW"},
        {"BFgarantieXL", "", TFgarantieXL::kName, "XL"},
        {"BFUpdate", "", TFUpdate::kName, "UP"},
        {"BPosition", "", "", "PO"},
        {"BHilfe", "Inhalt der Hilfe", "", "?"},
    };
    return list;
}

}  // namespace velmora::gui
