/*
 * Runs the page on which a tip is put together from thirteen game frames, analysed and turned into
 * rows. The frames hold the input: configuration() collects it into config_, BAnalyseClick()
 * derives analysis_ from that and fills the lists, and BErstellenClick() builds the ticked variant
 * into a new result tab. changed_ marks the analysis as out of date, so that building repeats it
 * first. filling_ mutes the lists' itemChanged handler while code changes the items.
 */
#include "gui/construction/flexi_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <random>

#include "engine/construction/flexi_base_tips.h"
#include "engine/format/flexi_file.h"
#include "gui/construction/flexi_frame.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/heading.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/text.h"

namespace velmora::gui {

namespace {
constexpr const char* kChangedColour = "#FF9999";

// Five games with two two-way and three three-way ones read "5   (2 ZW, 3 DW)".
QString countsText(int games, int twoWays, int threeWays) {
    return QStringLiteral("%1   (%2 ZW, %3 DW)").arg(games).arg(twoWays).arg(threeWays);
}
}  // namespace

// Creates all widgets before the first analysis at the end, because that analysis writes to the
// count panels and to all three lists.
TFFlexi::TFFlexi(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BFDruck"), QStringLiteral("BFSpTagVerw"),
                     QStringLiteral("BFUpdate"), QStringLiteral("BFZeigen"), QStringLiteral("BFQcheck"),
                     QStringLiteral("BFGewTabelle")});
    auto* top = new QVBoxLayout();
    contentLayout()->addLayout(top, 1);
    auto* head = new QHBoxLayout();
    head->addWidget(makeHeading(QStringLiteral("Flexitipp"), this));
    auto* hints =
        new QLabel(QStringLiteral("Die Mischung macht`s  –  Konstruieren Sie Ihren Tipp flexibel mit "
                                  "verschiedenen Instrumenten."),
                   this);
    head->addWidget(hints, 1);
    top->addLayout(head);

    auto* files = new QHBoxLayout();
    files->addWidget(makeButton(this, QStringLiteral("BOpen"), QStringLiteral("Spieltag einlesen..."),
                                &TFFlexi::BOpenClick));
    lDatei0_ = makeLabel(this, QStringLiteral("LDatei0"));
    lDatei0_->setMinimumWidth(120);
    files->addWidget(lDatei0_);
    lTag_ = makeLabel(this, QStringLiteral("LTag"));
    lTag_->setMinimumWidth(80);
    files->addWidget(lTag_);
    files->addWidget(makeButton(this, QStringLiteral("BOpen2"), QStringLiteral("Flexitipp einlesen..."),
                                &TFFlexi::BOpen2Click));
    files->addWidget(makeButton(this, QStringLiteral("BSave2"), QStringLiteral("Flexitipp speichern..."),
                                &TFFlexi::BSave2Click));
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    lDatei_->setMinimumWidth(160);
    files->addWidget(lDatei_);
    auto* reset = makeButton(this, QStringLiteral("bsSkinSpeedButton5"), QStringLiteral("Zurücksetzen"),
                             &TFFlexi::resetClick);
    reset->setToolTip(QStringLiteral("Alle Tippzeichen ankreuzen, alle Spiele als Grundtipp."));
    files->addWidget(reset);
    auto* picture = makeButton(this, QStringLiteral("bsSkinSpeedButton4"), QStringLiteral("Abbild"),
                               &TFFlexi::pictureClick);
    files->addWidget(picture);
    files->addStretch(1);
    top->addLayout(files);

    auto* body = new QHBoxLayout();
    top->addLayout(body, 1);
    framesPanel_ = new QWidget(this);
    framesPanel_->setObjectName(QStringLiteral("PFrames"));
    auto* fl = new QVBoxLayout(framesPanel_);
    fl->setSpacing(0);
    fl->setContentsMargins(0, 0, 0, 0);
    for (int g = 1; g <= kGames; ++g) {
        auto* f = new TFfrFlexi(g, framesPanel_);
        // Runs for user edits only, since setState() does not call it; code that sets frames has
        // to update the window's state itself.
        f->changed = [this] { configurationChanged(); };
        frames_[static_cast<std::size_t>(g - 1)] = f;
        fl->addWidget(f);
    }
    fl->addStretch(1);
    body->addWidget(framesPanel_);

    auto* mid = new QVBoxLayout();
    body->addLayout(mid);
    auto* counts = new QGridLayout();
    // The first text of each pair is the object name under which showAnalysis() looks the panel
    // up, the second is the visible caption.
    const std::array<std::pair<const char*, const char*>, 4> panels{
        {{"PGT", "Grundtipp:"}, {"PKue", "Kürzung:"}, {"PGen", "Genauso:"}, {"PBZ", "Bankzahl:"}}};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        counts->addWidget(new QLabel(QString::fromUtf8(panels[i].second), this), static_cast<int>(i), 0);
        auto* value = makeLabel(this, QString::fromLatin1(panels[i].first));
        value->setMinimumWidth(120);
        counts->addWidget(value, static_cast<int>(i), 1);
    }
    counts->addWidget(new QLabel(QStringLiteral("Bankzahl-Spiele:"), this), 4, 0);
    counts->addWidget(makeLabel(this, QStringLiteral("PBZalle"), QStringLiteral("- - -")), 4, 1);
    mid->addLayout(counts);
    auto* analyseLine = new QHBoxLayout();
    analyseLine->addWidget(makeButton(this, QStringLiteral("BAnalyse"),
                                      QStringLiteral("Flexitipp analysieren"), &TFFlexi::BAnalyseClick));
    analyseLine->addWidget(new QLabel(QStringLiteral("von - bis"), this));
    comboAnz_ = new QComboBox(this);
    comboAnz_->setObjectName(QStringLiteral("ComboAnz"));
    // The entries keep the order of kFlexiRanges, because BAnalyseClick() uses the combo index
    // directly as the index into that table.
    for (const FlexiRange& r : kFlexiRanges) comboAnz_->addItem(toQString(flexiRangeText(r)));
    // Connected after filling, as the first added item changes the current index and would start
    // an analysis before the lists exist.
    connect(comboAnz_, &QComboBox::currentIndexChanged, this, [this](int) { BAnalyseClick(); });
    analyseLine->addWidget(comboAnz_);
    mid->addLayout(analyseLine);

    // Each list made here allows at most one tick, which keepOneChecked() enforces. The list
    // itself is captured because the signal passes only the item.
    auto makeList = [this](QGroupBox* group, const QString& name) {
        auto* list = new QListWidget(group);
        list->setObjectName(name);
        auto* l = new QVBoxLayout(group);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(list);
        connect(list, &QListWidget::itemChanged, this,
                [this, list](QListWidgetItem* item) { keepOneChecked(list, item); });
        return list;
    };
    gtGroup_ = new QGroupBox(QStringLiteral("Grundtipp"), this);
    lgt_ = makeList(gtGroup_, QStringLiteral("Lgt"));
    mid->addWidget(gtGroup_, 1);
    kueGroup_ = new QGroupBox(QStringLiteral("Kürzung"), this);
    lKue_ = makeList(kueGroup_, QStringLiteral("LKue"));
    mid->addWidget(kueGroup_, 1);
    auto* variants = new QGroupBox(QStringLiteral("Flexitipp-Varianten nach Anzahl der Tippreihen"), this);
    liReihen_ = makeList(variants, QStringLiteral("LiReihen"));
    mid->addWidget(variants, 1);
    mid->addWidget(makeButton(this, QStringLiteral("BErstellen"), QStringLiteral("Flexireihen erstellen"),
                              &TFFlexi::BErstellenClick));
    for (QGroupBox* g : {gtGroup_, kueGroup_, variants}) g->setMinimumWidth(300);

    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    auto* tabButtons = new QHBoxLayout();
    auto* kr1 =
        makeButton(this, QStringLiteral("BKr1"), QStringLiteral("Alle Tabs schließen"), &TFFlexi::BKr1Click);
    kr1->setToolTip(QStringLiteral("Alle Tabs schließen."));
    auto* kr2 =
        makeButton(this, QStringLiteral("BKr2"), QStringLiteral("Tab schließen"), &TFFlexi::BKr2Click);
    kr2->setToolTip(QStringLiteral("Ausgewählten Tab schließen."));
    tabButtons->addWidget(kr1);
    tabButtons->addWidget(kr2);
    tabButtons->addStretch(1);
    right->addLayout(tabButtons);
    pc1_ = new QTabWidget(this);
    pc1_->setObjectName(QStringLiteral("PC1"));
    pc1_->setMinimumWidth(420);
    right->addWidget(pc1_, 1);

    config_ = configuration();
    showPairings();
    setClientSize(1400, 738);
    BAnalyseClick();
}

