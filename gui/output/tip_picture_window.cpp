/*
 * Draws a tip as a picture: one line per game with kick-off, pairing and how many rows carry each
 * outcome, under a bar of totals. Two independent sources feed it. A matchday file fills the
 * pairings through showMatchday, a tip file fills counts and totals through showTip, and they may
 * be loaded in either order because neither touches the other's labels. The button handlers only
 * ask for a file and pass it to the matching read method, which leaves the display alone if
 * nothing could be read. pictureClick hands the finished panel to the snapshot code.
 */
#include "gui/output/tip_picture_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/format/tip_file.h"
#include "gui/platform/colour.h"
#include "gui/platform/heading.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"

namespace velmora::gui {

namespace {

// Builds one label of the picture. A width of 0 leaves the size to the layout, and an empty
// background sets no style sheet, so the label shows what lies behind it. Vertical centring is
// added here, so callers pass just the horizontal alignment.
QLabel* cell(QWidget* parent, const QString& name, const QString& text, int width, const QString& background,
             Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (width > 0) l->setFixedWidth(width);
    l->setAlignment(align | Qt::AlignVCenter);
    if (!background.isEmpty()) l->setStyleSheet(QStringLiteral("background: %1;").arg(background));
    return l;
}

// QColor::name() yields #RRGGBB, so an alpha value in the colour would be dropped.
QString styleOf(const QColor& background) {
    return QStringLiteral("background: %1; border: 1px solid #C8C8B8;").arg(background.name());
}

// Shared by the heading row and the game lines. Both must use the same widths and a spacing of 2,
// or the headings no longer stand above their columns.
constexpr int kNrWidth = 28, kTimeWidth = 74, kTeamWidth = 200, kDashWidth = 10, kCountWidth = 46;

}  // namespace

// ---- Game line ------------------------------------------------------------------------------

TFfrZeigen::TFfrZeigen(int game, QWidget* parent) : QWidget(parent) {
    // `game` counts from 1 and appears both in the object name and as the visible number. The
    // labels inside have the same object names in every line, so look them up below a particular
    // line, not from the window.
    setObjectName(QStringLiteral("frZeigen%1").arg(game));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(cell(this, QStringLiteral("PNr"), QString::number(game), kNrWidth, {}));
    pZeit_ =
        cell(this, QStringLiteral("PZeit"), QStringLiteral("Uhrzeit"), kTimeWidth, QStringLiteral("#F2F2E3"));
    row->addWidget(pZeit_);
    pTeam1_ = cell(this, QStringLiteral("PTeam1"), {}, kTeamWidth, {}, Qt::AlignRight);
    row->addWidget(pTeam1_);
    row->addWidget(cell(this, QStringLiteral("PStrich"), QStringLiteral("-"), kDashWidth, {}));
    pTeam2_ = cell(this, QStringLiteral("PTeam2"), {}, kTeamWidth, {}, Qt::AlignLeft);
    row->addWidget(pTeam2_);
    for (int k = 0; k < 3; ++k) {
        counts_[static_cast<std::size_t>(k)] = cell(this, QStringLiteral("PReihen%1").arg(k + 1),
                                                    QString::fromLatin1(kUnknownCount), kCountWidth, {});
        // cell() has only set the text; this call adds the border and stores the colour, so
        // countColour gives a valid answer before any tip is loaded.
        setCount(k, QString::fromLatin1(kUnknownCount), toQColor(kCountUnknown));
        row->addWidget(counts_[static_cast<std::size_t>(k)]);
    }
    row->addStretch(1);
}

void TFfrZeigen::setPairing(const QString& home, const QString& away, const QString& kickOff) {
    pTeam1_->setText(home);
    pTeam2_->setText(away);
    pZeit_->setText(kickOff);
}

// `outcome` is a direct index and must be 0, 1 or 2, standing for the columns `1`, `0` and `2` in
// that order.
void TFfrZeigen::setCount(int outcome, const QString& text, const QColor& background) {
    QLabel* l = counts_[static_cast<std::size_t>(outcome)];
    l->setText(text);
    // The colour is kept as a dynamic property so that countColour can read it back without
    // parsing the style sheet.
    l->setProperty("background", background);
    l->setStyleSheet(styleOf(background));
}

QString TFfrZeigen::countText(int outcome) const {
    return counts_[static_cast<std::size_t>(outcome)]->text();
}

QColor TFfrZeigen::countColour(int outcome) const {
    return counts_[static_cast<std::size_t>(outcome)]->property("background").value<QColor>();
}

QString TFfrZeigen::kickOffText() const {
    return pZeit_->text();
}
QString TFfrZeigen::homeText() const {
    return pTeam1_->text();
}
QString TFfrZeigen::awayText() const {
    return pTeam2_->text();
}

// ---- Window ---------------------------------------------------------------------------------

TFZeigen::TFZeigen(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    setWindowTitle(programTitle());
    // Only the position, help and close buttons of the navigation frame.
    QStringList hidden;
    for (const NavigationButton& b : navigationButtons()) {
        const QString name = QString::fromLatin1(b.name);
        if (name != QLatin1String("BClose") && name != QLatin1String("BHilfe")) hidden << name;
    }
    placeNavigation(hidden);
    // BPosition went into the hidden list above as well, so it has to be shown again after
    // placeNavigation. The lookup may find nothing, hence the test.
    if (QWidget* position = navigation()->findChild<QWidget*>(QStringLiteral("BPosition"))) position->show();

    contentLayout()->addWidget(makeHeading(QStringLiteral("Abbild eines Tipps"), this));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(makeButton(this, QStringLiteral("BOpenSpTag"), QStringLiteral("Spieltag einlesen..."),
                                  &TFZeigen::BOpenSpTagClick));
    buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton1"),
                                  QStringLiteral("Spielschein- datei öffnen..."),
                                  &TFZeigen::openTipFileClick));
    buttons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton2"),
                                  QStringLiteral("Noch ohne Tippreihen"), &TFZeigen::clearCounts));
    // The lambda discards the window pointer that pictureClick returns; the other three handlers
    // return nothing and are connected directly.
    buttons->addWidget(makeButton(this, QStringLiteral("BCheckstart"), QStringLiteral("Tipp-Abbild"),
                                  [this] { pictureClick(); }));
    buttons->addStretch(1);
    contentLayout()->addLayout(buttons);
    auto* file = new QHBoxLayout();
    file->addWidget(new QLabel(QStringLiteral("Spielschein-Datei:"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    file->addWidget(lDatei_, 1);
    contentLayout()->addLayout(file);

    // All that belongs to the picture must be a child of this panel, since pictureClick passes on
    // p1_ alone. The buttons and the file name line sit outside it.
    p1_ = new QWidget(this);
    p1_->setObjectName(QStringLiteral("P1"));
    p1_->setAutoFillBackground(true);
    // The #P1 selector keeps the background on the panel itself; a bare rule would be inherited by
    // the child widgets.
    p1_->setStyleSheet(QStringLiteral("QWidget#P1 { background: #F9F9F2; }"));
    auto* panel = new QVBoxLayout(p1_);
    panel->setContentsMargins(6, 6, 6, 6);
    panel->setSpacing(3);

    auto* info = new QHBoxLayout();
    info->setSpacing(4);
    const QString dark = QStringLiteral("background: #454545; color: white; padding: 1px 4px;");
    // Width 0 with a minimum width set below lets this label and pTipps_ grow with longer text,
    // while the three boxes after them stay fixed.
    pSpieltag_ = cell(p1_, QStringLiteral("PSpieltag"), QStringLiteral("Spieltag:"), 0, {});
    pSpieltag_->setStyleSheet(dark);
    pSpieltag_->setMinimumWidth(170);
    pTipps_ = cell(p1_, QStringLiteral("PTipps"), QStringLiteral("Tippreihen:"), 0, {});
    pTipps_->setStyleSheet(dark);
    pTipps_->setMinimumWidth(130);
    pBank_ = cell(p1_, QStringLiteral("PBank"), QStringLiteral("Bänke:"), 80, QStringLiteral("#97FF97"));
    pZW_ = cell(p1_, QStringLiteral("PZW"), QStringLiteral("ZW:"), 62, QStringLiteral("#C2FEFB"));
    pDW_ = cell(p1_, QStringLiteral("PDW"), QStringLiteral("DW:"), 62, QStringLiteral("#FCEFBA"));
    for (QLabel* l : {pSpieltag_, pTipps_, pBank_, pZW_, pDW_}) info->addWidget(l);
    info->addStretch(1);
    panel->addLayout(info);

    auto* head = new QHBoxLayout();
    head->setSpacing(2);
    QFont bold = font();
    bold.setBold(true);
    const auto heading = [&](const QString& text, int width, Qt::Alignment align = Qt::AlignCenter) {
        QLabel* l = cell(p1_, {}, text, width, {}, align);
        l->setFont(bold);
        head->addWidget(l);
        return l;
    };
    heading(QStringLiteral("Nr."), kNrWidth);
    heading(QStringLiteral("Anstoß"), kTimeWidth);
    // Spans home team, dash and away team plus the two gaps of 2 between them: 2 * 200 + 10 + 4 =
    // 414.
    heading(QStringLiteral("Spielpaarung"), 2 * kTeamWidth + kDashWidth + 4);
    auto* counts = new QVBoxLayout();
    counts->setSpacing(0);
    // Covers the three count columns and their two gaps: 3 * 46 + 4 = 142.
    QLabel* anzahl = cell(p1_, {}, QStringLiteral("Anzahl für:"), 3 * kCountWidth + 4, {});
    anzahl->setFont(bold);
    counts->addWidget(anzahl);
    auto* outcomes = new QHBoxLayout();
    outcomes->setSpacing(2);
    for (const char* o : {"1", "0", "2"}) {
        QLabel* l = cell(p1_, {}, QString::fromLatin1(o), kCountWidth, {});
        l->setFont(bold);
        outcomes->addWidget(l);
    }
    counts->addLayout(outcomes);
    head->addLayout(counts);
    head->addStretch(1);
    panel->addLayout(head);

    auto* basis = new QWidget(p1_);
    basis->setObjectName(QStringLiteral("PBasis"));
    auto* lines = new QVBoxLayout(basis);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    // The loop counts from 1 because the game number is displayed; frames_ is indexed from 0.
    for (int g = 1; g <= kGames; ++g) {
        frames_[static_cast<std::size_t>(g - 1)] = new TFfrZeigen(g, basis);
        lines->addWidget(frames_[static_cast<std::size_t>(g - 1)]);
    }
    panel->addWidget(basis);
    contentLayout()->addWidget(p1_);
    contentLayout()->addStretch(1);
    setClientSize(760, 444);
}

QString TFZeigen::fileLabel() const {
    return lDatei_->text();
}

// Team holds the pairings flat, home at 2g and away at 2g + 1: the line numbered 4 (g = 3) takes
// entries 6 and 7. Counts and totals stay as they are.
void TFZeigen::showMatchday(const TSpieltag& day) {
    pSpieltag_->setText(toQString(matchdaySpanText(day.Datum)));
    for (int g = 0; g < kGames; ++g)
        frames_[static_cast<std::size_t>(g)]->setPairing(
            toQString(day.Team[static_cast<std::size_t>(2 * g)]),
            toQString(day.Team[static_cast<std::size_t>(2 * g + 1)]),
            toQString(kickOffCellText(day.Anstoss[static_cast<std::size_t>(g)])));
}

// Replaces counts, totals and file name together from a single evaluation of the records, so they
// always describe the same tip. The pairings are left alone.
void TFZeigen::showTip(const std::vector<TScheinOffen>& records, const QString& fileName) {
    const TipPicture p = tipPicture(records);
    lDatei_->setText(fileName);
    for (int g = 0; g < kGames; ++g)
        for (int k = 0; k < 3; ++k) {
            const int n = p.counts[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
            // The cell colour depends on the kind of the whole game as well as on the count, so
            // equal counts in two games can be coloured differently.
            frames_[static_cast<std::size_t>(g)]->setCount(
                k, toQString(countCellText(n)),
                toQColor(countCellColour(p.kinds[static_cast<std::size_t>(g)], n)));
        }
    pTipps_->setText(toQString(tipRowsText(p.rows)));
    pBank_->setText(toQString(bankersText(p.bankers)));
    pZW_->setText(toQString(twoWayText(p.twoWay)));
    pDW_->setText(toQString(threeWayText(p.threeWay)));
}

bool TFZeigen::SpieltagEinlesen(const QString& file) {
    TSpieltag day;
    // Returning here keeps the previously shown pairings when the file can't be read.
    if (!readMatchdayReporting(ctx_, file, day)) return false;
    showMatchday(day);
    return true;
}

// Has three outcomes. A failed read without records is reported and the old picture stays; a
// failed read that still delivered records shows those and then reports the error; a clean read
// just shows the tip. The partial case displays data although the result comes from the failure
// report.
bool TFZeigen::TippEinlesen(const QString& file) {
    std::vector<TScheinOffen> records;
    const IoResult read = readTipFile(toStdString(file), records);
    if (!read && records.empty()) {
        reportFailure(read);
        return false;
    }
    // The directory is stripped, so the label, and with it the text given to the snapshot, holds
    // the bare file name.
    showTip(records, QFileInfo(file).fileName());
    return !reportFailure(read);
}

// Puts the count cells back to the unknown mark and colour, and the three totals back to their
// bare captions. Pairings stay, so a loaded matchday can be pictured without a tip.
void TFZeigen::clearCounts() {
    for (TFfrZeigen* frame : frames_)
        for (int k = 0; k < 3; ++k)
            frame->setCount(k, QString::fromLatin1(kUnknownCount), toQColor(kCountUnknown));
    pBank_->setText(QStringLiteral("Bänke:"));
    pZW_->setText(QStringLiteral("ZW:"));
    pDW_->setText(QStringLiteral("DW:"));
}

TFAbbild* TFZeigen::pictureClick() {
    // Without a picture host in the context there is nowhere to put the snapshot; callers must
    // expect nullptr.
    if (!ctx_.pictures) return nullptr;
    return snapshotBottomCutFreeMark(*ctx_.pictures, p1_, lDatei_->text(), 0, 64, 16);
}

void TFZeigen::BOpenSpTagClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    // A cancelled dialog returns an empty name, and the display then stays unchanged.
    if (!file.isEmpty()) SpieltagEinlesen(file);
}

void TFZeigen::openTipFileClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (!file.isEmpty()) TippEinlesen(file);
}

}  // namespace velmora::gui
