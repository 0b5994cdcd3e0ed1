#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <map>

#include "engine/io/news.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/tool_window.h"
#include "gui/platform/window_registry.h"
#include "gui/shell/help_viewer.h"
#include "gui/shell/info_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/menu_bar_window.h"
#include "gui/shell/start_window.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/settings_text.h"

using namespace velmora;
using velmora::test_support::asText;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {
// The entry of the main window's menu with that text, for example "&Beenden".
QAction* menuAction(const TFAuswertung* main, const QString& text) {
    for (QAction* top : child<QMenuBar>(main, "Menu1")->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

// A tool window that records its close command, standing in for the windows that save state.
class RecordingWindow : public ToolWindow {
  public:
    RecordingWindow(Context& ctx, const QString& name, QStringList& log) : ToolWindow(ctx, name), log_(log) {}
    void closeCommand() override { log_ << registryName(); }

  private:
    QStringList& log_;
};
}  // namespace

TEST_F(ShellFixture, StartCreatesFoldersMainWindowAndRowTable) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "daten" / "Spieltage" / "Ergebnisse"));
    EXPECT_EQ(state.allRows.size(), 1594323u);
    ASSERT_NE(shell->mainWindow(), nullptr);
    EXPECT_NE(shell->windows().find("TFMenuleiste"), nullptr) << "the menu bar is in the start list";
    EXPECT_EQ(shell->windows().find("TFInfo"), nullptr) << "created on first use";
    EXPECT_EQ(settings().read(asText(kDebugMode)), "0");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ShellFixture, WeiterAppearsAfterTheTimerAndFadesToTheMainWindow) {
    ASSERT_TRUE(start());
    StartWindow* startWindow = shell->startWindow();
    ASSERT_NE(startWindow, nullptr);
    QPushButton* weiter = child<QPushButton>(startWindow, "BWeiter");
    EXPECT_TRUE(startWindow->initialised());
    EXPECT_TRUE(weiter->isEnabledTo(startWindow));
    EXPECT_TRUE(weiter->isHidden());
    EXPECT_FALSE(startWindow->isEnabled());
    EXPECT_EQ(child<QLabel>(startWindow, "LLaden")->text(), "...Module werden geladen...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weiter->isHidden(); }, 4000));
    EXPECT_TRUE(child<QLabel>(startWindow, "LLaden")->isHidden());
    EXPECT_TRUE(startWindow->isEnabled());

    QTest::mouseClick(weiter, Qt::LeftButton);
    TFAuswertung* main = shell->mainWindow();
    EXPECT_TRUE(main->isVisible());
    EXPECT_DOUBLE_EQ(main->windowOpacity(), 1.0);
    ToolWindow* menuBar = shell->windows().find("TFMenuleiste");
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuBar->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell->startWindow() == nullptr; }, 2000))
        << "the start window is freed";
}

TEST_F(ShellFixture, OpeningTwiceGivesTheSameInstanceRestoredFromMinimised) {
    ASSERT_TRUE(start());
    ToolWindow* first = shell->windows().open("TFInfo");
    ASSERT_NE(first, nullptr);
    first->showMinimized();
    ASSERT_TRUE(first->isMinimized());
    ToolWindow* second = shell->windows().open("tfinfo");
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->isMinimized());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(shell->windows().open("TFStruktur"), nullptr) << "a window the program does not have yet";
}

TEST_F(ShellFixture, WindowsAreFoundByTheirType) {
    ASSERT_TRUE(start());
    WindowRegistry& windows = shell->windows();
    EXPECT_TRUE(windows.available<TFInfo>());
    EXPECT_EQ(windows.find<TFInfo>(), nullptr) << "find does not create";
    TFInfo* info = windows.get<TFInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isVisible()) << "get creates without showing";
    EXPECT_EQ(info->registryName(), "TFInfo");
    EXPECT_EQ(windows.find<TFInfo>(), info);
    EXPECT_EQ(windows.find("tfinfo"), info) << "the same entry as by name";
    EXPECT_EQ(windows.open<TFInfo>(), info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(windows.find<TFAuswertung>(), shell->mainWindow());
}

TEST_F(ShellFixture, ClosingTheMainWindowOnlyHidesIt) {
    ASSERT_TRUE(start());
    TFAuswertung* main = shell->mainWindow();
    main->show();
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(quitCalls, 0);
    EXPECT_EQ(shell->windows().find("TFAuswertung"), main);
    shell->windows().open("TFAuswertung");
    EXPECT_TRUE(main->isVisible());
}