// Starts from a copy of config_, so whatever the frames do not hold is carried over, and replaces
// each game by its frame's state. noteBankers() has to come last to work on the current games.
FlexiConfig TFFlexi::configuration() const {
    FlexiConfig c = config_;
    for (int g = 1; g <= kGames; ++g) c.games[static_cast<std::size_t>(g - 1)] = frame(g)->state();
    c.noteBankers();
    return c;
}

// Leaves changed_, analysis_ and the lists as they are. Callers follow it with
// configurationChanged() or BAnalyseClick(), otherwise the lists would still show results for the
// earlier configuration.
void TFFlexi::setConfiguration(const FlexiConfig& config) {
    config_ = config;
    for (int g = 1; g <= kGames; ++g) frame(g)->setState(config.games[static_cast<std::size_t>(g - 1)]);
}

// An empty style sheet takes the colour away again and gives the label its normal look.
void TFFlexi::setFileLabel(const QString& text, bool changed) {
    lDatei_->setText(text);
    lDatei_->setStyleSheet(
        changed ? QStringLiteral("background-color: %1;").arg(QLatin1String(kChangedColour)) : QString());
}

// The variants belong to the configuration before the edit, so the list and analysis_.variants are
// emptied together, which keeps list rows and vector indexes matched. The base-tip and reduction
// lists stay until the next analysis. The file label keeps its name and only changes colour.
void TFFlexi::configurationChanged() {
    changed_ = true;
    config_ = configuration();
    filling_ = true;
    liReihen_->clear();
    filling_ = false;
    analysis_.variants.clear();
    setFileLabel(lDatei_->text(), true);
}

