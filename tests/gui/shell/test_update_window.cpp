/*
 * Takes the update window through checking for a version, downloading and installing it, and
 * through refreshing the league and team lists, all against a local HTTP server. Each test opens
 * the window through the fixture or the menu, puts files on the server, clicks buttons by name and
 * then compares button states, files on disk and recorded dialogs. A package is accepted when it
 * agrees with a manifest signed by the key stored in the settings, so the refusal tests change one
 * of these pieces at a time. Installing is recorded by the desktop and by quitCalls, so nothing is
 * really installed.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "engine/format/setting_keys.h"
#include "gui/platform/window_registry.h"
#include "gui/shell/main_window.h"
#include "gui/shell/update_window.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/update_signing.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;
using velmora::test_support::HttpServer;
using velmora::test_support::SigningKey;
namespace fs = std::filesystem;

namespace {

// The content is arbitrary, because the desktop just records the file and never opens it. It is
// long enough for a single byte to be changed without touching the length.
const std::string kPackage(10000, 'd');
// The same text is expected for a changed package, a foreign signature and a file altered on disk.
const QString kRefused =
    "Das heruntergeladene Update ließ sich nicht als echt bestätigen und wurde verworfen. Es wurde nichts "
    "installiert und nichts gelöscht.";

// Adds a server and a signing key to the started program. TearDown frees the shell before these
// members go away, so the window never outlives the server it talks to.
class UpdateWindowTest : public ShellFixture {
  protected:
    // Starts first and then writes the server address and public key, so both are in the settings
    // before the window opens. A failed EXPECT does not stop the test, so callers assert that the
    // result is not null.
    TFUpdate* window() {
        EXPECT_TRUE(start());
        EXPECT_TRUE(settings().write(kServerAddress, server.base()));
        EXPECT_TRUE(settings().write(kUpdateKey, key.publicBase64()));
        return shell->windows().open<TFUpdate>();
    }
    fs::path data() const { return dir.path() / "daten"; }
    // The messages contain the data folder as text, so the expected strings are built from the
    // same path the program uses.
    QString dataFolder() const { return QString::fromStdString(state.paths.root.string()); }
    HttpServer server;
    SigningKey key;
};

}  // namespace

// The buttons unlock one after the other: BCalc enables BDown when a newer version is found, and
// BDown enables BSetup once the package has been accepted. Nothing starts until the question is
// answered with Yes.
TEST_F(UpdateWindowTest, CheckDownloadAndInstallOnlyAfterYes) {
    TFUpdate* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Velmora");
    EXPECT_EQ(w->label("PiVersion")->text(), "2.3.0.1");
    EXPECT_FALSE(w->button("BDown")->isEnabled());
    EXPECT_FALSE(w->button("BSetup")->isEnabled());

    test_support::publishUpdate(server, key, "2.3.0.2", kPackage);
    w->button("BCalc")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(w->label("PvVersion")->text(), "2.3.0.2");
    ASSERT_TRUE(w->button("BDown")->isEnabled());
    w->button("BDown")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
    ASSERT_TRUE(w->button("BSetup")->isEnabled());
    const fs::path package = state.paths.root / "Update.deb";
    EXPECT_EQ(velmora::test::readText(package), kPackage);

    // "Nein": nothing is started, the package stays, the program runs on.
    dialogs.answers = {Answer::No};
    w->button("BSetup")->click();
    // Two messages: first the question, then the note that the installation was cancelled.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Confirmation);
    EXPECT_EQ(
        dialogs.messages[0].text,
        "Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. Das Update "
        "wird gestartet. Wenn etwas schief läuft, bitte das Update manuell durch Doppelklick auf die Datei "
        "\"Update.deb\" im Verzeichnis " +
            dataFolder() + " starten.\r\rSoll fortgefahren werden?");
    EXPECT_EQ(dialogs.lastText(),
              "Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell "
              "durch Doppelklick auf die Datei \"Update.deb\" im Verzeichnis " +
                  dataFolder() + " starten.");
    EXPECT_TRUE(desktop.files.isEmpty());
    EXPECT_EQ(quitCalls, 0);
    EXPECT_TRUE(fs::exists(package));

    // "Ja": exactly Update.deb goes to the package installer and the program ends.
    dialogs.clear();
    dialogs.answers = {Answer::Yes};
    w->button("BSetup")->click();
    // Comparing the whole list shows that exactly one file was handed over, and that the earlier
    // No left nothing behind.
    EXPECT_EQ(desktop.files, QStringList{QString::fromStdString(package.string())});
    EXPECT_EQ(quitCalls, 1);
    EXPECT_TRUE(fs::exists(package)) << "nothing is deleted";
}

// Starts from a good package on disk, then breaks one link of the chain at a time. A refused
// download must leave the good file alone, while a file altered on disk is removed.
TEST_F(UpdateWindowTest, RefusedPackagesAreNeitherKeptNorStarted) {
    TFUpdate* w = window();
    ASSERT_NE(w, nullptr);
    test_support::publishUpdate(server, key, "2.3.0.2", kPackage);
    w->button("BCalc")->click();
    w->button("BDown")->click();
    ASSERT_TRUE(w->button("BSetup")->isEnabled());
    const fs::path package = state.paths.root / "Update.deb";

    // A byte changed on the server: refused, the good Update.deb stays.
    std::string changed = kPackage;
    // One byte differs and the length stays at 10000, so a comparison of sizes would not notice
    // it. The signed manifest on the server still belongs to the original package.
    changed[7] = 'x';
    server.serve("/downloads/vlmupdate.deb", {200, changed});
    w->button("BDown")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(), kRefused);
    EXPECT_EQ(velmora::test::readText(package), kPackage);

    // A manifest signed by another key: refused the same way.
    const SigningKey other;
    // This manifest fits the changed package, so content and manifest agree. The signature is the
    // one thing that does not match the key in the settings.
    const std::string forged = test_support::manifestFor("2.3.0.2", changed);
    server.serve("/downloads/vlmupdate.manifest", {200, forged});
    server.serve("/downloads/vlmupdate.manifest.sig", {200, other.sign(forged)});
    dialogs.clear();
    w->button("BDown")->click();
    EXPECT_EQ(dialogs.lastText(), kRefused);
    EXPECT_EQ(velmora::test::readText(package), kPackage);

    // Changed on disk before the installation: refused without a question, removed, nothing started.
    velmora::test::writeBytes(package, {changed.begin(), changed.end()});
    dialogs.clear();
    // The file is checked again at the click, not just after the download. The single message
    // shows that the refusal comes before any question.
    w->button("BSetup")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(), kRefused);
    EXPECT_TRUE(desktop.files.isEmpty());
    EXPECT_FALSE(fs::exists(package));
    // With the package gone there is nothing to install, so the button locks again until another
    // download succeeds.
    EXPECT_FALSE(w->button("BSetup")->isEnabled());
    EXPECT_EQ(quitCalls, 0);

    // A server that is not https.
    ASSERT_TRUE(settings().write(kServerAddress, "http://www.velmora.de"));
    dialogs.clear();
    // The check is refused because of the address itself, before the question of a connection
    // arises.
    w->button("BCalc")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Updates und Listen werden nur über eine gesicherte Verbindung (https://) geladen.");
}

// BDown must stay locked when the version is the same, when the version file cannot be read and
// when there is no connection.
TEST_F(UpdateWindowTest, EqualOrUnreadableVersionKeepsDownloadDisabled) {
    TFUpdate* w = window();
    ASSERT_NE(w, nullptr);
    server.serve("/downloads/verinfos.vlm", {200, test_support::versionFile({"2.3.0.1"})});
    w->button("BCalc")->click();
    // The version found is shown even though it is not newer, so the user can see that both are
    // equal.
    EXPECT_EQ(w->label("PvVersion")->text(), "2.3.0.1");
    EXPECT_FALSE(w->button("BDown")->isEnabled());

    std::string bad = test_support::versionFile({"2.3.0.2"});
    bad[8] = 0;  // last length byte 0
    server.serve("/downloads/verinfos.vlm", {200, bad});
    w->button("BCalc")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.lastText(), "Die Prüfung hat leider nicht geklappt.\r");
    EXPECT_FALSE(w->button("BDown")->isEnabled());

    ASSERT_TRUE(
        settings().write(kServerAddress, "http://127.0.0.1:" + std::to_string(test_support::closedPort())));
    dialogs.clear();
    w->button("BCalc")->click();
    // The plain http address of this machine passes the rule that demands https, so the message is
    // about the missing connection.
    EXPECT_EQ(dialogs.lastText(), "Für die Prüfung muss eine Verbindung zum Internet bestehen.");
}

// A list is replaced after its download is accepted, and the old file is kept under the ending
// .bak. A refused download changes neither file.
TEST_F(UpdateWindowTest, ListsAndTheirBackups) {
    TFUpdate* w = window();
    ASSERT_NE(w, nullptr);
    const fs::path leagues = state.paths.leagueList();
    // The fixture has already written a league list, so there is an old file to compare with and
    // to rename.
    const std::string before = velmora::test::readText(leagues);
    // 81 bytes are refused, while 164 are accepted below. The team list takes 82 and 164, which is
    // twice 82.
    server.serve("/downloads/ligen.dat", {200, std::string(81, 'x')});
    w->button("BLiga")->click();
    EXPECT_EQ(dialogs.lastText(), "Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal.");
    EXPECT_EQ(velmora::test::readText(leagues), before);
    // The rename must not happen before the download is accepted, or a failure would leave the
    // program without its list.
    EXPECT_FALSE(fs::exists(state.paths.einstellungen / "ligen.bak"));

    server.serve("/downloads/ligen.dat", {200, std::string(164, 'l')});
    w->button("BLiga")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Der Download war erfolgreich. Die vorhandene Datei wurde nicht überschrieben, sie "
              "wurde in \"ligen.bak\" umbenannt.");
    EXPECT_EQ(velmora::test::readText(leagues), std::string(164, 'l'));
    EXPECT_EQ(velmora::test::readText(state.paths.einstellungen / "ligen.bak"), before);

    // Without an old team-name list nothing is renamed, and the message does not claim it.
    ASSERT_FALSE(fs::exists(state.paths.teamNameList()));
    server.serve("/downloads/meineseine.dat", {200, std::string(82, 't')});
    w->button("BTeam")->click();
    EXPECT_EQ(dialogs.lastText(), "Der Download war erfolgreich.");
    EXPECT_EQ(velmora::test::readText(state.paths.teamNameList()), std::string(82, 't'));
    // Now the 82 bytes from the first download are the old file, so this time a backup is made and
    // the longer message appears.
    server.serve("/downloads/meineseine.dat", {200, std::string(164, 'u')});
    w->button("BTeam")->click();
    EXPECT_EQ(dialogs.lastText(),
              "Der Download war erfolgreich. Die vorhandene Datei wurde nicht überschrieben, sie "
              "wurde in \"meineseine.bak\" umbenannt.");
    EXPECT_EQ(velmora::test::readText(state.paths.einstellungen / "meineseine.bak"), std::string(82, 't'));
}

// Opens the window through the menu of the main window instead of the registry, and checks that
// closing removes it from the registry.
TEST_F(UpdateWindowTest, MenuOpensItAndClosingFreesIt) {
    ASSERT_TRUE(start());
    EXPECT_EQ(shell->windows().find<TFUpdate>(), nullptr);
    TFAuswertung* main = shell->mainWindow();
    ASSERT_NE(main, nullptr);
    QAction* entry = nullptr;
    // Searches every action below the main window and takes a match only if it is enabled, so a
    // disabled entry with this text fails the test.
    for (QAction* a : main->findChildren<QAction*>())
        if (a->text() == "Programm auf Aktualität prüfen" && a->isEnabled()) entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    TFUpdate* w = shell->windows().find<TFUpdate>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->button("bsSkinSpeedButton1")->click();
    // Qt frees a window marked for deletion when the event loop runs, and no loop runs here, so
    // the pending deletions are delivered by hand. After this line w points to a freed object and
    // must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->windows().find<TFUpdate>(), nullptr);
}
