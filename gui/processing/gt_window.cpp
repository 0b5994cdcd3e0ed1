/*
 * Lets the user set a base tip and up to two alternatives for each game, recognises the resulting
 * structure, offers the systems that fit it and writes the rows of a chosen system into a new tab.
 * Each TFfrGT row holds one game's positions in its spin boxes; TFGT::field collects them and
 * GTProof writes the recognised form back, shows the counts and refills the choice.
 * BTippreihenClick then goes from chosen key to matrix to rows. Imported systems live in the
 * shared program state, so the lists must be refilled after that changes. The entries of the
 * system choice and choiceKeys_ must keep the same order, since an index into one is used for the
 * other.
 */
#include "gui/processing/gt_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/construction/structure.h"
#include "engine/format/setting_keys.h"
#include "engine/format/structure_file.h"
#include "engine/model/dates.h"
#include "engine/model/numbers.h"
#include "gui/platform/heading.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/notifier.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/garantie_window.h"
#include "gui/processing/gt_import_window.h"

namespace velmora::gui {

namespace {

// The six-digit zero padding keeps the colour readable: 0x00FF00 becomes "#00ff00", while without
// it the leading zeros would drop out and leave "#ff00". Six is a minimum width, so a value above
// 0xFFFFFF would give more digits.
QString colourStyle(std::uint32_t rgb) {
    return QStringLiteral("background-color: #%1;").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Compares the exact text that gameKindText returns, and whatever is neither "Bank" nor "ZW"
// counts as 3. A changed wording there would therefore shift the colours without any error.
int kindNumber(const QString& text) {
    return text == QStringLiteral("Bank") ? 1 : text == QStringLiteral("ZW") ? 2 : 3;
}

}  // namespace

// ---- One game of the field ------------------------------------------------------------------

TFfrGT::TFfrGT(int game, QWidget* parent) : QWidget(parent) {
    // The child names below repeat in every row, so a lookup by name has to start from the row,
    // for example "up2" within "frGts5".
    setObjectName(QStringLiteral("frGts%1").arg(game));
    setProperty("tag", game);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* nr = new QLabel(QString::number(game), this);
    nr->setObjectName(QStringLiteral("LNr"));
    nr->setFixedWidth(22);
    nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(nr);
    const int initial[3] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        auto* up = new QSpinBox(this);
        up->setObjectName(QStringLiteral("up%1").arg(k + 1));
        // The base tip ends at 3; position 4 can be chosen only for the two alternatives.
        up->setRange(1, k == 0 ? 3 : 4);
        up->setValue(initial[k]);
        up->setFixedWidth(44);
        auto* shown = new QLabel(this);
        shown->setObjectName(QStringLiteral("lgt%1").arg(k + 1));
        shown->setFixedWidth(14);
        shown->setAlignment(Qt::AlignCenter);
        row->addWidget(up);
        row->addWidget(shown);
        up_[static_cast<std::size_t>(k)] = up;
        lgt_[static_cast<std::size_t>(k)] = shown;
        // Connected after setValue, because a signal at that point would run showKind while later
        // boxes and lSpArt_ do not exist yet.
        connect(up, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            showKind();
            emit changed();
        });
    }
    lSpArt_ = new QLabel(this);
    lSpArt_->setObjectName(QStringLiteral("LSpArt"));
    lSpArt_->setFixedWidth(40);
    lSpArt_->setAlignment(Qt::AlignCenter);
    row->addWidget(lSpArt_);
    // The initial values raised no signal, so the labels and the kind colour need this first call,
    // once all the widgets it touches are there.
    showKind();
}

// Order is base tip, alternative I, alternative II. The spin box ranges keep the values between 1
// and 4, so the narrowing to a byte loses nothing.
std::array<std::uint8_t, 3> TFfrGT::positions() const {
    return {static_cast<std::uint8_t>(up_[0]->value()), static_cast<std::uint8_t>(up_[1]->value()),
            static_cast<std::uint8_t>(up_[2]->value())};
}

// The boxes' signals are blocked so that half-set combinations are never shown and changed() is
// not emitted; one showKind at the end brings the labels up to date. QSpinBox clamps to its range,
// so a base tip of 4 would end up as 3.
void TFfrGT::setPositions(const std::array<std::uint8_t, 3>& p) {
    for (std::size_t k = 0; k < 3; ++k) {
        const QSignalBlocker block(up_[k]);
        up_[k]->setValue(p[k]);
    }
    showKind();
}

