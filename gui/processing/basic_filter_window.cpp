/*
 * Lets the user narrow a pool of tip rows with nine criteria, each held between a lower and an
 * upper slider, in four switchable groups plus the special ABC filters of TFFilter2. Rows enter
 * through handPoolIn or poolHandedIn as stage 1 of the shared stage table in the context state.
 * filternClick then runs the filter chain over that table, and the later hand-overs pick the stage
 * to pass on from it. Class masks, tendency grades and quotes come from the loaded matchday in the
 * same state, and notifier signals make the sliders follow it. A second tab checks the current
 * settings against the winning row of a separately read matchday. Stage, criterion, bound, group
 * and filter numbers count from 1, so array accesses subtract 1.
 */
#include "gui/processing/basic_filter_window.h"
#include "gui/construction/row_outputs.h"
#include "gui/construction/workbench_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/construction/pool.h"
#include "engine/format/row_export.h"
#include "engine/format/row_text.h"
#include "engine/io/file_io.h"
#include "engine/matchday/tendencies.h"
#include "engine/model/coding.h"
#include "engine/model/numbers.h"
#include "engine/processing/filter_check.h"
#include "gui/construction/pool_window.h"
#include "gui/output/picture_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/colour.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/qcheck_window.h"
#include "gui/processing/special_filter_window.h"

namespace velmora::gui {

namespace {
// Slider names as the program writes them: Sl11, sl12, Sl21, …, sl91, Sl92.
QString sliderName(int criterion, int which) {
    // The mixed upper and lower case is part of the names: object names are compared exactly, so
    // evening out the spelling would break a lookup by name. Criterion must be 1 to 9 and which 1
    // or 2, since nothing checks the index; criterion 5 with bound 1 gives "sl51".
    static const char* names[9][2] = {{"Sl11", "sl12"}, {"Sl21", "Sl22"}, {"Sl31", "Sl32"},
                                      {"Sl41", "Sl42"}, {"sl51", "sl52"}, {"sl61", "sl62"},
                                      {"sl71", "sl72"}, {"sl81", "sl82"}, {"sl91", "Sl92"}};
    return QString::fromLatin1(names[criterion - 1][which - 1]);
}

// Both the pool size and the remaining rows are written through this one function. quoteRangeClick
// compares those two label texts, so they have to keep the same format.
QString countText(long long n) {
    return toQString(formatNumber(static_cast<double>(n), 0));
}

// An invalid colour yields an empty style sheet, which takes the paint off again; hideCheckClick
// relies on this by passing QColor().
void paintPanel(QWidget* w, const QColor& c) {
    w->setStyleSheet(c.isValid() ? QStringLiteral("background: %1;").arg(c.name()) : QString());
}

// The %1 is filled with the bare file name in textOpenClick.
const QString kDescriptionText =
    QStringLiteral("Es wurde ein Tippreihen- Pool aus der Text-Datei %1 eingelesen.");
}  // namespace

// The order of construction matters: the sliders must exist before their ranges and defaults are
// set, and the named buttons before updatePassOnButtons looks them up without a null check.
TFFilter1::TFFilter1(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({});
    auto* title = makeHeading(QStringLiteral("Grundfilter"), this);
    contentLayout()->addWidget(title);

    auto* pool = new QGridLayout();
    pool->addWidget(new QLabel(QStringLiteral("Tippreihen vor dem Filtern:"), this), 0, 0);
    pool->addWidget(makeLabel(this, QStringLiteral("LStartPool"), QStringLiteral("0")), 0, 1);
    vorFilterPool_ = new QToolButton(this);
    vorFilterPool_->setObjectName(QStringLiteral("BVorFilterPool"));
    vorFilterPool_->setIcon(tileIcon(QStringLiteral("P"), QColor(0x2B, 0x57, 0x9A), 20));
    vorFilterPool_->setToolTip(QStringLiteral("Den ungefilterten Pool ansehen"));
    vorFilterPool_->hide();
    // Stage 1 holds the rows as they were handed in, whatever the filter run left in the later
    // stages.
    connect(vorFilterPool_, &QToolButton::clicked, this, [this] { showStage(1); });
    pool->addWidget(vorFilterPool_, 0, 2);
    QLabel* description = makeLabel(this, QStringLiteral("LAusgang"));
    description->setWordWrap(true);
    pool->addWidget(description, 1, 0, 1, 4);
    pool->addWidget(makeLabel(this, QStringLiteral("LDatei"), QStringLiteral("Datei: ")), 2, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout();
    fileButtons->addWidget(makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Textdatei öffnen..."),
                                      [this] { textOpenClick(); }));
    fileButtons->addWidget(makeButton(this, QStringLiteral("BTextSave"),
                                      QStringLiteral("Textdatei speichern..."), [this] { textSaveClick(); }));
    auto* matchday = new QToolButton(this);
    matchday->setObjectName(QStringLiteral("BSpieltagEinlesen"));
    matchday->setIcon(tileIcon(QStringLiteral("ST"), QColor(0x3C, 0x9F, 0x0B), 24));
    matchday->setToolTip(QStringLiteral("Spieltag einlesen"));
    connect(matchday, &QToolButton::clicked, this, [this] { matchdayClick(); });
    fileButtons->addWidget(matchday);
    fileButtons->addWidget(makeLabel(this, QStringLiteral("LTag")));
    fileButtons->addStretch(1);
    pool->addLayout(fileButtons, 3, 0, 1, 4);
    pool->setColumnStretch(3, 1);
    contentLayout()->addLayout(pool);

    tabs_ = new QTabWidget(this);
    auto* page = new QWidget(tabs_);
    auto* pv = new QVBoxLayout(page);
    pUnten_ = new QWidget(page);
    pUnten_->setObjectName(QStringLiteral("PUnten"));
    auto* uv = new QVBoxLayout(pUnten_);
    uv->setContentsMargins(0, 0, 0, 0);
    const char* groupTitles[] = {"Tendenz-Filter", "Tippzeichenwechsel", "Tippzeichen- Min und - Max",
                                 "Quoten-Filter"};
    // The group number g is captured by value for the toggled handler and also forms the object
    // name, Gr1 to Gr4.
    for (int g = 1; g <= 4; ++g) {
        auto* box = new QGroupBox(QString::fromUtf8(groupTitles[g - 1]), pUnten_);
        box->setObjectName(QStringLiteral("Gr") + QString::number(g));
        box->setCheckable(true);
        // The quote group starts switched off. The state is set before the signal is connected, so
        // groupToggled does not answer to it.
        box->setChecked(g != 4);
        connect(box, &QGroupBox::toggled, this, [this, g](bool on) { groupToggled(g, on); });
        groups_[static_cast<std::size_t>(g - 1)] = box;
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        if (g == 1) {
            const char* names[] = {"A wahrscheinlich", "B möglich", "C unwahrscheinlich (+D)",
                                   "D sensationell"};
            for (int c = 1; c <= 4; ++c) {
                // Criteria 1 to 4 are the classes A to D, one grid row each. Column 7 stays free
                // in addSliderRow and takes the label with the number of outcomes in the class.
                addSliderRow(box, grid, c - 1, c, QString::fromUtf8(names[c - 1]));
                auto* max = makeLabel(box, QStringLiteral("L%1max").arg(c), QStringLiteral("13"));
                max->setToolTip(QStringLiteral("Anzahl der Ausgänge dieser Klasse"));
                grid->addWidget(max, c - 1, 7);
            }
        } else if (g == 2) {
            addSliderRow(box, grid, 0, 5, QStringLiteral("Wechsel"));
        } else if (g == 3) {
            addSliderRow(box, grid, 0, 6, QStringLiteral("Anzahl 1"));
            addSliderRow(box, grid, 1, 7, QStringLiteral("Anzahl 0"));
            addSliderRow(box, grid, 2, 8, QStringLiteral("Anzahl 2"));
        } else {
            // The bounds of criterion 9 are limits on a quote factor, not counts. Their range
            // depends on the pool and is replaced in showQuoteRange.
            addSliderRow(box, grid, 0, 9, QStringLiteral("Faktor"));
            grid->addWidget(makeLabel(box, QStringLiteral("LMin"), QStringLiteral("Faktor-Min: ")), 1, 0, 1,
                            3);
            grid->addWidget(makeLabel(box, QStringLiteral("LMax"), QStringLiteral("Faktor-Max: ")), 1, 3, 1,
                            3);
            auto* range = new QToolButton(box);
            range->setObjectName(QStringLiteral("bsSkinSpeedButton3"));
            range->setIcon(tileIcon(QStringLiteral("QF"), QColor(0x2B, 0x57, 0x9A), 20));
            range->setToolTip(QStringLiteral("Quotenfaktor-Spanne neu berechnen"));
            connect(range, &QToolButton::clicked, this, [this] { quoteRangeClick(); });
            grid->addWidget(range, 1, 6);
            grid->addWidget(
                new QLabel(QStringLiteral("Je kleiner der Faktor, je größer die zu erwartende Quote"), box),
                2, 0, 1, 7);
        }
        uv->addWidget(box);
    }
    // A row of 13 tips has at most 12 changes between neighbours, so the upper bound of criterion
    // 5 ends at 12 while the other counts may reach 13.
    for (int c = 1; c <= 8; ++c) {
        slider(c, 1)->setRange(0, 13);
        slider(c, 2)->setRange(0, c == 5 ? 12 : 13);
    }
    // Starting range only; once a pool and quotes are there, showQuoteRange sets the real limits.
    slider(9, 1)->setRange(0, 99);
    slider(9, 2)->setRange(0, 99);
    // Defaults come after the ranges because QSlider clamps a value to the range it has at that
    // moment. The flat array holds lower and upper bound in turn: criterion 9 with bound 2 is
    // index 2 * 8 + 2 - 1 = 17.
    const SliderValues defaults = defaultSliderValues();
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w)
            slider(c, w)->setValue(defaults[static_cast<std::size_t>(2 * (c - 1) + w - 1)]);

