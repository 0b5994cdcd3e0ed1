/*
 * Builds the workbench window: a board of crosses on the left and three tab pages beside it, where
 * rows are formed, shortened or adjusted, shown in a grid and passed on by a block of output
 * buttons. The crosses in crosses_ are the shared input; a change to them renews the markers, the
 * counters, the reduction preview and, for a complete structure, the system list. A run goes
 * through runOnPage, which takes a snapshot of the settings, lets the engine work under a time
 * budget and writes the rows into the page's grid. The output buttons then read the rows back from
 * that grid. Events are processed during a run, so running_ keeps handlers that would disturb it
 * from acting, and stop_ carries the wish to end it.
 */
#include "gui/construction/workbench_window.h"
#include "gui/construction/abc_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "engine/construction/row_output_messages.h"
#include "engine/construction/systems_expand.h"
#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "engine/model/numbers.h"
#include "gui/construction/cross_board.h"
#include "gui/construction/row_outputs.h"
#include "gui/construction/structure_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/row_list_grid.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/sound.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {

QString countText(std::size_t n) {
    return toQString(formatNumber(static_cast<double>(n), 0));
}

// Hours, minutes and seconds of a span of days.
QString spanText(TDate days) {
    // The span is rounded to whole seconds and a negative one counts as zero. A span of 0.0425
    // days gives 3672 seconds and so "01:01:12". Hours are not wrapped at 24.
    const long long seconds = std::max(0LL, std::llround(days * 86400.0));
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString clockText(TDate now) {
    int h = 0, m = 0, s = 0;
    decodeTime(now, h, m, s);
    return QString::asprintf("%02d:%02d:%02d", h, m, s);
}

}  // namespace

namespace {
// The time budget: positions 1..10 shown as their minutes, changed by the arrows only.
class BudgetBox : public QSpinBox {
  public:
    // The value of this box is a position from 1 to 10, not a number of minutes. Code that reads
    // value() has to pass it through budgetMinutes, as runOnPage does for the deadline, while the
    // settings store the position itself.
    explicit BudgetBox(QWidget* parent) : QSpinBox(parent) {
        setRange(1, 10);
        setSuffix(QStringLiteral(" min"));
        // Typing is blocked because free text could name a number of minutes that belongs to no
        // position.
        lineEdit()->setReadOnly(true);
    }

  protected:
    // The spin box appends the suffix itself, so only the bare number is returned here.
    QString textFromValue(int value) const override { return QString::number(budgetMinutes(value)); }
    // Reverses textFromValue: the part before the first space is read as minutes, which drops the
    // suffix, and the first position whose budget reaches that number is taken.
    int valueFromText(const QString& text) const override {
        const int minutes = text.section(QLatin1Char(' '), 0, 0).toInt();
        for (int p = 1; p <= 10; ++p)
            if (budgetMinutes(p) >= minutes) return p;
        // More minutes than the largest budget offers end at the last position.
        return 10;
    }
    // The inherited check would compare the displayed minutes with the range 1 to 10, which is
    // meant for positions, so the text is accepted as it is.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};
}  // namespace

// ---- The outputs of a page ------------------------------------------------------------------

struct TFOptimier::PageOutputs {
    // The widget that pictureClick takes its snapshot of.
    QWidget* page = nullptr;
    // The grid also stores the page's rows; pageRows reads them from here, and no second copy is
    // kept in this struct.
    RowListGrid* grid = nullptr;
    QLabel* rows = nullptr;
    // More than a display: the analysis and the quote check read the file name from this label, so
    // it must be cleared when new rows come from no file.
    QLabel* file = nullptr;
    QButtonGroup* separator = nullptr;
    // Names the page in its snapshot, and stands in for the file name in the quote check when the
    // file label is empty.
    QString caption;
    // Caption of the picture button. It has to be set before buildOutputs runs, since that is
    // where the button is made.
    QString pictureTitle;
    // Text handed to the filters along with the rows. The ABC page replaces this default while it
    // is being built.
    const char* filterDescription = row_output_message::kPoolFromReduction;
};

// The stop of a run: the stop buttons, the page's time budget on the program's clock. Asking it
// lets the interface process pending events now and then, so that the stop buttons work.
class TFOptimier::RunProgress final : public Progress {
  public:
    // The clock and the stop flag are kept by reference, so both must outlive the run. The flag is
    // the window's stop_, which is how a click on a stop button reaches the engine.
    RunProgress(const Clock& clock, TDate deadline, bool& stop)
        : clock_(clock), deadline_(deadline), stop_(stop) {
        pumped_.start();
    }
    // The progress figures are not shown anywhere; a report only serves as another chance to
    // process events.
    void report(std::uint64_t, std::uint64_t) override { pump(); }
    // Events are processed before the flag is read, so a stop click waiting in the queue takes
    // effect in this very call. Once the deadline has passed, the flag is set and stays set for
    // the rest of the run.
    bool stopRequested() override {
        pump();
        if (!stop_ && clock_.now() >= deadline_) stop_ = true;
        return stop_;
    }

  private:
    // Any handler of the program can run inside processEvents, including those of this window.
    // Handlers that change the crosses or the adjustment rows therefore check running_ first.
    void pump() {
        // The engine may ask very often; handling events at most once in 40 milliseconds keeps the
        // cost for the calculation low.
        if (pumped_.elapsed() < 40) return;
        QApplication::processEvents();
        // Restarted after the events are done, so the time they took does not count towards the
        // next 40 milliseconds.
        pumped_.restart();
    }
    const Clock& clock_;
    TDate deadline_;
    bool& stop_;
    QElapsedTimer pumped_;
};

// ---- Construction ---------------------------------------------------------------------------

TFOptimier::TFOptimier(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFUpdate"), QStringLiteral("BFGewTabelle")});
    QVBoxLayout* v = contentLayout();
    auto* head = new QHBoxLayout();
    head->addWidget(makeHeading(QStringLiteral("Tipp-Erstellung"), this));
    auto* hint = new QLabel(
        QStringLiteral(
            "Dieser Programmbereich bietet verschiedene Möglichkeiten der Tipp-Erstellung, die sich "
            "zum Teil untereinander und mit anderen Instrumenten der Tipp-Gestaltung - wie "
            "Filtereinsatz oder Quotenschere - kombinieren lassen."),
        this);
    hint->setWordWrap(true);
    head->addWidget(hint, 1);
    v->addLayout(head);

    auto* body = new QHBoxLayout();
    v->addLayout(body, 1);
    body->addWidget(buildBoardColumn());
    pcBase_ = new QTabWidget(this);
    // The order of the tabs must agree with the Page values, because takeRowsForAdjustment passes
    // a Page to showPage, which uses it as a tab index. The object names set below follow a
    // numbering of their own.
    pcBase_->setObjectName(QStringLiteral("PCBase"));
    pcBase_->addTab(buildSystemPage(), QStringLiteral("Systemunterstützung"));
    pcBase_->addTab(buildAdjustmentPage(), QStringLiteral("Rangkürzung/Reihenanpassung"));
    pcBase_->addTab(buildAbcPage(), QStringLiteral("ABC-Grundtipp"));
    pcBase_->widget(0)->setObjectName(QStringLiteral("tab4"));
    pcBase_->widget(1)->setObjectName(QStringLiteral("tab1"));
    pcBase_->widget(2)->setObjectName(QStringLiteral("tab3"));
    body->addWidget(pcBase_, 1);

    // Ticks once a second for the time labels. During a run the tick arrives through the event
    // processing of RunProgress.
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &TFOptimier::updateClock);
    clockTimer_->start();
    // Called once by hand, otherwise the labels would stay blank until the first tick.
    updateClock();