// Works from the boxes alone and keeps no state of its own: the three positions give the kind
// text, the text gives the number and the number the background colour.
void TFfrGT::showKind() {
    const auto p = positions();
    for (std::size_t k = 0; k < 3; ++k) lgt_[k]->setText(toQString(positionText(p[k])));
    const QString kind = toQString(gameKindText(p[0], p[1], p[2]));
    lSpArt_->setText(kind);
    lSpArt_->setStyleSheet(colourStyle(structureKindColourRgb(kindNumber(kind))));
}

// ---- The window -----------------------------------------------------------------------------

TFGT::TFGT(Context& context) : ToolWindow(context, QString::fromLatin1(kName)), rng_(std::random_device{}()) {
    // rng_ is seeded once per window and its state carries on from one generation to the next, so
    // repeated clicks draw different numbers.
    placeNavigation({QStringLiteral("BCalc")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Grundtippsysteme"), this));
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Files and the field ---------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* files = new QGridLayout();
    files->addWidget(
        makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Spieltag einlesen..."), &TFGT::BOpenClick),
        0, 0);
    files->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                QStringLiteral("Grundtipp einlesen..."), &TFGT::readBaseTipClick),
                     0, 1);
    files->addWidget(makeButton(this, QStringLiteral("BSave"), QStringLiteral("Grundtipp speichern..."),
                                &TFGT::BSaveClick),
                     0, 2);
    files->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                                QStringLiteral("Tippstruktur einlesen..."), &TFGT::readStructureClick),
                     1, 0);
    QPushButton* reset = makeButton(this, QStringLiteral("bsSkinSpeedButton5"),
                                    QStringLiteral("Zurücksetzen"), &TFGT::resetClick);
    reset->setToolTip(QStringLiteral("Alle Spiele: Grundtipp 1, Ausweichtipps 0 und 2"));
    files->addWidget(reset, 1, 1);
    QPushButton* shot =
        makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Abbild"), &TFGT::pictureClick);
    shot->setToolTip(QStringLiteral("Abbild des Grundtipps"));
    files->addWidget(shot, 1, 2);
    left->addLayout(files);
    auto* fileInfo = new QGridLayout();
    fileInfo->addWidget(new QLabel(QStringLiteral("Spieltag:"), this), 0, 0);
    fileInfo->addWidget(makeLabel(this, QStringLiteral("LDatei0")), 0, 1);
    fileInfo->addWidget(makeLabel(this, QStringLiteral("LTag")), 0, 2);
    fileInfo->addWidget(new QLabel(QStringLiteral("Grundtipp:"), this), 1, 0);
    fileInfo->addWidget(makeLabel(this, QStringLiteral("LDatei1")), 1, 1, 1, 2);
    fileInfo->setColumnStretch(1, 1);
    left->addLayout(fileInfo);

    field_ = new QWidget(this);
    field_->setObjectName(QStringLiteral("PFeld"));
    auto* grid = new QGridLayout(field_);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("Spiel  Grundtipp  Ausweichtipp I  II"), field_), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Paarung und Tendenzen"), field_), 0, 1);
    // Games count from 1 in names and grid rows, where row 0 holds the headings, but from 0 in the
    // vectors: game 5 sits in grid row 5 and at index 4 of games_, pairings_ and tendencies_.
    for (int g = 1; g <= kGames; ++g) {
        auto* f = new TFfrGT(g, field_);
        connect(f, &TFfrGT::changed, this, [this] {});
        games_.push_back(f);
        grid->addWidget(f, g, 0);
        auto* frame = new QWidget(field_);
        frame->setObjectName(QStringLiteral("frSpiel%1").arg(g));
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(4, 0, 0, 0);
        auto* pairing = new QLabel(frame);
        pairing->setMinimumWidth(220);
        auto* tendencies = new QLabel(frame);
        tendencies->setMinimumWidth(150);
        line->addWidget(pairing, 1);
        line->addWidget(tendencies);
        pairings_.push_back(pairing);
        tendencies_.push_back(tendencies);
        grid->addWidget(frame, g, 1);
    }
    left->addWidget(field_);
    auto* counts = new QHBoxLayout();
    // GTProof finds these labels again by name, so the names here and there must agree.
    for (const auto& [name, caption] :
         {std::pair{"LBZ", "Bänke"}, std::pair{"LZW", "ZW"}, std::pair{"LDW", "DW"}}) {
        counts->addWidget(makeLabel(this, QString::fromLatin1(name), QStringLiteral("0")));
        counts->addWidget(new QLabel(QString::fromUtf8(caption), this));
    }
    // Turning a spin box updates only its own row; the counts and the system choice follow when
    // GTProof runs, through this button or an action that calls it. The returned counts are not
    // needed here.
    QPushButton* aktual = makeButton(this, QStringLiteral("BAktual"), QStringLiteral("Struktur erkennen"),
                                     [this] { GTProof(); });
    aktual->setToolTip(QStringLiteral("Struktur erkennen und Systemwahl füllen"));
    counts->addStretch(1);
    counts->addWidget(aktual);
    left->addLayout(counts);
    left->addStretch(1);

    // ---- Choice, overview, tabs -------------------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    right->addWidget(new QLabel(QStringLiteral("Systemwahl:"), this));
    comboSys_ = new QComboBox(this);
    comboSys_->setObjectName(QStringLiteral("ComboSys"));
    comboSys_->setMinimumContentsLength(48);
    right->addWidget(comboSys_);
    auto* applyLine = new QHBoxLayout();
    cbZufall_ = new QCheckBox(QStringLiteral("Zufall"), this);
    cbZufall_->setObjectName(QStringLiteral("cbZufall"));
    cbZufall_->setToolTip(QStringLiteral("Generiert per Zufall wechselnde Tipps mit denselben Garantien."));
    // Starting value, which readSettings replaces with the stored one.
    cbZufall_->setChecked(true);
    applyLine->addWidget(cbZufall_);
    applyLine->addWidget(makeButton(this, QStringLiteral("BTippreihen"), QStringLiteral("Tippreihen bilden"),
                                    &TFGT::BTippreihenClick));
    QPushButton* closeAll =
        makeButton(this, QStringLiteral("BKr1"), QStringLiteral("Alle schließen"), &TFGT::BKr1Click);
    closeAll->setToolTip(QStringLiteral("Alle Tabs schließen."));
    QPushButton* closeOne =
        makeButton(this, QStringLiteral("BKr2"), QStringLiteral("Tab schließen"), &TFGT::BKr2Click);
    closeOne->setToolTip(QStringLiteral("Ausgewählten Tab schließen."));
    applyLine->addStretch(1);
    applyLine->addWidget(closeAll);
    applyLine->addWidget(closeOne);
    right->addLayout(applyLine);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PC1"));
    right->addWidget(tabs_, 1);

    right->addWidget(new QLabel(
        QStringLiteral("Systeme-Übersicht mit Filtern - hier keine Möglichkeit der Auswahl"), this));
    auto* filterLine = new QHBoxLayout();
    const char* filterNames[3] = {"Combo1", "Combo2", "Combo3"};
    const char* filterCaptions[3] = {"Bankzahlen", "Zweiwege", "Dreiwege"};
    // The lower bounds must match the array low in AlleSystemeEinlesen, which turns a list index
    // back into a number. "egal" takes index 0, so the numbers begin at index 1.
    const int ranges[3][2] = {{0, 9}, {0, 13}, {3, 13}};
    for (int i = 0; i < 3; ++i) {
        filterLine->addWidget(new QLabel(QString::fromUtf8(filterCaptions[i]), this));
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(filterNames[i]));
        box->addItem(QStringLiteral("egal"));
        for (int v = ranges[i][0]; v <= ranges[i][1]; ++v) box->addItem(QString::number(v));
        // Connected after filling, since the first item added to an empty combo box already
        // changes its current index. That would run AlleSystemeEinlesen before all filters,
        // comboSys0_ and lAnz_ exist.
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { AlleSystemeEinlesen(); });
        filters_[static_cast<std::size_t>(i)] = box;
        filterLine->addWidget(box);
    }
    filterLine->addWidget(
        makeButton(this, QStringLiteral("BGo"), QStringLiteral("Go"), [this] { AlleSystemeEinlesen(); }));
    lAnz_ = makeLabel(this, QStringLiteral("PAnz"));
    filterLine->addWidget(lAnz_);
    filterLine->addStretch(1);
    right->addLayout(filterLine);
    comboSys0_ = new QComboBox(this);
    comboSys0_->setObjectName(QStringLiteral("ComboSys0"));
    right->addWidget(comboSys0_);
    auto* legendLine = new QHBoxLayout();
    legendLine->addWidget(new QLabel(QStringLiteral("• Konstrukt ◘ Import"), this));
    legendLine->addStretch(1);
    legendLine->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton6"),
                                     QStringLiteral("Tippreihen in System wandeln"), &TFGT::toImportClick));
    QPushButton* help = makeButton(this, QStringLiteral("bsSkinSpeedButton3"), QStringLiteral("Hinweise"),
                                   &TFGT::helpPanelClick);
    help->setToolTip(QStringLiteral("Hinweise ein- und ausblenden"));
    legendLine->addWidget(help);
    right->addLayout(legendLine);
    helpPanel_ = new QWidget(this);
    helpPanel_->setObjectName(QStringLiteral("PHilfe"));
    auto* helpLayout = new QHBoxLayout(helpPanel_);
    auto* helpText = new QLabel(QStringLiteral("Je Spiel den Grundtipp und bis zu zwei Ausweichtipps wählen; "
                                               "ohne Ausweichtipp ist das Spiel eine "
                                               "Bank. Die Systemwahl zeigt die Systeme zur erkannten "
                                               "Struktur; \"Tippreihen bilden\" schreibt die "
                                               "Reihen des gewählten Systems in einen neuen Tab. GTF: Zahl "
                                               "der Spiele, die nicht mit dem Grundtipp "
                                               "enden."),
                                helpPanel_);
    helpText->setWordWrap(true);
    helpLayout->addWidget(helpText, 1);
    QPushButton* hide = makeButton(helpPanel_, QStringLiteral("BAusblenden"), QStringLiteral("Ausblenden"),
                                   &TFGT::helpPanelClick);
    helpLayout->addWidget(hide);
    helpPanel_->hide();
    right->addWidget(helpPanel_);

    // The import window read the catalogue anew.
    connect(&ctx_.notifier, &Notifier::importedSystemsChanged, this, [this] {
        GTProof();
        AlleSystemeEinlesen();
    });
    // Has to come after all widgets are built, because it runs GTProof and AlleSystemeEinlesen,
    // which use the rows, the counters, both system lists and the filters.
    ImportsystemeEinlesen();
    // A date of 0 marks that no matchday is loaded; the pairings then stay empty.
    if (ctx_.state.aktSpieltag.Datum != 0) showMatchday(ctx_.state.aktSpieltag);
    setClientSize(1004, 723);
}