TEST_F(ShellFixture, MenuBarEndsTheProgramAfterTheCloseCommands) {
    QStringList log;
    for (const char* name : {"TFOptimier", "TFFilter1", "TFGuru", "TFBaukasten"}) {
        const QString n = QString::fromLatin1(name);
        shell->windows().add(n, [this, n, &log]() -> ToolWindow* {
            auto* w = new RecordingWindow(shell->context(), n, log);
            w->initialise();
            return w;
        });
    }
    ASSERT_TRUE(start());
    auto* bar = shell->windows().open<TFMenuleiste>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(child<QToolButton>(bar, "BTerminate"), Qt::LeftButton);
    EXPECT_EQ(quitCalls, 1);
    // the live view does not exist: its command is skipped
    EXPECT_EQ(log, (QStringList{"TFFilter1", "TFBaukasten", "TFOptimier", "TFGuru"}));
}

TEST_F(ShellFixture, ClosingTheMenuBarOrBeendenEndsTheProgram) {
    ASSERT_TRUE(start());
    ToolWindow* bar = shell->windows().open("TFMenuleiste");
    bar->close();
    EXPECT_EQ(quitCalls, 1);

    shell = std::make_unique<Shell>(state, dialogs, http, clock, desktop, [this] { ++quitCalls; });
    ASSERT_TRUE(start());
    menuAction(shell->mainWindow(), "&Beenden")->trigger();
    EXPECT_EQ(quitCalls, 2);
}

TEST_F(ShellFixture, EveryEndingLeavesTheEventLoopOnceAfterTheCloseCommands) {
    // The real program: the shell ends the application's event loop, although the main window and
    // the menu bar refuse to close.
    const std::vector<std::pair<const char*, std::function<void()>>> entries{
        {"Programm schließen",
         [this] {
             QTest::mouseClick(child<QToolButton>(shell->windows().find<TFMenuleiste>(), "BTerminate"),
                               Qt::LeftButton);
         }},
        {"closing the menu bar", [this] { shell->windows().find("TFMenuleiste")->close(); }},
        {"Datei, Beenden", [this] { menuAction(shell->mainWindow(), "&Beenden")->trigger(); }},
    };
    for (const auto& [entry, end] : entries) {
        SCOPED_TRACE(entry);
        QStringList log;
        shell = std::make_unique<Shell>(state, dialogs, http, clock, desktop, endApplication);
        shell->windows().add("TFFilter1", [this, &log]() -> ToolWindow* {
            auto* w = new RecordingWindow(shell->context(), "TFFilter1", log);
            w->initialise();
            return w;
        });
        ASSERT_TRUE(start());
        shell->windows().open("TFMenuleiste");
        shell->mainWindow()->show();
        QTimer::singleShot(0, end);
        // A second try while ending must not run the close commands again.
        QTimer::singleShot(0, end);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        EXPECT_EQ(QApplication::exec(), 0) << "the event loop went on after the end of the program";
        watchdog.stop();
        EXPECT_EQ(log, QStringList{"TFFilter1"});
    }
}

TEST_F(ShellFixture, MenuAndButtonsOfMissingWindowsAreDisabled) {
    ASSERT_TRUE(start());
    TFAuswertung* main = shell->mainWindow();
    // Every window the menu and the navigation lead to is built now: all of them are enabled.
    for (const char* text :
         {"&Druck in Tippscheine", "&Beenden", "In&fo...", "&Inhalt", "&Suchen...",
          "Taschenrechner von Windows", "Spieltag &anlegen und verwalten", "Gewinntabelle XL",
          "&Gewinntabelle", "Gewinnprüfung", "Spieltag &live verfolgen"})
        EXPECT_TRUE(menuAction(main, text)->isEnabled()) << text;
    NavigationFrame* nav = main->navigation();
    EXPECT_TRUE(child<QToolButton>(nav, "BFDruck")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(nav, "BFLive")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(nav, "BFSpTagVerw")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(nav, "BPosition")->isEnabled());
    // the main window hides its own button and a few others
    for (const char* name :
         {"BFAuswertung", "BClose", "BFQuote", "BCalc", "BFAnalyse", "BFZeigen", "BFgarantieXL"})
        EXPECT_TRUE(child<QToolButton>(nav, name)->isHidden()) << name;
    EXPECT_FALSE(child<QToolButton>(nav, "BHilfe")->isHidden());
    auto* bar = shell->windows().find("TFMenuleiste");
    EXPECT_TRUE(child<QToolButton>(bar->navigation(), "BClose")->isHidden());
    EXPECT_TRUE(child<QToolButton>(bar->navigation(), "BHilfe")->isHidden());
    EXPECT_EQ(bar->navigation()->findChild<QToolButton*>("BFMenuleiste"), nullptr);
    EXPECT_FALSE(child<QToolButton>(bar->navigation(), "BFAuswertung")->isHidden());
    EXPECT_EQ(child<QToolButton>(nav, "BFBaukasten")->toolTip(), "Zum Bereich für die Tippgrunddaten");
}

