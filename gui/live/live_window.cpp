/*
 * Runs the live view of one matchday: it loads a matchday file and tip files, takes goals from the
 * user or from polls, and evaluates the tips against the results so far. SpieltagEinlesen fills
 * games_, frames_ and results_; setGoals and SpielStatus change one game and carry the change to
 * its widgets, the editor and the state file; BAuswertenClick then evaluates all tabs together.
 * The results live in the ETz fields, from which currentOutcome, the grids and the evaluation read
 * them. Methods take games from 1 to 13, while the arrays are indexed by game - 1.
 */
#include "gui/live/live_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/format/matchday_file.h"
#include "engine/format/tip_file.h"
#include "engine/live/live_files.h"
#include "engine/live/live_view_rules.h"
#include "engine/live/query_plan.h"
#include "engine/live/web_time.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/numbers.h"
#include "gui/construction/structure_window.h"
#include "gui/construction/workbench_window.h"
#include "gui/live/live_frames.h"
#include "gui/live/live_poll.h"
#include "gui/live/look_window.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/colour.h"
#include "gui/platform/grid_export.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/sound.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/permutation_window.h"

namespace velmora::gui {

namespace {

const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kKickOffPanel(0x39, 0x2D, 0x53);
const QColor kProfileBanker(0x93, 0xFF, 0x93);
const QColor kProfileEmpty(0xFF, 0xC4, 0xC4);
const QColor kBlinkYellow(0xFF, 0xFF, 0x00);
// Indexed by art of the tip profile, 0 to 3: art 1 reads "Bank", art 3 reads "DW".
const char* const kKindTexts[4] = {"offen", "Bank", "ZW", "DW"};

// The style sheet is replaced as a whole, so each call must name both colours, and a call without
// bold takes an earlier bold away.
void paint(QWidget* w, const QColor& background, const QColor& text, bool bold = false) {
    w->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;%3")
            .arg(background.name(), text.name(), bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

void unpaint(QWidget* w) {
    w->setStyleSheet(QString());
}

// The count passes through a double, which keeps whole numbers exact up to 2 to the power of 53;
// the 1594323 rows of a full system of 13 games are far below that.
QString numberText(std::uint64_t n) {
    return toQString(formatNumber(static_cast<double>(n), 0));
}

// The scroll bars are off, so a caller must size the grid with fitGrid or cells are cut off. The
// header row and column keep the default style.
StringGrid* layoutGrid(QWidget* parent, const QString& name, const GridLayout& layout, int firstWidth) {
    auto* g = new StringGrid(parent, layout.cols, layout.rows, 1, 1);
    g->setObjectName(name);
    g->applyLayout(layout);
    g->setColWidth(0, firstWidth);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setCellStyle([](int col, int row) {
        CellStyle s;
        if (col == 0 || row == 0) return s;
        s.background = QColor(Qt::white);
        s.align = CellAlign::Centre;
        return s;
    });
    return g;
}

// A grid exactly as large as its columns and lines.
void fitGrid(StringGrid* g) {
    int w = 2 * g->frameWidth(), h = 2 * g->frameWidth();
    for (int c = 0; c < g->colCount(); ++c) w += g->columnWidth(c);
    for (int r = 0; r < g->rowCount(); ++r) h += g->rowHeight(r);
    g->setFixedSize(w, h);
}

// Room for a count of "100.000" rows in a cell of a count grid; fitColumns widens a column for more.
int countColumnWidth(const QWidget* grid) {
    return grid->fontMetrics().horizontalAdvance(QStringLiteral("100.000")) + 8;
}

// Every column at least as wide as its texts, so that no count is cut off; the grid as large as
// its columns.
void fitColumns(StringGrid* g) {
    // Columns only grow: need starts from the present width, so a column widened for "1.000.000"
    // stays wide when the count falls back to 5. Column 0 keeps the width it was built with.
    bool changed = false;
    for (int c = 1; c < g->colCount(); ++c) {
        int need = g->columnWidth(c);
        for (int r = 0; r < g->rowCount(); ++r)
            need = std::max(need, g->fontMetrics().horizontalAdvance(g->cell(c, r)) + 10);
        if (need != g->columnWidth(c)) {
            g->setColWidth(c, need);
            changed = true;
        }
    }
    if (changed) fitGrid(g);
}

// Fourteen columns for 13 down to 0 hits; BAuswertenClick fills column c from index 14 - c, so
// column 1 shows 13 hits and column 14 shows none.
StringGrid* hitsGrid(QWidget* parent, const QString& name) {
    StringGrid* g = layoutGrid(parent, name, hitsHeaderLayout(), 56);
    for (int c = 1; c <= 14; ++c) g->setColWidth(c, countColumnWidth(g));
    fitGrid(g);
    return g;
}

// The four columns take the entries 13 down to 10 of the chance distribution, in the same order as
// the first four of hitsGrid.
StringGrid* chanceGrid(QWidget* parent, const QString& name) {
    StringGrid* g = layoutGrid(parent, name, chanceHeaderLayout(), 56);
    for (int c = 1; c <= 4; ++c) g->setColWidth(c, countColumnWidth(g));
    fitGrid(g);
    return g;
}

// Column 1 takes the odds, column 2 the rows in the prize class and column 3 the winnings; the
// amounts are set flush right so that their decimals line up.
StringGrid* payoutGrid(QWidget* parent, const QString& name) {
    StringGrid* g = layoutGrid(parent, name, payoutHeaderLayout(), 40);
    g->setColWidth(1, 96);
    g->setColWidth(2, 56);
    g->setColWidth(3, 104);
    g->setCellStyle([](int col, int row) {
        CellStyle s;
        if (col == 0 || row == 0) return s;
        s.background = QColor(Qt::white);
        s.align = col == 2 ? CellAlign::Centre : CellAlign::Right;
        return s;
    });
    fitGrid(g);
    return g;
}

CellStyle styleOf(const velmora::CellStyle& rule) {
    CellStyle s;
    s.background = toQColor(rule.background);
    if (rule.whiteBold) s.text = QColor(Qt::white);
    s.bold = rule.whiteBold || rule.bold;
    s.align = CellAlign::Centre;
    return s;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

TFLive::TFLive(Context& context)
    : ToolWindow(context, QString::fromLatin1(kName)), poller_(std::make_unique<LivePoller>(context.http)) {
    placeNavigation({QStringLiteral("BFUpdate"), QStringLiteral("BFDruck"), QStringLiteral("BFQuote")});
    // The signal also comes out of a stop, from inside the stop call, so takePollOutcome has to
    // cope with an empty outcome.
    connect(poller_.get(), &LivePoller::finished, this, [this] { takePollOutcome(); });

    auto* head = new QHBoxLayout();
    head->addWidget(makeHeading(QStringLiteral("Spieltag live verfolgen"), this));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"), QStringLiteral("Datei: "));
    lDatei_->setToolTip(QStringLiteral("Umschalt + rechte Maustaste: Ergebnisdatei schreiben"));
    lDatei_->installEventFilter(this);
    head->addWidget(lDatei_);
    lTag_ = makeLabel(this, QStringLiteral("LTag"));
    makeBold(lTag_);
    head->addWidget(lTag_);
    head->addStretch(1);
    pollStatus_ = makeLabel(this, QStringLiteral("LAbfrage"));
    head->addWidget(pollStatus_);
    pollPicture_ = makeLabel(this, QStringLiteral("ImgAbfrage"));
    pollPicture_->setPixmap(statusPicture(StatusMark::Neutral, 22, QStringLiteral("–")));
    pollPicture_->setToolTip(QStringLiteral("Live-Abfrage"));
    head->addWidget(pollPicture_);
    contentLayout()->addLayout(head);

    auto* body = new QHBoxLayout();
    body->setSpacing(6);
    contentLayout()->addLayout(body, 1);
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    buildGamesPanel(panel1_);
    body->addWidget(panel1_);
    auto* right = new QVBoxLayout();
    right->addWidget(buildButtons(this));
    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    buildTabsPanel(panel2_);
    right->addWidget(panel2_, 1);
    body->addLayout(right, 1);

    auto* starts = new QVBoxLayout();
    cbSpTagAuto_ = new QCheckBox(
        QStringLiteral("Spieltag mit dem Programmstart einlesen (Häkchen vorher setzen)"), this);
    cbSpTagAuto_->setObjectName(QStringLiteral("cbSpTagAuto"));
    cbSpielscheineAuto_ = new QCheckBox(
        QStringLiteral("Spielschein(e) mit dem Programmstart einlesen (Häkchen vorher setzen)"), this);
    cbSpielscheineAuto_->setObjectName(QStringLiteral("cbSpielscheineAuto"));
    starts->addWidget(cbSpTagAuto_);
    starts->addWidget(cbSpielscheineAuto_);
    contentLayout()->addLayout(starts);
    // clicked comes from the user alone; readSettings uses setChecked, which does not fire it, so
    // reading the settings writes nothing back.
    connect(cbSpTagAuto_, &QCheckBox::clicked, this,
            [this](bool on) { reportFailure(ctx_.settings().write(kLiveMatchdayAtStart, on)); });
    connect(cbSpielscheineAuto_, &QCheckBox::clicked, this,
            [this](bool on) { reportFailure(ctx_.settings().write(kLiveTipsAtStart, on)); });

    pollTimer_.setObjectName(QStringLiteral("TimerAbfrage"));
    indicatorTimer_.setObjectName(QStringLiteral("TimerBild"));
    // The status picture goes back to neutral five seconds after a poll has ended; each new
    // outcome starts the time afresh.
    indicatorTimer_.setSingleShot(true);
    indicatorTimer_.setInterval(5000);
    blinkTimer_.setObjectName(QStringLiteral("TimerBlink"));
    blinkTimer_.setInterval(500);
    blinkEndTimer_.setObjectName(QStringLiteral("TimerBlinkEnde"));
    blinkEndTimer_.setSingleShot(true);
    blinkEndTimer_.setInterval(8000);
    recolourTimer_.setObjectName(QStringLiteral("TimerFarben"));
    // Kick-off colours depend on the time and not just on events, so they are worked out again
    // every three minutes while automatic polling is on.
    recolourTimer_.setInterval(3 * 60 * 1000);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { startPoll(); });
    connect(&indicatorTimer_, &QTimer::timeout, this,
            [this] { pollPicture_->setPixmap(statusPicture(StatusMark::Neutral, 22, QStringLiteral("–"))); });
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { blinkTick(); });
    connect(&blinkEndTimer_, &QTimer::timeout, this, [this] { endBlink(); });
    connect(&recolourTimer_, &QTimer::timeout, this, [this] { Farbenspiel(); });

    for (int g = 1; g <= kGames; ++g) restoreStateBar(g);
    TippProfilAnzeigen();
    showLockCounts();
    clearTotals();
    setClientSize(912, 856);
}

TFLive::~TFLive() = default;

void TFLive::buildGamesPanel(QWidget* parent) {
    auto* col = new QVBoxLayout(parent);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int g = 1; g <= kGames; ++g) {
        auto* f = new TFfrlive(g, parent);
        frames_[static_cast<std::size_t>(g - 1)] = f;
        // A counter hands over its own new value and the other side is read from its neighbour, so
        // that setGoals gets the whole score. The true marks the change as the user's.
        f->goals1->onUserChange = [this, g](int v) { setGoals(g, v, gameFrame(g)->goals2->value(), true); };
        f->goals2->onUserChange = [this, g](int v) { setGoals(g, gameFrame(g)->goals1->value(), v, true); };
        connect(f->BLock, &QToolButton::clicked, this, [this, g] { BLockClick(g); });
        paint(f->PZeit, kKickOffPanel, Qt::white);
        col->addWidget(f);
    }
    col->addStretch(1);
}

QWidget* TFLive::buildButtons(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PButtons"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->addWidget(makeButton(box, QStringLiteral("BOpenSpTag"), QStringLiteral("Spieltag einlesen..."),
                               &TFLive::BOpenSpTagClick),
                    0, 0);
    grid->addWidget(makeButton(box, QStringLiteral("BSaveSpTag"),
                               QStringLiteral("Spieltags-Ergeb- nisse speichern"), &TFLive::BSaveSpTagClick),
                    0, 1);
    QPushButton* open =
        makeButton(box, QStringLiteral("BSpielscheinOpen"), QStringLiteral("Spielschein- datei öffnen..."),
                   &TFLive::BSpielscheinOpenClick);
    open->setToolTip(QStringLiteral("Es können mehrere Scheine zusammen geöffnet werden"));
    grid->addWidget(open, 0, 2);
    grid->addWidget(
        makeButton(box, QStringLiteral("BAuswerten"), QStringLiteral("Auswerten"), &TFLive::BAuswertenClick),
        0, 3);