void TFGT::readSettings() {
    cbZufall_->setChecked(ctx_.settings().read(kBaseTipShuffle));
}

void TFGT::writeSettings() {
    reportFailure(ctx_.settings().write(kBaseTipShuffle, cbZufall_->isChecked()));
}

// Built anew on each call, so it carries the imported systems as they are at that moment. Code
// that needs several answers about one key should keep one copy, as BTippreihenClick does.
BaseTipCatalogue TFGT::catalogue() const {
    BaseTipCatalogue c;
    c.imported = ctx_.state.impSys;
    return c;
}

// Returns the tips exactly as the rows show them, together with the recognised kind. Recognition
// runs on a copy because it may alter the tips it is given; writing altered tips back to the rows
// is left to GTProof.
BaseTipField TFGT::field() const {
    BaseTipField f;
    for (int g = 0; g < kGames; ++g)
        f.tips[static_cast<std::size_t>(g)] = games_[static_cast<std::size_t>(g)]->positions();
    BaseTipField recognised = f;
    recogniseBaseTip(recognised);
    f.kind = recognised.kind;
    return f;
}

// Takes over the positions only; each row works out its kind again by itself. No change signal
// results, so callers follow up with GTProof to renew counts and choice.
void TFGT::setField(const BaseTipField& f) {
    for (int g = 0; g < kGames; ++g)
        games_[static_cast<std::size_t>(g)]->setPositions(f.tips[static_cast<std::size_t>(g)]);
}

