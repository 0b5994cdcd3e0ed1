/*
 * Turns a percentage distribution of the outcomes 1, 0 and 2 over the games into whole counts for
 * a chosen number of rows and searches for tips that have these counts. The percentages come from
 * a structure file or from TFBaukasten; BNeuClick converts them into counts_, and BErstellenClick
 * hands those to searchSameAs, which delivers tips one by one into tips_. showTip puts one of them
 * into the grid, and saving, copying and the hand-over to other windows read the rows back from
 * there. The search runs in the interface thread and lets events through between its steps, so
 * searching_ blocks a second start and stop_ carries the wish to end it.
 */
#include "gui/processing/same_as_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <random>

#include "engine/construction/row_output_messages.h"
#include "engine/format/row_export.h"
#include "engine/format/setting_keys.h"
#include "engine/format/structure_file.h"
#include "engine/format/tip_file.h"
#include "engine/model/numbers.h"
#include "engine/processing/tip_structure.h"
#include "gui/construction/structure_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/sound.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/analyse_window.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/qcheck_window.h"

namespace velmora::gui {

namespace {

// Shown by BNeuClick when there are neither percentages here nor usable data in TFBaukasten, just
// before that window is opened.
constexpr const char* kMissingDistribution =
    "Mir fehlen Angaben zur Tippverteilung. Bitte starten Sie im Baukasten, den ich jetzt aufrufe.\r\r"
    "Hier breche ich erst einmal ab.";
constexpr const char* kPoolFromSameAs = "Es wurde ein Tippreihen- Pool aus einem Genauso- Tipp eingelesen.";
const QColor kStoppedColour(0xFF, 0x6A, 0x6A);  // 6974207 = 6A6AFF in blue-green-red order

// Lets the interface process its events between the search's steps, at most every 40 ms, and
// shows the elapsed time; the stop button sets the flag it reads.
class SearchProgress final : public Progress {
  public:
    // Keeps a reference to the flag, not a copy, because the flag changes while the search runs;
    // the flag must therefore outlive this object. The timer starts here, so the first 40 ms of a
    // search pass without event handling.
    SearchProgress(const bool& stop, std::function<void()> tick) : stop_(stop), tick_(std::move(tick)) {
        since_.start();
    }
    void report(std::uint64_t, std::uint64_t) override { pump(); }
    // Pumps before it reads the flag, so a click on the stop button handled in this very call
    // already counts.
    bool stopRequested() override {
        pump();
        return stop_;
    }

  private:
    void pump() {
        // The search may call this very often; without the limit, repainting and event handling
        // would eat up the computing time.
        if (since_.elapsed() < 40) return;
        since_.restart();
        tick_();
        // Delivers waiting clicks and timer events in the middle of the search, so other methods
        // of the window can run before searchSameAs has returned.
        QCoreApplication::processEvents();
    }
    const bool& stop_;
    std::function<void()> tick_;
    QElapsedTimer since_;
};

// Whole seconds are split by division and remainder: 3725000 ms gives s = 3725, so 3725 / 3600 =
// 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05. The hours do not wrap at 24, and
// part seconds are dropped.
QString elapsedText(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Builds three columns: structure and games, rules and search, tip and distribution. The object
// names matter, since BErstellenClick finds its two buttons by them.
TFGuru::TFGuru(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFLive"), QStringLiteral("BCalc")});
    auto* top = new QVBoxLayout();
    contentLayout()->addLayout(top, 1);
    top->addWidget(makeHeading(QStringLiteral("Der Genauso-Tipp "), this));
    auto* hint = new QLabel(
        QStringLiteral(
            "Der Tipp wird entsprechend der prozentualen Verteilung erstellt, die sich aus den Buchmacher- "
            "Quoten ergibt - und zwar \"genauso\". Wenn möglich, erstellt die Fee 10 Tipps zur Auswahl."),
        this);
    hint->setWordWrap(true);
    top->addWidget(hint);

    auto* body = new QHBoxLayout();
    top->addLayout(body, 1);

    // Left: the structure file, the game frames.
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* fileRow = new QHBoxLayout();
    fileRow->addWidget(makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Tippstruktur einlesen..."),
                                  &TFGuru::BOpenClick));
    fileRow->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton4"),
                                  QStringLiteral("Zum Bau- kasten..."), &TFGuru::toStructureToolClick));
    left->addLayout(fileRow);
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"), QStringLiteral("Datei:"));
    left->addWidget(lDatei_);
    left->addWidget(
        new QLabel(QStringLiteral("Die Tippstruktur kann nur im Baukasten geändert werden."), this));
    left->addWidget(buildGameFrames());
    left->addStretch(1);

