/*
 * Lets the user update the program in three steps, check, download and install, and fetch new
 * league or team name lists. Each handler reads the server from the settings, runs the engine call
 * under a busy cursor and turns the result into a message or an enabled button. The steps are
 * linked by the button states and by the version label: the check writes it, and the download and
 * installation read it back as the expected version.
 */
#include "gui/shell/update_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/format/setting_keys.h"
#include "engine/io/server.h"
#include "engine/model/update.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/text.h"

namespace velmora::gui {

namespace {
QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Starts empty; the constructor fills the installed version at once, while the available one waits
// for a successful check.
QLabel* versionField(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

TFUpdate::TFUpdate(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    setAttribute(Qt::WA_DeleteOnClose);  // freed when closed, created anew on demand
    setWindowTitle(QStringLiteral("Velmora"));
    menuPanel()->hide();

    auto* version = new QGroupBox(QStringLiteral("Programmversion auf Aktualität prüfen"), this);
    auto* vl = new QGridLayout(version);
    vl->addWidget(new QLabel(QStringLiteral("Installierte Version"), version), 0, 0);
    piVersion_ = versionField(version);
    piVersion_->setObjectName(QStringLiteral("PiVersion"));
    piVersion_->setText(QStringLiteral(VELMORA_VERSION));
    vl->addWidget(piVersion_, 0, 1);
    vl->addWidget(new QLabel(QStringLiteral("Verfügbare Version"), version), 1, 0);
    pvVersion_ = versionField(version);
    pvVersion_->setObjectName(QStringLiteral("PvVersion"));
    vl->addWidget(pvVersion_, 1, 1);
    vl->addWidget(
        makeButton(version, QStringLiteral("BCalc"), QStringLiteral("Prüfen"), &TFUpdate::BCalcClick), 2, 0,
        1, 2);
    QPushButton* down =
        makeButton(version, QStringLiteral("BDown"), QStringLiteral("Download"), &TFUpdate::BDownClick);
    // Enabled by BCalcClick only, when the check says a download is possible.
    down->setEnabled(false);
    vl->addWidget(down, 3, 0);
    vl->addWidget(
        note(QStringLiteral("Wenn online eine aktuellere Version verfügbar ist, wird der Download-Button "
                            "aktiv."),
             version),
        3, 1);
    QPushButton* setup =
        makeButton(version, QStringLiteral("BSetup"), QStringLiteral("Installation"), &TFUpdate::BSetupClick);
    // Enabled by BDownClick once the package is verified, and disabled again by BSetupClick if the
    // later check fails.
    setup->setEnabled(false);
    vl->addWidget(setup, 4, 0);
    vl->addWidget(note(QStringLiteral("Nach dem Download wird der Installations-Button aktiv."), version), 4,
                  1);
    vl->setColumnStretch(1, 1);
    contentLayout()->addWidget(version);

    auto* lists = new QGroupBox(QStringLiteral("Liga-/Wettbewerbs- und Teambezeichnungen"), this);
    auto* ll = new QVBoxLayout(lists);
    // downloadList() does not reload the lists in memory. The shell reads the team names during
    // start-up, which is why a restart is needed.
    ll->addWidget(
        note(QStringLiteral("Nach dem Download ist ein Neustart des Programms erforderlich."), lists));
    auto* buttons = new QHBoxLayout();
    QPushButton* team = makeButton(lists, QStringLiteral("BTeam"), QStringLiteral("Teambe- zeichnungen"),
                                   &TFUpdate::BTeamClick);
    QPushButton* liga = makeButton(lists, QStringLiteral("BLiga"),
                                   QStringLiteral("Liga/Wettbewerbs- bezeichnungen"), &TFUpdate::BLigaClick);
    for (QPushButton* b : {team, liga}) {
        b->setMinimumHeight(44);
        buttons->addWidget(b);
    }
    ll->addLayout(buttons);
    contentLayout()->addWidget(lists);
    contentLayout()->addStretch(1);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("Sch&ließen"),
                                    [this] { close(); }));
    contentLayout()->addLayout(closeLine);
    setClientSize(325, 426);
}

// Read from the settings on each call, so the download and the installation both use the key
// stored at that moment.
std::string TFUpdate::publicKey() const {
    return ctx_.settings().read(kUpdateKey);
}

// The results are tested from the outside in: address, connection, then the answer itself. The
// first two failures leave the label and the download button as an earlier check set them; a
// failed answer disables the button but keeps the label.
void TFUpdate::BCalcClick() {
    const MakerServer server = MakerServer::fromSettings(ctx_.settings());
    UpdateCheck c;
    {
        // The inner block ends the busy cursor before a message box opens, so the user does not
        // face a dialog with a waiting cursor. The other handlers do the same.
        const BusyCursor busy;
        c = checkForUpdate(ctx_.http, server, ctx_.state.paths, VELMORA_VERSION);
    }
    if (!c.secure) {
        ctx_.dialogs.info(QString::fromUtf8(kInsecureAddressMessage));
        return;
    }
    if (!c.connected) {
        ctx_.dialogs.info(QString::fromUtf8(kCheckNeedsConnectionMessage));
        return;
    }
    if (!c.ok) {
        button(QStringLiteral("BDown"))->setEnabled(false);
        ctx_.dialogs.info(QString::fromUtf8(kCheckFailedMessage));
        return;
    }
    pvVersion_->setText(toQString(c.available));
    button(QStringLiteral("BDown"))->setEnabled(c.downloadEnabled);
}

void TFUpdate::BDownClick() {
    const MakerServer server = MakerServer::fromSettings(ctx_.settings());
    UpdateDownload d;
    {
        const BusyCursor busy;
        // The expected version is the text of the label, so whatever BCalcClick displays must
        // remain in the form the engine accepts.
        d = downloadUpdate(ctx_.http, server, ctx_.state.paths, publicKey(), toStdString(pvVersion_->text()));
    }
    if (!d.secure) {
        ctx_.dialogs.info(QString::fromUtf8(kInsecureAddressMessage));
        return;
    }
    if (!d.connected) {
        ctx_.dialogs.info(QString::fromUtf8(kPackageNeedsConnectionMessage));
        return;
    }
    // A failed transfer gets its own message naming the server. It has to be tested before
    // verified, or it would be reported as a refused package.
    if (d.reason == UpdateRefusal::Download) {
        ctx_.dialogs.info(toQString(packageDownloadFailedMessage(server.baseAddress())));
        return;
    }
    if (!d.verified) {
        ctx_.dialogs.error(QString::fromUtf8(kUpdateRefusedMessage));
        return;
    }
    button(QStringLiteral("BSetup"))->setEnabled(true);
}

// Order matters here: verify, ask, open the package, and only then end the program. Declining or a
// failed start leaves the program running and the button enabled, so the user can try again.
void TFUpdate::BSetupClick() {
    const std::string folder = ctx_.state.paths.root.string();
    // The package is checked again at the click, because the file on disk may have changed since
    // BDownClick enabled the button.
    const UpdateVerdict v =
        checkDownloadedUpdate(ctx_.state.paths, publicKey(), toStdString(pvVersion_->text()));
    if (!v.verified) {
        button(QStringLiteral("BSetup"))->setEnabled(false);
        ctx_.dialogs.error(QString::fromUtf8(kUpdateRefusedMessage));
        return;
    }
    if (!ctx_.dialogs.confirm(toQString(installQuestion(folder)))) {
        ctx_.dialogs.info(toQString(installDeclinedMessage(folder)));
        return;
    }
    // Ending the program hangs on this result; if the package could not be opened, the user keeps
    // a running program and gets a message.
    if (!ctx_.desktop.openFile(toQString(updateFiles(ctx_.state.paths).package.string()))) {
        ctx_.dialogs.info(toQString(installNotStartedMessage(folder)));
        return;
    }
    // Goes through the shell, so the close commands of the windows run before the event loop ends.
    if (ctx_.endProgram) ctx_.endProgram();
}

void TFUpdate::BTeamClick() {
    downloadList(false);
}

void TFUpdate::BLigaClick() {
    downloadList(true);
}

// Serves both list buttons; the flag chooses the list to fetch and, on success, the backup name in
// the message.
void TFUpdate::downloadList(bool leagues) {
    const MakerServer server = MakerServer::fromSettings(ctx_.settings());
    ListDownload d;
    {
        const BusyCursor busy;
        // The qualification is needed: inside the class the plain name finds this member function
        // and hides the engine's function.
        d = velmora::downloadList(ctx_.http, server, ctx_.state.paths,
                                  leagues ? DataList::Leagues : DataList::TeamNames);
    }
    if (!d.secure) {
        ctx_.dialogs.info(QString::fromUtf8(kInsecureAddressMessage));
        return;
    }
    if (!d.connected) {
        ctx_.dialogs.info(QString::fromUtf8(kListNeedsConnectionMessage));
        return;
    }
    if (!d.ok) {
        ctx_.dialogs.info(QString::fromUtf8(kListDownloadFailedMessage));
        return;
    }
    // Without an old list nothing was renamed, and the message does not claim it.
    ctx_.dialogs.info(d.backup.empty()
                          ? QStringLiteral("Der Download war erfolgreich.")
                          : toQString(listDownloadDoneMessage(leagues ? "ligen.bak" : "meineseine.bak")));
}

}  // namespace velmora::gui