    grid->addWidget(makeButton(box, QStringLiteral("BAbfrageAlt"), QStringLiteral("Jetzt prüfen"),
                               &TFLive::BAbfrageAltClick),
                    1, 0);
    QPushButton* stop = makeButton(box, QStringLiteral("BAbfrageStop"), QStringLiteral("Abfrage abbrechen"),
                                   &TFLive::stopPollClick);
    stop->setEnabled(false);
    grid->addWidget(stop, 1, 1);
    auto* autoRow = new QHBoxLayout();
    cbAuto_ = new QCheckBox(QStringLiteral("Automatisch in Minuten"), box);
    cbAuto_->setObjectName(QStringLiteral("cbAuto"));
    connect(cbAuto_, &QCheckBox::clicked, this, [this] { cbAutoClick(); });
    autoRow->addWidget(cbAuto_);
    upInt_ = new QSpinBox(box);
    upInt_->setObjectName(QStringLiteral("upInt"));
    // The box holds a position from 1 to 6, not minutes; its digits are made transparent below,
    // and lAkt_ shows the minutes that pollIntervalMinutes gives for the position.
    upInt_->setRange(1, 6);
    upInt_->setValue(2);
    upInt_->setFixedWidth(20);
    upInt_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    upInt_->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    autoRow->addWidget(upInt_);
    lAkt_ = makeLabel(box, QStringLiteral("LAkt"), QStringLiteral("3"));
    lAkt_->setMinimumWidth(18);
    makeBold(lAkt_);
    autoRow->addWidget(lAkt_);
    autoRow->addStretch(1);
    grid->addLayout(autoRow, 1, 2);
    cbTon_ = new QCheckBox(QStringLiteral("Torjubel"), box);
    cbTon_->setObjectName(QStringLiteral("cbTon"));
    cbTon_->setChecked(true);
    grid->addWidget(cbTon_, 1, 3);
    connect(upInt_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int position) {
        const int minutes = pollIntervalMinutes(position);
        lAkt_->setText(QString::number(minutes));
        // A running timer starts its period again with the new interval, so the next automatic
        // poll is a full interval away.
        pollTimer_.setInterval(minutes * 60 * 1000);
    });
    // The position was set before the signal was connected, so the first interval has to be given
    // by hand.
    pollTimer_.setInterval(pollIntervalMinutes(2) * 60 * 1000);

    QPushButton* endStart = makeButton(box, QStringLiteral("BEndeStart"),
                                       QStringLiteral("Alle Spiele öffnen"), &TFLive::BEndeStartClick);
    grid->addWidget(endStart, 2, 0);
    QPushButton* all = makeButton(box, QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("Alle Spiele"),
                                  &TFLive::allGamesClick);
    all->setToolTip(QStringLiteral("Alle Spiele offen, alle Tore auf 0"));
    grid->addWidget(all, 2, 1);
    grid->addWidget(
        makeButton(box, QStringLiteral("BKr1"), QStringLiteral("Alle Tabs schließen."), &TFLive::BKr1Click),
        2, 2);
    grid->addWidget(makeButton(box, QStringLiteral("BKr2"), QStringLiteral("Ausgewählten Tab schließen."),
                               &TFLive::BKr2Click),
                    2, 3);

    QPushButton* gamesPicture = makeButton(box, QStringLiteral("bsSkinSpeedButton2"),
                                           QStringLiteral("Abbild Spiele"), &TFLive::gamesPictureClick);
    gamesPicture->setToolTip(QStringLiteral("Abbild der Spiele"));
    grid->addWidget(gamesPicture, 3, 0);
    QPushButton* tabsPicture = makeButton(box, QStringLiteral("bsSkinSpeedButton3"),
                                          QStringLiteral("Abbild Auswertung"), &TFLive::tabsPictureClick);
    tabsPicture->setToolTip(QStringLiteral("Abbild des Tipps und der Summen"));
    grid->addWidget(tabsPicture, 3, 1);
    QPushButton* look = makeButton(box, QStringLiteral("bsSkinSpeedButton4"),
                                   QStringLiteral("Ergebniskombi-Suche"), &TFLive::lookClick);
    look->setToolTip(QStringLiteral("Die Reihen des Tabs in der Ergebniskombi-Suche"));
    grid->addWidget(look, 3, 2);

    auto* leads = new QHBoxLayout();
    const auto lead = [&](const QString& name, const QString& caption, const QString& target) {
        QPushButton* b = makeButton(box, name, caption, [this, target] { ctx_.windows.open(target); });
        b->setEnabled(ctx_.windows.available(target));
        leads->addWidget(b);
    };
    lead(QStringLiteral("BZuStruktur"), QStringLiteral("Struktur"), QString::fromLatin1(TFBaukasten::kName));
    lead(QStringLiteral("BZuFilter"), QStringLiteral("Filter"), QString::fromLatin1(TFFilter1::kName));
    lead(QStringLiteral("BZuOptimierung"), QStringLiteral("Erstellung"),
         QString::fromLatin1(TFOptimier::kName));
    lead(QStringLiteral("BZuPermutation"), QStringLiteral("Permutation"),
         QString::fromLatin1(TFTool2::kName));
    grid->addLayout(leads, 3, 3);
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    return box;
}