    // Middle: rows, rules, search.
    auto* mid = new QVBoxLayout();
    body->addLayout(mid);
    auto* rowsLine = new QHBoxLayout();
    eAnzRG_ = new QLineEdit(this);
    eAnzRG_->setObjectName(QStringLiteral("eAnzRG"));
    eAnzRG_->setMaxLength(5);
    eAnzRG_->setFixedWidth(60);
    // Accepts digits or nothing; together with the maximum length of 5 the largest entry is 99999.
    // An empty field is possible, so users of the number must deal with it.
    eAnzRG_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eAnzRG_));
    rowsLine->addWidget(eAnzRG_);
    rowsLine->addWidget(new QLabel(QStringLiteral("Tippreihen"), this));
    rowsLine->addWidget(
        makeButton(this, QStringLiteral("BNeu"), QStringLiteral("Übernehmen"), &TFGuru::BNeuClick));
    rowsLine->addStretch(1);
    mid->addLayout(rowsLine);
    cbJede_ = new QCheckBox(QStringLiteral("Jede Tippreihe mit 1 0 2"), this);
    cbJede_->setObjectName(QStringLiteral("cbJede"));
    mid->addWidget(cbJede_);
    auto* runLine = new QHBoxLayout();
    cbMehr_ = new QCheckBox(QStringLiteral("Nicht mehr als "), this);
    cbMehr_->setObjectName(QStringLiteral("cbMehr"));
    runLine->addWidget(cbMehr_);
    espMehr_ = new QSpinBox(this);
    espMehr_->setObjectName(QStringLiteral("espMehr"));
    // readSettings clamps the stored value to these same bounds, and BErstellenClick passes the
    // maximum on to the rules. A change of the range has to be made in readSettings too.
    espMehr_->setRange(1, 12);
    espMehr_->setValue(3);
    runLine->addWidget(espMehr_);
    runLine->addWidget(new QLabel(QStringLiteral("gleiche Tippzeichen in Folge"), this));
    runLine->addStretch(1);
    mid->addLayout(runLine);
    auto* runNote = new QLabel(QStringLiteral("(ohne Bänke) Toleranz bei 1 von 12 Reihen."), this);
    mid->addWidget(runNote);
    cbTon_ = new QCheckBox(QStringLiteral("Ton"), this);
    cbTon_->setObjectName(QStringLiteral("cbTon"));
    mid->addWidget(cbTon_);
    cbTZVert_ = new QCheckBox(QStringLiteral("Anzeige der Tippzeichen- Verteilung aktualisieren"), this);
    cbTZVert_->setObjectName(QStringLiteral("cbTZVert"));
    mid->addWidget(cbTZVert_);
    mid->addWidget(makeButton(this, QStringLiteral("BErstellen"), QStringLiteral("Genauso-Tipp erstellen"),
                              &TFGuru::BErstellenClick));
    auto* stop =
        makeButton(this, QStringLiteral("BStop"), QStringLiteral("Erstellen anhalten"), &TFGuru::BStopClick);
    // Hidden until a search runs; BErstellenClick swaps it with the start button and swaps them
    // back afterwards.
    stop->hide();
    mid->addWidget(stop);
    gauge1_ = new QProgressBar(this);
    gauge1_->setObjectName(QStringLiteral("Gauge1"));
    // The bar counts tips found, not computing steps, so it stands still while the search looks
    // for the next one.
    gauge1_->setRange(0, kMaxTips);
    gauge1_->setValue(0);
    gauge1_->setFormat(QStringLiteral("%v von %m Tipps"));
    mid->addWidget(gauge1_);
    lStop_ = makeLabel(this, QStringLiteral("LStop"));
    lStop_->setMinimumWidth(140);
    mid->addWidget(lStop_);
    auto* pick = new QHBoxLayout();
    pick->addWidget(new QLabel(QStringLiteral("Auswahl"), this));
    up1_ = new QSpinBox(this);
    up1_->setObjectName(QStringLiteral("Up1"));
    up1_->setRange(1, kMaxTips);
    up1_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    pick->addWidget(up1_);
    pick->addWidget(new QLabel(QStringLiteral("Tipp"), this));
    lup_ = makeLabel(this, QStringLiteral("Lup"), QStringLiteral("1"));
    pick->addWidget(lup_);
    pick->addStretch(1);
    mid->addLayout(pick);
    // Connected after setRange, which lifts the value from 0 to 1 and would otherwise call showTip
    // while the window is still being built.
    connect(up1_, &QSpinBox::valueChanged, this, [this](int v) { showTip(v); });
    // Each entry pairs an object name and a caption with the method the button calls. The captions
    // go through fromUtf8 so that umlauts would survive, while the names are plain Latin
    // characters.
    for (const auto& [name, caption, action] :
         std::initializer_list<std::tuple<const char*, const char*, void (TFGuru::*)()>>{
             {"BSave3", "Als Spielschein speichern...", &TFGuru::BSave3Click},
             {"BCopy2", "Tippreihen in die Zwischenablage", &TFGuru::BCopy2Click},
             {"BQcheck3", "QF- Check...", &TFGuru::BQcheck3Click},
             {"bsSkinSpeedButton9", "Mit den Reihen zum Filtern", &TFGuru::toFiltersClick},
             {"bsSkinSpeedButton2", "Zur Treffer- Analyse...", &TFGuru::toAnalysisClick}})
        mid->addWidget(makeButton(this, QString::fromLatin1(name), QString::fromUtf8(caption), action));
    mid->addStretch(1);

    // Right: the tip shown and its distribution.
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    g1_ = new RowListGrid(this);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setMinimumWidth(330);
    right->addWidget(g1_, 1);
    right->addWidget(new QLabel(QStringLiteral("Tippzeichen-Verteilung"), this));
    auto* g5note = new QLabel(
        QStringLiteral("Angegeben wird, wie oft die Tippzeichen 1 0 2 in den Tipp- reihen vertreten sind."),
        this);
    g5note->setWordWrap(true);
    right->addWidget(g5note);
    // One heading row plus 14 rows for the frequencies 0 to 13, and one heading column plus one
    // column per outcome. Frequency n stands in row n + 1, which showDistribution relies on.
    g5_ = new StringGrid(this, 4, 15, 1, 1);
    g5_->setObjectName(QStringLiteral("G5"));
    g5_->setCell(0, 0, QStringLiteral("Anzahl"));
    for (int k = 1; k <= 3; ++k) g5_->setCell(k, 0, QString(QChar::fromLatin1(charOfPosition(k))));
    for (int n = 0; n <= 13; ++n) g5_->setCell(0, n + 1, QStringLiteral("%1 x").arg(n));
    g5_->setColWidth(0, 60);
    for (int k = 1; k <= 3; ++k) g5_->setColWidth(k, 60);
    g5_->setCellStyle([](int col, int row) {
        CellStyle st;
        if (col > 0 && row > 0) st.align = CellAlign::Centre;
        return st;
    });
    g5_->setMinimumHeight(15 * 20);
    right->addWidget(g5_);

    // Keeps the time of day running while no search is on. The direct call of tick below fills the
    // label at once instead of after the first second.
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, [this] { tick(); });
    clockTimer_->start();
    tick();
    setClientSize(1080, 720);
}

