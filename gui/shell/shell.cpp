#include "gui/shell/shell.h"
#include "gui/construction/flexi_window.h"
#include "gui/construction/workbench_window.h"
#include "gui/processing/gt_import_window.h"
#include "gui/processing/gt_window.h"
#include "gui/processing/same_as_window.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "engine/format/lists.h"
#include "gui/construction/pool_window.h"
#include "gui/construction/structure_window.h"
#include "gui/evaluation/garantie_xl_window.h"
#include "gui/evaluation/prize_table_window.h"
#include "gui/evaluation/statistics_window.h"
#include "gui/evaluation/win_check_window.h"
#include "gui/live/live_window.h"
#include "gui/live/look_window.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/matchday/odds_converter.h"
#include "gui/output/input_window.h"
#include "gui/output/merge_window.h"
#include "gui/output/picture_window.h"
#include "gui/output/print_window.h"
#include "gui/output/slip_detail_window.h"
#include "gui/output/tip_picture_window.h"
#include "gui/platform/planned_windows.h"
#include "gui/platform/report.h"
#include "gui/platform/sample_data.h"
#include "gui/platform/sound.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/garantie_window.h"
#include "gui/processing/permutation_window.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/special_filter_window.h"
#include "gui/shell/help_viewer.h"
#include "gui/shell/info_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/menu_bar_window.h"
#include "gui/shell/start_window.h"
#include "gui/shell/update_window.h"