    auto* spezial = new QHBoxLayout();
    cbSpezial_ = new QCheckBox(QStringLiteral("Spezial-ABC- Filter aktiv"), pUnten_);
    cbSpezial_->setObjectName(QStringLiteral("cbSpezial"));
    // The ABC filters need the grades of a matchday, so switching them on without one is undone.
    // While creating_ is set, the tick is taken as it comes, without a dialog. The blocker keeps
    // the reset from sending a second toggled signal.
    connect(cbSpezial_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !creating_ && !matchdayLoaded()) {
            ctx_.dialogs.info(QStringLiteral(
                "Die ABC-Filter können nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde."));
            const QSignalBlocker b(cbSpezial_);
            cbSpezial_->setChecked(false);
        }
    });
    spezial->addWidget(cbSpezial_);
    spezial->addWidget(makeButton(pUnten_, QStringLiteral("BSpezial"),
                                  QStringLiteral("Spezial- ABC-Filter..."),
                                  [this] { openSpecialFilters(); }));
    spezial->addStretch(1);
    uv->addLayout(spezial);

    auto* results = new QGroupBox(QStringLiteral("Herausgefiltert"), pUnten_);
    auto* rg = new QGridLayout(results);
    const char* resultNames[][2] = {{"LFErg1", "Tendenz:"},    {"LAnz2", "Wechsel:"},
                                    {"LAnz3", "Tippzeichen:"}, {"LAnz4", "Quoten:"},
                                    {"LFErg1a", "Spezial:"},   {"LAnz0", "Insgesamt:"}};
    // Six results in two rows of three, each a caption and a value side by side: i = 4 lands in
    // row 1 with the caption in column 2 and the value in column 3.
    for (int i = 0; i < 6; ++i) {
        rg->addWidget(new QLabel(QString::fromUtf8(resultNames[i][1]), results), i / 3, (i % 3) * 2);
        rg->addWidget(makeLabel(results, QString::fromLatin1(resultNames[i][0])), i / 3, (i % 3) * 2 + 1);
    }
    rg->addWidget(new QLabel(QStringLiteral("Verbleibende Reihen:"), results), 2, 0, 1, 2);
    rg->addWidget(makeLabel(results, QStringLiteral("LAnz5")), 2, 2);
    auto* specials = new QGridLayout();
    specials->setSpacing(1);
    // The place in the grid shows what a filter belongs to: its class gives the row and its bundle
    // the column. The array keeps the plain filter order, which is what specialResults_ is indexed
    // by.
    for (int i = 1; i <= 27; ++i) {
        auto* l = new QLabel(results);
        l->setObjectName(QStringLiteral("LSpez%1").arg(i));
        l->setFixedSize(57, 17);
        l->setAlignment(Qt::AlignCenter);
        const int cls = classOfFilter(i);
        l->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                             .arg(toQColor(gradeColour(cls)).name(),
                                  cls == 1 ? QStringLiteral("white") : QStringLiteral("black")));
        l->setToolTip(QStringLiteral("Filter %1, Bund %2").arg(i).arg(bundleOfFilter(i)));
        specialResults_[static_cast<std::size_t>(i - 1)] = l;
        specials->addWidget(l, cls - 1, bundleOfFilter(i) - 1);
    }
    rg->addLayout(specials, 3, 0, 1, 6);
    uv->addWidget(results);
    pv->addWidget(pUnten_);

    auto* actions = new QGridLayout();
    actions->addWidget(makeButton(page, QStringLiteral("bsSkinSpeedButton1"), QStringLiteral("Filtern"),
                                  [this] { filternClick(); }),
                       0, 0);
    cbUngefiltert_ = new QCheckBox(QStringLiteral("Ungefiltert weiter"), page);
    cbUngefiltert_->setObjectName(QStringLiteral("cbUngefiltert"));
    actions->addWidget(cbUngefiltert_, 0, 1);
    actions->addWidget(
        makeButton(page, QStringLiteral("bsSkinSpeedButton6"), QStringLiteral("Reihen-Pool anpassen..."),
                   [this] { handRowsToAdjustment(ctx_, rowsToPassOn()); }),
        1, 0);
    actions->addWidget(makeButton(page, QStringLiteral("bsSkinSpeedButton8"),
                                  QStringLiteral("Quoten- Check..."), [this] { toQuoteCheck(); }),
                       1, 1);
    // The stage is worked out at the click, not here, so the button follows later filter runs and
    // the state of the "Ungefiltert weiter" box.
    actions->addWidget(
        makeButton(page, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Ansehen/ speichern..."),
                   [this] { showStage(stageToPassOn(ctx_.state.poolSlots, cbUngefiltert_->isChecked())); }),
        1, 2);
    actions->addWidget(
        makeButton(page, QStringLiteral("bsSkinSpeedButton5"),
                   QStringLiteral("Zu den Spezial- ABC-Filtern..."), [this] { openSpecialFilters(); }),
        0, 2);
    actions->addWidget(
        makeButton(page, QStringLiteral("BFilterOpen"), QStringLiteral("Filterparameter öffnen..."),
                   [this] {
                       const QString f =
                           ctx_.dialogs.openFile(QStringLiteral("Filter-Parameter einlesen"), filterFolder(),
                                                 QStringLiteral("Filter-Parameter|*.fil"));
                       if (!f.isEmpty()) FilterDateiEinlesen(f);
                   }),
        2, 0);
    actions->addWidget(
        makeButton(page, QStringLiteral("BFiltersave"), QStringLiteral("Filterparameter speichern..."),
                   [this] {
                       const QString f =
                           ctx_.dialogs.saveFile(QStringLiteral("Filter-Parameter speichern"), filterFolder(),
                                                 QStringLiteral("Filter-Parameter|*.fil"));
                       if (!f.isEmpty()) FilterDateiSpeichern(f);
                   }),
        2, 1);
    auto* quick = new QHBoxLayout();
    quick->addWidget(new QLabel(QStringLiteral("Schnellablage:"), page));
    const char* saveNames[] = {"bsSkinSpeedButton14", "bsSkinSpeedButton15", "bsSkinSpeedButton9"};
    for (int slot = 1; slot <= 3; ++slot) {
        // The object name BQuickOpen1 to BQuickOpen3 is how readSettings and quickSave find the
        // button again to enable it.
        auto* open = makeButton(page, QStringLiteral("BQuickOpen%1").arg(slot),
                                QStringLiteral("%1 laden").arg(slot), [this, slot] { quickOpen(slot); });
        open->setProperty("Tag", slot);
        auto* save = makeButton(page, QString::fromLatin1(saveNames[slot - 1]),
                                QStringLiteral("%1 sichern").arg(slot), [this, slot] { quickSave(slot); });
        save->setProperty("Tag", slot);
        quick->addWidget(open);
        quick->addWidget(save);
    }
    actions->addLayout(quick, 3, 0, 1, 3);
    actions->addWidget(
        makeButton(page, QStringLiteral("bsSkinSpeedButton7"), QStringLiteral("Filter- Abbild"),
                   [this] {
                       // The picture store is optional in the context; without one the button does
                       // nothing.
                       if (ctx_.pictures)
                           snapshotBottomCut(*ctx_.pictures, pUnten_, QStringLiteral("Filter"), 0, 16);
                   }),
        2, 2);
    pv->addLayout(actions);
    pv->addStretch(1);
    tabs_->addTab(page, QStringLiteral("Filter"));

    auto* check = new QWidget(tabs_);
    auto* cv = new QVBoxLayout(check);
    auto* t1 = new QLabel(
        QStringLiteral("Prüfen Sie Ihre Filtereinstellungen anhand der Gewinn- reihe eines Spieltags"),
        check);
    t1->setWordWrap(true);
    cv->addWidget(t1);
    auto* t2 = new QLabel(
        QStringLiteral("Alle Filter können nur dann gecheckt werden, wenn der ein- gelesene Spieltag "
                       "ABCD-Einschätzung und Quoten enthält."),
        check);
    t2->setWordWrap(true);
    cv->addWidget(t2);
    cv->addWidget(makeButton(check, QStringLiteral("BOpenSpTag"), QStringLiteral("Spieltag wählen..."),
                             [this] { checkMatchdayClick(); }));
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("Gewinnreihe:"), check));
    row->addWidget(makeLabel(check, QStringLiteral("LGewReihe")));
    row->addStretch(1);
    cv->addLayout(row);
    auto* checkButton = makeButton(check, QStringLiteral("BFilterCheck"), QStringLiteral("Filter checken"),
                                   [this] { filterCheckClick(); });
    // Stays disabled until checkMatchdayClick has read a day whose winning row has the full number
    // of games.
    checkButton->setEnabled(false);
    cv->addWidget(checkButton);
    auto* counts = new QHBoxLayout();
    counts->addWidget(new QLabel(QStringLiteral("erfüllt:"), check));
    QLabel* ok = makeLabel(check, QStringLiteral("PFilterOk"));
    ok->setStyleSheet(QStringLiteral("background: #71FF71; padding: 2px;"));
    counts->addWidget(ok);
    counts->addWidget(new QLabel(QStringLiteral("verfehlt:"), check));
    QLabel* ne = makeLabel(check, QStringLiteral("PFilterNe"));
    ne->setStyleSheet(QStringLiteral("background: #FF9595; padding: 2px;"));
    counts->addWidget(ne);
    counts->addWidget(makeButton(check, QStringLiteral("BAusblenden"), QStringLiteral("Ausblenden"),
                                 [this] { hideCheckClick(); }));
    counts->addStretch(1);
    cv->addLayout(counts);
    cv->addStretch(1);
    tabs_->addTab(check, QStringLiteral("Gewinnreihen-Filter-Check"));
    contentLayout()->addWidget(tabs_);
    setClientSize(545, 765);
    updatePassOnButtons();
    // A new matchday brings other outcome classes, so masks and class sliders have to be rebuilt
    // before the next run.
    connect(&ctx_.notifier, &Notifier::matchdayLoaded, this, &TFFilter1::rebuildClassMasks);
    connect(&ctx_.notifier, &Notifier::matchdayLoaded, this, [this] {
        label(QStringLiteral("LTag"))->setText(toQString(formatDate(ctx_.state.aktSpieltag.Datum)));
    });
    // This signal says that the masks are already written, so only the slider limits are taken
    // over and nothing is computed again.
    connect(&ctx_.notifier, &Notifier::classMasksWritten, this, &TFFilter1::takeClassCounts);
}