// Writes the recognised tips back into the rows, so the user's entries may change here. Calling it
// twice in a row is harmless to the field, but each call empties and refills the system choice and
// so drops the user's selection.
BaseTipCounts TFGT::GTProof() {
    BaseTipField f = field();
    const BaseTipCounts counts = recogniseBaseTip(f);
    setField(f);
    label(QStringLiteral("LBZ"))->setText(QString::number(counts.bz));
    label(QStringLiteral("LZW"))->setText(QString::number(counts.zw));
    label(QStringLiteral("LDW"))->setText(QString::number(counts.dw));
    ComboFuellen(counts.bz, counts.zw);
    return counts;
}

// Text and key are added in the same step, so the combo index is also the index into choiceKeys_.
// With no matching system the button for building rows is disabled.
void TFGT::ComboFuellen(int bz, int zw) {
    comboSys_->clear();
    choiceKeys_.clear();
    for (const BaseTipChoice& c : systemChoice(catalogue(), bz, zw)) {
        comboSys_->addItem(toQString(c.text));
        choiceKeys_.push_back(c.key);
    }
    button(QStringLiteral("BTippreihen"))->setEnabled(!choiceKeys_.empty());
}

void TFGT::AlleSystemeEinlesen() {
    int values[3];
    const int low[3] = {0, 0, 3};
    for (int i = 0; i < 3; ++i) {
        const int at = filters_[static_cast<std::size_t>(i)]->currentIndex();
        // -1 means no restriction and covers both "egal" and an empty selection. Otherwise the
        // index is shifted by the lower bound: in the third filter index 1 gives 3 + 1 - 1 = 3 and
        // index 4 gives 6; in the first, index 1 gives 0.
        values[i] = at <= 0 ? -1 : low[i] + at - 1;
    }
    comboSys0_->clear();
    const auto entries = systemOverview(catalogue(), values[0], values[1], values[2]);
    // The keys are dropped, as this list is for looking only and nothing is generated from it.
    for (const BaseTipChoice& e : entries) comboSys0_->addItem(toQString(e.text));
    lAnz_->setText(QString::number(entries.size()));
}