void TFLive::buildTabsPanel(QWidget* parent) {
    auto* col = new QVBoxLayout(parent);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(3);
    pageControl_ = new QTabWidget(parent);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { TippProfilAnzeigen(); });
    col->addWidget(pageControl_, 1);

    // The result row.
    auto* resultRow = new QHBoxLayout();
    resultRow->setSpacing(2);
    resultRow->addWidget(new QLabel(QStringLiteral("Ergebnis:"), parent));
    for (int g = 1; g <= kGames; ++g) {
        auto* f = new TFfrAnzeige(QStringLiteral("frAnzeige%1").arg(g), g, parent);
        results_[static_cast<std::size_t>(g - 1)] = f;
        // textEdited comes from typing alone. Code that calls setText must refresh the game line
        // and the grids itself, as setGoals does. Typing renews the colours at once, while the
        // counts wait for the next evaluation.
        connect(f->ETz, &QLineEdit::textEdited, this, [this, g] {
            colourStand(g);
            repaintTabs();
        });
        resultRow->addWidget(f);
    }
    resultRow->addStretch(1);
    col->addLayout(resultRow);

    // The totals over all tabs.
    auto* totals = new QWidget(parent);
    totals->setObjectName(QStringLiteral("PSummen"));
    auto* tl = new QVBoxLayout(totals);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Summen aller Tabs"), totals);
    makeBold(title);
    tl->addWidget(title);
    gRichGes_ = hitsGrid(totals, QStringLiteral("GRichGes"));
    tl->addWidget(gRichGes_);
    auto* mid = new QHBoxLayout();
    chaGesPanel_ = new QWidget(totals);
    auto* cl = new QVBoxLayout(chaGesPanel_);
    cl->setContentsMargins(0, 0, 0, 0);
    gChaGes_ = chanceGrid(chaGesPanel_, QStringLiteral("GChaGes"));
    cl->addWidget(gChaGes_);
    cl->addStretch(1);
    mid->addWidget(chaGesPanel_);
    gQuoteGes_ = payoutGrid(totals, QStringLiteral("GQuote"));
    mid->addWidget(gQuoteGes_);
    mid->addStretch(1);
    tl->addLayout(mid);
    auto* labels = new QGridLayout();
    lGesGewinn_ = makeLabel(totals, QStringLiteral("LGesGewinn"), QStringLiteral("Gesamtgewinn: 0,00"));
    makeBold(lGesGewinn_);
    lEinsatz_ = makeLabel(totals, QStringLiteral("LEinsatz"), QStringLiteral("Spieleinsatz:"));
    lDate2_ = makeLabel(totals, QStringLiteral("LDate2"), QStringLiteral("Quoten für:"));
    lQf_ = makeLabel(totals, QStringLiteral("LQf"));
    lTzw_ = makeLabel(totals, QStringLiteral("LTzw"));
    lOffen_ = makeLabel(totals, QStringLiteral("Loffen"));
    lGesperrt_ = makeLabel(totals, QStringLiteral("Lgesperrt"));
    labels->addWidget(lGesGewinn_, 0, 0);
    labels->addWidget(lEinsatz_, 0, 1);
    labels->addWidget(lDate2_, 0, 2);
    labels->addWidget(new QLabel(QStringLiteral("Q-Faktor:"), totals), 1, 0);
    labels->addWidget(lQf_, 1, 1);
    labels->addWidget(new QLabel(QStringLiteral("Tippzeichen- wechsel:"), totals), 2, 0);
    labels->addWidget(lTzw_, 2, 1);
    auto* signs = new QHBoxLayout();
    signs->addWidget(new QLabel(QStringLiteral("Tippzeichen 1 0 2"), totals));
    for (QLineEdit** e : {&eTz1_, &eTz2_, &eTz3_}) {
        *e = new QLineEdit(totals);
        (*e)->setReadOnly(true);
        (*e)->setFixedWidth(30);
        (*e)->setAlignment(Qt::AlignCenter);
        signs->addWidget(*e);
    }
    eTz1_->setObjectName(QStringLiteral("eTz1"));
    eTz2_->setObjectName(QStringLiteral("eTz2"));
    eTz3_->setObjectName(QStringLiteral("eTz3"));
    signs->addStretch(1);
    labels->addLayout(signs, 1, 2, 2, 1);
    labels->addWidget(lOffen_, 3, 0);
    labels->addWidget(lGesperrt_, 3, 1);
    tl->addLayout(labels);
    col->addWidget(totals);
}

// ---- Settings -------------------------------------------------------------------------------

void TFLive::readSettings() {
    // The matchday comes before the tips, so that each tip finds odds, tendencies and results when
    // its tab is made and evaluated.
    const Settings s = ctx_.settings();
    cbAuto_->setChecked(s.read(kLivePollAutomatically));
    cbTon_->setChecked(s.read(kLiveGoalSound));
    upInt_->setValue(std::clamp(s.read(kLivePollInterval), 1, 6));
    cbSpTagAuto_->setChecked(s.read(kLiveMatchdayAtStart));
    cbSpielscheineAuto_->setChecked(s.read(kLiveTipsAtStart));
    if (cbSpTagAuto_->isChecked()) {
        const std::string path = s.read(kLiveMatchdayFile);
        if (!path.empty()) SpieltagEinlesen(toQString(path));
    }
    if (cbSpielscheineAuto_->isChecked()) {
        // Tips are stored under the numbers 1 to n, with n under a key of its own; a negative n
        // counts as none, and an empty entry is skipped without ending the loop.
        const int n = std::max(0, s.read(kLiveTipCount));
        for (int i = 1; i <= n; ++i) {
            const std::string file = s.read(kLiveTipFileKeys.member(std::to_string(i), ""));
            if (!file.empty()) SpielscheinEinlesen(toQString(file));
        }
    }
}

void TFLive::writeSettings() {
    // Stops at the first write that fails, so that one fault is not reported three times. The two
    // boxes for the program start are missing here because their clicks store them at once.
    const Settings s = ctx_.settings();
    if (reportFailure(s.write(kLivePollAutomatically, cbAuto_->isChecked()))) return;
    if (reportFailure(s.write(kLiveGoalSound, cbTon_->isChecked()))) return;
    reportFailure(s.write(kLivePollInterval, upInt_->value()));
}

void TFLive::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    // With automatic polling on, showing the window starts the work that cbAutoClick starts for a
    // click. Timers already running are left alone, since start would begin their period anew.
    if (cbAuto_->isChecked() && loaded_) {
        Farbenspiel();
        if (!pollTimer_.isActive()) pollTimer_.start();
        if (!recolourTimer_.isActive()) recolourTimer_.start();
        startPoll();
        BAuswertenClick();
    }
}

bool TFLive::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lDatei_ && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier)) {
            writeResultsFileClick();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// ---- Time -----------------------------------------------------------------------------------

TDate TFLive::nowGerman() const {
    // The last web time moved on by the computer's clock since it was read.
    if (webTime_) return *webTime_ + (ctx_.clock.now() - webTimeClock_);
    // Example: the web time 15:30 was read while the clock showed 15:20; when the clock shows
    // 15:25, the line above gives 15:35. Until a web time has been read, the computer's clock is
    // taken as it is.
    return ctx_.clock.now();
}

std::filesystem::path TFLive::stateFile() const {
    // The path depends on the date in day_, so day_ must be set before the first call; callers
    // check loaded_ or, as SpieltagEinlesen does, assign day_ first.
    return queryStateFile(ctx_.state.paths.temp, day_.Datum);
}

// ---- Loading --------------------------------------------------------------------------------

void TFLive::BOpenSpTagClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (cbSpTagAuto_->isChecked()) reportFailure(ctx_.settings().write(kLiveMatchdayFile, toStdString(file)));
    if (file.isEmpty()) return;
    if (!SpieltagEinlesen(file)) return;
    if (cbAuto_->isChecked())
        startPoll();
    else
        BAuswertenClick();
}

// Loads a matchday into the whole view. The file is read into a local first, so a failed read
// returns with the old matchday still in place. From there the order counts: day_ and loaded_
// before the state file is used, all game lines before the first SpielStatus, the web time before
// the odds.
bool TFLive::SpieltagEinlesen(const QString& file) {
    TSpieltag day;
    if (!readMatchdayReporting(ctx_, file, day)) return false;
    endBlink();
    day_ = day;
    dayPath_ = file;
    loaded_ = true;
    lDatei_->setText(QStringLiteral("Datei: ") + QFileInfo(file).fileName());
    lTag_->setText(toQString(formatDate(day_.Datum)));
    games_ = liveGamesOf(day_, ctx_.state.teamPairs);
    // A game the query state file keeps locked stays locked across a restart.
    const LockedGames stored = readLockedGames(stateFile());
    // First pass: fills the 13 game lines from the file. A stored lock only sets finished here;
    // the lock itself follows in the second pass.
    for (int g = 1; g <= kGames; ++g) {
        const std::size_t i = static_cast<std::size_t>(g - 1);
        TFfrlive* f = frames_[i];
        LiveGame& game = games_[i];
        if (stored[i]) game.finished = true;
        f->LBegegnung->setText(toQString(day_.Team[static_cast<std::size_t>(idx2(g, 1))] + " - " +
                                         day_.Team[static_cast<std::size_t>(idx2(g, 2))]));
        // The empty PZeit is more than a look: Farbenspiel takes it as a game without kick-off and
        // locks the game.
        if (game.kickOff > 0) {
            f->PZeit->setText(toQString(weekdayName(game.kickOff) + " " + formatDate(game.kickOff) + " " +
                                        formatTime(game.kickOff)));
            paint(f->PZeit, kKickOffPanel, Qt::white);
        } else {
            f->PZeit->clear();
        }
        f->LStand->setText(toQString(stateText(kStateUnknown)));
        // A manual game shows "E" in both counters, which makes resultOfGoalsToField leave the
        // result field alone. Its emptied PZeit gets it locked by Farbenspiel even if the file
        // gives a kick-off.
        if (game.manual) {
            f->goals1->showManual();
            f->goals2->showManual();
            f->PZeit->clear();
            paint(f->PZeit, kFace, Qt::gray);
        } else {
            f->goals1->setValue(game.homeGoals);
            f->goals2->setValue(game.awayGoals);
        }
        // Erg 0, 1 and 2 are outcomes; a larger number leaves the field empty, the sign of a game
        // without a result.
        const int erg = day_.Erg[i];
        results_[i]->ETz->setText(erg <= 2 ? QString::number(erg) : QString());
    }
    // A second pass, because SpielStatus ends in Farbenspiel, which goes over all games: on the
    // first load the later lines would still have an empty PZeit and be locked as games without
    // kick-off. finished is read afresh for each game, as Farbenspiel may have set it meanwhile.
    for (int g = 1; g <= kGames; ++g) {
        const LiveGame& game = games_[static_cast<std::size_t>(g - 1)];
        SpielStatus(g, game.finished, game.cancelled);
    }
    updateEndStartCaption();
    // The web time is asked for on this thread, so the window waits here until the request is
    // over; without a time the computer's clock decides below whether odds are shown.
    const WebTime t = whileBusy([this] {
        return webTimeOrClock(ctx_.http, timeServerAddress(ctx_.settings()),
                              utcOfGermanTime(ctx_.clock.now()));
    });
    if (t) {
        webTime_ = t.german;
        webTimeClock_ = ctx_.clock.now();
    }
    oddsShown_ = liveOddsShown(day_, t ? t.german : ctx_.clock.now());
    QuotenEinlesen();
    for (auto& tab : tabs_) fillTabQuoteFactors(*tab);
    TippProfilAnzeigen();
    showLockCounts();
    repaintTabs();
    return true;
}