// Builds both bounds of one criterion as panel, slider and value label. The lower bound fills
// columns 1 to 3, the upper one columns 4 to 6. The widgets are stored by criterion and bound,
// which is how slider(), sliderLabel() and sliderPanel() reach them.
void TFFilter1::addSliderRow(QWidget* parent, QGridLayout* grid, int row, int criterion,
                             const QString& caption) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    for (int which = 1; which <= 2; ++which) {
        const QString name = sliderName(criterion, which);
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setObjectName(name);
        // Criterion and bound in one number: the upper bound of criterion 7 gets 702.
        s->setProperty("Tag", 100 * criterion + which);
        auto* l = new QLabel(parent);
        l->setObjectName(QStringLiteral("L") + name);
        l->setFixedWidth(24);
        auto* pa = new QWidget(parent);
        // Cuts the two letters "Sl" or "sl" off, so the panel of Sl21 is named Pa21 and the
        // differing case does not reach the panel names.
        pa->setObjectName(QStringLiteral("Pa") + name.mid(2));
        pa->setFixedSize(10, 14);
        // The label follows the slider by itself. The signal comes only on a change, so the
        // starting value is written once by hand below.
        connect(s, &QSlider::valueChanged, l, [l](int v) { l->setNum(v); });
        l->setNum(s->value());
        grid->addWidget(pa, row, which == 1 ? 1 : 4);
        grid->addWidget(s, row, which == 1 ? 2 : 5);
        grid->addWidget(l, row, which == 1 ? 3 : 6);
        sliders_[static_cast<std::size_t>(criterion - 1)][static_cast<std::size_t>(which - 1)] = s;
        sliderLabels_[static_cast<std::size_t>(criterion - 1)][static_cast<std::size_t>(which - 1)] = l;
        panels_[static_cast<std::size_t>(criterion - 1)][static_cast<std::size_t>(which - 1)] = pa;
    }
}