// Lays out one line per game: number in column 0, pairing in 1, kind in 2 and the three outcomes
// in 3 to 5. The labels are kept in arrays with the index game - 1, so later updates need no
// search by name.
QWidget* TFGuru::buildGameFrames() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Paarung"), box), 0, 1);
    for (int k = 1; k <= 3; ++k)
        grid->addWidget(new QLabel(QString(QChar::fromLatin1(charOfPosition(k))), box), 0, 2 + k,
                        Qt::AlignCenter);
    for (int g = 1; g <= kGames; ++g) {
        const std::size_t i = static_cast<std::size_t>(g - 1);
        auto* nr = new QLabel(QString::number(g), box);
        nr->setFixedWidth(22);
        grid->addWidget(nr, g, 0);
        pairings_[i] = new QLabel(box);
        pairings_[i]->setObjectName(QStringLiteral("LPaarung%1").arg(g));
        pairings_[i]->setMinimumWidth(200);
        grid->addWidget(pairings_[i], g, 1);
        kinds_[i] = new QLabel(box);
        kinds_[i]->setObjectName(QStringLiteral("LSpArt%1").arg(g));
        kinds_[i]->setFixedWidth(46);
        kinds_[i]->setAlignment(Qt::AlignCenter);
        grid->addWidget(kinds_[i], g, 2);
        for (int k = 0; k < 3; ++k) {
            auto* c = new QLabel(box);
            // Numbers the cells through all games, three per game: game 1 has LTZ1 to LTZ3, and
            // game 2 with k = 1 gives 3 * 1 + 1 + 1 = LTZ5.
            c->setObjectName(QStringLiteral("LTZ%1").arg(3 * (g - 1) + k + 1));
            c->setFixedWidth(48);
            c->setAlignment(Qt::AlignCenter);
            c->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #B0B0B0;"));
            countLabels_[i][static_cast<std::size_t>(k)] = c;
            grid->addWidget(c, g, 3 + k);
        }
    }
    // Has to follow the loop, because it writes to the pairing label of each game.
    showPairings();
    return box;
}