    // Needs the system combo, its display buttons and the slip-systems box, so it can only come
    // after the pages are built. No display button is checked yet, which selects the Unselected
    // view.
    ComboSysFuellen();
    // Filling the list keeps an earlier choice, and there is none at this point, so the first
    // entry is chosen explicitly.
    comboSys_->setCurrentIndex(0);
    clearCounters();
    setClientSize(985, 782);
}

// Defined here, where PageOutputs is a complete type; the unique pointers in outputs_ could not
// delete it otherwise.
TFOptimier::~TFOptimier() = default;

QWidget* TFOptimier::buildBoardColumn() {
    auto* column = new QWidget(this);
    column->setFixedWidth(236);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* boardLine = new QHBoxLayout();
    // The board reports raw coordinates; PKreuzClick translates them into a game and a column.
    board_ = new CrossBoard(column, QStringLiteral("PKreuz"), [this](int x, int y) { PKreuzClick(x, y); });
    boardLine->addWidget(board_);
    auto* side = new QVBoxLayout();
    auto* del =
        makeButton(column, QStringLiteral("BKreuzeDel"), QStringLiteral("✗"), &TFOptimier::BKreuzeDelClick);
    del->setToolTip(QStringLiteral("Alle Kreuze löschen"));
    del->setFixedWidth(44);
    side->addWidget(del);
    auto* thirteen =
        makeButton(column, QStringLiteral("B13DW"), QStringLiteral("13 x X"), &TFOptimier::B13DWClick);
    thirteen->setFixedWidth(64);
    side->addWidget(thirteen);
    auto* counters = new QGridLayout();
    // Puts a caption and an empty value label into one grid line and returns the label, so that
    // recountBoard can fill it later.
    const auto counter = [&](int row, const QString& caption, const QString& name) {
        counters->addWidget(new QLabel(caption, column), row, 0);
        QLabel* l = makeLabel(column, name);
        l->setMinimumWidth(16);
        counters->addWidget(l, row, 1);
        return l;
    };
    pB_ = counter(0, QStringLiteral("Bänke:"), QStringLiteral("PB"));
    pZW_ = counter(1, QStringLiteral("ZW:"), QStringLiteral("PZW"));
    pDW_ = counter(2, QStringLiteral("DW:"), QStringLiteral("PDW"));
    side->addLayout(counters);
    // The rows of the full system under the counters, where the board leaves room.
    side->addWidget(new QLabel(QStringLiteral("Vollsystem:"), column));
    pAnz_ = makeLabel(column, QStringLiteral("PAnz"));
    side->addWidget(pAnz_);
    side->addStretch(1);
    boardLine->addLayout(side);
    v->addLayout(boardLine);

    auto* wanted = new QHBoxLayout();
    auto* wantedCaption = new QLabel(QStringLiteral("Anzahl der gewünsch- ten Tippreihen:"), column);
    wantedCaption->setWordWrap(true);
    wanted->addWidget(wantedCaption, 1);
    // A plain text field with room for five characters. No validator is set, so whatever is typed
    // goes through readNumberOrDefault in wantedRows.
    eAnzahl_ = new QLineEdit(QStringLiteral("72"), column);
    eAnzahl_->setObjectName(QStringLiteral("eAnzahl"));
    eAnzahl_->setMaxLength(5);
    eAnzahl_->setFixedWidth(60);
    eAnzahl_->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid red; }"));
    wanted->addWidget(eAnzahl_);
    v->addLayout(wanted);
    v->addWidget(buildPrivileges(column));

    // Shows the picture of the structure window, scaled to fit by showStructurePicture.
    image2_ = makeLabel(column, QStringLiteral("Image2"));
    image2_->setFixedSize(228, 130);
    image2_->setAlignment(Qt::AlignCenter);
    image2_->setFrameShape(QFrame::StyledPanel);
    v->addWidget(image2_);
    v->addStretch(1);
    return column;
}

// Builds four lines that each pair a game with a preferred outcome, plus the switch and strength
// for forcing them. runSettings and privilegedPairs read the lines by the same index.
QWidget* TFOptimier::buildPrivileges(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("GBPriv"));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    cbPriv_ = new QCheckBox(QStringLiteral("Spielausgänge bevorzugen:"), box);
    cbPriv_->setObjectName(QStringLiteral("cbPriv"));
    g->addWidget(cbPriv_, 0, 0, 1, 4);
    // Starting games of the four lines; the third and the fourth both point to game 3, so one game
    // can appear with two outcomes.
    static constexpr std::array<int, 4> kGameDefaults{1, 2, 3, 3};
    static constexpr std::array<const char*, 4> kUpNames{"Up1", "Up2", "up3", "up4"};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        g->addWidget(new QLabel(QStringLiteral("Spiel"), box), 1 + i, 0);
        spin_[k] = new QSpinBox(box);
        spin_[k]->setObjectName(QStringLiteral("spin%1").arg(i + 1));
        spin_[k]->setRange(0, kGames);
        spin_[k]->setValue(kGameDefaults[k]);
        g->addWidget(spin_[k], 1 + i, 1);
        up_[k] = new QSpinBox(box);
        up_[k]->setObjectName(QString::fromLatin1(kUpNames[k]));
        up_[k]->setRange(1, 3);
        g->addWidget(up_[k], 1 + i, 2);
        // The label starts with its text set by hand: setRange has already moved the outcome box
        // to 1 before the signal is connected below, so no change would announce that value.
        lErg_[k] = makeLabel(box, QStringLiteral("LErg%1").arg(i + 1), QStringLiteral("1"));
        lErg_[k]->setMinimumWidth(14);
        makeBold(lErg_[k]);
        g->addWidget(lErg_[k], 1 + i, 3);
        connect(up_[k], &QSpinBox::valueChanged, this,
                [this, k](int v) { lErg_[k]->setText(QString(QLatin1Char(charOfPosition(v)))); });
    }
    cbManu_ = new QCheckBox(QStringLiteral("Forcieren"), box);
    cbManu_->setObjectName(QStringLiteral("cbManu"));
    g->addWidget(cbManu_, 5, 0, 1, 2);
    slManuGrad_ = new QSlider(Qt::Horizontal, box);
    slManuGrad_->setObjectName(QStringLiteral("slManuGrad"));
    slManuGrad_->setRange(1, 5);
    slManuGrad_->setValue(2);
    slManuGrad_->setPageStep(1);
    g->addWidget(slManuGrad_, 6, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("stark"), box), 6, 3);
    return box;
}

// Adds the budget box and the running time label. The index is 0 for the system page and 1 for the
// adjustment page, and runOnPage uses the same index to find them again.
QWidget* TFOptimier::buildBudget(QWidget* page, int which) {
    auto* w = new QWidget(page);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Optimierungsdauer höchstens:"), w));
    upDauer_[static_cast<std::size_t>(which)] = new BudgetBox(w);
    upDauer_[static_cast<std::size_t>(which)]->setObjectName(QStringLiteral("upDauer%1").arg(which + 1));
    h->addWidget(upDauer_[static_cast<std::size_t>(which)]);
    h->addWidget(new QLabel(QStringLiteral("Laufzeit:"), w));
    pZeit_[static_cast<std::size_t>(which)] =
        makeLabel(w, which == 0 ? QStringLiteral("PZeit") : QStringLiteral("PZeit2"));
    pZeit_[static_cast<std::size_t>(which)]->setMinimumWidth(60);
    h->addWidget(pZeit_[static_cast<std::size_t>(which)]);
    h->addStretch(1);
    return w;
}