// The three accessors take criterion 1 to 9 and bound 1 or 2 without a range check; other numbers
// read outside the arrays.
QSlider* TFFilter1::slider(int c, int w) const {
    return sliders_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(w - 1)];
}
QLabel* TFFilter1::sliderLabel(int c, int w) const {
    return sliderLabels_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(w - 1)];
}
QWidget* TFFilter1::sliderPanel(int c, int w) const {
    return panels_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(w - 1)];
}

// The result can be null, and the callers here test it before use.
TFFilter2* TFFilter1::specialWindow() const {
    return ctx_.windows.get<TFFilter2>();
}

StageTable& TFFilter1::stages() {
    return ctx_.state.poolSlots;
}

// A date of 0 stands for no matchday; the handlers that refuse a filter without one rest on this
// test.
bool TFFilter1::matchdayLoaded() const {
    return ctx_.state.aktSpieltag.Datum != 0;
}

QString TFFilter1::filterFolder() const {
    return toQString(ctx_.state.paths.filter.string());
}

void TFFilter1::setCount(const QString& labelName, long long n) {
    if (QLabel* l = label(labelName)) l->setText(countText(n));
}

// A target window can be missing from the registry, so each button that leads to one is enabled
// only when it is available. Runs again for every pool handed in.
void TFFilter1::updatePassOnButtons() {
    button(QStringLiteral("bsSkinSpeedButton6"))->setEnabled(ctx_.windows.available<TFOptimier>());
    button(QStringLiteral("bsSkinSpeedButton8"))->setEnabled(ctx_.windows.available<TFQCheck>());
    button(QStringLiteral("bsSkinSpeedButton4"))->setEnabled(ctx_.windows.available<TFPool>());
    vorFilterPool_->setEnabled(ctx_.windows.available<TFPool>());
}