// Takes the team names from the shared matchday in the state at the moment of the call. The dash
// is left out when both names are empty, so a game without teams shows a blank label.
void TFGuru::showPairings() {
    const TSpieltag& day = ctx_.state.aktSpieltag;
    for (int g = 1; g <= kGames; ++g) {
        const QString home = toQString(day.Team[static_cast<std::size_t>(idx2(g, 1))]);
        const QString away = toQString(day.Team[static_cast<std::size_t>(idx2(g, 2))]);
        pairings_[static_cast<std::size_t>(g - 1)]->setText(
            home.isEmpty() && away.isEmpty() ? QString() : home + " - " + away);
    }
}

// The callers treat 0 as "no number of rows given" and stop with a message.
int TFGuru::wantedRows() const {
    return readCountText(toStdString(eAnzRG_->text()));
}

// Shows whole counts if there are any, otherwise the percentages, otherwise blanks. Whoever sets
// new percentages must reset counts_ first, or the old counts would stay on display.
void TFGuru::showCounts() {
    for (int g = 1; g <= kGames; ++g) {
        const std::size_t i = static_cast<std::size_t>(g - 1);
        // Counts the outcomes in use for this game: counts of 6, 0 and 6 give kind 2, and 12, 0
        // and 0 give kind 1. The name and colour of the kind follow from it.
        int kind = 0;
        for (int k = 0; k < 3; ++k) {
            QString text;
            if (counts_) {
                const int c = (*counts_)[i][static_cast<std::size_t>(k)];
                text = QString::number(c);
                kind += c > 0;
            } else if (percent_) {
                // The percentages lie in one flat array, three per game: game 2 (i = 1) with k = 2
                // is element 5.
                const double p = (*percent_)[i * 3 + static_cast<std::size_t>(k)];
                text = toQString(formatNumber(p, 2)) + " %";
                kind += p > 0;
            }
            countLabels_[i][static_cast<std::size_t>(k)]->setText(text);
        }
        const bool known = counts_ || percent_;
        kinds_[i]->setText(known ? toQString(std::string(structureKindName(kind))) : QString());
        // Kind 0 stands for "nothing known" here and gives the neutral look. The value is padded
        // to six hex digits below, since a colour with a small red part would otherwise lose its
        // leading zeros and no longer be read as the same colour.
        const std::uint32_t rgb = structureKindColourRgb(known ? kind : 0);
        kinds_[i]->setStyleSheet(QStringLiteral("background-color: #%1;").arg(rgb, 6, 16, QLatin1Char('0')));
    }
}