// Builds the early-stop condition of a run, with the same index as buildBudget. The values are
// read when a run starts, so changing them later does not affect a run in progress.
QWidget* TFOptimier::buildGoal(QWidget* page, int which) {
    const auto k = static_cast<std::size_t>(which);
    auto* w = new QWidget(page);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    const QString suffix = which == 0 ? QString() : QStringLiteral("2");
    cbZiel_[k] =
        new QCheckBox(which == 0 ? QStringLiteral("Vorher abbrechen,") : QStringLiteral("Abbrechen,"), w);
    cbZiel_[k]->setObjectName(QStringLiteral("cbZiel") + suffix);
    h->addWidget(cbZiel_[k]);
    h->addWidget(new QLabel(QStringLiteral("wenn im Trefferrang"), w));
    spinTreffer_[k] = new QSpinBox(w);
    spinTreffer_[k]->setObjectName(QStringLiteral("spinTreffer") + suffix);
    spinTreffer_[k]->setRange(1, 12);
    spinTreffer_[k]->setValue(10);
    h->addWidget(spinTreffer_[k]);
    h->addWidget(new QLabel(QStringLiteral("Treffer sind als"), w));
    eMax_[k] = new QLineEdit(QStringLiteral("1"), w);
    eMax_[k]->setObjectName(QStringLiteral("eMax") + suffix);
    eMax_[k]->setFixedWidth(60);
    h->addWidget(eMax_[k]);
    auto* rg = new QGroupBox(w);
    rg->setObjectName(QStringLiteral("RGWas") + suffix);
    auto* rgl = new QHBoxLayout(rg);
    rgl->setContentsMargins(4, 0, 4, 0);
    // The button ids carry meaning: 0 is fewer and 1 is more. runSettings tests for 1, and the id
    // itself is written to the settings.
    rgWas_[k] = new QButtonGroup(rg);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("weniger") : QStringLiteral("mehr"), rg);
        rgWas_[k]->addButton(r, i);
        rgl->addWidget(r);
    }
    rgWas_[k]->button(0)->setChecked(true);
    connect(rgWas_[k], &QButtonGroup::idClicked, this, [this](int) { ComboSysFuellen(); });
    h->addWidget(rg);
    h->addStretch(1);
    return w;
}

// Requires that outputs_ already holds the entry of this page with its pictureTitle set. It fills
// in the separator group, which the text export and the clipboard read later.
QWidget* TFOptimier::buildOutputs(QWidget* page, Page which) {
    const int n = static_cast<int>(which) + 1;
    // Object names end in the page number counted from 1, so the export button of the first page
    // is "BExcel1".
    const auto name = [n](const char* stem) { return QString::fromLatin1(stem) + QString::number(n); };
    PageOutputs& out = *outputs_[static_cast<std::size_t>(which)];
    auto* w = new QWidget(page);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    // One handler with a Page parameter serves the same button on all three pages. The inner
    // lambda copies the member pointer and the page, because the locals of this function are gone
    // when the click comes.
    const auto add = [&](const char* stem, const QString& caption, void (TFOptimier::*action)(Page), int row,
                         int col) {
        auto* b = makeButton(w, name(stem), caption, [this, action, which] { (this->*action)(which); });
        g->addWidget(b, row, col);
        return b;
    };
    add("BExcel", QStringLiteral("Excel- Export"), &TFOptimier::excelClick, 0, 0);
    add("BSave", QStringLiteral("Als Spielschein speichern..."), &TFOptimier::saveTipFileClick, 0, 1);
    add("BUpload", QStringLiteral("Upload- Format..."), &TFOptimier::uploadClick, 0, 2);
    add("BSavetxt", QStringLiteral("Im Textformat speichern..."), &TFOptimier::saveTextClick, 1, 0);
    g->addWidget(makeSeparatorGroup(ctx_, w, name("RGT"), QStringLiteral("Trenner"), out.separator), 1, 1, 1,
                 2);
    add("BCopy", QStringLiteral("Zwischen- ablage"), &TFOptimier::clipboardClick, 2, 0);
    add("BAnalyse", QStringLiteral("Tippreihen- Analyse"), &TFOptimier::analysisClick, 2, 1);
    add("BQCheck", QStringLiteral("Tippreihen auf Quoten- Faktor checken..."), &TFOptimier::quoteCheckClick,
        2, 2);
    add("BFiltern", QStringLiteral("Mit den Reihen zum Filtern"), &TFOptimier::filterClick, 3, 0);
    add("BAbbild", out.pictureTitle, &TFOptimier::pictureClick, 3, 1);
    // The adjustment page gets no such button, since its rows are already where the button would
    // send them.
    if (which != AdjustmentPage) {
        auto* b = makeButton(
            w,
            which == SystemPage ? QStringLiteral("bsSkinSpeedButton1") : QStringLiteral("bsSkinSpeedButton2"),
            QStringLiteral("Zur Tipp- anpassung"), [this, which] { toAdjustmentClick(which); });
        g->addWidget(b, 3, 2);
    }
    return w;
}

namespace {
// The grid of a page with its "Reihen:" and "Datei:" labels.
QWidget* gridBlock(QWidget* page, const QString& gridName, const QString& rowsName, const QString& fileName,
                   RowListGrid*& grid, QLabel*& rows, QLabel*& file) {
    // The last three parameters are references to pointers, so the new widgets land directly in
    // the caller's PageOutputs. Until then its grid and label pointers are null.
    auto* w = new QWidget(page);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* labels = new QHBoxLayout();
    labels->addWidget(new QLabel(QStringLiteral("Reihen:"), w));
    rows = new QLabel(QStringLiteral("0"), w);
    rows->setObjectName(rowsName);
    rows->setMinimumWidth(70);
    labels->addWidget(rows);
    labels->addWidget(new QLabel(QStringLiteral("Datei:"), w));
    file = new QLabel(w);
    file->setObjectName(fileName);
    labels->addWidget(file, 1);
    v->addLayout(labels);
    grid = new RowListGrid(w);
    grid->setObjectName(gridName);
    // Adds up to 334 pixels.
    grid->setMinimumWidth(52 + 13 * 20 + 22);
    v->addWidget(grid, 1);
    return w;
}
}  // namespace