// Only groups 1 and 4 depend on matchday data; groups 2 and 3 work on the signs of the row alone
// and pass. Switching off, a loaded matchday and values being filled in while creating_ is set
// pass too. Otherwise the user is told why and the tick is taken back with signals blocked.
void TFFilter1::groupToggled(int g, bool on) {
    if (!on || creating_ || matchdayLoaded() || (g != 1 && g != 4)) return;
    ctx_.dialogs.info(
        g == 1
            ? QStringLiteral(
                  "Der Tendenz-Filter kann nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde.")
            : QStringLiteral("Der Filter kann nicht zum Einsatz kommen, da kein Spieltag eingelesen wurde."));
    const QSignalBlocker b(groups_[static_cast<std::size_t>(g - 1)]);
    groups_[static_cast<std::size_t>(g - 1)]->setChecked(false);
}

// Fills the sliders and groups from the stored settings, or leaves the constructor's defaults when
// none exist. This runs with creating_ still set, so a stored tick on a matchday group does not
// raise a dialog.
void TFFilter1::readSettings() {
    const Settings s = ctx_.settings();
    if (s.exists()) {
        for (int c = 1; c <= 9; ++c)
            for (int w = 1; w <= 2; ++w) {
                const int value = s.read(filterSlider(c, w));
                // The quote bound may have been stored under a wider range than the starting 0 to
                // 99. Without raising the maximum first, a stored 140 would be clamped to 99.
                if (c == 9) slider(c, w)->setMaximum(std::max(slider(c, w)->maximum(), value));
                slider(c, w)->setValue(value);
            }
        for (int g = 1; g <= 4; ++g)
            groups_[static_cast<std::size_t>(g - 1)]->setChecked(s.read(filterGroupActive(g)));
    }
    // A quick slot can be loaded only when its file is there; quickSave enables the button later
    // when it creates one.
    for (int slot = 1; slot <= 3; ++slot)
        button(QStringLiteral("BQuickOpen%1").arg(slot))
            ->setEnabled(
                QFileInfo::exists(toQString((ctx_.state.paths.filter / quickSlotFileName(slot)).string())));
    label(QStringLiteral("LStartPool"))
        ->setText(countText(static_cast<long long>(ctx_.state.slot(1).size())));
    // From here on, toggles count as the user's own and are checked against the loaded matchday.
    creating_ = false;
}

// Stops at the first failed write, so one broken settings store gives one message and not one for
// each of the 22 values.
void TFFilter1::writeSettings() {
    const Settings s = ctx_.settings();
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w)
            if (reportFailure(s.write(filterSlider(c, w), slider(c, w)->value()))) return;
    for (int g = 1; g <= 4; ++g)
        if (reportFailure(
                s.write(filterGroupActive(g), groups_[static_cast<std::size_t>(g - 1)]->isChecked())))
            return;
}

// Has the engine derive the masks from the state and then fits the sliders of classes A to D to
// the new counts. When the engine call returns false, the sliders stay as they are. The velmora::
// prefix is needed because the plain name would find this method.
void TFFilter1::rebuildClassMasks() {
    if (!velmora::rebuildClassMasks(ctx_.state)) return;
    for (int c = 1; c <= 4; ++c) {
        const int count = ctx_.state.classCounts[static_cast<std::size_t>(c - 1)];
        QSlider* maxSlider = slider(c, 2);
        // More than 13 outcomes in a class cannot all be hit in one row, so 13 caps the bound.
        // With a count of 5 under a maximum of 13, both value and maximum become 5, even if the
        // slider stood at 3.
        if (count > 13) {
            maxSlider->setMaximum(13);
        } else if (count < maxSlider->maximum()) {
            maxSlider->setValue(count);
            maxSlider->setMaximum(count);
        }
        // A class without outcomes has nothing to limit, so both of its bounds are greyed out.
        const bool on = count > 0;
        for (int w = 1; w <= 2; ++w) {
            slider(c, w)->setEnabled(on);
            sliderPanel(c, w)->setEnabled(on);
        }
        label(QStringLiteral("L%1max").arg(c))->setText(QString::number(count));
    }
}

// Takes the counts as they stand in the state. A count of 15 gives a maximum of 13, a count of 4
// gives 4, and QSlider pulls a larger value down with the maximum.
void TFFilter1::takeClassCounts() {
    for (int c = 1; c <= 4; ++c) {
        slider(c, 1)->setMinimum(0);
        slider(c, 2)->setMaximum(std::min(ctx_.state.classCounts[static_cast<std::size_t>(c - 1)], 13));
    }
}

// Copies the rows into stage 1 and leaves the rest to poolHandedIn. A caller that has filled stage
// 1 itself can call poolHandedIn directly and save the copy.
void TFFilter1::handPoolIn(const TPufM& rows, const QString& description) {
    stages()[0] = rows;
    poolHandedIn(description);
}