// Replaces the imported systems in the program state, which other windows share, before the two
// lists are rebuilt from it.
void TFGT::ImportsystemeEinlesen() {
    ctx_.state.impSys = readImportedSystems(ctx_.state.paths.systeme);
    GTProof();
    AlleSystemeEinlesen();
}

// The matchday arrays are flat: two teams and three tendencies per game. Game 5 has i = 4 and so
// takes Team[8] and Team[9] and Proz[12] to Proz[14].
void TFGT::showMatchday(const TSpieltag& day) {
    for (int g = 0; g < kGames; ++g) {
        const auto i = static_cast<std::size_t>(g);
        pairings_[i]->setText(toQString(day.Team[2 * i]) + QStringLiteral(" - ") +
                              toQString(day.Team[2 * i + 1]));
        QStringList t;
        for (int k = 0; k < 3; ++k)
            t << toQString(formatNumber(day.Proz[3 * i + static_cast<std::size_t>(k)], 2));
        tendencies_[i]->setText(t.join(QStringLiteral("  ")));
    }
    label(QStringLiteral("LTag"))->setText(day.Datum != 0 ? toQString(formatDate(day.Datum)) : QString());
}

// Reads into a local matchday, so after a failed read the file name and pairings shown before stay
// as they were.
void TFGT::SpieltagEinlesenGT(const QString& file) {
    TSpieltag day;
    if (!readMatchdayReporting(ctx_, file, day)) return;
    label(QStringLiteral("LDatei0"))->setText(QFileInfo(file).fileName());
    showMatchday(day);
}

void TFGT::BOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag|*.sptag"));
    if (!file.isEmpty()) SpieltagEinlesenGT(file);
}

void TFGT::readBaseTipClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Grundtipp öffnen"),
                                               toQString(ctx_.state.paths.grundtipps.string()),
                                               QStringLiteral("Grundtipp-Datei|*.gtpp"));
    if (file.isEmpty()) return;
    // The current field is the starting value for the reader. On failure the function returns
    // before setField, so a partly read file never reaches the rows.
    BaseTipField f = field();
    if (reportFailure(readBaseTipFile(toStdString(file), f))) return;
    setField(f);
    label(QStringLiteral("LDatei1"))->setText(QFileInfo(file).fileName());
    GTProof();
}