void TFLive::QuotenEinlesen() {
    // Where the odds are not to be shown, texts and cells are emptied instead of left, so that no
    // amounts of the previous matchday stay. Grid line r holds entry r - 1 of the odds.
    const QString stake = oddsShown_ ? toQString(formatNumber(day_.Einsatz, 2)) : QString();
    const QString date = loaded_ ? toQString(formatDate(day_.Datum)) : QString();
    lEinsatz_->setText(QStringLiteral("Spieleinsatz: ") + stake);
    lDate2_->setText(QStringLiteral("Quoten für: ") + (oddsShown_ ? date : QString()));
    const std::array<std::string, 4> odds =
        oddsShown_ ? matchdayOddsTexts(day_) : std::array<std::string, 4>{};
    for (int r = 1; r <= 4; ++r) gQuoteGes_->setCell(1, r, toQString(odds[static_cast<std::size_t>(r - 1)]));
    for (auto& t : tabs_) showOdds(t.get());
}

void TFLive::showOdds(TFfrTipp* t) {
    const std::array<std::string, 4> odds =
        oddsShown_ ? matchdayOddsTexts(day_) : std::array<std::string, 4>{};
    for (int r = 1; r <= 4; ++r) t->GQuote->setCell(1, r, toQString(odds[static_cast<std::size_t>(r - 1)]));
    t->LEinsatz->setText(QStringLiteral("Spieleinsatz: ") +
                         (oddsShown_ ? toQString(formatNumber(day_.Einsatz, 2)) : QString()));
    t->LDate2->setText(QStringLiteral("Quoten für: ") +
                       (oddsShown_ ? toQString(formatDate(day_.Datum)) : QString()));
}

// ---- Tip files and tabs ---------------------------------------------------------------------

void TFLive::BSpielscheinOpenClick() {
    const QStringList files = ctx_.dialogs.openFiles(QStringLiteral("Spielscheindatei einlesen"),
                                                     toQString(ctx_.state.paths.spielscheine.string()),
                                                     QStringLiteral("Spielschein|*.tt13"));
    // The list stored for the program start is replaced by this choice. Example: after three files
    // and then one, the count is 1, and the entries 2 and 3 may still exist but readSettings no
    // longer reaches them. A failed write ends the method before any tab is opened.
    if (cbSpielscheineAuto_->isChecked()) {
        const Settings s = ctx_.settings();
        if (reportFailure(s.write(kLiveTipCount, static_cast<int>(files.size())))) return;
        for (int i = 0; i < files.size(); ++i)
            if (reportFailure(
                    s.write(kLiveTipFileKeys.member(std::to_string(i + 1), ""), toStdString(files[i]))))
                return;
    }
    for (const QString& file : files) SpielscheinEinlesen(file);
}

bool TFLive::SpielscheinEinlesen(const QString& file) {
    // The overload with an error code does not throw. A remembered file that is gone is passed
    // over without a message.
    std::error_code ec;
    if (!std::filesystem::exists(toStdString(file), ec)) return false;
    std::vector<TScheinOffen> records;
    if (reportFailure(readTipFile(toStdString(file), records))) return false;
    std::vector<TErg> rows;
    rows.reserve(records.size());
    for (const TScheinOffen& r : records) rows.push_back(scheinToErgSet(r));
    createTab(file, std::move(rows));
    TFfrTipp& t = *tabs_.back();
    showOdds(&t);
    pageControl_->setCurrentWidget(t.page);
    const bool allLocked = std::all_of(locked_.begin(), locked_.end(), [](bool b) { return b; });
    if (!allLocked) BAuswertenClick();
    // Needed although the page is already current: for the first tab currentChanged came inside
    // createTab, before tabs_ held it, and showed the game lines without a tip.
    TippProfilAnzeigen();
    return true;
}

void TFLive::fillTabQuoteFactors(TFfrTipp& t) {
    // The factors need the tendencies of the loaded matchday; without them the list is emptied, so
    // that no factor of an earlier matchday remains in the tab.
    if (loaded_ && hasTendencies(day_.Proz))
        t.tab.quoteFactors = rowQuoteFactors(t.tab.rows, day_.Proz);
    else
        t.tab.quoteFactors.clear();
    t.G1->viewport()->update();
}