// Makes the rows in stage 1 the new starting pool: resets what belonged to the old one, refreshes
// counts and quote limits, and brings the window up. Stage 1 must be filled before the call.
void TFFilter1::poolHandedIn(const QString& description) {
    StageTable& st = stages();
    // Emptying the stages after the first keeps rows filtered from the old pool from being passed
    // on as results of the new one.
    for (int s = 2; s <= kStages; ++s) st[static_cast<std::size_t>(s - 1)].clear();
    ctx_.state.currentSlot = 1;
    const std::vector<TErg>& rows = st[0];
    rebuildClassMasks();
    label(QStringLiteral("LStartPool"))->setText(countText(static_cast<long long>(rows.size())));
    // The file name is cleared for every hand-over, so a caller that has one must set it
    // afterwards, as textOpenClick does.
    label(QStringLiteral("LDatei"))->setText(QStringLiteral("Datei: "));
    label(QStringLiteral("LAusgang"))->setText(description);
    // The results of the last run and of the filter check belong to the pool before.
    for (const char* n : {"LFErg1", "LAnz2", "LAnz3", "LAnz4", "LFErg1a", "LAnz0", "LAnz5"})
        label(QString::fromLatin1(n))->clear();
    for (QLabel* l : specialResults_) l->clear();
    hideCheckClick();
    vorFilterPool_->show();
    // Quiet call: a pool may well arrive before any quotes are loaded, and that is no reason for
    // an error message here.
    MinMaxQuoten(1, false);
    updatePassOnButtons();
    ctx_.windows.open(registryName());
}

// Works out the quote factor range of one stage and shows it. Returns false, with labels and
// sliders untouched, when the range cannot be computed or the stage is empty. Only the first case
// is reported, and only if report is set.
bool TFFilter1::MinMaxQuoten(int stage, bool report) {
    const QuoteRange r =
        quoteFactorRange(stages()[static_cast<std::size_t>(stage - 1)], ctx_.state.aktSpieltag.Proz);
    if (!r.ok) {
        if (report) ctx_.dialogs.error(QString::fromUtf8(kNoTendencyQuoteMessage));
        return false;
    }
    if (stages()[static_cast<std::size_t>(stage - 1)].empty()) return false;
    showQuoteRange(r);
    return true;
}

void TFFilter1::showQuoteRange(const QuoteRange& r) {
    // Two decimals would show a very small minimum such as 0.004 as zero, so values below 0.01 get
    // four.
    label(QStringLiteral("LMin"))
        ->setText(QStringLiteral("Faktor-Min: ") + toQString(formatNumber(r.min, r.min < 0.01f ? 4 : 2)));
    label(QStringLiteral("LMax"))
        ->setText(QStringLiteral("Faktor-Max: ") + toQString(formatNumber(r.max, 2)));
    // Each bound gets its own limits from the range. QSlider moves a value that falls outside
    // them, so a narrower range can change the user's setting.
    const QuoteSliderLimits limits = quoteSliderLimits(r);
    slider(9, 1)->setMinimum(limits.lowerMin);
    slider(9, 2)->setMaximum(limits.upperMax);
    slider(9, 2)->setMinimum(limits.upperMin);
    slider(9, 1)->setMaximum(limits.lowerMax);
    sliderLabel(9, 1)->setNum(slider(9, 1)->value());
    sliderLabel(9, 2)->setNum(slider(9, 2)->value());
}

void TFFilter1::quoteRangeClick() {
    StageTable& st = stages();
    // Compares label texts, not numbers. Before the first run LAnz5 is empty, so the texts differ
    // and stage 1 is measured.
    const bool unchanged =
        label(QStringLiteral("LAnz5"))->text() == label(QStringLiteral("LStartPool"))->text();
    MinMaxQuoten(unchanged ? stageToPassOn(st, false) : 1, true);
}

// Puts the bounds into the flat order the engine and the filter files use: criterion 5 stands at
// index 8 for the lower and 9 for the upper bound.
SliderValues TFFilter1::sliderValues() const {
    SliderValues v{};
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w) v[static_cast<std::size_t>(2 * (c - 1) + w - 1)] = slider(c, w)->value();
    return v;
}

// Collects groups, sliders, masks and quotes into one input, runs the chain on the stage table and
// writes its findings back to the window. The chain can overrule the settings, so ticks and quote
// bounds are updated from the result as well.
void TFFilter1::filternClick() {
    // Cleared up front because a group that did not run gets no new number below and would
    // otherwise keep its old one.
    for (const char* n : {"LFErg1", "LAnz2", "LAnz3", "LAnz4"}) label(QString::fromLatin1(n))->clear();
    FilterChainInput in;
    for (int g = 1; g <= 4; ++g)
        in.groups[static_cast<std::size_t>(g - 1)] = groups_[static_cast<std::size_t>(g - 1)]->isChecked();
    in.special = cbSpezial_->isChecked();
    in.sliders = sliderValues();
    in.classMasks = ctx_.state.classMasks;
    in.proz = ctx_.state.aktSpieltag.Proz;
    // The definitions are read from the special window with the grades of the current matchday. If
    // the window cannot be had, the input keeps its default definitions.
    if (in.special) {
        if (TFFilter2* f2 = specialWindow()) in.specials = f2->FilterEinlesen(ctx_.state.aktSpieltag.Grad);
    }
    const FilterChainResult r = whileBusy([&] { return runFilterChain(stages(), 1, in); });
    // The chain dropped the tendency group for want of classes, so the tick is removed to match
    // what really ran.
    if (r.tendencyGroupCleared) {
        ctx_.dialogs.info(QString::fromUtf8(kNoTendencyClassesMessage));
        const QSignalBlocker b(groups_[0]);
        groups_[0]->setChecked(false);
    }
    if (r.quoteRangeFailed) ctx_.dialogs.error(QString::fromUtf8(kNoTendencyQuoteMessage));
    // Criterion 9 ran on the range of the stage before it, with the bounds held to its limits.
    if (r.quoteRange.ok) {
        // Limits first, then the value: the other way round, the slider would clamp the new value
        // to its old range.
        showQuoteRange(r.quoteRange);
        slider(9, 1)->setValue(r.lowerSlider91);
    }
    if (slider(9, 2)->value() != r.upperSlider92) slider(9, 2)->setValue(r.upperSlider92);
    const char* names[] = {"LFErg1", "LAnz2", "LAnz3", "LAnz4"};
    for (int g = 0; g < 4; ++g)
        if (r.removedByGroup[static_cast<std::size_t>(g)] >= 0)
            setCount(QString::fromLatin1(names[g]), r.removedByGroup[static_cast<std::size_t>(g)]);
    // A stopped run has no complete numbers for the 27 special filters, so none are written.
    if (in.special && !r.stopped) {
        for (int i = 1; i <= 27; ++i)
            specialResult(i)->setText(countText(r.removedBySpecial[static_cast<std::size_t>(i - 1)]));
        setCount(QStringLiteral("LFErg1a"), r.removedBySpecials);
    }
    if (r.noneActive) ctx_.dialogs.info(QString::fromUtf8(kNoFilterActiveMessage));
    setCount(QStringLiteral("LAnz5"), r.remaining);
    setCount(QStringLiteral("LAnz0"), r.removed);
}