QWidget* TFOptimier::buildSystemPage() {
    auto* page = new QWidget(this);
    // The entry has to exist before gridBlock and buildOutputs, which both write into it.
    outputs_[SystemPage] = std::make_unique<PageOutputs>();
    PageOutputs& out = *outputs_[SystemPage];
    out.page = page;
    out.caption = QStringLiteral("Systemunterstützung");
    out.pictureTitle = QStringLiteral("System-   Abbild");
    auto* v = new QVBoxLayout(page);

    auto* top = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel(QStringLiteral("VEW-Systeme"), page));
    comboSys_ = new QComboBox(page);
    comboSys_->setObjectName(QStringLiteral("ComboSys"));
    comboSys_->setMinimumWidth(300);
    comboSys_->setMaxVisibleItems(25);
    left->addWidget(comboSys_);
    auto* rg = new QGroupBox(QStringLiteral("Systemanzeige"), page);
    rg->setObjectName(QStringLiteral("RGAnzeige"));
    auto* rgl = new QHBoxLayout(rg);
    // Neither button is checked here. ComboSysFuellen treats that state as a view of its own, so a
    // preset check would change the list shown at the start.
    rgAnzeige_ = new QButtonGroup(rg);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("alle") : QStringLiteral("gefiltert"), rg);
        rgAnzeige_->addButton(r, i);
        rgl->addWidget(r);
    }
    // idClicked answers the user's click and not setChecked from code, so changing these buttons
    // in code requires a separate call to ComboSysFuellen.
    connect(rgAnzeige_, &QButtonGroup::idClicked, this, [this](int) { ComboSysFuellen(); });
    left->addWidget(rg);
    cbNur_ = new QCheckBox(QStringLiteral("Nur Spielschein-Systeme"), page);
    cbNur_->setObjectName(QStringLiteral("cbNur"));
    connect(cbNur_, &QCheckBox::clicked, this, [this] { ComboSysFuellen(); });
    left->addWidget(cbNur_);
    cbVoll_ = new QCheckBox(QStringLiteral("Als Vollsystem entwickeln"), page);
    cbVoll_->setObjectName(QStringLiteral("cbVoll"));
    left->addWidget(cbVoll_);
    cbOriginal_ = new QCheckBox(QStringLiteral("Originalabwicklung"), page);
    cbOriginal_->setObjectName(QStringLiteral("cbOriginal"));
    left->addWidget(cbOriginal_);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    auto* run = makeButton(page, QStringLiteral("BSystemAnwenden"), QStringLiteral("Tippreihen bilden"),
                           &TFOptimier::BSystemAnwendenClick);
    run->setMinimumHeight(40);
    right->addWidget(run);
    auto* stop = makeButton(page, QStringLiteral("BStoppen1"), QStringLiteral("Optimieren stoppen"),
                            &TFOptimier::stopClick);
    stop->setMinimumHeight(40);
    // Hidden until a run begins; runOnPage swaps it with the start button and finds it by its
    // object name.
    stop->hide();
    right->addWidget(stop);
    auto* toStructure =
        makeButton(page, QStringLiteral("bsSkinSpeedButton7"),
                   QStringLiteral("Für Änderungen zum Baukasten..."), &TFOptimier::toStructureWindowClick);
    right->addWidget(toStructure);
    right->addStretch(1);
    top->addLayout(right);
    v->addLayout(top);
    v->addWidget(buildBudget(page, 0));
    v->addWidget(buildGoal(page, 0));
    v->addWidget(gridBlock(page, QStringLiteral("Gsys"), QStringLiteral("LReihen1"),
                           QStringLiteral("LDatei2a"), out.grid, out.rows, out.file),
                 1);
    v->addWidget(buildOutputs(page, SystemPage));
    return page;
}

QWidget* TFOptimier::buildAdjustmentPage() {
    auto* page = new QWidget(this);
    outputs_[AdjustmentPage] = std::make_unique<PageOutputs>();
    PageOutputs& out = *outputs_[AdjustmentPage];
    out.page = page;
    out.caption = QStringLiteral("Rangkürzung/Reihenanpassung");
    out.pictureTitle = QStringLiteral("Abbild der Kürzung");
    auto* v = new QVBoxLayout(page);

    auto* reduction = new QGroupBox(QStringLiteral("Rangkürzung"), page);
    auto* rl = new QGridLayout(reduction);
    comboK_ = new QComboBox(reduction);
    comboK_->setObjectName(QStringLiteral("comboK"));
    comboK_->addItems(
        {QStringLiteral("1. Kürzung"), QStringLiteral("2. Kürzung"), QStringLiteral("3. Kürzung")});
    // Adding the items selects the first one, so the selection is removed again. Without a
    // selection the placeholder shows and refreshReduction sees degree 0.
    comboK_->setCurrentIndex(-1);
    comboK_->setPlaceholderText(QStringLiteral("Kürzungsgrad"));
    // Connected only after the index was reset, because refreshReduction uses lReihen_ and the
    // button BKuerzen, which are created further down.
    connect(comboK_, &QComboBox::currentIndexChanged, this, [this](int) { refreshReduction(); });
    rl->addWidget(comboK_, 0, 0);
    rl->addWidget(new QLabel(QStringLiteral("Reihen:"), reduction), 0, 1);
    lReihen_ = makeLabel(reduction, QStringLiteral("LReihen"));
    lReihen_->setMinimumWidth(60);
    rl->addWidget(lReihen_, 0, 2);
    rl->addWidget(makeButton(reduction, QStringLiteral("BKuerzen"), QStringLiteral("Tipp kürzen"),
                             &TFOptimier::BKuerzenClick),
                  0, 3);
    cbPassend_ = new QCheckBox(QStringLiteral("Anzahl der Tippreihen auf Wunschgröße ändern"), reduction);
    cbPassend_->setObjectName(QStringLiteral("cbPassend"));
    rl->addWidget(cbPassend_, 1, 0, 1, 4);
    v->addWidget(reduction);

    auto* adjust = new QGroupBox(QStringLiteral("Reihenanpassung"), page);
    auto* al = new QGridLayout(adjust);
    al->addWidget(makeButton(adjust, QStringLiteral("BOpenAuswerten"),
                             QStringLiteral("Spielschein einlesen..."), &TFOptimier::BOpenAuswertenClick),
                  0, 0);
    cbWunsch_ = new QCheckBox(QStringLiteral("Auf Wunschanzahl ändern"), adjust);
    cbWunsch_->setObjectName(QStringLiteral("cbWunsch"));
    al->addWidget(cbWunsch_, 0, 1);
    cbOptiVersuch_ = new QCheckBox(QStringLiteral("Versuchen zu optimieren"), adjust);
    cbOptiVersuch_->setObjectName(QStringLiteral("cbOptiVersuch"));
    al->addWidget(cbOptiVersuch_, 1, 1);
    auto* start = makeButton(adjust, QStringLiteral("bsSkinSpeedButton5"),
                             QStringLiteral("Anpassung starten"), &TFOptimier::adjustmentClick);
    start->setMinimumHeight(34);
    al->addWidget(start, 0, 2, 2, 1);
    auto* stop =
        makeButton(adjust, QStringLiteral("BStoppen2"), QStringLiteral("Stoppen"), &TFOptimier::stopClick);
    stop->setMinimumHeight(34);
    // Shown by runOnPage for both kinds of run on this page, the reduction and the adjustment.
    stop->hide();
    al->addWidget(stop, 0, 3, 2, 1);
    al->addWidget(
        makeButton(adjust, QStringLiteral("bsSkinSpeedButton3"),
                   QStringLiteral("Für Änderungen zum Baukasten..."), &TFOptimier::toStructureWindowClick),
        1, 0);
    v->addWidget(adjust);
    v->addWidget(buildBudget(page, 1));
    v->addWidget(buildGoal(page, 1));
    v->addWidget(gridBlock(page, QStringLiteral("GSys2"), QStringLiteral("LReihen2"),
                           QStringLiteral("LDatei2b"), out.grid, out.rows, out.file),
                 1);
    v->addWidget(buildOutputs(page, AdjustmentPage));
    return page;
}