TEST_F(ShellFixture, WindowPositionsComeFromSettingsAndThePositionButtonStoresThem) {
    ASSERT_TRUE(start());
    ToolWindow* info = shell->windows().open("TFInfo");
    EXPECT_EQ(info->pos(), QPoint(0, 70)) << "no section Position yet";
    EXPECT_EQ(shell->windows().find("TFMenuleiste")->pos(), QPoint(0, 0));

    TFAuswertung* main = shell->mainWindow();
    main->move(120, 95);
    QTest::mouseClick(child<QToolButton>(main->navigation(), "BPosition"), Qt::LeftButton);
    EXPECT_EQ(settings().read(windowPosition("FAuswertung").left), 120);
    EXPECT_EQ(settings().read(windowPosition("FAuswertung").top), 95);

    ASSERT_TRUE(settings().write(windowPosition("FInfo"), {33, 44}));
    shell = std::make_unique<Shell>(state, dialogs, http, clock, desktop, [this] { ++quitCalls; });
    ASSERT_TRUE(start());
    EXPECT_EQ(shell->mainWindow()->pos(), QPoint(120, 95));
    EXPECT_EQ(shell->windows().open("TFInfo")->pos(), QPoint(33, 44));
}

TEST_F(ShellFixture, DebugModeAnnouncesEveryWindow) {
    std::filesystem::create_directories(dir.path() / "daten" / "Einstellungen");
    ASSERT_TRUE(settings().write(asText(kDebugMode), "2"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(state.debugModus);
    QStringList texts;
    for (const auto& m : dialogs.messages) texts << m.text;
    QStringList expected;  // the start windows of this program, in their order
    for (const QString& name : startWindowOrder())
        if (shell->windows().available(name)) expected << "Baue jetzt Modul " + name.mid(1);
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(expected.contains("Baue jetzt Modul FspTagVerw"));
    shell->windows().open("TFInfo");
    EXPECT_EQ(dialogs.lastText(), "Baue jetzt Modul FInfo");
}

TEST_F(ShellFixture, NewsPanelWithoutServerShowsTheMessageAndStaysEmpty) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(
        settings().write(kServerAddress, "http://127.0.0.1:" + std::to_string(test_support::closedPort())));
    TFAuswertung* main = shell->mainWindow();
    EXPECT_FALSE(main->newsExpanded()) << "rolled up at start";
    QTest::mouseClick(child<QToolButton>(main, "BNews"), Qt::LeftButton);
    EXPECT_TRUE(main->newsExpanded());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(kNoConnectionNewsMessage));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(child<QTextBrowser>(main, "WBNews")->toPlainText().isEmpty());
}

TEST_F(ShellFixture, NewsPanelShowsTheServersPage) {
    test_support::HttpServer server;
    server.serve("/news/aktuell.php",
                 {200, "<html><body><p>Neue Version 2.3.0.1</p></body></html>", "text/html"});
    ASSERT_TRUE(start());
    ASSERT_TRUE(settings().write(kServerAddress, server.base()));
    TFAuswertung* main = shell->mainWindow();
    main->setNewsExpanded(true);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(child<QTextBrowser>(main, "WBNews")->toPlainText().contains("Neue Version 2.3.0.1"));
}