// Returns a reference into the shared stage table, not a copy, so its content changes with the
// next filter run or hand-over. With "Ungefiltert weiter" ticked, that choice goes into the
// selection of the stage.
const TPufM& TFFilter1::rowsToPassOn() const {
    return ctx_.state.poolSlots[static_cast<std::size_t>(
        stageToPassOn(ctx_.state.poolSlots, cbUngefiltert_->isChecked()) - 1)];
}

// Reads and parses the file completely before the pool is touched. Cancelling, a read error, a
// parse error or a text without rows each leave the present pool and its results in place.
void TFFilter1::textOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Eine Text-Datei einlesen"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Dateien|*.txt;*.csv"));
    if (file.isEmpty()) return;
    std::string text;
    if (reportFailure(readTextFile(file.toStdString(), text))) return;
    const PoolTextResult pool = readPoolText(text);
    if (reportFailure(pool.error)) return;
    if (pool.rows.empty()) {
        ctx_.dialogs.info(QString::fromUtf8(kNoRowsInTextMessage));
        return;
    }
    const QString name = QFileInfo(file).fileName();
    handPoolIn(pool.rows, kDescriptionText.arg(name));
    // Has to follow handPoolIn, which resets this label.
    label(QStringLiteral("LDatei"))->setText(QStringLiteral("Datei: ") + name);
}

void TFFilter1::textSaveClick() {
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Tippreihen-Pool speichern"),
                                               toQString(ctx_.state.paths.pools.string()),
                                               QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
    if (file.isEmpty()) return;
    // Passes false for the unfiltered choice, so the "Ungefiltert weiter" box has no influence on
    // what is saved.
    const TPufM& rows =
        ctx_.state.poolSlots[static_cast<std::size_t>(stageToPassOn(ctx_.state.poolSlots, false) - 1)];
    // The file gets the separator chosen in the pool view. The label takes the new name only after
    // the save has succeeded.
    if (reportFailure(saveFile(file.toStdString(), writePoolText(rows, poolViewSeparator())))) return;
    label(QStringLiteral("LDatei"))->setText(QStringLiteral("Datei: ") + QFileInfo(file).fileName());
}

// Gathers what a filter file holds. Without the special window the special entries keep their
// defaults.
FilterParameters TFFilter1::parameters() const {
    FilterParameters p;
    for (int g = 1; g <= 4; ++g)
        p.groups[static_cast<std::size_t>(g - 1)] = groups_[static_cast<std::size_t>(g - 1)]->isChecked();
    p.special = cbSpezial_->isChecked();
    p.sliders = sliderValues();
    if (TFFilter2* f2 = specialWindow()) p.specials = f2->entries();
    return p;
}

// Puts a complete set of parameters into the window, the counterpart of parameters().
void TFFilter1::setParameters(const FilterParameters& p) {
    // The old value is remembered instead of simply setting false at the end, so a call made while
    // the window is still being set up does not end that phase early.
    const bool was = creating_;
    creating_ = true;  // values from a file are taken as they are
    for (int g = 1; g <= 4; ++g)
        groups_[static_cast<std::size_t>(g - 1)]->setChecked(p.groups[static_cast<std::size_t>(g - 1)]);
    cbSpezial_->setChecked(p.special);
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w) {
            const int v = p.sliders[static_cast<std::size_t>(2 * (c - 1) + w - 1)];
            // The range is widened to fit the file, since QSlider would otherwise clamp silently:
            // a 120 from the file under a maximum of 99 would arrive as 99.
            if (v > slider(c, w)->maximum()) slider(c, w)->setMaximum(v);
            if (v < slider(c, w)->minimum()) slider(c, w)->setMinimum(v);
            slider(c, w)->setValue(v);
        }
    creating_ = was;
    if (TFFilter2* f2 = specialWindow()) f2->setEntries(p.specials);
    // The numbers removed by each special filter came from the settings before and no longer fit.
    for (QLabel* l : specialResults_) l->clear();
}

// Reads into a local set first, so a failed read leaves the settings in the window unchanged.
// Returns true only when the parameters were taken over.
bool TFFilter1::FilterDateiEinlesen(const QString& file) {
    FilterParameters p;
    if (reportFailure(readFilterFile(file.toStdString(), p))) return false;
    setParameters(p);
    return true;
}

bool TFFilter1::FilterDateiSpeichern(const QString& file) {
    // reportFailure is true when something went wrong, hence the negation: true means that the
    // file was written.
    return !reportFailure(writeFilterFile(file.toStdString(), parameters()));
}

void TFFilter1::quickOpen(int slot) {
    FilterDateiEinlesen(toQString((ctx_.state.paths.filter / quickSlotFileName(slot)).string()));
}