// This page has neither a time budget nor a goal, which is why those controls exist in two copies
// while the outputs exist in three.
QWidget* TFOptimier::buildAbcPage() {
    auto* page = new QWidget(this);
    outputs_[AbcPage] = std::make_unique<PageOutputs>();
    PageOutputs& out = *outputs_[AbcPage];
    out.page = page;
    out.caption = QStringLiteral("ABC-Grundtipp");
    out.pictureTitle = QStringLiteral("ABC-Grund- tipp-Abbild");
    // Replaces the default of PageOutputs, so the filters are told that these rows come from the
    // ABC tip and not from a reduction.
    out.filterDescription = row_output_message::kPoolFromAbc;
    auto* v = new QVBoxLayout(page);
    abcPanel_ = new QWidget(page);
    abcPanel_->setObjectName(QStringLiteral("PABC"));
    auto* abcLayout = new QVBoxLayout(abcPanel_);
    abcLayout->setContentsMargins(0, 0, 0, 0);
    abc_ = new TFfrABC(ctx_, *this, abcPanel_);
    abcLayout->addWidget(abc_);
    v->addWidget(abcPanel_);
    v->addWidget(gridBlock(page, QStringLiteral("G1"), QStringLiteral("LReihen3"), QStringLiteral("LDatei2c"),
                           out.grid, out.rows, out.file),
                 1);
    v->addWidget(buildOutputs(page, AbcPage));
    return page;
}

// A const method that still gives write access, as constness does not pass through the unique
// pointer. The page must have been built before.
TFOptimier::PageOutputs& TFOptimier::outputs(Page page) const {
    return *outputs_[static_cast<std::size_t>(page)];
}

// Returns a reference into the grid. The next writeRows on that page replaces the rows behind it,
// so a caller that needs them longer takes a copy.
const TPufM& TFOptimier::pageRows(Page page) const {
    return outputs(page).grid->rows();
}

// ---- Settings -------------------------------------------------------------------------------

void TFOptimier::readSettings() {
    // Loads the controls first and refills the system list at the end, because the list depends on
    // cbNur_ and setChecked does not emit the clicked signal that normally triggers the refill.
    const Settings st = ctx_.settings();
    upDauer_[0]->setValue(st.read(kBenchBudget1));
    upDauer_[1]->setValue(st.read(kBenchBudget2));
    eAnzahl_->setText(toQString(st.read(kBenchWantedRows)));
    for (int i = 1; i <= 4; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        spin_[k]->setValue(st.read(kBenchPrivilegedGames.member(std::to_string(i), 0)));
        up_[k]->setValue(st.read(kBenchPrivilegedOutcomes.member(std::to_string(i), 1)));
        // Set directly, since valueChanged stays silent when the stored outcome equals the one
        // already shown.
        lErg_[k]->setText(QString(QLatin1Char(charOfPosition(up_[k]->value()))));
    }
    cbOptiVersuch_->setChecked(st.read(kBenchFromSystem));
    cbWunsch_->setChecked(st.read(kBenchToWanted));
    cbPriv_->setChecked(st.read(kBenchPrivileged));
    cbManu_->setChecked(st.read(kBenchForce));
    slManuGrad_->setValue(st.read(kBenchForceStrength));
    cbZiel_[0]->setChecked(st.read(kBenchGoal1));
    cbZiel_[1]->setChecked(st.read(kBenchGoal2));
    // A stored id that belongs to no button yields a null pointer; the present selection then
    // stays.
    if (QAbstractButton* b = rgWas_[0]->button(st.read(kBenchGoalDirection1))) b->setChecked(true);
    if (QAbstractButton* b = rgWas_[1]->button(st.read(kBenchGoalDirection2))) b->setChecked(true);
    spinTreffer_[0]->setValue(st.read(kBenchGoalClass1));
    spinTreffer_[1]->setValue(st.read(kBenchGoalClass2));
    eMax_[0]->setText(toQString(st.read(kBenchGoalLimit1)));
    eMax_[1]->setText(toQString(st.read(kBenchGoalLimit2)));
    cbNur_->setChecked(st.read(kBenchSlipSystemsOnly));
    abc_->readSettings();
    ComboSysFuellen();
    // Overrides the choice that the refill may have kept, so after loading the list stands on its
    // first entry.
    comboSys_->setCurrentIndex(0);
}

void TFOptimier::writeSettings() {
    const Settings st = ctx_.settings();
    IoResult r = st.write(kBenchBudget1, upDauer_[0]->value());
    // Keeps the first failure for the report below. The argument is evaluated before the call, so
    // the remaining values are still written after one has failed.
    const auto then = [&r](IoResult next) {
        if (r.ok) r = std::move(next);
    };
    then(st.write(kBenchBudget2, upDauer_[1]->value()));
    then(st.write(kBenchWantedRows, toStdString(eAnzahl_->text())));
    for (int i = 1; i <= 4; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        then(st.write(kBenchPrivilegedGames.member(std::to_string(i), 0), spin_[k]->value()));
        then(st.write(kBenchPrivilegedOutcomes.member(std::to_string(i), 1), up_[k]->value()));
    }
    then(st.write(kBenchFromSystem, cbOptiVersuch_->isChecked()));
    then(st.write(kBenchToWanted, cbWunsch_->isChecked()));
    then(st.write(kBenchPrivileged, cbPriv_->isChecked()));
    then(st.write(kBenchForce, cbManu_->isChecked()));
    then(st.write(kBenchForceStrength, slManuGrad_->value()));
    then(st.write(kBenchGoal1, cbZiel_[0]->isChecked()));
    then(st.write(kBenchGoal2, cbZiel_[1]->isChecked()));
    // checkedId is -1 while no button is checked; 0 is stored in that case, which stands for
    // fewer.
    then(st.write(kBenchGoalDirection1, std::max(0, rgWas_[0]->checkedId())));
    then(st.write(kBenchGoalDirection2, std::max(0, rgWas_[1]->checkedId())));
    then(st.write(kBenchGoalClass1, spinTreffer_[0]->value()));
    then(st.write(kBenchGoalClass2, spinTreffer_[1]->value()));
    then(st.write(kBenchGoalLimit1, toStdString(eMax_[0]->text())));
    then(st.write(kBenchGoalLimit2, toStdString(eMax_[1]->text())));
    then(st.write(kBenchSlipSystemsOnly, cbNur_->isChecked()));
    then(abc_->writeSettings());
    reportFailure(r);
}

// ---- Board ----------------------------------------------------------------------------------

void TFOptimier::PKreuzClick(int x, int y) {
    // The click can arrive from the event processing of a run, so the board is left alone until
    // the run has ended.
    if (running_) return;
    // A click on a marker only brings an explanation, as markers follow from the crosses. A click
    // that hits neither a marker nor a cross does nothing.
    const BoardClick click = boardClickAt(x, y);
    if (click.kind == BoardClick::Kind::Marker)
        ctx_.dialogs.info(QString::fromUtf8(workbench_message::kMarkersAreAutomatic));
    else if (click.kind == BoardClick::Kind::Cross)
        KreuzVerwerten(click.game, click.position, true);
}

// Redraws the three crosses of one game and its two markers from crosses_. Column 4 marks exactly
// two crosses and column 5 exactly three: with crosses in columns 1 and 3 the count is 2, so
// column 4 is set and column 5 cleared.
void TFOptimier::renewMarkers(int game) {
    int count = 0;
    for (int c = 1; c <= 3; ++c) {
        const bool set = crosses_.contains(elementOf(game, c));
        board_->setMark(game, c, set);
        count += set ? 1 : 0;
    }
    board_->setMark(game, 4, count == 2);
    board_->setMark(game, 5, count == 3);
}