void TFGT::BSaveClick() {
    // Brings the rows into their recognised form first, so that the file holds the same tips the
    // window shows.
    GTProof();
    // Only the last suffix is cut off. The label may also name a structure file, so "abc.tauf"
    // leads to the proposal "abc.gtpp".
    const QString proposed = QFileInfo(label(QStringLiteral("LDatei1"))->text()).completeBaseName();
    const QString file = ctx_.dialogs.saveFile(
        QStringLiteral("Grundtipp speichern"), toQString(ctx_.state.paths.grundtipps.string()),
        QStringLiteral("Grundtipp-Datei|*.gtpp"),
        proposed.isEmpty() ? QString() : proposed + QStringLiteral(".gtpp"));
    if (file.isEmpty()) return;
    if (reportFailure(writeBaseTipFile(toStdString(file), field()))) return;
    // Set only after a successful write, so the label does not name a file that could not be
    // saved.
    label(QStringLiteral("LDatei1"))->setText(QFileInfo(file).fileName());
}

void TFGT::readStructureClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Tippstruktur einlesen"),
                                               toQString(ctx_.state.paths.tippstrukturen.string()),
                                               QStringLiteral("Tippstruktur|*.tauf"));
    if (file.isEmpty()) return;
    TTendenz structure;
    if (reportFailure(readStructureFile(toStdString(file), structure))) return;
    label(QStringLiteral("LDatei1"))->setText(QFileInfo(file).fileName());
    TippstrukturWandeln(structure);
}

// Converts the structure into base tip and alternatives per game and replaces the whole field;
// GTProof then fills the choice to match.
void TFGT::TippstrukturWandeln(const TTendenz& structure) {
    setField(baseTipFromStructure(structure));
    GTProof();
}

void TFGT::resetClick() {
    setField(resetBaseTipField());
    GTProof();
}

// Turns the chosen system into tip rows in a new tab. Each check returns before a tab is created
// or the tab number rises, so a failed attempt leaves the open tabs as they are.
void TFGT::BTippreihenClick() {
    const int chosen = comboSys_->currentIndex();
    // The key has to be saved before GTProof, which refills the list and makes the old index
    // meaningless. -1 stands for no selection.
    const int key = chosen >= 0 && chosen < static_cast<int>(choiceKeys_.size())
                        ? choiceKeys_[static_cast<std::size_t>(chosen)]
                        : -1;
    GTProof();
    const QString none =
        QStringLiteral("Für diese Tippstruktur stehen keine Grundtipp-Systeme zur Verfügung.");
    if (key < 0) {
        if (choiceKeys_.empty())
            ctx_.dialogs.info(none);
        else
            ctx_.dialogs.error(QStringLiteral("Bitte wählen Sie ein Grundtipp-System aus."));
        return;
    }
    // The field may have changed since the list was filled. If a system was chosen and a game then
    // went from Bank to ZW, the refilled list may no longer hold its key, and the user has to
    // choose again.
    const auto at = std::find(choiceKeys_.begin(), choiceKeys_.end(), key);
    if (at == choiceKeys_.end()) {
        if (choiceKeys_.empty())
            ctx_.dialogs.info(none);
        else
            ctx_.dialogs.error(QStringLiteral("Bitte wählen Sie ein Grundtipp-System aus."));
        return;
    }
    // The refill lost the selection; this puts it back, perhaps at a different index.
    comboSys_->setCurrentIndex(static_cast<int>(at - choiceKeys_.begin()));
    // One copy of the catalogue serves both the matrix and the entry read further down, so the two
    // belong to the same state.
    const BaseTipCatalogue c = catalogue();
    const BaseTipMatrixRead read = baseTipMatrixOf(c, key, ctx_.state.paths.systeme, rng_);
    if (!read.matrix) {
        reportFailure(read.error);
        return;
    }
    const BaseTipField f = field();
    // A null generator switches the shuffling of the rows off. The matrix step above receives rng_
    // whatever the check box says.
    const auto rows = applyBaseTipSystem(f, *read.matrix, cbZufall_->isChecked() ? &rng_ : nullptr);
    if (!rows) {
        ctx_.dialogs.error(QStringLiteral("Das System passt nicht zu diesem Grundtipp."));
        return;
    }
    // Relies on the key being in the catalogue: it was just found in choiceKeys_, which GTProof
    // filled from the same imported systems.
    const TGTSys entry = *c.entry(key);
    ++tabNumber_;
    auto* frame = new TFfrTippreihen(ctx_, *this, TFfrTippreihen::Guarantee::Shown,
                                     QStringLiteral("frTr%1").arg(tabNumber_), tabs_);
    TPufM erg;
    erg.reserve(rows->size());
    for (const TAnalyseArray& r : *rows) erg.push_back(analyseToErg(r));
    // The rows are moved into the frame, so erg must not be used after this; the key goes along to
    // tell which system they came from.
    frame->setRows(std::move(erg), key);
    frames_.push_back(frame);
    // With tab number 2 and an entry of BZ 5, ZW 4, DW 4 and TR 12 the caption reads "2:
    // 5-4-4-12".
    const QString caption = QStringLiteral("%1: %2-%3-%4-%5")
                                .arg(tabNumber_)
                                .arg(entry.BZ)
                                .arg(entry.ZW)
                                .arg(entry.DW)
                                .arg(entry.TR);
    tabs_->addTab(frame, caption);
    tabs_->setCurrentWidget(frame);
}