void TFFilter1::quickSave(int slot) {
    // The load button may have been disabled for want of a file; after a successful save there is
    // one.
    if (FilterDateiSpeichern(toQString((ctx_.state.paths.filter / quickSlotFileName(slot)).string())))
        button(QStringLiteral("BQuickOpen%1").arg(slot))->setEnabled(true);
}

void TFFilter1::matchdayClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (!file.isEmpty()) loadMatchday(ctx_, file);
}

// Converts the rows to pass on into the analysis form and hands them to the quote check. Rows for
// which ergToAnalyse gives no value are left out, so the check can receive fewer rows than the
// pool holds.
void TFFilter1::toQuoteCheck() {
    std::vector<TAnalyseArray> rows;
    rows.reserve(rowsToPassOn().size());
    for (const TErg row : rowsToPassOn())
        if (const auto a = ergToAnalyse(row)) rows.push_back(*a);
    // The converted rows live in the shared state, which is replaced even when the quote check
    // window cannot be had.
    ctx_.state.reihen = std::move(rows);
    if (auto* check = ctx_.windows.get<TFQCheck>()) check->takeRows(ctx_.state.reihen);
}

// Opening can yield no window, in which case nothing is shown. The stage counts from 1.
void TFFilter1::showStage(int stage) {
    if (auto* pool = ctx_.windows.open<TFPool>()) pool->PoolZeigen(stage);
}

std::string TFFilter1::poolViewSeparator() const {
    // The separator chosen in the pool view: its window when it exists, else its stored choice.
    int index = ctx_.settings().read(kPoolSeparator);
    // find is used here and not get, and an open pool view wins over the setting because its
    // choice may not be stored yet. An index without a separator falls back to the comma.
    if (auto* pool = ctx_.windows.find<TFPool>()) index = pool->separatorIndex();
    return std::string(separatorText(separatorOfIndex(index).value_or(TextSeparator::Komma)));
}

// Goes through the basic filter window instead of opening TFFilter2 directly, so that the
// comparison of pool sizes in openSpecialFilters takes place.
void openSpecialFilterWindow(Context& ctx) {
    if (auto* basic = ctx.windows.get<TFFilter1>()) basic->openSpecialFilters();
}

void TFFilter1::clearSpecialResult(int filter) {
    // Numbers outside 1 to 27 are ignored, so the caller need not check them.
    if (filter >= 1 && filter <= 27) specialResult(filter)->clear();
}

void TFFilter1::openSpecialFilters() {
    TFFilter2* f2 = specialWindow();
    if (!f2) return;
    // The exclusion in the special window is reset when stage 1 has another size than at the last
    // opening. Going from 500 to 320 rows resets it; opening again at 320 keeps it.
    if (ctx_.state.slot(1).size() != poolSizeAtSpecial_) {
        f2->setExcluded(TErg{});
        poolSizeAtSpecial_ = ctx_.state.slot(1).size();
    }
    ctx_.windows.open<TFFilter2>();
}

// Reads the day whose winning row the settings are tested with. It is kept in checkDay_, apart
// from the current matchday, so the check changes neither masks nor quotes of the pool being
// filtered.
void TFFilter1::checkMatchdayClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Gewinnreihe eines Spieltags öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    if (file.isEmpty()) return;
    // Read into a local first, so a failed read keeps the day chosen before.
    TSpieltag day;
    if (!readMatchdayReporting(ctx_, file, day)) return;
    checkDay_ = day;
    checkDayLoaded_ = true;
    button(QStringLiteral("BOpenSpTag"))
        ->setText(QStringLiteral("Spieltag ") + toQString(formatDate(day.Datum)));
    QString row;
    // Turns each result into its sign: 1, 0, 2 become "102", and a value above 2 is shown as 0.
    for (const std::uint8_t e : day.Erg) row += QChar::fromLatin1(static_cast<char>('0' + (e <= 2 ? e : 0)));
    label(QStringLiteral("LGewReihe"))->setText(row);
    // Only a row with all games can be checked; then the check runs at once without a further
    // click.
    button(QStringLiteral("BFilterCheck"))->setEnabled(row.size() == kGames);
    if (row.size() == kGames) filterCheckClick();
}

// Tests the sliders as they stand now against the profile of the winning row, so it can be
// repeated after each change. Each bound is judged by itself: a criterion can show a green lower
// and a red upper panel.
void TFFilter1::filterCheckClick() {
    if (!checkDayLoaded_) return;
    const WinningRowProfile profile = winningRowProfile(checkDay_);
    std::array<SpecialFilterDefinition, 27> specials{};
    TFFilter2* f2 = specialWindow();
    // Uses the grades of the day being checked, not those of the loaded matchday. Without the
    // special window the definitions stay at their defaults.
    if (f2) specials = f2->FilterEinlesen(checkDay_.Grad);
    const FilterCheckResult r = checkFilters(profile, sliderValues(), specials);
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w)
            paintPanel(sliderPanel(c, w), r.boundPasses[static_cast<std::size_t>(2 * (c - 1) + w - 1)]
                                              ? QColor(0x00, 0xC0, 0x00)
                                              : QColor(0xE0, 0x00, 0x00));
    if (f2) f2->showCheckResult(r.specials);
    label(QStringLiteral("PFilterNe"))->setText(QString::number(r.failed));
    label(QStringLiteral("PFilterOk"))->setText(QString::number(r.passed));
}

// Takes the check result off this window and the special one while the chosen day stays loaded, so
// the check can be run again. poolHandedIn calls it too.
void TFFilter1::hideCheckClick() {
    for (int c = 1; c <= 9; ++c)
        for (int w = 1; w <= 2; ++w) paintPanel(sliderPanel(c, w), QColor());
    label(QStringLiteral("PFilterOk"))->clear();
    label(QStringLiteral("PFilterNe"))->clear();
    if (TFFilter2* f2 = specialWindow()) f2->clearCheckResult();
}

}  // namespace velmora::gui