// Counts the games with two and with three crosses afresh over the whole board, so the result does
// not depend on which click led here.
void TFOptimier::recountBoard() {
    int z = 0, d = 0;
    for (int g = 1; g <= kGames; ++g) {
        const int n = (crosses_ & gameMask(g)).size();
        z += n == 2 ? 1 : 0;
        d += n == 3 ? 1 : 0;
    }
    pB_->setText(QString::number(kGames - z - d));
    pZW_->setText(QString::number(z));
    pDW_->setText(QString::number(d));
    // A game with two crosses doubles the number of rows and one with three triples it: three of
    // the first kind and two of the second give 8 * 9 = 72 rows.
    pAnz_->setText(toQString(formatNumber(std::trunc(std::pow(2.0F, z) * std::pow(3.0F, d)), 0)));
}

void TFOptimier::clearCounters() {
    for (QLabel* l : {pB_, pZW_, pDW_, pAnz_}) l->clear();
}

// With toggle set, one cell is flipped and one game redrawn. Without it the caller has already
// changed crosses_, the first two arguments are ignored and every game is redrawn. Both ways end
// in the same updates of everything that depends on the board.
void TFOptimier::KreuzVerwerten(int game, int column, bool toggle) {
    if (toggle) {
        // Columns 4 and 5 are markers and no elements of the set, so only columns 1 to 3 pass.
        if (game < 1 || game > kGames || column < 1 || column > 3) return;
        const int e = elementOf(game, column);
        if (crosses_.contains(e))
            crosses_.erase(e);
        else
            crosses_.insert(e);
        renewMarkers(game);
    } else {
        for (int g = 1; g <= kGames; ++g) renewMarkers(g);
    }
    recountBoard();
    // While the structure is incomplete the system list keeps its former entries, which also
    // spares a refill at each click on the way to a full board.
    if (structureOf(crosses_).complete()) ComboSysFuellen();
    refreshReduction();
}

void TFOptimier::setCrosses(TErg crosses) {
    // Elements that do not belong to the board are dropped before anything is drawn or counted.
    crosses_ = crosses & kAllElements;
    KreuzVerwerten(0, 0, false);
}

// Does not go through KreuzVerwerten: the counters become blank instead of showing figures for an
// empty board, and the system list stays as it is.
void TFOptimier::BKreuzeDelClick() {
    if (running_) return;
    crosses_ = {};
    for (int g = 1; g <= kGames; ++g) renewMarkers(g);
    clearCounters();
    refreshReduction();
}

void TFOptimier::B13DWClick() {
    if (running_) return;
    // Steps through 1, 2, 3 and back to 1: after 3 the remainder is 0, plus one gives 1. The
    // button takes the caption that belongs to the step, and the board its crosses.
    thirteenClicks_ = thirteenClicks_ % 3 + 1;
    const ThirteenGames next = thirteenGamesBoard(thirteenClicks_);
    button(QStringLiteral("B13DW"))->setText(toQString(next.caption));
    setCrosses(next.crosses);
}

void TFOptimier::refreshReduction() {
    // The combo index counts from 0 and the degrees from 1, so degree 0 means that nothing is
    // selected. The row label is then empty and the button enabled.
    const int degree = comboK_->currentIndex() + 1;
    if (degree < 1) {
        lReihen_->clear();
        button(QStringLiteral("BKuerzen"))->setEnabled(true);
        return;
    }
    // Recomputed after each change of the crosses as well as of the degree, because the row count
    // and whether the button may be used depend on both.
    const ReductionChoice choice = reductionChoice(crosses_, degree);
    lReihen_->setText(toQString(choice.rowsText));
    button(QStringLiteral("BKuerzen"))->setEnabled(choice.enabled);
}

// ---- System list ----------------------------------------------------------------------------

void TFOptimier::ComboSysFuellen() {
    // Id 0 is all and 1 is filtered; -1, with no button checked, becomes the Unselected view.
    const int checked = rgAnzeige_->checkedId();
    const SystemView view = checked == 0   ? SystemView::All
                            : checked == 1 ? SystemView::Filtered
                                           : SystemView::Unselected;
    const SystemList list = systemList(view, cbNur_->isChecked(), crosses_);
    if (!list.message.empty()) ctx_.dialogs.info(toQString(list.message));
    // The choice must be read before the combo is cleared. It is compared by number and variant,
    // as its position can shift with the view or the crosses.
    const std::optional<SystemChoice> before = chosenSystem();
    // Clearing and refilling would otherwise signal index changes for states that exist only in
    // passing.
    const QSignalBlocker block(comboSys_);
    comboSys_->clear();
    // Stays at -1 when the former system is no longer in the list. Then no system is selected and
    // chosenSystem returns nothing.
    int keep = -1;
    for (const SystemListItem& item : list.items) {
        if (before && item.choice == *before) keep = comboSys_->count();
        // The two values stored with an entry are read back by chosenSystem in the same order, so
        // both places have to change together.
        comboSys_->addItem(toQString(item.caption),
                           QList<QVariant>{item.choice.number, item.choice.smallest});
    }
    comboSys_->setCurrentIndex(keep);
}

// Gives an empty result when nothing is selected or the entry does not carry exactly its two
// values.
std::optional<SystemChoice> TFOptimier::chosenSystem() const {
    if (comboSys_->currentIndex() < 0) return std::nullopt;
    const QList<QVariant> data = comboSys_->currentData().toList();
    if (data.size() != 2) return std::nullopt;
    return SystemChoice{data[0].toInt(), data[1].toBool()};
}

// ---- Runs -----------------------------------------------------------------------------------

WorkbenchSettings TFOptimier::runSettings(int goalPage) {
    const auto k = static_cast<std::size_t>(goalPage);
    // The limit is put into its starting form and written back to the field before it is read
    // below, so the field shows the very value the run works with.
    eMax_[k]->setText(toQString(startingLimitText(toStdString(eMax_[k]->text()))));
    WorkbenchSettings s;
    s.crosses = crosses_;
    s.privileged = cbPriv_->isChecked();
    for (std::size_t i = 0; i < 4; ++i) s.pairs.push_back({spin_[i]->value(), up_[i]->value()});
    s.force = cbManu_->isChecked();
    s.strength = slManuGrad_->value();
    s.goal.active = cbZiel_[k]->isChecked();
    s.goal.hitClass = spinTreffer_[k]->value();
    s.goal.limit = readNumberOrDefault(toStdString(eMax_[k]->text()));
    // No checked button counts as fewer, which matches the 0 that writeSettings stores for that
    // case.
    s.goal.direction = rgWas_[k]->checkedId() == 1 ? GoalDirection::More : GoalDirection::Fewer;
    return s;
}