// Works on a copy of the current configuration, so the outcome order of each game is kept.
// configurationChanged() is called by hand because setting the frames from code does not trigger
// it.
void TFFlexi::takeStructure(const TTippStruktur& structure) {
    FlexiConfig c = configuration();
    for (int g = 1; g <= kGames; ++g) {
        FlexiGame& game = c.games[static_cast<std::size_t>(g - 1)];
        const TErg used = structure.outcomes[static_cast<std::size_t>(g - 1)];
        for (int k = 1; k <= 3; ++k)
            game.ticked[static_cast<std::size_t>(k - 1)] = used.contains(elementOf(g, k));
        // With any other number of ticks the game keeps the kind its frame had.
        if (game.tickedCount() == 1) game.kind = kFlexiBanker;
    }
    setConfiguration(c);
    configurationChanged();
    show();
}

// A matchday loaded in this window takes precedence over the program's current one. If both names
// are empty the text is empty too, so no lone " - " appears.
void TFFlexi::showPairings() {
    const TSpieltag& day = day_ ? *day_ : ctx_.state.aktSpieltag;
    for (int g = 1; g <= kGames; ++g) {
        const QString home = toQString(day.Team[static_cast<std::size_t>(idx2(g, 1))]);
        const QString away = toQString(day.Team[static_cast<std::size_t>(idx2(g, 2))]);
        frame(g)->setPairing(home.isEmpty() && away.isEmpty() ? QString() : home + " - " + away);
    }
}

// Reads into a local matchday first, so a failed read leaves day_, the labels and the pairings
// untouched.
bool TFFlexi::SpieltagEinlesenFlexi(const QString& file) {
    TSpieltag day;
    if (!readMatchdayReporting(ctx_, file, day)) return false;
    day_ = day;
    lDatei0_->setText(QFileInfo(file).fileName());
    lTag_->setText(toQString(formatDate(day.Datum)));
    showPairings();
    return true;
}

void TFFlexi::BOpenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               toQString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty()) SpieltagEinlesenFlexi(file);
}

// The file is read into a copy, so a failed read changes neither frames nor label. The frames must
// be set before the analysis, because BAnalyseClick() reads its input back from them.
bool TFFlexi::FlexitippEinlesen(const QString& file) {
    FlexiConfig c = configuration();
    if (reportFailure(readFlexiFile(toStdString(file), c))) return false;
    setConfiguration(c);
    flexiFile_ = file;
    setFileLabel(QFileInfo(file).fileName(), false);
    changed_ = true;
    BAnalyseClick();
    return true;
}

void TFFlexi::BOpen2Click() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Flexitipp einlesen"),
                                               toQString(ctx_.state.paths.flexitipps.string()),
                                               QStringLiteral("Flexitipp-Datei|*.fltpp"));
    if (!file.isEmpty()) FlexitippEinlesen(file);
}