namespace velmora::gui {

const QStringList& startWindowOrder() {
    static const QStringList order{TFAuswertung::kName,    TFOptimier::kName,   TFAnalyse::kName,
                                   TFFilter2::kName,       TFFilter1::kName,    TFspTagVerw::kName,
                                   TFTool2::kName,         planned::TFStruktur, TFMenuleiste::kName,
                                   TFGuru::kName,          TFFlexi::kName,      TFBaukasten::kName,
                                   TFToolQuoZuProz::kName, TFTippverw::kName,   TFZeigen::kName,
                                   TFGarantie::kName,      TFGTImport::kName,   TFgarantieXL::kName};
    return order;
}

const QStringList& closeCommandOrder() {
    static const QStringList order{TFFilter1::kName, TFBaukasten::kName, TFLive::kName, TFOptimier::kName,
                                   TFGuru::kName};
    return order;
}

void endApplication() {
    // Not QApplication::quit(): that asks every window to close first, and the main window and the
    // menu bar refuse, so the program would run on.
    QCoreApplication::exit(0);
}

bool prepareApplication(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // No display name: Qt would add " — Velmora" to every window title.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Dates and sizes in the file dialogs as a German user writes them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("qtbase_de"));
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

namespace {
// Window W becomes available: created on first use (or at start), then initialised.
template <typename W>
void registerWindow(WindowRegistry& windows, Context& ctx) {
    windows.add<W>([&ctx]() -> ToolWindow* {
        auto* w = new W(ctx);
        w->initialise();
        return w;
    });
}
}  // namespace

Shell::Shell(AppState& state, Dialogs& dialogs, HttpClient& http, const Clock& clock, Desktop& desktop,
             std::function<void()> quit)
    : ctx_{state, dialogs, http, clock, desktop, windows_, notifier_, {}, {}, {}, nullptr, nullptr},
      quit_(std::move(quit)),
      pictures_(std::make_unique<PictureWindows>(ctx_)),
      sounds_(std::make_unique<QtSounds>(QDir::tempPath())) {
    ctx_.pictures = pictures_.get();
    ctx_.sounds = sounds_.get();
    ctx_.endProgram = [this] { endProgram(); };
    ctx_.showHelp = [this](int topic) { showHelp(topic); };
    ctx_.showHelpSearch = [this] { showHelpSearch(); };
    registerWindows();
}

Shell::~Shell() {
    if (start_) delete start_.data();
    pictures_.reset();
}

void Shell::registerWindows() {
    registerWindow<TFAuswertung>(windows_, ctx_);
    registerWindow<TFMenuleiste>(windows_, ctx_);
    registerWindow<TFInfo>(windows_, ctx_);
    registerWindow<TFspTagVerw>(windows_, ctx_);
    registerWindow<TFToolQuoZuProz>(windows_, ctx_);
    registerWindow<TFFilter2>(windows_, ctx_);
    registerWindow<TFFilter1>(windows_, ctx_);
    registerWindow<TFBaukasten>(windows_, ctx_);
    registerWindow<TFOptimier>(windows_, ctx_);
    registerWindow<TFPool>(windows_, ctx_);
    registerWindow<TFAnalyse>(windows_, ctx_);
    registerWindow<TFQCheck>(windows_, ctx_);
    registerWindow<TFTool2>(windows_, ctx_);
    registerWindow<TFgarantieXL>(windows_, ctx_);
    registerWindow<TFGarantie>(windows_, ctx_);
    registerWindow<TFGTImport>(windows_, ctx_);
    registerWindow<TFGT>(windows_, ctx_);
    registerWindow<TFgewtabelle>(windows_, ctx_);
    registerWindow<TFGewonnen>(windows_, ctx_);
    registerWindow<TFZeigen>(windows_, ctx_);
    registerWindow<TFGuru>(windows_, ctx_);
    registerWindow<TFFlexi>(windows_, ctx_);
    registerWindow<TFEingabe>(windows_, ctx_);
    registerWindow<TFTippverw>(windows_, ctx_);
    registerWindow<TFStatistik>(windows_, ctx_);
    registerWindow<TFUpdate>(windows_, ctx_);
    registerWindow<TFLive>(windows_, ctx_);
    registerWindow<TFLook>(windows_, ctx_);
    registerWindow<TFDruck>(windows_, ctx_);
    registerWindow<TFDetail>(windows_, ctx_);
}

StartWindow* Shell::startWindow() const {
    return start_.data();
}

TFAuswertung* Shell::mainWindow() const {
    return windows_.find<TFAuswertung>();
}

bool Shell::start(const std::filesystem::path& dataFolder, const std::filesystem::path& programFolder) {
    auto* startWindow = new StartWindow();
    start_ = startWindow;
    startWindow->fadeStepMs = fadeStepMs;
    startWindow->show();
    QApplication::processEvents();

    std::error_code noSettings;
    const bool newFolder =
        shipListsToNewFolder &&
        !std::filesystem::exists(resolveNoCase(dataFolder, "Einstellungen/optionen.ini"), noSettings);
    if (reportFailure(ctx_.dialogs, initialiseAppState(ctx_.state, dataFolder, programFolder))) return false;
    if (newFolder) reportFailure(ctx_.dialogs, installShippedLists(ctx_.state.paths));
    for (const QString& name : startWindowOrder()) {
        if (!windows_.available(name)) continue;
        ToolWindow* w = windows_.instance(name);
        if (auto* main = qobject_cast<TFAuswertung*>(w)) main->buildRowTable();
    }
    // The team-name list is read after the start windows; the league list belongs to the
    // matchday editor, which reads it when it is created.
    std::error_code ec;
    ctx_.state.teamBez.clear();
    ctx_.state.teamBezDa = std::filesystem::exists(ctx_.state.paths.teamNameList(), ec);
    if (ctx_.state.teamBezDa) {
        reportFailure(ctx_.dialogs, readTeamNameList(ctx_.state.paths.teamNameList(), ctx_.state.teamBez));
    }
    ctx_.state.teamPairs = teamPairList(ctx_.state.teamBez);

    startWindow->markInitialised();
    TFAuswertung* main = mainWindow();
    startWindow->fadeTarget = main;
    if (main) {
        connect(main->showMenuBarTimer(), &QTimer::timeout, this, [this, main] {
            main->showMenuBarTimer()->stop();
            windows_.open<TFMenuleiste>();
        });
    }
    startWindow->onContinue = [main] {
        if (main) main->showMenuBarTimer()->start();
    };
    startWindow->startReadyTimer();
    return true;
}

void Shell::endProgram() {
    if (ending_) return;
    ending_ = true;
    for (const QString& name : closeCommandOrder())
        if (ToolWindow* w = windows_.find(name)) w->closeCommand();
    if (help_) help_->hide();
    if (quit_) quit_();
}

void Shell::showHelp(int topic) {
    if (!help_) help_ = std::make_unique<HelpViewer>();
    help_->showTopic(topic);
}

void Shell::showHelpSearch() {
    if (!help_) help_ = std::make_unique<HelpViewer>();
    help_->showSearch();
}

}  // namespace velmora::gui