void TFLive::createTab(const QString& file, std::vector<TErg> rows) {
    const int n = static_cast<int>(tabs_.size()) + 1;
    auto t = std::make_unique<TFfrTipp>();
    t->file = file;
    t->caption = QFileInfo(file).completeBaseName();
    t->tab = LiveTab(std::move(rows));
    // rows has been moved into t->tab by now, so the profile must be taken from there. It is
    // worked out once per tab; sorting and new results do not touch it.
    t->profile = profileOf(t->tab.rows);
    for (int g = 1; g <= kGames; ++g)
        t->mainOutcome[static_cast<std::size_t>(g - 1)] = mainOutcome(t->profile, g);

    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("Tab%1").arg(n));
    t->page = page;
    auto* frame = new QWidget(page);
    frame->setObjectName(QStringLiteral("frTipp%1").arg(n));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(frame);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(3);

    auto* info = new QHBoxLayout();
    info->addWidget(new QLabel(QStringLiteral("Datei"), frame));
    t->LDatei = makeLabel(frame, QStringLiteral("LDatei"), QFileInfo(file).fileName());
    makeBold(t->LDatei);
    info->addWidget(t->LDatei, 1);
    info->addWidget(new QLabel(QStringLiteral("Tipps"), frame));
    t->LRAnz = makeLabel(frame, QStringLiteral("LRAnz"), numberText(t->tab.rows.size()));
    makeBold(t->LRAnz);
    info->addWidget(t->LRAnz);
    const auto sortButton = [&](const QString& name, const QString& text, const QString& hint,
                                LiveSort sort) {
        QPushButton* b = makeButton(frame, name, text, [this, sort] { sortActiveTab(sort); });
        b->setToolTip(hint);
        b->setFixedWidth(34);
        info->addWidget(b);
    };
    sortButton(QStringLiteral("BSortNr"), QStringLiteral("1…n"),
               QStringLiteral("Nach Reihennummer sortieren"), LiveSort::Number);
    sortButton(QStringLiteral("BSortRichtig"), QStringLiteral("R↓"),
               QStringLiteral("Nach Richtigen sortieren"), LiveSort::Hits);
    sortButton(QStringLiteral("BSortChance"), QStringLiteral("C↓"), QStringLiteral("Nach Chancen sortieren"),
               LiveSort::Chances);
    sortButton(QStringLiteral("BSortQF"), QStringLiteral("QF↑"), QStringLiteral("Nach Tipp-QF sortieren"),
               LiveSort::QuoteFactor);
    QPushButton* exp =
        makeButton(frame, QStringLiteral("BExport"), QStringLiteral("Export"), &TFLive::exportActiveTabClick);
    exp->setToolTip(QStringLiteral("Die Reihen in ein Tabellenprogramm"));
    info->addWidget(exp);
    col->addLayout(info);

    auto* strip = new QHBoxLayout();
    strip->setSpacing(1);
    for (int g = 1; g <= kGames; ++g) {
        // Tab 2 and game 5 give the name frTippzwo205.
        auto* f = new TFfrTipp2(QStringLiteral("frTippzwo%1").arg(100 * n + g), g, frame);
        t->games[static_cast<std::size_t>(g - 1)] = f;
        const int art = t->profile.art[static_cast<std::size_t>(g - 1)];
        paint(f->PNr, toQColor(kindColour(art)), Qt::black);
        // A game of art 1 has one outcome in all rows, so there is nothing to choose. The value is
        // set before the connection below, so that it does not run chooseMainOutcome.
        f->up1->setVisible(art != 1);
        f->up1->setValue(t->mainOutcome[static_cast<std::size_t>(g - 1)]);
        // The plain pointer stays good when t is moved into tabs_, since the move passes on the
        // ownership and not the object.
        TFfrTipp* raw = t.get();
        connect(f->up1, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, raw, g](int position) { chooseMainOutcome(*raw, g, position); });
        strip->addWidget(f);
    }
    strip->addStretch(1);
    col->addLayout(strip);

    t->G1 = new ModelGrid(frame, kLiveColumns, 1, 1);
    t->G1->setObjectName(QStringLiteral("G1"));
    const GridLayout header = liveRowHeaderLayout();
    t->G1->setColWidth(0, 50);
    for (int c = 1; c <= kGames; ++c) t->G1->setColWidth(c, 19);
    t->G1->setColWidth(kLiveColumnRichtig, 46);
    t->G1->setColWidth(kLiveColumnChance, 46);
    t->G1->setColWidth(kLiveColumnQuote, 66);
    TFfrTipp* raw = t.get();
    std::vector<QString> heads(kLiveColumns);
    for (const GridCellText& c : header.cells) heads[static_cast<std::size_t>(c.col)] = toQString(c.text);
    // Works from the results at the moment of painting, so a new result needs a repaint and no
    // refilling. A game cell stays plain while its game has no result; otherwise hit or miss and
    // the lock decide the colour.
    t->G1->setCellStyle([this, raw](int col, int row) {
        CellStyle s;
        s.align = CellAlign::Centre;
        if (row == 0 || col == 0) return s;
        const std::size_t line = static_cast<std::size_t>(row - 1);
        if (col <= kGames) {
            const char cell = outcomeOnGame(raw->tab.rowOfLine(line), col);
            const char current = currentOutcome(col);
            if (!cell || !current) return s;
            return styleOf(gameCellStyle(cell == current, locked(col)));
        }
        // The columns after the games take their colour from their own text, so text and colour
        // cannot disagree.
        const std::string text = liveTabCell(raw->tab, col, line, cellState());
        if (text.empty()) return s;
        if (col == kLiveColumnQuote) {
            const auto q = quoteFactorCellStyle(text);
            return q ? styleOf(*q) : s;
        }
        return styleOf(hitCellStyle(text));
    });
    t->G1->setContent(static_cast<int>(raw->tab.lines()) + 1, [this, raw, heads](int col, int row) {
        if (row == 0) return heads[static_cast<std::size_t>(col)];
        return toQString(liveTabCell(raw->tab, col, static_cast<std::size_t>(row - 1), cellState()));
    });
    int gridWidth = 2 * t->G1->frameWidth() + 18;
    for (int c = 0; c < kLiveColumns; ++c) gridWidth += t->G1->columnWidth(c);
    t->G1->setMinimumWidth(gridWidth);
    t->G1->setMinimumHeight(150);
    col->addWidget(t->G1, 1);

    t->GRichtig = hitsGrid(frame, QStringLiteral("GRichtig"));
    col->addWidget(t->GRichtig);
    auto* mid = new QHBoxLayout();
    t->chancePanel = new QWidget(frame);
    t->chancePanel->setObjectName(QStringLiteral("PChance"));
    auto* cl = new QVBoxLayout(t->chancePanel);
    cl->setContentsMargins(0, 0, 0, 0);
    t->GChance = chanceGrid(t->chancePanel, QStringLiteral("GChance"));
    cl->addWidget(t->GChance);
    cl->addStretch(1);
    mid->addWidget(t->chancePanel);
    t->GQuote = payoutGrid(frame, QStringLiteral("GQuote"));
    mid->addWidget(t->GQuote);
    mid->addStretch(1);
    col->addLayout(mid);

    auto* money = new QHBoxLayout();
    t->LGesGewinn = makeLabel(frame, QStringLiteral("LGesGewinn"), QStringLiteral("Tipp-Gewinn: 0,00"));
    makeBold(t->LGesGewinn);
    t->LEinsatz = makeLabel(frame, QStringLiteral("LEinsatz"), QStringLiteral("Spieleinsatz:"));
    t->LDate2 = makeLabel(frame, QStringLiteral("LDate2"), QStringLiteral("Quoten für:"));
    money->addWidget(t->LGesGewinn);
    money->addWidget(t->LEinsatz);
    money->addWidget(t->LDate2);
    money->addStretch(1);
    col->addLayout(money);

    t->spanPanel = new QWidget(frame);
    t->spanPanel->setObjectName(QStringLiteral("PSpanne"));
    auto* span = new QHBoxLayout(t->spanPanel);
    span->setContentsMargins(0, 0, 0, 0);
    t->Label1 = makeLabel(t->spanPanel, QStringLiteral("Label1"), QStringLiteral("Quotenfaktor-Spanne"));
    span->addWidget(t->Label1);
    t->LLach = makeLabel(t->spanPanel, QStringLiteral("LLach"));
    t->LLach->setToolTip(QStringLiteral("untere Grenze"));
    t->LLach->setMinimumWidth(60);
    t->LLach->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    span->addWidget(t->LLach);
    t->Gauge1 = new QProgressBar(t->spanPanel);
    t->Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // A range from 0 to 0 would turn the bar into a moving busy sign, so the empty bar runs from 0
    // to 1.
    t->Gauge1->setRange(0, 1);
    t->Gauge1->setValue(0);
    t->Gauge1->setTextVisible(true);
    t->Gauge1->setFormat(QString());
    span->addWidget(t->Gauge1, 1);
    t->LTrau = makeLabel(t->spanPanel, QStringLiteral("LTrau"));
    t->LTrau->setToolTip(QStringLiteral("obere Grenze"));
    t->LTrau->setMinimumWidth(70);
    span->addWidget(t->LTrau);
    QPushButton* spanPicture = makeButton(t->spanPanel, QStringLiteral("BFotoSpanne"),
                                          QStringLiteral("Abbild"), &TFLive::spanPictureClick);
    spanPicture->setToolTip(QStringLiteral("Abbild der Quotenfaktor-Spanne"));
    span->addWidget(spanPicture);
    col->addWidget(t->spanPanel);

    fillTabQuoteFactors(*t);
    pageControl_->addTab(page, t->caption);
    tabs_.push_back(std::move(t));
    button(QStringLiteral("BAuswerten"))->setEnabled(true);
}

TFfrTipp* TFLive::activeTab() const {
    const int i = pageControl_->currentIndex();
    // currentIndex is -1 without pages, and while a page is being added or deleted it can point
    // past tabs_; both give null, which callers take as no tip.
    return i >= 0 && i < tabCount() ? tabs_[static_cast<std::size_t>(i)].get() : nullptr;
}

void TFLive::chooseMainOutcome(TFfrTipp& t, int game, int position) {
    const std::size_t i = static_cast<std::size_t>(game - 1);
    // Only an outcome the tip uses on that game.
    if (t.profile.tz[static_cast<std::size_t>(idx3(game, position))] <= 0) {
        // Example: a tip uses 1 and 0 on this game and the control stands at 2. Up leads to
        // position 3, whose count is 0, so the control goes back to 2. The blocker keeps this
        // setValue from calling chooseMainOutcome again.
        const QSignalBlocker block(t.games[i]->up1);
        t.games[i]->up1->setValue(t.mainOutcome[i]);
        return;
    }
    t.mainOutcome[i] = position;
    GTFAnzeigen(t);
}

void TFLive::BKr1Click() {
    while (!tabs_.empty()) {
        // The tab leaves tabs_ before its page is deleted: the deletion can fire currentChanged,
        // and activeTab must not find the closed tab then. The page takes its child widgets with
        // it.
        QWidget* page = tabs_.back()->page;
        tabs_.pop_back();
        delete page;
    }
    TippProfilAnzeigen();
    clearTotals();
    button(QStringLiteral("BAuswerten"))->setEnabled(false);
}

void TFLive::BKr2Click() {
    const int i = pageControl_->currentIndex();
    if (i < 0 || i >= tabCount()) return;
    QWidget* page = tabs_[static_cast<std::size_t>(i)]->page;
    // Same order as in BKr1Click. Later tabs move up by one, as do the pages, so that the index of
    // a page and that of its tab stay equal.
    tabs_.erase(tabs_.begin() + i);
    delete page;
    button(QStringLiteral("BAuswerten"))->setEnabled(!tabs_.empty());
    TippProfilAnzeigen();
    // The totals cover all tabs, so they are worked out again without the closed one;
    // BAuswertenClick returns early when there are no tabs, hence the separate clearing.
    if (tabs_.empty())
        clearTotals();
    else
        BAuswertenClick();
}

// ---- Profile --------------------------------------------------------------------------------

void TFLive::TippProfilAnzeigen() {
    // Shows on the game lines how many rows of the active tip use each outcome: the positions 1, 2
    // and 3 stand for the outcomes 1, 0 and 2 and go to P1, P2 and P3.
    const TFfrTipp* t = activeTab();
    for (int g = 1; g <= kGames; ++g) {
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        QLabel* counts[3] = {f->P1, f->P2, f->P3};
        // Without a tip the counts are emptied and the kind reads "offen"; continue also skips
        // colourStand, so PStand is turned grey here.
        if (!t) {
            for (QLabel* p : counts) {
                p->clear();
                unpaint(p);
            }
            f->LSpArt->setText(QStringLiteral("offen"));
            paint(f->LSpArt, toQColor(kindColour(3)), Qt::black);
            paint(f->PStand, Qt::lightGray, Qt::black, true);
            continue;
        }
        const int art = t->profile.art[static_cast<std::size_t>(g - 1)];
        const int bank = t->profile.Bank[static_cast<std::size_t>(g - 1)];
        for (int k = 1; k <= 3; ++k) {
            const int n = t->profile.tz[static_cast<std::size_t>(idx3(g, k))];
            QLabel* p = counts[k - 1];
            p->setText(numberText(static_cast<std::uint64_t>(n)));
            // Example: 100 rows, all with 1 on this game, give the counts 100, 0 and 0; P1 gets
            // the banker colour, P2 and P3 the colour for unused outcomes. With 60, 40 and 0 only
            // P3 is coloured.
            if (art == 1 && bank == k)
                paint(p, kProfileBanker, Qt::black);
            else if (n == 0)
                paint(p, kProfileEmpty, Qt::black);
            else
                unpaint(p);
        }
        f->LSpArt->setText(QString::fromLatin1(kKindTexts[std::clamp(art, 0, 3)]));
        paint(f->LSpArt, toQColor(kindColour(art)), Qt::black);
        colourStand(g);
    }
}