// Takes over a structure as counts for n rows. It keeps the shares rather than the counts, so the
// user can later ask for another number of rows with the same distribution.
void TFGuru::takeStructure(const TTippVerteilung& counts, int n) {
    const auto hundredths = percentHundredths(counts, n);
    std::array<double, kElements> p{};
    // The shares arrive as whole hundredths of a percent: 3333 becomes 33.33.
    for (std::size_t e = 0; e < p.size(); ++e) p[e] = hundredths[e] / 100.0;
    percent_ = p;
    // Counts from an earlier structure must go; BErstellenClick would accept them again if the
    // number of rows happened to be the same.
    counts_.reset();
    eAnzRG_->setText(QString::number(n));
    lDatei_->setText(QStringLiteral("Datei: (Baukasten)"));
    showPairings();
    // Comes last because it reads the row field and percent_ set above. With percent_ filled it
    // goes straight to the conversion and does not turn to TFBaukasten.
    BNeuClick();
}

// Reads the file into local variables first and changes the window after the last cell has proved
// to be a number. A failure reports itself, returns false and leaves the previous structure in
// force.
bool TFGuru::StrukturEinlesen(const QString& file) {
    TTendenz table;
    if (reportFailure(readStructureFile(toStdString(file), table))) return false;
    std::array<double, kElements> p{};
    for (std::size_t e = 0; e < p.size(); ++e) {
        const auto v = readPercentCell(table.pz[e]);
        if (!v) {
            ctx_.dialogs.error(toQString(notANumberMessage(table.pz[e])));
            return false;
        }
        p[e] = *v;
    }
    percent_ = p;
    // From here the frames show percentages again, until BNeuClick turns them into counts for the
    // number of rows entered.
    counts_.reset();
    structureFile_ = file;
    lDatei_->setText(QStringLiteral("Datei: ") + QFileInfo(file).fileName());
    showPairings();
    showCounts();
    return true;
}

void TFGuru::BOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Tippstruktur einlesen"),
                                               toQString(ctx_.state.paths.tippstrukturen.string()),
                                               QStringLiteral("Tippstruktur-Datei|*.tauf"));
    // An empty name means the dialog was cancelled; the current structure then stays.
    if (!file.isEmpty()) StrukturEinlesen(file);
}

void TFGuru::toStructureToolClick() {
    ctx_.windows.open<TFBaukasten>();
}