TEST_F(ShellFixture, HelpOpensAtTopicsAndSearches) {
    ASSERT_TRUE(start());
    TFAuswertung* main = shell->mainWindow();
    menuAction(main, "&Inhalt")->trigger();
    ASSERT_NE(shell->helpViewer(), nullptr);
    EXPECT_EQ(shell->helpViewer()->currentTopic(), 1010);
    EXPECT_TRUE(
        shell->helpViewer()->findChild<QTextBrowser*>()->toPlainText().contains("Der Weg zum guten Tipp"));
    menuAction(main, "&Suchen...")->trigger();
    EXPECT_TRUE(shell->helpViewer()->searchShown());
    auto* info = shell->windows().open<TFInfo>();
    EXPECT_EQ(info->helpContext(), 1011);
    shell->showHelp(info->helpContext());
    EXPECT_TRUE(shell->helpViewer()->findChild<QTextBrowser*>()->toPlainText().contains("E-Mail"));

    const auto hits = searchHelp("menüleiste BEENDEN");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].number, 1010);
    EXPECT_TRUE(searchHelp("Quantenschaum").empty());
    EXPECT_TRUE(searchHelp("JPEG").size() == 1 && searchHelp("JPEG")[0].number == 1100);
}

TEST_F(ShellFixture, InfoMailAndCalculatorUseTheDesktop) {
    ASSERT_TRUE(start());
    auto* info = shell->windows().open<TFInfo>();
    EXPECT_EQ(info->windowTitle(), "Velmora 2.3.0.1");
    info->writeMail();
    EXPECT_EQ(desktop.urls, (QStringList{"mailto:service@velmora.de?subject=Velmora"}));

    desktop.succeed = false;
    menuAction(shell->mainWindow(), "Taschenrechner von Windows")->trigger();
    EXPECT_EQ(desktop.calculatorStarts, 1);
    EXPECT_EQ(dialogs.lastText(), "Auf diesem System wurde kein Taschenrechner gefunden.");
}

TEST(ToolWindowRules, NegativeLeftEdgeOnASingleMonitorBecomesZero) {
    struct Case {
        int left, screens, expected;
    };
    for (const Case c : {Case{-50, 1, 0}, Case{-50, 2, -50}, Case{30, 1, 30}, Case{0, 1, 0}})
        EXPECT_EQ(correctedLeftEdge(c.left, c.screens), c.expected) << c.left << "/" << c.screens;
}

TEST(DialogsText, CarriageReturnBreaksTheLineAndFiltersBecomeQtFilters) {
    EXPECT_EQ(messageText("a\r\rb\r\nc"), "a\n\nb\nc");
    EXPECT_EQ(qtFilter("Spieltag-Datei|*.sptag"), "Spieltag-Datei (*.sptag)");
    EXPECT_EQ(qtFilter("Text-Dateien|*.txt;*.csv"), "Text-Dateien (*.txt *.csv)");
    EXPECT_EQ(qtFilter("Text-Datei|*.txt|CSV-Datei|*.csv"), "Text-Datei (*.txt);;CSV-Datei (*.csv)");
}

TEST(DialogsText, SaveNamesGetTheChosenFiltersExtension) {
    struct Case {
        const char* typed;
        const char* filter;
        int chosen;
        const char* saved;
    };
    for (const Case c : {
             Case{"/d/22032025", "Spieltag-Datei|*.sptag", 0, "/d/22032025.sptag"},
             Case{"/d/22.03.2025", "Spieltag-Datei|*.sptag", 0, "/d/22.03.2025.sptag"},
             Case{"/d/22032025.sptag", "Spieltag-Datei|*.sptag", 0, "/d/22032025.sptag"},
             Case{"/d/liste", "Text-Datei|*.txt|CSV-Datei|*.csv", 1, "/d/liste.csv"},
             Case{"/d/liste", "Text-Datei|*.txt|CSV-Datei|*.csv", 0, "/d/liste.txt"},
             Case{"/d/liste.csv", "Text-Datei|*.txt|CSV-Datei|*.csv", 0, "/d/liste.csv"},
             Case{"/d/pool", "Text-Dateien|*.txt;*.csv", 0, "/d/pool.txt"},
             Case{"/d/pool", "Text-Datei|*.txt *.csv", 0, "/d/pool.txt"},
             Case{"/d.x/pool", "Alle|*.*", 0, "/d.x/pool"},
             Case{"", "Spieltag-Datei|*.sptag", 0, ""},
         })
        EXPECT_EQ(withFilterExtension(c.typed, c.filter, c.chosen), c.saved) << c.typed << " " << c.filter;
}