void TFLive::colourStand(int game) {
    TFfrlive* f = frames_[static_cast<std::size_t>(game - 1)];
    const char c = currentOutcome(game);
    f->PStand->setText(c ? QString(QChar::fromLatin1(c)) : QString());
    const TFfrTipp* t = activeTab();
    if (!t || !c) {
        paint(f->PStand, Qt::lightGray, Qt::black, true);
        return;
    }
    // m102 is a bit mask by outcome digit. Example: a tip with 0 and 2 on this game has the mask
    // 5, binary 101; for the result 2 the shift by 2 leaves 1 and the field turns green, for the
    // result 1 the shift by 1 leaves an even number and it turns red.
    const bool covered = (t->profile.m102[static_cast<std::size_t>(game - 1)] >> (c - '0')) & 1u;
    paint(f->PStand, covered ? QColor(0x00, 0xC0, 0x00) : QColor(0xFF, 0x00, 0x00), Qt::white, true);
}

void TFLive::GTFAnzeigen(TFfrTipp& t) {
    const TDate clockNow = ctx_.clock.now();
    static constexpr char kChars[3] = {'1', '0', '2'};
    for (int g = 1; g <= kGames; ++g) {
        TFfrTipp2* f = t.games[static_cast<std::size_t>(g - 1)];
        // mainOutcome holds a position from 1 to 3, not an outcome: position 2 reads kChars[1] and
        // gives the character 0.
        const char main = kChars[t.mainOutcome[static_cast<std::size_t>(g - 1)] - 1];
        f->PGTF->setText(QString(QChar::fromLatin1(main)));
        const TDate kickOff = games_[static_cast<std::size_t>(g - 1)].kickOff;
        const bool after = loaded_ && kickOff > 0 && toSeconds(clockNow) > toSeconds(kickOff);
        const auto colour = mainOutcomeColour(after, main == currentOutcome(g));
        if (colour)
            paint(f->PGTF, toQColor(*colour), Qt::white, true);
        else
            paint(f->PGTF, kFace, Qt::black, true);
    }
}

// ---- Result and evaluation ------------------------------------------------------------------

char TFLive::currentOutcome(int game) const {
    const QString t = results_[static_cast<std::size_t>(game - 1)]->ETz->text();
    // Returns the character, or the number 0 for no result. The outcome 0 is the character '0',
    // which is not zero, so a plain test of the return value tells the outcome 0 from an empty
    // field.
    return t.size() == 1 && positionOfChar(t[0].toLatin1()) > 0 ? t[0].toLatin1() : 0;
}

TErg TFLive::currentResult() const {
    // Holds one element for each game with a result; the set is empty before the first result and
    // has 13 elements once all are there.
    TErg result;
    for (int g = 1; g <= kGames; ++g)
        if (const int k = positionOfChar(currentOutcome(g))) result.insert(elementOf(g, k));
    return result;
}

LiveCellState TFLive::cellState() const {
    // Gathered anew on each call from the fields and locks, so that grids, sorting and the look
    // window work on the same state without a copy to keep up to date.
    LiveCellState s;
    s.result = currentResult();
    s.chance = chanceSet(s.result, locked_);
    s.allLocked = std::all_of(locked_.begin(), locked_.end(), [](bool b) { return b; });
    s.evaluated = evaluated_;
    return s;
}

void TFLive::repaintTabs() {
    for (auto& t : tabs_) t->G1->viewport()->update();
}

void TFLive::clearTotals() {
    // Column 1 of the payout grid is left alone, since the odds belong to the matchday and not to
    // the tips.
    for (StringGrid* g : {gRichGes_, gChaGes_}) g->clearDataCells();
    for (int r = 1; r <= 4; ++r) {
        gQuoteGes_->setCell(2, r, QString());
        gQuoteGes_->setCell(3, r, QString());
    }
    lGesGewinn_->setText(QStringLiteral("Gesamtgewinn: 0,00"));
}