// Converts the percentages into counts for the rows entered. Without percentages it first tries to
// fetch them from TFBaukasten, and this call then ends without counts; the next one does the
// conversion.
void TFGuru::BNeuClick() {
    if (!percent_) {
        auto* tool = ctx_.windows.find<TFBaukasten>();
        const TTippVerteilung held = tool ? tool->readCounts() : TTippVerteilung{};
        // The row number is tested before it serves as the base of the percentages below, and at
        // least one count must be positive, since a table of zeros holds no distribution.
        const bool hasData = tool && tool->wantedRows() > 0 &&
                             std::any_of(held.begin(), held.end(), [](std::int32_t c) { return c > 0; });
        if (hasData) {
            const auto hundredths = percentHundredths(held, tool->wantedRows());
            std::array<double, kElements> p{};
            for (std::size_t e = 0; e < p.size(); ++e) p[e] = hundredths[e] / 100.0;
            percent_ = p;
            showCounts();
        } else {
            ctx_.dialogs.info(QString::fromUtf8(kMissingDistribution));
        }
        // Opened in both cases: to show where the fetched figures come from, or to let the user
        // enter the ones that are lacking.
        ctx_.windows.open<TFBaukasten>();
        return;
    }
    const int n = wantedRows();
    if (n == 0) {
        ctx_.dialogs.info(toQString(same_as_message::noRowsTaken()));
        return;
    }
    counts_ = sameAsCounts(*percent_, n);
    // Remembers which number of rows the counts belong to, so that a later edit of the field is
    // noticed. Both members must be set together.
    countsRows_ = n;
    showCounts();
}

// Runs one search from start to end: check the input, reset the display, search, then show the
// outcome. The call returns when the search is over, although the window stays usable meanwhile.
void TFGuru::BErstellenClick() {
    // A second start can arrive through the event handling inside the search; it would clear tips_
    // while the first run is still filling it.
    if (searching_) return;
    const int n = wantedRows();
    if (n == 0) {
        ctx_.dialogs.info(toQString(same_as_message::noRows()));
        return;
    }
    // Counts made for 12 rows do not fit once the field says 24, so they are computed anew. The
    // second test catches the cases in which BNeuClick could not deliver, for example without
    // percentages.
    if (!counts_ || countsRows_ != n) {
        BNeuClick();
        if (!counts_ || countsRows_ != n) return;
    }
    SameAsRules rules;
    rules.rows = n;
    rules.everyOutcome = cbJede_->isChecked();
    rules.limitRuns = cbMehr_->isChecked();
    rules.runLimit = espMehr_->value();
    rules.runLimitMax = espMehr_->maximum();
    rules.maxTips = kMaxTips;

    tips_.clear();
    shown_ = 0;
    g1_->clearRows();
    gauge1_->setValue(0);
    lup_->setText(QStringLiteral("1"));
    // The flag may still be set from an earlier stop or from closing the window, and the new
    // search would then end at its first query.
    stop_ = false;
    // Otherwise tick would keep the stop message of the previous run on display instead of the
    // elapsed time.
    stoppedShown_ = false;
    searching_ = true;
    button(QStringLiteral("BErstellen"))->hide();
    button(QStringLiteral("BStop"))->show();
    // Must precede tick, which reads this clock as soon as searching_ is set.
    clock_.start();
    tick();
    SearchProgress progress(stop_, [this] { tick(); });
    // Seeded afresh for each run, so repeating a search with the same input can lead to other
    // tips.
    std::mt19937_64 rng{std::random_device{}()};
    SameAsResult result;
    {
        // The block ends the busy cursor before any message box appears.
        const BusyCursor busy;
        result = searchSameAs(*counts_, rules, rng, progress, [this](const SameAsTip& tip, int found) {
            // The tip has to be stored before showTip is called, because showTip ignores numbers
            // above the size of tips_.
            tips_.push_back(tip);
            gauge1_->setValue(found);
            showTip(found);
            if (cbTon_->isChecked() && ctx_.sounds) ctx_.sounds->alert();
        });
    }
    // Reset before the next tick, which then goes back to the time of day.
    searching_ = false;
    button(QStringLiteral("BStop"))->hide();
    button(QStringLiteral("BErstellen"))->show();
    // A refused search leaves the grid empty, and the method ends before the selection and the
    // further messages.
    if (!result.refusal.empty()) {
        tick();
        ctx_.dialogs.info(toQString(result.refusal));
        return;
    }
    if (result.stopped) {
        // Makes tick leave the label alone, or the one-second timer would overwrite the message
        // almost at once. After three seconds the flag falls and the clock returns; passing the
        // window as context drops the callback if the window is gone by then.
        stoppedShown_ = true;
        lStop_->setText(QStringLiteral("Prozess gestoppt"));
        lStop_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(kStoppedColour.name()));
        QTimer::singleShot(3000, this, [this] {
            stoppedShown_ = false;
            tick();
        });
    } else {
        tick();
    }
    // Also reached after a stop, so the tips found up to then remain available.
    if (!tips_.empty()) {
        // With signals on, setValue would call showTip by itself, but not if the box already
        // stands at 1. Blocking them and calling showTip directly shows the first tip exactly once
        // in both cases.
        up1_->blockSignals(true);
        up1_->setValue(1);
        up1_->blockSignals(false);
        showTip(1);
    }
    for (const std::string& m : result.messages) ctx_.dialogs.info(toQString(m));
}