// Common frame of all runs. The caller passes a callable that receives the settings, a random
// generator, the progress object and a function to swap the buttons; it must call that function
// with its start button before calculating, so that the stop button becomes visible. The call
// blocks until the run is over, and a second call during a run returns at once.
template <typename Run>
void TFOptimier::runOnPage(Page page, Run&& run) {
    if (running_) return;
    // Picks the budget, goal and time label by page. The callers here pass the system or the
    // adjustment page.
    const int goalPage = page == SystemPage ? 0 : 1;
    QPushButton* start = nullptr;
    QPushButton* stop = button(goalPage == 0 ? QStringLiteral("BStoppen1") : QStringLiteral("BStoppen2"));
    // Read before the run starts, so changes to the controls made while events are processed do
    // not reach it.
    const WorkbenchSettings settings = runSettings(goalPage);
    // Set before the engine can process any event; from here on the guarded handlers turn the
    // user's actions away and updateClock shows the running time.
    running_ = true;
    stop_ = false;
    runStart_ = ctx_.clock.now();
    pZeit_[static_cast<std::size_t>(goalPage)]->setText(spanText(0));
    // Times are counted in days, so the minutes are divided by 1440: a budget of 36 minutes adds
    // 0.025.
    const TDate deadline =
        runStart_ + budgetMinutes(upDauer_[static_cast<std::size_t>(goalPage)]->value()) / 1440.0;
    RunProgress progress(ctx_.clock, deadline, stop_);
    // Seeded anew for each run, so equal settings can lead to different rows.
    std::mt19937_64 rng{std::random_device{}()};
    WorkbenchResult result;
    {
        // The block ends before the results are shown, so the busy cursor is gone when a message
        // box opens.
        const BusyCursor busy;
        // The run's start button gives way to the page's stop button.
        result = run(settings, rng, progress, [&](QPushButton* startButton) {
            start = startButton;
            start->hide();
            stop->show();
        });
    }
    if (start) start->show();
    stop->hide();
    // Cleared before updateClock is called below, which therefore switches the time labels from
    // the running time back to the time of day.
    running_ = false;
    if (result.busy && ctx_.sounds) ctx_.sounds->alert();
    if (result.fullTicked) cbVoll_->setChecked(true);
    // Without a result the grid keeps its former rows. The file label is handled on its own by the
    // next line.
    if (result.produced) writeRows(page, std::move(result.rows));
    if (result.fileLabelCleared) outputs(page).file->clear();
    updateClock();
    // Comes last, when the buttons, the flag and the grid are in their final state, as the dialog
    // holds up this function until it is closed.
    if (!result.message.empty()) ctx_.dialogs.info(toQString(result.message));
}

// Replaces the rows and their count but leaves the file label alone; each caller decides whether
// the rows have a file. The count is read from the grid because the parameter has been moved from.
void TFOptimier::writeRows(Page page, TPufM rows) {
    PageOutputs& out = outputs(page);
    out.grid->setRows(std::move(rows));
    out.rows->setText(countText(out.grid->rows().size()));
}

// The choice, the full-system switch and the wanted number are read before the run and captured,
// so they stay fixed while events are processed.
void TFOptimier::BSystemAnwendenClick() {
    const std::optional<SystemChoice> chosen = chosenSystem();
    const bool full = cbVoll_->isChecked();
    const int wanted = wantedRows();
    QPushButton* start = button(QStringLiteral("BSystemAnwenden"));
    runOnPage(SystemPage,
              [&](WorkbenchSettings s, std::mt19937_64& rng, Progress& progress, const auto& busy) {
                  // This run takes its settings by value because it adds the storage order, which
                  // runSettings does not know about.
                  s.storedOrder = cbOriginal_->isChecked();
                  busy(start);
                  const Confirm confirm = [this](std::string_view question) {
                      // The wait cursor is lifted for the question and set again after it. One
                      // restore and one set keep Qt's cursor stack balanced for the BusyCursor
                      // that surrounds the run. Both No and Cancel count as a refusal.
                      QApplication::restoreOverrideCursor();
                      const bool yes = ctx_.dialogs.message(MessageIcon::Confirmation, toQString(question),
                                                            MessageButtons::YesNoCancel) == Answer::Yes;
                      QApplication::setOverrideCursor(Qt::WaitCursor);
                      return yes;
                  };
                  return runSystemFlow(s, chosen, full, wanted, confirm, rng, progress);
              });
}

// The reduction starts from the crosses in the settings and not from the rows in the page's grid,
// which it replaces if it produces a result. With nothing selected in the combo, degree 0 is
// passed on.
void TFOptimier::BKuerzenClick() {
    const int degree = comboK_->currentIndex() + 1;
    const bool toWanted = cbPassend_->isChecked();
    const int wanted = wantedRows();
    QPushButton* start = button(QStringLiteral("BKuerzen"));
    runOnPage(AdjustmentPage,
              [&](const WorkbenchSettings& s, std::mt19937_64& rng, Progress& progress, const auto& busy) {
                  busy(start);
                  return runRankReduction(s, degree, toWanted, wanted, rng, progress);
              });
}

void TFOptimier::adjustmentClick() {
    const bool toWanted = cbWunsch_->isChecked();
    const bool fromSystem = cbOptiVersuch_->isChecked();
    const int wanted = wantedRows();
    // A copy, so the run works on a fixed set of rows while the grid remains a widget that events
    // can reach.
    const TPufM gridRows = pageRows(AdjustmentPage);
    QPushButton* start = button(QStringLiteral("bsSkinSpeedButton5"));
    runOnPage(AdjustmentPage,
              [&](const WorkbenchSettings& s, std::mt19937_64& rng, Progress& progress, const auto& busy) {
                  busy(start);
                  return runAdjustment(s, gridRows, toWanted, wanted, fromSystem, rng, progress);
              });
}

// Only sets the flag. The run ends when the engine next calls stopRequested, and its results are
// then handled as at any other end.
void TFOptimier::stopClick() {
    stop_ = true;
}

// Asks a current run to stop before the settings are saved, since its loop is still on the call
// stack below this handler.
void TFOptimier::closeCommand() {
    stop_ = true;
    writeSettings();
}

// Writes the same text to the time labels of both pages: the time since runStart_ during a run,
// the time of day otherwise.
void TFOptimier::updateClock() {
    const QString text = running_ ? spanText(ctx_.clock.now() - runStart_) : clockText(ctx_.clock.now());
    for (QLabel* l : pZeit_) l->setText(text);
}

// ---- Rows in and out ------------------------------------------------------------------------

void TFOptimier::BOpenAuswertenClick() {
    if (running_) return;
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielscheindatei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (file.isEmpty()) return;
    std::vector<TScheinOffen> records;
    // reportFailure returns true for a failed read; the grid, the crosses and the file label then
    // stay as they were.
    if (reportFailure(readTipFile(toStdString(file), records))) return;
    TPufM rows;
    rows.reserve(records.size());
    // Records that cannot be turned into a row are left out, so the grid may hold fewer rows than
    // the file has records.
    for (const TScheinOffen& r : records)
        if (const auto row = scheinToRow(r)) rows.push_back(*row);
    writeRows(AdjustmentPage, std::move(rows));
    // The board is replaced by the outcomes that the loaded rows use, unlike
    // takeRowsForAdjustment, which adds to it.
    setCrosses(usedOutcomes(pageRows(AdjustmentPage)));
    outputs(AdjustmentPage).file->setText(QFileInfo(file).fileName());
}

void TFOptimier::takeRowsForAdjustment(const TPufM& rows) {
    // Rows offered during a run are dropped without a message, as the run will write into the same
    // grid.
    if (running_) return;
    writeRows(AdjustmentPage, rows);
    // Adds the outcomes of the rows to the crosses already set, so no cross of the user is lost
    // and each row fits on the board.
    setCrosses(crosses_ | usedOutcomes(rows));
    // These rows come from no file; a name left over from earlier would be passed on by the quote
    // check.
    outputs(AdjustmentPage).file->clear();
    showPage(AdjustmentPage);
    ctx_.windows.open(registryName());
}