void TFLive::BAuswertenClick() {
    // Without tabs the totals are left as they are; the methods that close the last tab clear
    // them.
    if (tabs_.empty()) return;
    LiveEvaluationInput in;
    in.result = currentResult();
    in.locked = locked_;
    if (loaded_ && hasTendencies(day_.Proz)) in.tendencies = day_.Proz;
    if (oddsShown_) in.oddsTexts = matchdayOddsTexts(day_);
    std::vector<std::vector<TErg>> rows;
    rows.reserve(tabs_.size());
    // The evaluation reads the rows; they are moved back after it, so that nothing is copied.
    for (auto& t : tabs_) rows.push_back(std::move(t->tab.rows));
    // While the rows are away the tabs are empty, so nothing between the two moves may process
    // events or paint a grid. The loop below relies on rows keeping the order of tabs_.
    evaluation_ = evaluateLive(in, rows);
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->tab.rows = std::move(rows[i]);
    evaluated_ = true;
    const LiveEvaluation& e = evaluation_;

    eTz1_->setText(QString::number(e.signCounts[0]));
    eTz2_->setText(QString::number(e.signCounts[1]));
    eTz3_->setText(QString::number(e.signCounts[2]));
    lTzw_->setText(QString::number(e.signChanges));
    lQf_->setText(e.quoteFactor ? toQString(liveQuoteFactorText(*e.quoteFactor)) : QString());
    chaGesPanel_->setVisible(!e.allLocked);

    // Column 1 takes index 13, column 5 index 9 and column 14 index 0, so the best result stands
    // on the left.
    const auto fillHits = [](StringGrid* g, const HitDistribution& d) {
        for (int c = 1; c <= 14; ++c) g->setCell(c, 1, numberText(d[static_cast<std::size_t>(14 - c)]));
        fitColumns(g);
    };
    const auto fillChances = [](StringGrid* g, const HitDistribution& d) {
        for (int c = 1; c <= 4; ++c) g->setCell(c, 1, numberText(d[static_cast<std::size_t>(14 - c)]));
        fitColumns(g);
    };
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        TFfrTipp& t = *tabs_[i];
        const TabEvaluation& te = e.tabs[i];
        if (e.span && !e.allLocked) {
            t.LTrau->setText(toQString(liveQuoteFactorText(e.span->upper)));
            t.LLach->setText(toQString(liveQuoteFactorText(e.span->lower)));
            // The bar works in hundredths: an upper limit of 12.345 gives 1234 and a present
            // factor of 3.5 gives 350. The limit is held at INT_MAX because the bar takes int
            // values.
            const double top = std::min(std::trunc(e.span->upper * 100), static_cast<double>(INT_MAX));
            // A limit below 0.01 would make the range 0 to 0, the busy sign of the bar, so it ends
            // at 1 at least.
            t.Gauge1->setRange(0, std::max(1, static_cast<int>(top)));
            // Reads quoteFactor without asking, so the evaluation must give a factor whenever it
            // gives a span.
            t.Gauge1->setValue(static_cast<int>(std::clamp(*e.quoteFactor * 100, 0.0, top)));
            t.Gauge1->setFormat(QStringLiteral("aktuell: ") + lQf_->text());
        } else {
            t.LTrau->clear();
            t.LLach->clear();
            t.Gauge1->setRange(0, 1);
            t.Gauge1->setValue(0);
            t.Gauge1->setFormat(lQf_->text());
        }
        t.Label1->setText(e.allLocked ? QStringLiteral("Quotenfaktor")
                                      : QStringLiteral("Quotenfaktor-Spanne"));
        t.Label1->setAlignment((e.allLocked ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        t.chancePanel->setVisible(!e.allLocked);
        fillHits(t.GRichtig, te.hitDistribution);
        fillChances(t.GChance, te.chanceDistribution);
        for (int r = 1; r <= 4; ++r) {
            const std::size_t c = static_cast<std::size_t>(r - 1);
            t.GQuote->setCell(2, r, numberText(te.classes[c]));
            // An amount is shown if the class has rows and a known amount; in other cases "0,00"
            // fills the cell.
            const bool paid = te.classes[c] != 0 && te.winnings.amount[c];
            t.GQuote->setCell(3, r, paid ? toQString(te.winnings.amountText[c]) : QStringLiteral("0,00"));
        }
        fitColumns(t.GQuote);
        t.LGesGewinn->setText(QStringLiteral("Tipp-Gewinn: ") + toQString(te.winnings.totalText));
        t.G1->viewport()->update();
    }
    fillHits(gRichGes_, e.totalHits);
    fillChances(gChaGes_, e.totalChances);
    for (int r = 1; r <= 4; ++r) {
        const std::size_t c = static_cast<std::size_t>(r - 1);
        gQuoteGes_->setCell(2, r, numberText(e.totalClasses[c]));
        gQuoteGes_->setCell(3, r, toQString(formatNumber(e.totalWinnings[c], 2)));
    }
    fitColumns(gQuoteGes_);
    lGesGewinn_->setText(QStringLiteral("Gesamtgewinn: ") + toQString(formatNumber(e.grandTotal, 2)));
    for (auto& t : tabs_) GTFAnzeigen(*t);
    // find gives null while there is no such window; an existing one has to hear of the evaluation
    // to follow the results.
    if (TFLook* look = ctx_.windows.find<TFLook>()) look->liveStateChanged();
}

// ---- Games ----------------------------------------------------------------------------------

void TFLive::SpielStatus(int game, bool finished, bool cancelled) {
    // Sets both flags of a game and carries them to the lock, the button, the counters, the state
    // file and the editor. It starts no evaluation; a caller that needs one runs BAuswertenClick
    // once after its last game.
    const std::size_t i = static_cast<std::size_t>(game - 1);
    TFfrlive* f = frames_[i];
    games_[i].finished = finished;
    games_[i].cancelled = cancelled;
    const bool isLocked = finished || cancelled;
    locked_[i] = isLocked;
    f->BLock->setIcon(lockIcon(isLocked));
    f->BLock->setToolTip(isLocked ? QStringLiteral("Spiel gesperrt: entsperren")
                                  : QStringLiteral("Spiel offen: sperren"));
    f->PVario->setEnabled(!isLocked);
    // A blinking bar belongs to blinkTick until the blinking ends, which then paints the colour of
    // the flags set here.
    if (!blinking_[i]) restoreStateBar(game);
    if (loaded_) reportFailure(writeGameLocked(stateFile(), game, isLocked));
    showLockCounts();
    copyResultToEditor(game);
    Farbenspiel();
}

void TFLive::restoreStateBar(int game) {
    const LiveGame& g = games_[static_cast<std::size_t>(game - 1)];
    paint(frames_[static_cast<std::size_t>(game - 1)]->PColor,
          toQColor(stateBarColour(g.finished, g.cancelled)), Qt::black);
}

void TFLive::showLockCounts() {
    const int n = static_cast<int>(std::count(locked_.begin(), locked_.end(), true));
    lOffen_->setText(QStringLiteral("offen: %1").arg(kGames - n));
    lGesperrt_->setText(QStringLiteral("gesperrt: %1").arg(n));
}

void TFLive::updateEndStartCaption() {
    // Tests the same condition as BEndeStartClick, so that the caption and the padlock show what
    // the next click will do. A game that is cancelled but not finished counts as open here,
    // although it is locked.
    const bool all = std::all_of(games_.begin(), games_.end(), [](const LiveGame& g) { return g.finished; });
    QPushButton* b = button(QStringLiteral("BEndeStart"));
    b->setText(all ? QStringLiteral("Alle Spiele entsperren") : QStringLiteral("Alle Spiele sperren"));
    b->setIcon(lockIcon(!all));
}

void TFLive::copyResultToEditor(int game) {
    auto* editor = ctx_.windows.find<TFspTagVerw>();
    if (!editor || !loaded_) return;
    // The editor takes live results only while it shows the matchday of this view, which is told
    // by the date.
    const auto shown = editor->shownMatchdayDate();
    if (!shown || toSeconds(*shown) != toSeconds(day_.Datum)) return;
    // An empty field sends nothing, so the editor keeps its own entry.
    if (const char c = currentOutcome(game)) editor->takeLiveResult(game, QChar::fromLatin1(c));
}

void TFLive::copyGoalsToEditor(int game) {
    auto* editor = ctx_.windows.find<TFspTagVerw>();
    if (!editor || !loaded_) return;
    const auto shown = editor->shownMatchdayDate();
    if (!shown || toSeconds(*shown) != toSeconds(day_.Datum)) return;
    TFfrlive* f = frames_[static_cast<std::size_t>(game - 1)];
    // The texts are handed over, not the numbers, so that an "E" arrives as "E" and not as 0.
    editor->takeLiveGoal(game, 1, f->goals1->text());
    editor->takeLiveGoal(game, 2, f->goals2->text());
}

void TFLive::resultOfGoalsToField(int game) {
    TFfrlive* f = frames_[static_cast<std::size_t>(game - 1)];
    // showManual leaves both values at 0, so without this test a manual game would get the outcome
    // of 0:0.
    if (f->goals1->text() == QLatin1String("E")) return;  // a result given without live score stays
    results_[static_cast<std::size_t>(game - 1)]->ETz->setText(
        QString(QChar::fromLatin1(outcomeOfScore(f->goals1->value(), f->goals2->value()))));
}

void TFLive::setGoals(int game, int home, int away, bool fromUser) {
    const std::size_t i = static_cast<std::size_t>(game - 1);
    TFfrlive* f = frames_[i];
    f->goals1->setValue(home);
    f->goals2->setValue(away);
    // Read back from the counters, which hold their values between 0 and 30, so that games_ and
    // the display agree.
    games_[i].homeGoals = f->goals1->value();
    games_[i].awayGoals = f->goals2->value();
    // A score turns a manual game into an ordinary one; setValue has already replaced its "E".
    games_[i].manual = false;
    // A change by hand ends the blinking of this game alone; a change by a poll leaves it, as
    // takePollOutcome sets the marks afterwards.
    if (fromUser && blinking_[i]) {
        blinking_[i] = false;
        restoreStateBar(game);
    }
    copyGoalsToEditor(game);
    // The field comes between the two copies because copyResultToEditor reads it; the other way
    // round the editor would get the outcome of the previous score.
    resultOfGoalsToField(game);
    copyResultToEditor(game);
    repaintTabs();
    // A poll can change several games and evaluates once after the last, so it passes false.
    if (fromUser) BAuswertenClick();
    colourStand(game);
}

void TFLive::BLockClick(int game) {
    const LiveGame& g = games_[static_cast<std::size_t>(game - 1)];
    // Goals first, since SpielStatus copies the result field to the editor. The cancelled flag is
    // kept, and as it locks too, a cancelled game stays locked after finished is cleared.
    resultOfGoalsToField(game);
    SpielStatus(game, !g.finished, g.cancelled);
    updateEndStartCaption();
    BAuswertenClick();
}

void TFLive::BEndeStartClick() {
    // Taken before the loop, as SpielStatus changes the flags it reads. One unfinished game is
    // enough to make the click lock all 13; only with 13 finished games does it unlock them.
    const bool all = std::all_of(games_.begin(), games_.end(), [](const LiveGame& g) { return g.finished; });
    for (int g = 1; g <= kGames; ++g) {
        resultOfGoalsToField(g);
        SpielStatus(g, !all, games_[static_cast<std::size_t>(g - 1)].cancelled);
    }
    updateEndStartCaption();
    BAuswertenClick();
}

void TFLive::allGamesClick() {
    endBlink();
    for (int g = 1; g <= kGames; ++g) {
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        f->goals1->setValue(0);
        f->goals2->setValue(0);
        LiveGame& game = games_[static_cast<std::size_t>(g - 1)];
        game.homeGoals = game.awayGoals = 0;
        game.manual = false;
        // Follows the counters, whose setValue has replaced any "E"; otherwise a manual game would
        // keep its old result.
        resultOfGoalsToField(g);
        SpielStatus(g, false, game.cancelled);
        copyGoalsToEditor(g);
    }
    if (loaded_) reportFailure(writeAllGamesOpen(stateFile()));
    updateEndStartCaption();
    repaintTabs();
    for (int g = 1; g <= kGames; ++g) colourStand(g);
    BAuswertenClick();
}

void TFLive::Farbenspiel() {
    if (!loaded_) return;
    const TDate now = nowGerman();
    for (int g = 1; g <= kGames; ++g) {
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        LiveGame& game = games_[static_cast<std::size_t>(g - 1)];
        // The text is emptied by SpieltagEinlesen for games without a kick-off and for manual
        // ones. As SpielStatus ends with this method, such a game is locked again right after it
        // is opened.
        if (f->PZeit->text().isEmpty()) {
            // Without kick-off there is nothing to ask for.
            if (!game.finished) {
                // The lock is written out here instead of calling SpielStatus, which would call
                // this method again from within its loop. The test on finished keeps the state
                // file from being written at each recolouring.
                game.finished = true;
                locked_[static_cast<std::size_t>(g - 1)] = true;
                f->PVario->setEnabled(false);
                f->BLock->setIcon(lockIcon(true));
                restoreStateBar(g);
                reportFailure(writeGameLocked(stateFile(), g, true));
                showLockCounts();
            }
            continue;
        }
        const PanelColour c = kickOffPanelColour(game.kickOff, game.finished, now);
        paint(f->PZeit, toQColor(c.background), c.whiteText ? Qt::white : Qt::black);
    }
}

// ---- Polling --------------------------------------------------------------------------------

void TFLive::BAbfrageAltClick() {
    startPoll();
}

void TFLive::cbAutoClick() {
    if (cbAuto_->isChecked()) {
        // The first poll starts at once instead of after the first interval.
        pollTimer_.start();
        recolourTimer_.start();
        startPoll();
    } else {
        pollTimer_.stop();
        recolourTimer_.stop();
    }
}

void TFLive::stopPollClick() {
    // During a poll this emits finished before it returns, so takePollOutcome has already reset
    // the buttons when control comes back.
    poller_->stop();
}

void TFLive::startPoll() {
    // A timer tick during a running poll is dropped, not queued; the next tick tries again.
    if (!loaded_ || poller_->running()) return;
    const std::string site = ctx_.settings().read(kLiveTickerAddress);
    if (site.empty()) {
        ctx_.dialogs.error(QString::fromUtf8(kNoLiveAddressMessage));
        return;
    }
    pollPicture_->setPixmap(statusPicture(StatusMark::Good, 22, QStringLiteral("–")));
    pollStatus_->setText(QStringLiteral("Abfrage läuft …"));
    button(QStringLiteral("BAbfrageStop"))->setEnabled(true);
    button(QStringLiteral("BAbfrageAlt"))->setEnabled(false);
    // The worker gets the games as they are now; goals set by hand while it runs stay in games_
    // until a matched reading replaces them.
    poller_->start(site, timeServerAddress(ctx_.settings()), games_);
}

void TFLive::takePollOutcome() {
    button(QStringLiteral("BAbfrageStop"))->setEnabled(false);
    button(QStringLiteral("BAbfrageAlt"))->setEnabled(true);
    indicatorTimer_.start();
    const PollOutcome& out = poller_->outcome();
    // stop leaves an empty outcome with stopped set, so this branch comes before the one for a
    // failed web time and shows no error box. Nothing reaches the games.
    if (out.stopped && !out.time) {
        pollStatus_->setText(QStringLiteral("Abfrage abgebrochen"));
        emit pollFinished();
        return;
    }
    if (!out.time) {
        pollPicture_->setPixmap(statusPicture(StatusMark::Bad, 22, QStringLiteral("–")));
        pollStatus_->setText(QStringLiteral("Abfrage fehlgeschlagen"));
        ctx_.dialogs.error(toQString(out.time.error));
        emit pollFinished();
        return;
    }
    // Web time and clock are stored as a pair; nowGerman needs the clock of the same moment.
    webTime_ = out.time.german;
    webTimeClock_ = ctx_.clock.now();
    for (int g = 1; g <= kGames; ++g)
        if (const auto& c = out.plan.panels[static_cast<std::size_t>(g - 1)])
            paint(frames_[static_cast<std::size_t>(g - 1)]->PZeit, toQColor(*c), Qt::black);

    // The readings into the games: scores, states and texts; the evaluation once for the poll.
    std::vector<int> changed;
    for (int g = 1; g <= kGames; ++g) {
        const auto& reading = out.result.readings[static_cast<std::size_t>(g - 1)];
        // A game without a reading, or with one that did not match, keeps its score, state and
        // lock.
        if (!reading || !reading->matched) continue;
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        const LiveGame& before = games_[static_cast<std::size_t>(g - 1)];
        // before is a reference into games_, so the comparison has to precede setGoals, which
        // writes the new goals there.
        if (reading->home != before.homeGoals || reading->away != before.awayGoals) changed.push_back(g);
        setGoals(g, reading->home, reading->away, false);
        games_[static_cast<std::size_t>(g - 1)].state = reading->state;
        f->LStand->setText(toQString(reading->text));
        const bool finished = reading->state == kStateFinished;
        const bool running = reading->state == kStateLive || reading->state == kStateHalfTime ||
                             reading->state == kStateAddedTime;
        // A finished reading locks the game and a running one opens it, even against a lock set by
        // hand, unless the game is cancelled; any other state leaves the lock alone.
        if (finished || running) SpielStatus(g, finished, before.cancelled);
    }
    updateEndStartCaption();
    if (!changed.empty()) {
        if (cbTon_->isChecked() && ctx_.sounds) ctx_.sounds->goal();
        // With 12 changed games their bars blink; with all 13 changed none does, as the blinking
        // would single out no game.
        if (static_cast<int>(changed.size()) < kGames) {
            for (const int g : changed) blinking_[static_cast<std::size_t>(g - 1)] = true;
            blinkTimer_.start();
            blinkEndTimer_.start();
        }
        BAuswertenClick();
    }
    for (int g = 1; g <= kGames; ++g) colourStand(g);

    const QString when = toQString(formatTime(out.time.german));
    // Games read before the failure have been taken over above; the error only changes the picture
    // and the texts.
    if (!out.result.ok()) {
        pollPicture_->setPixmap(statusPicture(StatusMark::Bad, 22, QStringLiteral("–")));
        pollStatus_->setText(QStringLiteral("Abfrage fehlgeschlagen um ") + when);
        ctx_.dialogs.error(toQString(out.result.error));
    } else if (out.stopped) {
        pollStatus_->setText(QStringLiteral("Abfrage abgebrochen um ") + when);
    } else if (!out.plan.any) {
        pollStatus_->setText(QStringLiteral("Kein Spiel abzufragen (") + when + QLatin1Char(')'));
    } else {
        pollStatus_->setText(QStringLiteral("Abgefragt um ") + when);
    }
    // Also sent by the two early returns, so a listener hears of each end of a poll.
    emit pollFinished();
}

void TFLive::blinkTick() {
    blinkOn_ = !blinkOn_;
    for (int g = 1; g <= kGames; ++g) {
        if (!blinking_[static_cast<std::size_t>(g - 1)]) continue;
        QLabel* bar = frames_[static_cast<std::size_t>(g - 1)]->PColor;
        if (blinkOn_)
            paint(bar, kBlinkYellow, Qt::black);
        else
            paint(bar, QColor(0x00, 0x80, 0x00), Qt::black);
    }
}

void TFLive::endBlink() {
    // Called when the time is up, and also before a matchday is replaced or all games are reset;
    // without a running blink it just repaints the bars.
    blinkTimer_.stop();
    blinkEndTimer_.stop();
    blinkOn_ = false;
    for (int g = 1; g <= kGames; ++g) {
        blinking_[static_cast<std::size_t>(g - 1)] = false;
        restoreStateBar(g);
    }
}

// ---- Saving ---------------------------------------------------------------------------------

void TFLive::BSaveSpTagClick() {
    if (!loaded_ || dayPath_.isEmpty()) return;
    LiveResults r;
    for (int g = 1; g <= kGames; ++g) {
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        // Two entries per game, home then guest: game 3 uses the indexes 4 and 5.
        r.goalTexts[static_cast<std::size_t>(2 * (g - 1))] = toStdString(f->goals1->text());
        r.goalTexts[static_cast<std::size_t>(2 * (g - 1) + 1)] = toStdString(f->goals2->text());
        const char c = currentOutcome(g);
        // A space holds the place of a game without a result, so that character g - 1 belongs to
        // game g in each case.
        r.resultRow += c ? c : ' ';
    }
    if (oddsShown_) {
        r.stake = day_.Einsatz;
        r.odds = day_.Quote;
    }
    const LiveRecordResult rec = liveMatchdayRecord(day_, r);
    if (reportFailure(rec.error)) return;
    TSpieltag saved = *rec.record;
    for (int g = 1; g <= kGames; ++g) {
        // Fix records finished alone; a game that is just cancelled gets 0.
        saved.Fix[static_cast<std::size_t>(g - 1)] = games_[static_cast<std::size_t>(g - 1)].finished ? 1 : 0;
    }
    if (reportFailure(writeMatchdayFile(toStdString(dayPath_), saved))) return;
    // Comes after the write, so that a failed write leaves day_ as it was and the next try starts
    // from the same data.
    day_ = saved;
}

void TFLive::writeResultsFileClick() {
    if (!loaded_) return;
    // Works on a copy: the goals shown go into the file but not into day_, which takes them over
    // when the matchday is saved.
    TSpieltag day = day_;
    for (int g = 1; g <= kGames; ++g) {
        TFfrlive* f = frames_[static_cast<std::size_t>(g - 1)];
        const auto home = readGoals(toStdString(f->goals1->text()));
        const auto away = readGoals(toStdString(f->goals2->text()));
        day.Tor[static_cast<std::size_t>(idx2(g, 1))] = home.value_or(0);
        day.Tor[static_cast<std::size_t>(idx2(g, 2))] = away.value_or(0);
        const char c = currentOutcome(g);
        day.Erg[static_cast<std::size_t>(g - 1)] = static_cast<std::uint8_t>(c ? c - '0' : 0);
    }
    reportFailure(writeLiveResultsFile(ctx_.state.paths.ergebnisse, day));
}

// ---- Pictures, export, row view ---------------------------------------------------------------

void TFLive::gamesPictureClick() {
    const TFfrTipp* t = activeTab();
    if (ctx_.pictures)
        snapshotBottomCutFreeMark(*ctx_.pictures, panel1_, t ? t->caption : lTag_->text(), 0, 64, 35);
}

void TFLive::tabsPictureClick() {
    const TFfrTipp* t = activeTab();
    if (ctx_.pictures)
        snapshotBottomCutFreeMark(*ctx_.pictures, panel2_, t ? t->caption : lTag_->text(), 0, 64, 126);
}

void TFLive::spanPictureClick() {
    const TFfrTipp* t = activeTab();
    if (t && ctx_.pictures) snapshotRightCut(*ctx_.pictures, t->spanPanel, t->caption, -1, 64, 16);
}

void TFLive::sortActiveTab(LiveSort sort) {
    TFfrTipp* t = activeTab();
    if (!t) return;
    // The order by hits or chances depends on the present results, hence the state; a later result
    // does not sort the tab again by itself.
    if (sortLiveTab(t->tab, sort, cellState())) t->G1->viewport()->update();
}

void TFLive::exportActiveTabClick() {
    const TFfrTipp* t = activeTab();
    // Checked here because the grid has a header row in any case and would yield a table without
    // tips.
    if (!t || t->tab.lines() == 0) {
        ctx_.dialogs.error(QStringLiteral("Eine leere Tabelle exportiere ich nicht."));
        return;
    }
    exportTextToSpreadsheet(ctx_, t->G1->rowsText(0, t->G1->rowCount() - 1), QStringLiteral("Tippreihen"),
                            kLiveColumns - 1, false, 5);
}

void TFLive::lookClick() {
    const TFfrTipp* t = activeTab();
    if (!t) return;
    if (TFLook* look = ctx_.windows.get<TFLook>()) look->fill(t->caption, lookLinesOf(t->tab, cellState()));
}

}  // namespace velmora::gui