// removeTab only takes the page out and does not delete it, hence the explicit deleteLater.
// Numbering starts again at 1 for the next tab.
void TFGT::BKr1Click() {
    while (tabs_->count() > 0) {
        QWidget* w = tabs_->widget(0);
        tabs_->removeTab(0);
        w->deleteLater();
    }
    frames_.clear();
    tabNumber_ = 0;
}

void TFGT::BKr2Click() {
    const int i = tabs_->currentIndex();
    // The index is -1 when no tab is open.
    if (i < 0) return;
    QWidget* w = tabs_->widget(i);
    tabs_->removeTab(i);
    // The pointer leaves frames_ before the frame is deleted, so the list never holds a dead
    // frame.
    frames_.erase(std::remove(frames_.begin(), frames_.end(), w), frames_.end());
    w->deleteLater();
    // Numbers restart only once the last tab is gone. After closing tab 2 of 3 the next one is 4,
    // which keeps the captions of open tabs distinct.
    if (tabs_->count() == 0) tabNumber_ = 0;
}

void TFGT::toImportClick() {
    ctx_.windows.open(QString::fromLatin1(TFGTImport::kName));
}

void TFGT::pictureClick() {
    // Without a picture store there is nothing to save into, and the click has no effect.
    if (!ctx_.pictures) return;
    snapshotPage(*ctx_.pictures, field_,
                 QStringLiteral("Grundtipp ") + label(QStringLiteral("LTag"))->text());
}

// Serves both the help button and the button inside the panel; the latter can be clicked only
// while the panel is shown, so there it always hides.
void TFGT::helpPanelClick() {
    helpPanel_->setVisible(!helpPanel_->isVisible());
}

// The cast serves the lookup alone and the frame is not changed. A frame that is no longer among
// the tabs gives an empty caption.
QString TFGT::tabCaption(const TFfrTippreihen& frame) const {
    const int i = tabs_->indexOf(const_cast<TFfrTippreihen*>(&frame));
    return i >= 0 ? tabs_->tabText(i) : QString();
}

// Only asks for a name and writes nothing; the frame parameter is unnamed because the proposal
// does not depend on it.
QString TFGT::askTipFileName(const TFfrTippreihen&) {
    return ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                 toQString(ctx_.state.paths.spielscheine.string()),
                                 QStringLiteral("Spielschein|*.tt13"));
}

QString TFGT::askTextFileName(const TFfrTippreihen&) {
    return ctx_.dialogs.saveFile(QStringLiteral("Textdatei speichern"),
                                 toQString(ctx_.state.paths.spielscheine.string()),
                                 QStringLiteral("Text-Datei|*.txt"));
}

// Passes the system's id on to the guarantee window, and does nothing if the registry returns no
// such window.
void TFGT::guaranteeTable(const TFfrTippreihen&, int systemId) {
    if (auto* w = ctx_.windows.get<TFGarantie>()) w->Garantietabelle(systemId);
}

}  // namespace velmora::gui