void TFOptimier::toAdjustmentClick(Page from) {
    // A copy, because pageRows returns a reference into the grid of the other page.
    const TPufM rows = pageRows(from);
    if (refuseEmptyRows(ctx_, rows, row_output_message::kNothingToAdjust)) return;
    takeRowsForAdjustment(rows);
}

// Returns all four pairs whether or not the preference box is ticked. With the starting values
// they are games 1, 2, 3 and 3, each with outcome position 1.
std::vector<PrivilegedPair> TFOptimier::privilegedPairs() const {
    std::vector<PrivilegedPair> pairs;
    for (std::size_t k = 0; k < spin_.size(); ++k) pairs.push_back({spin_[k]->value(), up_[k]->value()});
    return pairs;
}

// Clears the file label as well, so the quote check uses the page's caption for these rows.
void TFOptimier::showAbcRows(TPufM rows) {
    writeRows(AbcPage, std::move(rows));
    outputs(AbcPage).file->clear();
}

void TFOptimier::setWantedRows(int n) {
    eAnzahl_->setText(QString::number(n));
}

// Reads the field at the moment of the call; callers take the number before a run begins.
int TFOptimier::wantedRows() const {
    return readNumberOrDefault(toStdString(eAnzahl_->text()));
}

// An index without a tab is ignored and the current page stays.
void TFOptimier::showPage(int page) {
    if (page >= 0 && page < pcBase_->count()) pcBase_->setCurrentIndex(page);
}

// refuseEmptyRows returns true when there is nothing to work on, and the action ends there. The
// other output actions follow the same pattern, each with its own message.
void TFOptimier::excelClick(Page page) {
    if (!refuseEmptyRows(ctx_, pageRows(page), row_output_message::kNothingToExport))
        exportRowsToSpreadsheet(ctx_, pageRows(page));
}

// The emptiness check comes before the dialog, so the user is not asked for a name when there is
// nothing to save.
void TFOptimier::saveTipFileClick(Page page) {
    if (refuseEmptyRows(ctx_, pageRows(page), kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein-Datei|*.tt13"));
    // The label changes only after the rows were really saved; cancelling or a failed save keeps
    // the former name.
    if (!file.isEmpty() && saveRowsAsTipFile(ctx_, pageRows(page), file))
        outputs(page).file->setText(QFileInfo(file).fileName());
}

void TFOptimier::uploadClick(Page page) {
    if (refuseEmptyRows(ctx_, pageRows(page), kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Für WESTLOTTO speichern"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("CSV-Datei|*.csv"));
    if (!file.isEmpty() && saveRowsForUpload(ctx_, pageRows(page), file))
        outputs(page).file->setText(QFileInfo(file).fileName());
}

void TFOptimier::saveTextClick(Page page) {
    if (refuseEmptyRows(ctx_, pageRows(page), kNothingToSaveMessage)) return;
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Text-Datei speichern"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
    // The separator is read after the dialog has closed, from the group of this page; each page
    // has its own choice.
    if (!file.isEmpty() &&
        saveRowsAsText(ctx_, pageRows(page), file, chosenSeparator(outputs(page).separator)))
        outputs(page).file->setText(QFileInfo(file).fileName());
}

void TFOptimier::clipboardClick(Page page) {
    if (!refuseEmptyRows(ctx_, pageRows(page), row_output_message::kNothingToCopy))
        copyRowsToClipboard(pageRows(page), chosenSeparator(outputs(page).separator));
}

// The file label may be empty here and is passed on as it is; the quote check below puts the
// page's caption in its place.
void TFOptimier::analysisClick(Page page) {
    if (!refuseEmptyRows(ctx_, pageRows(page), row_output_message::kNothingToAnalyse))
        handRowsToAnalysis(ctx_, pageRows(page), outputs(page).file->text());
}

void TFOptimier::quoteCheckClick(Page page) {
    if (refuseEmptyRows(ctx_, pageRows(page), row_output_message::kNothingToCheck)) return;
    // The page's file, or the page when its rows come from no file.
    const QString file = outputs(page).file->text();
    handRowsToQuoteCheck(ctx_, pageRows(page), file.isEmpty() ? outputs(page).caption : file);
}

void TFOptimier::filterClick(Page page) {
    if (!refuseEmptyRows(ctx_, pageRows(page), row_output_message::kNothingToFilter))
        handRowsToFilters(ctx_, pageRows(page), QString::fromUtf8(outputs(page).filterDescription));
}

void TFOptimier::pictureClick(Page page) {
    // The picture shows the whole page widget with its controls, not the rows alone. Without a
    // picture store the click has no effect.
    if (ctx_.pictures) snapshotPage(*ctx_.pictures, outputs(page).page, outputs(page).caption);
}

// ---- The structure window -------------------------------------------------------------------

void TFOptimier::takeStructure(TErg crosses, const QImage& framesPicture) {
    // Noted first, so a later show of this window does not fetch a structure over the one received
    // here. The crosses replace the board completely.
    structureHandedOver_ = true;
    setCrosses(crosses);
    showStructurePicture(framesPicture);
}

void TFOptimier::showStructurePicture(const QImage& picture) {
    if (picture.isNull()) {
        image2_->clear();
        return;
    }
    // Two pixels are left free on each side: the label of 228 x 130 leaves 224 x 126, and a
    // picture of 448 x 126 is scaled to 224 x 63 to keep its proportions.
    image2_->setPixmap(QPixmap::fromImage(
        picture.scaled(image2_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Opens the structure window and brings back its picture only; the crosses on this board do not
// change.
void TFOptimier::toStructureWindowClick() {
    auto* tool = ctx_.windows.open<TFBaukasten>();
    if (tool) showStructurePicture(tool->framesPicture());
}

void TFOptimier::showEvent(QShowEvent* event) {
    // The base class handles the event first. The call after it is made at each show, and the
    // flags in fetchStructure limit it to one attempt.
    ToolWindow::showEvent(event);
    fetchStructure();
}

// Shown for the first time without a structure: the structure window, when it has a matchday,
// hands its structure over (once; a hand-over it refuses is not asked for again at every show).
void TFOptimier::fetchStructure() {
    if (structureHandedOver_ || fetchingStructure_) return;
    // Set before the checks below and not cleared in this function, so the attempt counts as made
    // even when there is no structure window or it has no matchday.
    fetchingStructure_ = true;
    auto* tool = ctx_.windows.find<TFBaukasten>();
    if (!tool || tool->matchdayFile().isEmpty()) return;
    // Remembered before the window is opened, so that it can be hidden again if the user did not
    // have it on screen.
    const bool wasVisible = tool->isVisible();
    ctx_.windows.open<TFBaukasten>();
    // Runs once control is back in the event loop, after the current show event is finished. With
    // this window as the context object, the call is dropped if the window is destroyed before
    // then.
    QTimer::singleShot(0, this, [this, wasVisible] {
        // Looked up again, since the pointer from above may no longer be valid by the time this
        // runs.
        auto* structure = ctx_.windows.find<TFBaukasten>();
        if (!structure) return;
        structure->BZurOptimierungClick();
        if (!wasVisible) structure->hide();
    });
}

}  // namespace velmora::gui