void TFFlexi::BSave2Click() {
    // Proposes the name of the file last read or saved; after a reset there is none.
    const QString file = ctx_.dialogs.saveFile(
        QStringLiteral("Flexitipp speichern"), toQString(ctx_.state.paths.flexitipps.string()),
        QStringLiteral("Flexitipp-Datei|*.fltpp"), QFileInfo(flexiFile_).fileName());
    if (file.isEmpty()) return;
    config_ = configuration();
    // On a failed write the function returns before the label is updated, so a label marked as
    // changed stays marked.
    if (reportFailure(writeFlexiFile(toStdString(file), config_))) return;
    flexiFile_ = file;
    setFileLabel(QFileInfo(file).fileName(), false);
}

// Reads the frames and the system catalogue anew on each call, so edits and changed system files
// both count. baseTips_ is kept afterwards because BErstellenClick() passes the same catalogue to
// buildFlexi().
void TFFlexi::BAnalyseClick() {
    config_ = configuration();
    baseTips_ = catalogueBaseTips(ctx_.state.paths.systeme);
    // The index is -1 when nothing is selected; the first range is used then.
    const std::size_t range = static_cast<std::size_t>(std::max(0, comboAnz_->currentIndex()));
    // Without a matchday loaded here a null pointer is passed; the program's current matchday,
    // which showPairings() falls back to, is not used.
    analysis_ = analyseFlexi(config_, day_ ? &*day_ : nullptr, kFlexiRanges[range], *baseTips_);
    changed_ = false;
    showAnalysis();
    // Comes after showAnalysis(), so the panels and lists are already up to date when the message
    // opens.
    if (!analysis_.ok()) ctx_.dialogs.info(toQString(analysis_.message));
}

// In `ways` the first index is the kind; the second is 0 for two-way and 1 for three-way games.
void TFFlexi::showAnalysis() {
    const auto& a = analysis_;
    label(QStringLiteral("PGT"))
        ->setText(countsText(a.kinds[kFlexiBaseTip], a.ways[kFlexiBaseTip][0], a.ways[kFlexiBaseTip][1]));
    label(QStringLiteral("PKue"))
        ->setText(
            countsText(a.kinds[kFlexiReduction], a.ways[kFlexiReduction][0], a.ways[kFlexiReduction][1]));
    label(QStringLiteral("PGen"))
        ->setText(countsText(a.kinds[kFlexiSameAs], a.ways[kFlexiSameAs][0], a.ways[kFlexiSameAs][1]));
    label(QStringLiteral("PBZ"))
        ->setText(countsText(a.kinds[kFlexiBanker], a.ways[kFlexiBanker][0], a.ways[kFlexiBanker][1]));
    label(QStringLiteral("PBZalle"))->setText(toQString(a.bankerText));
    // After a failed analysis the group titles keep their last text, while panels and lists are
    // still refreshed.
    if (a.ok()) {
        gtGroup_->setTitle(toQString(a.baseTipCaption));
        kueGroup_->setTitle(toQString(a.reductionCaption));
    }
    fillList(lgt_, a.baseTips);
    fillList(lKue_, a.reductions);
    fillVariants();
}

// Setting flags and check state emits itemChanged for an item already in the list, hence filling_.
// Each item carries its id under Qt::UserRole.
void TFFlexi::fillList(QListWidget* list, const std::vector<FlexiListItem>& items) {
    filling_ = true;
    list->clear();
    for (const FlexiListItem& i : items) {
        auto* item = new QListWidgetItem(toQString(i.text), list);
        item->setToolTip(toQString(i.hint));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, i.id);
    }
    filling_ = false;
}