void TFGuru::BStopClick() {
    // Sets just the flag; the search ends when it next asks stopRequested, and BErstellenClick
    // then does the tidying up.
    stop_ = true;
}

// Chooses between three states in this order: a stop message that must stay, the elapsed time of a
// running search, the time of day. It is called by the one-second timer and, during a search, by
// SearchProgress as well.
void TFGuru::tick() {
    if (stoppedShown_) return;
    if (searching_) {
        lStop_->setStyleSheet(QString());
        lStop_->setText(elapsedText(clock_.elapsed()));
        return;
    }
    lStop_->setStyleSheet(QStringLiteral("color: #00C000;"));  // lime on the light panel
    lStop_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// Takes a number counted from 1, either from the spin box or from the running search.
void TFGuru::showTip(int number) {
    lup_->setText(QString::number(number));
    // The spin box reaches up to kMaxTips even if fewer tips were found; a number without a tip
    // leaves the grid and shown_ as they are.
    if (number < 1 || number > static_cast<int>(tips_.size())) return;
    shown_ = number;
    const SameAsTip& tip = tips_[static_cast<std::size_t>(number - 1)];
    TPufM rows;
    rows.reserve(tip.size());
    for (const TAnalyseArray& r : tip) rows.push_back(analyseToErg(r));
    g1_->setRows(std::move(rows));
    // With the box unchecked the table keeps its former figures, which saves the analysis for each
    // tip found.
    if (cbTZVert_->isChecked()) showDistribution(tip);
}

// Analyses the tip and moves the result into the table. The two indices are shifted in opposite
// ways: frequency[0][5] goes to column 1, row 6, since row and column 0 hold the headings.
void TFGuru::showDistribution(const SameAsTip& tip) {
    const AnalysedStructure s = analyseStructure(tip);
    for (int n = 0; n <= 13; ++n)
        for (int k = 1; k <= 3; ++k)
            g5_->setCell(
                k, n + 1,
                QString::number(s.frequency[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(n)]));
}

// The outputs use the rows held by the grid rather than tips_, so they pass on what the user sees.
TPufM TFGuru::shownRows() const {
    return g1_->rows();
}

// Returns true when the grid is empty, after showing the given message; the caller then has to
// stop.
bool TFGuru::refuseEmpty(const char* message) {
    if (g1_->hasRows()) return false;
    ctx_.dialogs.error(QString::fromUtf8(message));
    return true;
}

void TFGuru::BSave3Click() {
    if (refuseEmpty(kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    if (file.isEmpty()) return;
    // A failed write is reported to the user and changes nothing in the window, so saving can be
    // tried again.
    reportFailure(writeTipFile(toStdString(file), shownRows()));
}

void TFGuru::BCopy2Click() {
    if (refuseEmpty(row_output_message::kNothingToCopy)) return;
    QApplication::clipboard()->setText(toQString(textExport(shownRows(), TextSeparator::Ohne)));
}

void TFGuru::BQcheck3Click() {
    if (refuseEmpty(row_output_message::kNothingToCheck)) return;
    // Nothing happens if the window cannot be had. The label carries shown_, the tip in the grid,
    // and not the value of the spin box.
    if (auto* check = ctx_.windows.get<TFQCheck>())
        check->takeRows(ergRowsToAnalyse(shownRows()), QStringLiteral("Genauso-Tipp %1").arg(shown_));
}

void TFGuru::toFiltersClick() {
    if (refuseEmpty(row_output_message::kNothingToFilter)) return;
    auto* filters = ctx_.windows.get<TFFilter1>();
    if (!filters) return;
    const AnalysedStructure structure = analyseStructure(ergRowsToAnalyse(shownRows()));
    // Sent before the masks are rebuilt and the pool is handed over: slots connected directly in
    // this thread have finished when emit returns. A tip that excludes no outcome sends nothing.
    if (!structure.excluded.empty()) emit ctx_.notifier.excludedOutcomesChanged(structure.excluded);
    filters->rebuildClassMasks();
    filters->handPoolIn(shownRows(), QString::fromUtf8(kPoolFromSameAs));
}

void TFGuru::toAnalysisClick() {
    if (refuseEmpty(row_output_message::kNothingToAnalyse)) return;
    if (auto* analysis = ctx_.windows.get<TFAnalyse>())
        analysis->takeRows(ergRowsToAnalyse(shownRows()), QStringLiteral("Genauso-Tipp %1").arg(shown_));
}

// Stored values may lie outside what the controls allow, so the run limit and the row text are
// checked before they are set.
void TFGuru::readSettings() {
    const Settings st = ctx_.settings();
    cbTZVert_->setChecked(st.read(kSameAsShowDistribution));
    cbJede_->setChecked(st.read(kSameAsEveryOutcome));
    cbMehr_->setChecked(st.read(kSameAsRunRule));
    cbTon_->setChecked(st.read(kSameAsSound));
    // A stored 0 becomes 1 and a stored 20 becomes 12.
    espMehr_->setValue(std::clamp(st.read(kSameAsRunLimit), 1, 12));
    const QString rows = toQString(st.read(kSameAsRows));
    // setText bypasses the validator, hence the test: "12a" gives an empty field. "123456" does
    // too, whereas the maximum length alone would cut it to 12345, a number nobody entered.
    eAnzRG_->setText(
        rows.size() <= 5 && !rows.contains(QRegularExpression(QStringLiteral("[^0-9]"))) ? rows : QString());
}

// Each value is written and reported by itself, so one failure does not keep the following ones
// from being stored.
void TFGuru::writeSettings() {
    const Settings st = ctx_.settings();
    reportFailure(st.write(kSameAsShowDistribution, cbTZVert_->isChecked()));
    reportFailure(st.write(kSameAsEveryOutcome, cbJede_->isChecked()));
    reportFailure(st.write(kSameAsRunRule, cbMehr_->isChecked()));
    reportFailure(st.write(kSameAsSound, cbTon_->isChecked()));
    reportFailure(st.write(kSameAsRunLimit, espMehr_->value()));
    reportFailure(st.write(kSameAsRows, toStdString(eAnzRG_->text())));
}

// The command can arrive through the event handling inside a running search; the flag makes that
// search end instead of computing on for a closed window. BErstellenClick clears it at the next
// start.
void TFGuru::closeCommand() {
    stop_ = true;
    ToolWindow::closeCommand();
}

void TFGuru::closeEvent(QCloseEvent* event) {
    // Covers closing through the window system, which need not pass through closeCommand.
    stop_ = true;
    ToolWindow::closeEvent(event);
}

}  // namespace velmora::gui