TEST(ApplicationSetUp, StandardDialogsSpeakGermanAndWindowTitlesStayAsSet) {
    QCoreApplication& app = *QCoreApplication::instance();
    const QString name = QCoreApplication::applicationName();
    const QLocale locale;
    ASSERT_TRUE(prepareApplication(app)) << "Qt's German translation is not installed";
    // the file dialog, the message box buttons and the context menu of every text field
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Datei&name:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Undo"), "&Rückgängig");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), "Einf&ügen");
    EXPECT_EQ(QLocale().toString(QDate(2025, 3, 22), QStringLiteral("d. MMMM yyyy")), "22. März 2025");
    EXPECT_EQ(QCoreApplication::applicationName(), "Velmora");
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // Without a display name of its own the application's name follows its name, and Qt adds
    // nothing to the window titles.
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Probe");
    QCoreApplication::setApplicationName(name);
    QCoreApplication::removeTranslator(app.findChild<QTranslator*>(QStringLiteral("qtbase_de")));
    QLocale::setDefault(locale);
}

TEST_F(ShellFixture, NoCaptionOfAWindowShowsALineBreakHyphenMidLine) {
    ASSERT_TRUE(start());
    // A letter, "- " and a letter, unless an elision as in "Zwei- und Dreiwege".
    const QRegularExpression broken(QStringLiteral("\\p{L}- (?!(?:und|oder|bzw\\.|sowie)\\b)\\p{L}"));
    for (const QString& name : shell->windows().names()) {
        ToolWindow* w = shell->windows().instance(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QStringList captions;
        for (QLabel* l : w->findChildren<QLabel*>()) captions << l->text();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) captions << b->text();
        for (QGroupBox* g : w->findChildren<QGroupBox*>()) captions << g->title();
        for (const QString& c : captions)
            EXPECT_FALSE(broken.match(c).hasMatch()) << name.toStdString() << ": " << c.toStdString();
    }
    auto* editor = shell->windows().get<TFspTagVerw>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(child<QPushButton>(editor, "bsSkinSpeedButton1")->text(),
              "Tendenz-Wahrscheinlichkeiten schreiben");
}

TEST_F(ShellFixture, EveryWindowHasAHelpPageOfItsOwnReachedByItsHelpButtonAndFoundBySearch) {
    ASSERT_TRUE(start());
    std::map<int, QString> owner;
    for (const QString& name : shell->windows().names()) {
        SCOPED_TRACE(name.toStdString());
        ToolWindow* w = shell->windows().open(name);
        ASSERT_NE(w, nullptr);
        const int topic = w->helpContext();
        const auto known = std::find_if(helpTopics().begin(), helpTopics().end(),
                                        [topic](const HelpTopic& t) { return t.number == topic; });
        ASSERT_NE(known, helpTopics().end()) << "no page for topic " << topic;
        const bool shell1010 =
            name == QLatin1String(TFAuswertung::kName) || name == QLatin1String(TFMenuleiste::kName);
        if (!shell1010) {
            EXPECT_NE(topic, 1010) << "a tool window shows the main window's page";
            EXPECT_TRUE(owner.emplace(topic, name).second)
                << "topic " << topic << " is also " << owner[topic].toStdString();
        }
        auto* help =
            w->findChild<QToolButton*>(name == QLatin1String(TFMenuleiste::kName) ? "BHilfe0" : "BHilfe");
        if (help)
            help->click();
        else
            shell->showHelp(topic);  // the information window has no help button
        ASSERT_NE(shell->helpViewer(), nullptr);
        EXPECT_EQ(shell->helpViewer()->currentTopic(), topic);
        const QString page = shell->helpViewer()->findChild<QTextBrowser*>()->toPlainText();
        EXPECT_TRUE(page.contains(known->title)) << page.left(80).toStdString();
        if (!shell1010) {
            EXPECT_TRUE(page.contains(QStringLiteral("Bedienelemente")));
            EXPECT_TRUE(page.contains(QStringLiteral("Der übliche Weg")));
        }
        const auto hits = searchHelp(known->title);
        EXPECT_TRUE(
            std::any_of(hits.begin(), hits.end(), [topic](const HelpTopic& t) { return t.number == topic; }))
            << "the search does not find " << known->title.toStdString();
    }
}