// Row i of the list stands for analysis_.variants[i]; checkedIndex() and buildFlexi() depend on
// this order, so the list must not be sorted or filtered.
void TFFlexi::fillVariants() {
    filling_ = true;
    liReihen_->clear();
    for (const FlexiVariant& v : analysis_.variants) {
        auto* item = new QListWidgetItem(toQString(v.text()), liReihen_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A single variant is ticked at once and can be built without a further click; among
        // several the user has to choose.
        item->setCheckState(analysis_.variants.size() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

// Unticking returns early, so a list may end up with no tick at all. If row 0 is ticked and the
// user ticks row 2, the loop clears row 0 and leaves row 2.
void TFFlexi::keepOneChecked(QListWidget* list, QListWidgetItem* item) {
    if (filling_ || item->checkState() != Qt::Checked) return;
    filling_ = true;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i) != item) list->item(i)->setCheckState(Qt::Unchecked);
    filling_ = false;
}

// Returns -1 when nothing is ticked; BErstellenClick() hands that on to buildFlexi() as it is.
int TFFlexi::checkedIndex(QListWidget* list) const {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) return i;
    return -1;
}

void TFFlexi::BErstellenClick() {
    // An edit has emptied the variants, so they are worked out again before checkedIndex() looks
    // at the list. On failure BAnalyseClick() has already shown the message.
    if (changed_) {
        BAnalyseClick();
        if (!analysis_.ok()) return;
    }
    // Seeded anew for each build, so random choices may differ between two builds of the same
    // configuration.
    std::mt19937_64 rng{std::random_device{}()};
    const FlexiBuild b = whileBusy([&] {
        return buildFlexi(config_, analysis_, checkedIndex(liReihen_), day_ ? &*day_ : nullptr, *baseTips_,
                          rng);
    });
    if (!b.ok()) {
        ctx_.dialogs.info(toQString(b.message));
        return;
    }
    // Takes the variant the build reports, not the ticked row; the index is used only after b.ok()
    // has been checked.
    const FlexiVariant& v = analysis_.variants[static_cast<std::size_t>(b.variant)];
    // Counts tabs created, not tabs open: after closing tab 2 of 3 the next one is number 4, so
    // names and captions do not repeat.
    ++tabCounter_;
    auto* frame = new TFfrTippreihen(ctx_, *this, TFfrTippreihen::Guarantee::Hidden,
                                     QStringLiteral("frTr%1").arg(tabCounter_), pc1_);
    // A negative baseTip is passed as 0.
    frame->setRows(b.rows, std::max(0, v.baseTip));
    pc1_->addTab(frame, QStringLiteral("%1: %2").arg(tabCounter_).arg(toQString(v.text())));
    pc1_->setCurrentWidget(frame);
}

int TFFlexi::tabCount() const {
    return pc1_->count();
}

// Gives null for an index without a tab, because widget() returns null there and the cast passes
// it on.
TFfrTippreihen* TFFlexi::resultFrame(int index) const {
    return qobject_cast<TFfrTippreihen*>(pc1_->widget(index));
}

// Removes index 0 each time, as the remaining tabs move up. removeTab() does not delete the page,
// so deleteLater() must follow. With no tab left, numbering can start at 1 again.
void TFFlexi::BKr1Click() {
    while (pc1_->count() > 0) {
        QWidget* w = pc1_->widget(0);
        pc1_->removeTab(0);
        w->deleteLater();
    }
    tabCounter_ = 0;
}

void TFFlexi::BKr2Click() {
    const int i = pc1_->currentIndex();
    // The current index is -1 when no tab is open.
    if (i < 0) return;
    QWidget* w = pc1_->widget(i);
    pc1_->removeTab(i);
    w->deleteLater();
}

// Clears the file name along with the configuration, so the next save does not propose the old
// file. A loaded matchday stays.
void TFFlexi::resetClick() {
    setConfiguration(FlexiConfig{});
    flexiFile_.clear();
    setFileLabel(QString(), false);
    changed_ = true;
    BAnalyseClick();
}

void TFFlexi::pictureClick() {
    // Without a picture target the button does nothing.
    if (!ctx_.pictures) return;
    snapshotPage(*ctx_.pictures, framesPanel_, QStringLiteral("Flexitipp"));
}

// Returns an empty text for a frame that is not among the tabs. The cast only serves indexOf(),
// which leaves the widget unchanged.
QString TFFlexi::tabCaption(const TFfrTippreihen& frame) const {
    const int i = pc1_->indexOf(const_cast<TFfrTippreihen*>(&frame));
    return i < 0 ? QString() : pc1_->tabText(i);
}

// The frame receives the dialog's answer unchanged and so has to expect an empty name after a
// cancel; the same holds for askTextFileName().
QString TFFlexi::askTipFileName(const TFfrTippreihen&) {
    return ctx_.dialogs.saveFile(QStringLiteral("Spielschein speichern"),
                                 toQString(ctx_.state.paths.spielscheine.string()),
                                 QStringLiteral("Spielschein-Datei|*.tt13"));
}

QString TFFlexi::askTextFileName(const TFfrTippreihen&) {
    return ctx_.dialogs.saveFile(QStringLiteral("Text-Datei speichern"),
                                 toQString(ctx_.state.paths.pools.string()),
                                 QStringLiteral("Text-Datei|*.txt|CSV-Datei|*.csv"));
}

}  // namespace velmora::gui
