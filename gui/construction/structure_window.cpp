/*
 * Turns percentages per outcome into a tip structure, the number of wanted rows that play each
 * outcome of each game, and hands it to other windows. It exists in three forms: the percentage
 * table GProz, the count fields in the frames, and counts_ with analysedRows_, from which the
 * analysis is drawn. BTippBasisClick leads from table to frames, BStrukturNeuClick from frames
 * back to table; both end in applyCounts, which stores and analyses. The matchday lies in
 * ctx_.state and is announced by the matchdayLoaded signal. Hand-overs of the pool check the input
 * first, then run handOverPool, then call the window.
 */
#include "gui/construction/structure_window.h"
#include "gui/processing/gt_import_window.h"
#include "gui/processing/gt_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "engine/format/structure_file.h"
#include "engine/io/file_io.h"
#include "engine/model/coding.h"
#include "engine/model/dates.h"
#include "engine/model/grid_layouts.h"
#include "engine/model/numbers.h"
#include "gui/construction/flexi_window.h"
#include "gui/construction/game_frame.h"
#include "gui/construction/pool_window.h"
#include "gui/construction/workbench_window.h"
#include "gui/matchday/matchday_editor.h"
#include "gui/platform/colour.h"
#include "gui/platform/heading.h"
#include "gui/platform/icons.h"
#include "gui/platform/matchday_reading.h"
#include "gui/platform/planned_windows.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/text_fit.h"
#include "gui/platform/window_registry.h"
#include "gui/processing/basic_filter_window.h"
#include "gui/processing/same_as_window.h"

namespace velmora::gui {

namespace {

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// The window a hand-over button leads to; the button works once that window is in the program.
struct HandOverTarget {
    const char* button;
    const char* window;
};
// A button missing from this list stays enabled whatever windows exist; an entry whose button is
// not found is skipped.
constexpr HandOverTarget kTargets[] = {
    {"BGT", TFGT::kName},
    {"BGenauso", TFGuru::kName},
    {"BZurOptimierung", TFOptimier::kName},
    {"BOptimier", TFFilter1::kName},
    {"bsSkinSpeedButton1", TFFlexi::kName},
    {"bsSkinSpeedButton3", TFspTagVerw::kName},
    {"BPool", TFPool::kName},
};

constexpr int kRowHeight = 17;

// A grid of fixed size without scroll bars, its rows kRowHeight high.
void fixGrid(StringGrid* grid, int width, int rows) {
    // The row height and 4 more pixels give the fixed height: a grid of 4 rows becomes 4 * 17 + 4
    // = 72 pixels. No scroll bar would show that a row is cut off, so the number passed must match
    // the rows of the grid.
    grid->setDefaultRowHeight(kRowHeight);
    grid->setFixedSize(width, rows * kRowHeight + 4);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

const QString kHelpText = QStringLiteral(
    "Der Weg zum Tipp im Sinne von gewünschter Anzahl an Tippreihen:\n"
    "1. Spieltag einlesen\n2. Bänke und Zweiwege festlegen (Tippstruktur)\n3. Pool der Tippreihen bilden\n"
    "4. Filtern oder über Teil-/VEW-Systeme, Rangkürzung oder ABC-Grundtipp Tippreihen erstellen");

}  // namespace

// Both sides are built before the hand-over buttons are looked up by name. The matchday signal is
// connected last, since showMatchday writes to the table and to the frames and needs them to
// exist.
TFBaukasten::TFBaukasten(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({});
    auto* title = makeHeading(QStringLiteral("Tipp-Konstruktion"), this);
    title->setObjectName(QStringLiteral("LTitel"));
    title->setToolTip(kHelpText);
    addToMenuPanel(title);

    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    contentLayout()->addLayout(body, 1);
    body->addWidget(buildLeft(), 0);
    body->addWidget(buildRight(), 1);

    refreshHandOverButtons();
    setClientSize(1107, 716);

    // Whichever window reads the current matchday, the table and the frames follow it.
    connect(&ctx_.notifier, &Notifier::matchdayLoaded, this, &TFBaukasten::showMatchday);
}

QPushButton* TFBaukasten::addButton(const char* name, const QString& caption) {
    return makeButton(this, QString::fromLatin1(name), caption, {});
}

// Matchday table on top, the percentage table with its controls in the middle, the analysed
// structure G2 at the bottom. In each grid row 0 and column 0 are headers, so game g has row g in
// G1 and GProz but column g in G2.
QWidget* TFBaukasten::buildLeft() {
    auto* left = new QWidget(this);
    auto* v = new QVBoxLayout(left);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(5);

    auto* top = new QHBoxLayout;
    QPushButton* read = addButton("BSpieltagEinlesen", QStringLiteral("Spieltag einlesen"));
    connect(read, &QPushButton::clicked, this, &TFBaukasten::BSpieltagEinlesenClick);
    top->addWidget(read);
    QPushButton* editor = addButton("bsSkinSpeedButton3", QStringLiteral("Spieltags- verwaltung"));
    editor->setToolTip(
        QStringLiteral("Wenn Sie einen Spieltag anlegen wollen oder Angaben/Einschätzungen ändern "
                       "wollen, klicken Sie auf Spieltagsverwaltung."));
    connect(editor, &QPushButton::clicked, this, &TFBaukasten::matchdayEditorClick);
    top->addWidget(editor);
    lDatei_ = new QLabel(this);
    lDatei_->setObjectName(QStringLiteral("LDatei"));
    top->addWidget(lDatei_, 1);
    v->addLayout(top);
    cbSpTagAuto_ = new QCheckBox(QStringLiteral("Mit Programmstart einlesen (Häkchen vorher setzen)"), this);
    cbSpTagAuto_->setObjectName(QStringLiteral("cbSpTagAuto"));
    // clicked comes from the user alone, so the setChecked in readSettings does not write back.
    // Ticking with a matchday already shown remembers its file at once; without one, showMatchday
    // stores the file at the next reading. Unticking leaves the stored file name alone.
    connect(cbSpTagAuto_, &QCheckBox::clicked, this, [this](bool on) {
        writeSetting(kStructureMatchdayAtStart, on);
        if (on && !matchdayFile_.isEmpty()) writeSetting(kStructureMatchdayFile, matchdayFile_.toStdString());
    });
    v->addWidget(cbSpTagAuto_);

    g1_ = new StringGrid(left, kMatchdayTableColumns, kGames + 1, 1, 1);
    // The header's default minimum would widen columns as narrow as 13 pixels.
    g1_->horizontalHeader()->setMinimumSectionSize(1);
    g1_->setObjectName(QStringLiteral("G1"));
    QFont small = g1_->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    g1_->setFont(small);
    static constexpr int widths[kMatchdayTableColumns] = {22, 246, 35, 18, 35, 18, 35, 18,
                                                          14, 14,  13, 13, 18, 18, 18};
    int total = 4;
    for (int c = 0; c < kMatchdayTableColumns; ++c) {
        g1_->setColWidth(c, widths[c]);
        total += widths[c];
    }
    const QStringList header{QStringLiteral("Nr."), QStringLiteral("Spieltag:"),
                             QStringLiteral("1"),   {},
                             QStringLiteral("0"),   {},
                             QStringLiteral("2"),   {},
                             QStringLiteral("A"),   QStringLiteral("B"),
                             QStringLiteral("C"),   QStringLiteral("D"),
                             QStringLiteral("R1"),  QStringLiteral("R0"),
                             QStringLiteral("R2")};
    for (int c = 0; c < kMatchdayTableColumns; ++c) g1_->setCell(c, 0, header[c]);
    fixGrid(g1_, total, kGames + 1);
    widenColumnsToCells(*g1_);
    fixWidthToColumns(*g1_);
    // The style is worked out from the matchday in ctx_.state at the time of the call, not from a
    // copy, which is why showMatchday asks for a repaint.
    g1_->setCellStyle([this](int col, int row) {
        CellStyle s;
        if (row == 0) {
            s.align = col == 1 ? CellAlign::Left : CellAlign::Centre;
            return s;
        }
        s.align = col == 1 ? CellAlign::Left : (col == 0 || col >= 3) ? CellAlign::Centre : CellAlign::Right;
        const int game = row;
        const auto& day = ctx_.state.aktSpieltag;
        // A grade outside 1 to 4 keeps the default colours.
        auto gradeStyle = [&](int grade) {
            if (grade < 1 || grade > 4) return;
            s.background = toQColor(gradeColour(grade));
            s.text = toQColor(gradeTextColour(grade));
        };
        if (g1_->cell(col, row).isEmpty()) return s;
        // Columns 3, 5 and 7 belong to outcomes 1, 2 and 3: column 5 gives (5 - 1) / 2 = 2.
        if (col == 3 || col == 5 || col == 7)
            gradeStyle(day.Grad[static_cast<std::size_t>(idx3(game, (col - 1) / 2))]);
        if (col >= 8 && col <= 11) gradeStyle(col - 7);
        // Columns 12 to 14 carry the ranks of outcomes 1 to 3, so column 13 reads outcome 2.
        if (col >= 12) {
            const int rank = day.Rang[static_cast<std::size_t>(idx3(game, col - 11))];
            s.background = toQColor(rankColour(rank));
            s.text = toQColor(rankTextColour(rank));
        }
        return s;
    });
    v->addWidget(g1_);

    auto* middle = new QHBoxLayout;
    auto* procBox = new QVBoxLayout;
    procBox->setSpacing(2);
    procBox->addWidget(new QLabel(QStringLiteral("Angaben zur Tippstruktur in %"), left));
    gProz_ = new StringGrid(left, 4, kGames + 1, 1, 1);
    gProz_->horizontalHeader()->setMinimumSectionSize(1);
    gProz_->setObjectName(QStringLiteral("GProz"));
    gProz_->applyLayout(tendencyHeaderLayout());
    gProz_->setColWidth(0, 30);
    for (int c = 1; c <= 3; ++c) gProz_->setColWidth(c, 56);
    for (int g = 1; g <= kGames; ++g)
        for (int c = 1; c <= 3; ++c) gProz_->setCell(c, g, {});
    // Header cells lose the editable flag, since the edit triggers below apply to the whole grid.
    // A position without an item is skipped.
    for (int r = 0; r <= kGames; ++r)
        for (int c = 0; c <= 3; ++c)
            if (r == 0 || c == 0)
                if (QTableWidgetItem* it = gProz_->item(r, c))
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    gProz_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    gProz_->setCellStyle([](int col, int row) {
        CellStyle s;
        s.align = row == 0 || col == 0 ? CellAlign::Centre : CellAlign::Right;
        return s;
    });
    fixGrid(gProz_, 30 + 3 * 56 + 4, kGames + 1);
    procBox->addWidget(gProz_);
    lDatei0_ = new QLabel(this);
    lDatei0_->setObjectName(QStringLiteral("LDatei0"));
    procBox->addWidget(lDatei0_);
    middle->addLayout(procBox);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(new QLabel(QStringLiteral("Gewünschte Anzahl Tippreihen:"), left));
    eAnzahl_ = new QLineEdit(left);
    eAnzahl_->setObjectName(QStringLiteral("eAnzahl"));
    // Lets the user type digits or nothing at all. Text set by the program, as from the settings,
    // is not validated.
    eAnzahl_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eAnzahl_));
    eAnzahl_->setMaximumWidth(90);
    side->addWidget(eAnzahl_);
    QPushButton* tendency = addButton("BTendenz", QStringLiteral("Tendenz als Tippstruktur"));
    // Stays off until showMatchday finds a matchday whose tendencies can serve as a structure.
    tendency->setEnabled(false);
    connect(tendency, &QPushButton::clicked, this, &TFBaukasten::BTendenzClick);
    side->addWidget(tendency);
    QPushButton* basis = addButton("BTippBasis", QStringLiteral("Obige Struktur rechts eintragen"));
    connect(basis, &QPushButton::clicked, this, &TFBaukasten::BTippBasisClick);
    side->addWidget(basis);
    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(new QLabel(QStringLiteral("Automatisch:"), left));
    cbAuto_ = new QCheckBox(QStringLiteral("eintragen"), left);
    cbAuto_->setObjectName(QStringLiteral("cbAuto"));
    autoRow->addWidget(cbAuto_);
    autoRow->addStretch(1);
    side->addLayout(autoRow);
    side->addSpacing(6);
    QPushButton* open = addButton("BOpen", QStringLiteral("Tippstruktur einlesen..."));
    connect(open, &QPushButton::clicked, this, &TFBaukasten::BOpenClick);
    side->addWidget(open);
    QPushButton* save = addButton("BSave", QStringLiteral("Tippstruktur speichern..."));
    save->setToolTip(
        QStringLiteral("Wichtig! Wenn Tippstruktur steht, Button rechts \"Tippstruktur übernehmen\" "
                       "klicken, erst dann speichern."));
    connect(save, &QPushButton::clicked, this, &TFBaukasten::BSaveClick);
    side->addWidget(save);
    // Has no click handler, unlike cbSpTagAuto: the tick is stored by writeSettings, and the file
    // name when StrukturEinlesen next reads one.
    cbStrukturAuto_ = new QCheckBox(QStringLiteral("Mit Programmstart einlesen"), left);
    cbStrukturAuto_->setObjectName(QStringLiteral("cbStrukturAuto"));
    side->addWidget(cbStrukturAuto_);
    side->addStretch(1);
    middle->addLayout(side);
    middle->addStretch(1);
    v->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    auto* rg = new QGroupBox(QStringLiteral("Tippstruktur"), left);
    rg->setObjectName(QStringLiteral("RGStruktur"));
    auto* rgLayout = new QVBoxLayout(rg);
    rgLayout->setContentsMargins(6, 2, 6, 2);
    rgStruktur_ = new QButtonGroup(this);
    const QStringList views{QStringLiteral("absolut"), QStringLiteral("prozentual")};
    for (int i = 0; i < views.size(); ++i) {
        auto* r = new QRadioButton(views[i], rg);
        rgStruktur_->addButton(r, i);
        rgLayout->addWidget(r);
    }
    rgStruktur_->button(0)->setChecked(true);
    // Switching the view redraws G2 from the stored counts; nothing is analysed or announced
    // again.
    connect(rgStruktur_, &QButtonGroup::idClicked, this, [this](int) { StrukturEintragen(); });
    bottom->addWidget(rg);
    g2_ = new StringGrid(left, kGames + 1, 4, 1, 1);
    g2_->horizontalHeader()->setMinimumSectionSize(1);
    g2_->setObjectName(QStringLiteral("G2"));
    g2_->applyLayout(tipHeaderLayout());
    g2_->setColWidth(0, 34);
    for (int g = 1; g <= kGames; ++g) g2_->setColWidth(g, 28);
    for (int k = 1; k <= 3; ++k) g2_->setCell(0, k, QString(QChar::fromLatin1(charOfPosition(k))));
    fixGrid(g2_, 34 + kGames * 28 + 4, 4);
    g2_->setCellStyle([this](int col, int row) {
        CellStyle s;
        s.align = CellAlign::Centre;
        if (row == 0 || col == 0 || g2_->cell(col, row).isEmpty()) return s;
        // idx3 takes the game first, and in G2 that is the column. The shade uses the number in
        // g2Values_ because the cell holds formatted text.
        const std::int32_t value = g2Values_[static_cast<std::size_t>(idx3(col, row))];
        s.background = QColor::fromRgb(structureCellColourRgb(structureCellShade(value, g2Full_)));
        return s;
    });
    bottom->addWidget(g2_);
    bottom->addStretch(1);
    v->addLayout(bottom);
    v->addStretch(1);
    return left;
}

QWidget* TFBaukasten::buildRight() {
    auto* right = new QWidget(this);
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(5);

    pFrames_ = new QWidget(right);
    pFrames_->setObjectName(QStringLiteral("PFRames"));
    pFrames_->setToolTip(
        QStringLiteral("Rechts legen Sie Ihre persönliche Tipp- struktur über Bänke und Zweiwege fest."));
    auto* fl = new QVBoxLayout(pFrames_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    for (int g = 1; g <= kGames; ++g) {
        auto* frame = new TFfrEinzel(g, pFrames_);
        // Asked at each call, so a frame works with the number that stands in the field at that
        // moment.
        frame->wantedRows = [this] { return wantedRows(); };
        frame->givenUp = [this] { lDatei0_->setText(QString::fromUtf8(structure_message::kNotYetSaved)); };
        frames_[static_cast<std::size_t>(g - 1)] = frame;
        fl->addWidget(frame);
    }
    pFrames_->setFixedHeight(kGames * TFfrEinzel::kHeight);
    v->addWidget(pFrames_);

    auto* actions = new QHBoxLayout;
    QPushButton* accept = addButton("BStrukturNeu", QStringLiteral("Tippstruktur übernehmen"));
    makeBold(accept);
    accept->setToolTip(
        QStringLiteral("Wichtig! Wenn Tippstruktur steht, Button rechts \"Tippstruktur übernehmen\" "
                       "klicken, erst dann speichern."));
    connect(accept, &QPushButton::clicked, this, &TFBaukasten::BStrukturNeuClick);
    actions->addWidget(accept);
    QPushButton* basis = addButton("bsSkinSpeedButton4", QStringLiteral("Obige Struktur rechts eintragen"));
    connect(basis, &QPushButton::clicked, this, &TFBaukasten::BTippBasisClick);
    actions->addWidget(basis);
    QPushButton* foto = addButton("BFoto", {});
    foto->setIcon(tileIcon(QStringLiteral("AB"), QColor(0x3C, 0x9F, 0x0B), 24));
    foto->setToolTip(QStringLiteral("Abbild der Tippstruktur"));
    connect(foto, &QPushButton::clicked, this, &TFBaukasten::BFotoClick);
    actions->addWidget(foto);
    actions->addStretch(1);
    v->addLayout(actions);

    auto* analysis = new QHBoxLayout;
    g3_ = new StringGrid(right, 3, 4, 1, 1);
    g3_->horizontalHeader()->setMinimumSectionSize(1);
    g3_->setObjectName(QStringLiteral("G3"));
    g3_->setToolTip(
        QStringLiteral("Die Tippstruktur gibt Auskunft über die Anzahl von Bänken, Zwei- und Dreiwegen."));
    const QStringList rows{QStringLiteral("Struktur"), QStringLiteral("Bänke"), QStringLiteral("Zweiwege"),
                           QStringLiteral("Dreiwege")};
    // Row r stands for kind r: BAnalyse1Click writes kind 1, the Bänke, to row 1, kind 2 to row 2
    // and kind 3 to row 3.
    for (int r = 0; r < rows.size(); ++r) g3_->setCell(0, r, rows[r]);
    g3_->setCell(1, 0, QStringLiteral("Anzahl"));
    g3_->setCell(2, 0, QStringLiteral("Begegnungen"));
    g3_->setColWidth(0, 70);
    g3_->setColWidth(1, 50);
    g3_->setColWidth(2, 200);
    fixGrid(g3_, 70 + 50 + 200 + 4, 4);
    g3_->setCellStyle([](int col, int) {
        CellStyle s;
        s.align = col == 1 ? CellAlign::Centre : CellAlign::Left;
        return s;
    });
    analysis->addWidget(g3_);

    auto* span = new QGridLayout;
    span->setVerticalSpacing(2);
    QPushButton* spanButton = addButton("BQFSpanne", {});
    spanButton->setIcon(tileIcon(QStringLiteral("QF"), QColor(0x2B, 0x57, 0x9A), 24));
    spanButton->setToolTip(QStringLiteral("Quotenfaktor-Spanne berechnen"));
    connect(spanButton, &QPushButton::clicked, this, &TFBaukasten::BQFSpanneClick);
    span->addWidget(new QLabel(QStringLiteral("Quotenfaktor- Spanne:"), right), 0, 0, 1, 2);
    span->addWidget(spanButton, 1, 0, 2, 1);
    lLach_ = new QLabel(right);
    lLach_->setObjectName(QStringLiteral("LLach"));
    lLach_->setToolTip(QStringLiteral("die seltenste Tippreihe der Struktur"));
    lTrau_ = new QLabel(right);
    lTrau_->setObjectName(QStringLiteral("LTrau"));
    lTrau_->setToolTip(QStringLiteral("die meistgespielte Tippreihe der Struktur"));
    span->addWidget(lLach_, 1, 1);
    span->addWidget(lTrau_, 2, 1);
    analysis->addLayout(span);
    analysis->addStretch(1);
    v->addLayout(analysis);

    auto* decide =
        new QLabel(QStringLiteral("Entscheiden Sie, wie es mit der Tippstruktur weitergeht:"), right);
    decide->setToolTip(kHelpText);
    v->addWidget(decide);
    auto* handOvers = new QGridLayout;
    handOvers->setVerticalSpacing(3);
    QPushButton* gt = addButton("BGT", QStringLiteral("Grundtipp erstellen"));
    connect(gt, &QPushButton::clicked, this, &TFBaukasten::BGTClick);
    QPushButton* same = addButton("BGenauso", QStringLiteral("Genauso- Tipp"));
    connect(same, &QPushButton::clicked, this, &TFBaukasten::BGenausoClick);
    QPushButton* workbench = addButton("BZurOptimierung", QStringLiteral("Allgemeine Tipp- Erstellung"));
    connect(workbench, &QPushButton::clicked, this, &TFBaukasten::BZurOptimierungClick);
    QPushButton* filters = addButton("BOptimier", QStringLiteral("Mit der Struktur zu den Filtern"));
    connect(filters, &QPushButton::clicked, this, &TFBaukasten::BOptimierClick);
    QPushButton* flexi = addButton("bsSkinSpeedButton1", QStringLiteral("Flexi-Tipp erstellen"));
    connect(flexi, &QPushButton::clicked, this, &TFBaukasten::flexibleTipClick);
    QPushButton* pool = addButton("BPool", QStringLiteral("Pool der Struktur zeigen..."));
    pool->setToolTip(QStringLiteral("Alle Tippreihen, die die Struktur zulässt, anzeigen und speichern"));
    connect(pool, &QPushButton::clicked, this, &TFBaukasten::BPoolClick);
    handOvers->addWidget(filters, 0, 0);
    handOvers->addWidget(workbench, 0, 1);
    handOvers->addWidget(pool, 0, 2);
    handOvers->addWidget(gt, 1, 0);
    handOvers->addWidget(same, 1, 1);
    handOvers->addWidget(flexi, 1, 2);
    v->addLayout(handOvers);
    v->addStretch(1);
    return right;
}

// Runs at construction and at each showing, so a button follows windows that become available in
// between.
void TFBaukasten::refreshHandOverButtons() {
    for (const HandOverTarget& t : kTargets)
        if (QPushButton* b = button(QString::fromLatin1(t.button)))
            b->setEnabled(ctx_.windows.available(QString::fromLatin1(t.window)));
}

void TFBaukasten::showEvent(QShowEvent* event) {
    refreshHandOverButtons();
    ToolWindow::showEvent(event);
}

// ---- Settings ------------------------------------------------------------------------------

template <typename T, typename V>
void TFBaukasten::writeSetting(const Setting<T>& setting, const V& value) {
    reportFailure(ctx_.settings().write(setting, value));
}

// Order matters. The number of rows and the tick boxes are set first because StrukturEinlesen asks
// cbAuto_ and may run BTippBasisClick, which needs that number. The matchday comes before the
// structure file because the conversion to counts uses its Folge and the span its Proz.
void TFBaukasten::readSettings() {
    const Settings s = ctx_.settings();
    eAnzahl_->setText(QString::fromStdString(s.read(kWantedRows)));
    cbAuto_->setChecked(s.read(kStructureApplyOnRead));
    cbStrukturAuto_->setChecked(s.read(kStructureFileAtStart));
    cbSpTagAuto_->setChecked(s.read(kStructureMatchdayAtStart));
    if (cbSpTagAuto_->isChecked()) {
        const QString day = QString::fromStdString(s.read(kStructureMatchdayFile));
        // A remembered file that is gone is forgotten, so the next start does not look for it
        // again. A missing structure file is passed over by StrukturEinlesen and stays remembered.
        if (!isExistingFile(toStdString(day)))
            writeSetting(kStructureMatchdayFile, "");
        else
            loadMatchday(ctx_, day);
    }
    if (cbStrukturAuto_->isChecked()) StrukturEinlesen(QString::fromStdString(s.read(kStructureFile)));
}

// Stops at the first failed write, so a failure brings one message and not four. The file names
// are not written here; they are stored when a file is read.
void TFBaukasten::writeSettings() {
    const Settings s = ctx_.settings();
    IoResult r = s.write(kWantedRows, eAnzahl_->text().toStdString());
    if (r) r = s.write(kStructureApplyOnRead, cbAuto_->isChecked());
    if (r) r = s.write(kStructureMatchdayAtStart, cbSpTagAuto_->isChecked());
    if (r) r = s.write(kStructureFileAtStart, cbStrukturAuto_->isChecked());
    reportFailure(r);
}

// ---- Matchday ------------------------------------------------------------------------------

void TFBaukasten::BSpieltagEinlesenClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spieltag öffnen"),
                                               QString::fromStdString(ctx_.state.paths.spieltage.string()),
                                               QStringLiteral("Spieltag-Datei|*.sptag"));
    // The widgets are filled by showMatchday, which answers the signal; a cancelled dialog changes
    // nothing.
    if (!file.isEmpty()) loadMatchday(ctx_, file);
}

// Fills G1 and the pairings of the frames from the matchday; the counts in the frames and in
// counts_ stay as they are.
void TFBaukasten::showMatchday(const QString& file) {
    const TSpieltag& day = ctx_.state.aktSpieltag;
    matchdayFile_ = file;
    lDatei_->setText(fileNameOf(file));
    g1_->setCell(1, 0, QStringLiteral("Spieltag: ") + QString::fromStdString(formatDate(day.Datum)));
    const auto lines = matchdayTable(day);
    for (int g = 1; g <= kGames; ++g) {
        const auto& line = lines[static_cast<std::size_t>(g - 1)];
        for (int c = 0; c < kMatchdayTableColumns; ++c)
            g1_->setCell(c, g, QString::fromStdString(line[static_cast<std::size_t>(c)]));
        frame(g)->setPairing(QString::fromStdString(line[1]));
    }
    // Long club names whole, in the table and in the frames.
    widenColumnsToCells(*g1_);
    fixWidthToColumns(*g1_);
    // The widest need is known after one full round, hence two loops. With needs of 160, 190 and
    // 170 each frame gets 190; if none exceeds 175, each gets 175.
    int pairingWidth = TFfrEinzel::kPairingWidth;
    for (int g = 1; g <= kGames; ++g) pairingWidth = std::max(pairingWidth, frame(g)->pairingWidthNeeded());
    for (int g = 1; g <= kGames; ++g) frame(g)->setPairingWidth(pairingWidth);
    // Grades and ranks colour cells whose text may be unchanged, so a repaint is asked for in any
    // case.
    g1_->viewport()->update();
    button(QStringLiteral("BTendenz"))->setEnabled(tendencyAsStructureOffered(day));
    if (cbSpTagAuto_->isChecked()) writeSetting(kStructureMatchdayFile, file.toStdString());
}

void TFBaukasten::matchdayEditorClick() {
    ctx_.windows.open<TFspTagVerw>();
}

// ---- Percentage table ----------------------------------------------------------------------

int TFBaukasten::wantedRows() const {
    return readCountText(eAnzahl_->text().toStdString());
}

void TFBaukasten::setWantedRows(int n) {
    eAnzahl_->setText(QString::number(n));
}

// The texts are passed on unparsed; countsFromPercentTable is the step that can return an error.
// The grid is addressed column first, so outcome k comes before game g.
TTendenz TFBaukasten::percentTable() const {
    TTendenz t;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            t.pz[static_cast<std::size_t>(idx3(g, k))] = gProz_->cell(k, g).toStdString();
    return t;
}

void TFBaukasten::setPercentTable(const TTendenz& table) {
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            gProz_->setCell(k, g, QString::fromStdString(table.pz[static_cast<std::size_t>(idx3(g, k))]));
}

// Looks at the first outcome of game 1 alone: blank there, spaces aside, means an empty table
// whatever the other cells hold.
bool TFBaukasten::percentTableEmpty() const {
    return gProz_->cell(1, 1).trimmed().isEmpty();
}

// Copies columns 2, 4 and 6 of G1, the ones beside the grades, over the percentage table. With
// cbAuto ticked the frames follow through BTippBasisClick. The label is set whether or not that
// succeeds.
void TFBaukasten::BTendenzClick() {
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k) gProz_->setCell(k, g, g1_->cell(2 * k, g));
    if (cbAuto_->isChecked() && !percentTableEmpty()) BTippBasisClick();
    lDatei0_->setText(QString::fromUtf8(structure_message::kTendencyLabel));
}

// Takes the percentage table over into the frames. An empty table or a number of 0 stops it with a
// message before anything is changed, and a table that cannot be converted leaves the frames and
// counts_ as they were.
void TFBaukasten::BTippBasisClick() {
    if (percentTableEmpty()) {
        ctx_.dialogs.error(QString::fromUtf8(structure_message::kTableEmpty));
        return;
    }
    const int n = wantedRows();
    if (n == 0) {
        ctx_.dialogs.info(QString::fromUtf8(structure_message::kWantedRowsMissingApply));
        return;
    }
    // The workbench is told the number before the conversion, so it has the new number even if
    // that fails.
    if (auto* bench = ctx_.windows.find<TFOptimier>()) bench->setWantedRows(n);
    const CountsFromTable r = countsFromPercentTable(percentTable(), n, ctx_.state.aktSpieltag.Folge);
    if (reportFailure(r.error)) return;
    applyCounts(r.counts, true);
    // BQFSpanneClick reads the frames, so they must have their new counts by now. The test keeps
    // its error messages away when the matchday has no tendencies.
    if (spanHasTendencies(ctx_.state.aktSpieltag.Proz)) BQFSpanneClick();
}

// The way back: counts typed or ticked in the frames become percentages. Game 1 has its own
// message in checkWantedRowsAndFirstGame; here a later game is named by its number, and 0 means
// none was found.
void TFBaukasten::BStrukturNeuClick() {
    if (!checkWantedRowsAndFirstGame()) return;
    const int n = wantedRows();
    const TTippVerteilung counts = readCounts();
    if (const int g = firstUnbalancedGame(counts, n); g != 0) {
        ctx_.dialogs.error(QString::fromStdString(gameUnbalancedMessage(g)));
        return;
    }
    setPercentTable(percentTableFromCounts(counts, n));
    // false, because the frames are the source of these counts.
    applyCounts(counts, false);
    if (spanHasTendencies(ctx_.state.aktSpieltag.Proz)) BQFSpanneClick();
}

// firstUnbalancedGame gives the first such game or 0, so the test for 1 concerns game 1 alone: a
// result of 5 passes. BStrukturNeuClick looks at the other games itself; BOptimierClick and
// BPoolClick go on without.
bool TFBaukasten::checkWantedRowsAndFirstGame() {
    const int n = wantedRows();
    if (n == 0) {
        ctx_.dialogs.info(QString::fromUtf8(structure_message::kWantedRowsMissing));
        return false;
    }
    if (firstUnbalancedGame(readCounts(), n) == 1) {
        ctx_.dialogs.error(QString::fromUtf8(structure_message::kFirstGameUnbalanced));
        return false;
    }
    return true;
}

// ---- Counts and frames ---------------------------------------------------------------------

TTippVerteilung TFBaukasten::readCounts() const {
    TTippVerteilung counts{};
    for (int g = 1; g <= kGames; ++g) {
        const auto c = frame(g)->counts();
        for (int k = 1; k <= 3; ++k)
            counts[static_cast<std::size_t>(idx3(g, k))] = c[static_cast<std::size_t>(k - 1)];
    }
    return counts;
}

// setCounts suspends the toggle rule, so the counts arrive in the fields exactly as given.
void TFBaukasten::writeCounts(const TTippVerteilung& counts) {
    for (int g = 1; g <= kGames; ++g)
        frame(g)->setCounts({counts[static_cast<std::size_t>(idx3(g, 1))],
                             counts[static_cast<std::size_t>(idx3(g, 2))],
                             counts[static_cast<std::size_t>(idx3(g, 3))]});
}

// counts_ and analysedRows_ are set together, because percentages are later taken from the number
// valid here, not from the field: 6 of 12 stays 50 even when 24 is typed afterwards. The frames
// are written before the picture for the workbench is taken. While the window is hidden no picture
// is sent.
void TFBaukasten::applyCounts(const TTippVerteilung& counts, bool writeFrames) {
    counts_ = counts;
    analysedRows_ = wantedRows();
    if (writeFrames) writeCounts(counts);
    BAnalyse1Click();
    // The workbench shows the frames beside its board.
    if (isVisible())
        if (auto* bench = ctx_.windows.find<TFOptimier>()) bench->showStructurePicture(framesPicture());
}

// ---- Structure analysis --------------------------------------------------------------------

void TFBaukasten::StrukturEintragen() {
    const bool percent = rgStruktur_->checkedId() == 1;
    // g2Values_ and g2Full_ must change together, as the cell style sets one against the other: 3
    // of 12 rows is shown as 3 with a full value of 12, or as 25 with a full value of 100.
    g2Values_ = percent ? roundedPercentages(counts_, analysedRows_) : counts_;
    g2Full_ = percent ? 100 : analysedRows_;
    for (int g = 1; g <= kGames; ++g)
        for (int k = 1; k <= 3; ++k)
            g2_->setCell(g, k, toQString(formatNumber(g2Values_[static_cast<std::size_t>(idx3(g, k))], 0)));
    // Counts of many rows whole, the games one even block.
    widenColumnsToCells(*g2_);
    // Evening out follows the widening, so that the widest count sets the width of the games; the
    // grid itself is fitted last.
    equaliseColumns(*g2_, 1, kGames);
    fixWidthToColumns(*g2_);
    g2_->viewport()->update();
}

// Works from counts_, so applyCounts must have stored them first; clicks made in the frames since
// then do not show.
void TFBaukasten::BAnalyse1Click() {
    StrukturEintragen();
    const StructureSummary summary = summariseStructure(counts_);
    for (int kind = 1; kind <= 3; ++kind) {
        g3_->setCell(1, kind, QString::number(summary.count[static_cast<std::size_t>(kind)]));
        g3_->setCell(2, kind,
                     QString::fromStdString(gameListText(summary.games[static_cast<std::size_t>(kind)])));
    }
    widenColumnsToCells(*g3_);
    fixWidthToColumns(*g3_);
    const TErg excluded = excludedElements(counts_);
    excludedByGrade_ = velmora::excludedByGrade(excluded, ctx_.state.aktSpieltag.Grad);
    // Sent after each analysis, also with an empty set, so that listeners can let go of outcomes
    // excluded before.
    emit ctx_.notifier.excludedOutcomesChanged(excluded);
}

void TFBaukasten::BQFSpanneClick() {
    const auto& proz = ctx_.state.aktSpieltag.Proz;
    if (!spanHasTendencies(proz)) {
        // Each end is computed by itself, so the message comes once for each.
        lLach_->clear();
        ctx_.dialogs.error(QString::fromUtf8(structure_message::kSpanWithoutTendencies));
        lTrau_->clear();
        ctx_.dialogs.error(QString::fromUtf8(structure_message::kSpanWithoutTendencies));
        return;
    }
    // Uses the frames and not counts_, so counts changed since the last analysis are included.
    const QuoteFactorSpan span = quoteFactorSpan(proz, readCounts());
    lLach_->setText(QString::fromStdString(quoteFactorSpanText(span.low)));
    lTrau_->setText(QString::fromStdString(quoteFactorSpanText(span.high)));
}

void TFBaukasten::BFotoClick() {
    if (ctx_.pictures) snapshotBottomCut(*ctx_.pictures, pFrames_, QStringLiteral("Tippstruktur"), 0, 4);
}

// ---- Structure files -----------------------------------------------------------------------

void TFBaukasten::BOpenClick() {
    const QString file =
        ctx_.dialogs.openFile(QStringLiteral("Tippstruktur einlesen"),
                              QString::fromStdString(ctx_.state.paths.tippstrukturen.string()),
                              QStringLiteral("Tippstruktur-Datei|*.tauf"));
    if (!file.isEmpty()) StrukturEinlesen(file);
}

// Serves the button and the program start. A missing file is passed over without a message; a file
// that cannot be read is reported, and since it is read into a local table, GProz keeps its
// content.
void TFBaukasten::StrukturEinlesen(const QString& file) {
    if (!isExistingFile(toStdString(file))) return;
    TTendenz table;
    if (reportFailure(readStructureFile(file.toStdString(), table))) return;
    setPercentTable(table);
    lDatei0_->setText(QStringLiteral("Datei: ") + fileNameOf(file));
    if (cbAuto_->isChecked() && !percentTableEmpty()) BTippBasisClick();
    // Stored after the read has succeeded, so a file that fails here does not replace the
    // remembered one.
    if (cbStrukturAuto_->isChecked()) writeSetting(kStructureFile, file.toStdString());
}

void TFBaukasten::showStructureSource(const QString& text) {
    lDatei0_->setText(text);
}

// Writes the percentage table, not the frames: counts changed there reach the file after
// BStrukturNeuClick has turned them into percentages. The file name remembered for program start
// is left alone.
void TFBaukasten::BSaveClick() {
    const QString file =
        ctx_.dialogs.saveFile(QStringLiteral("Tippstruktur speichern"),
                              QString::fromStdString(ctx_.state.paths.tippstrukturen.string()),
                              QStringLiteral("Tippstruktur-Datei|*.tauf"));
    if (file.isEmpty()) return;
    if (reportFailure(writeStructureFile(file.toStdString(), percentTable()))) return;
    lDatei0_->setText(QStringLiteral("Datei: ") + fileNameOf(file));
}

// ---- Hand-overs ----------------------------------------------------------------------------

bool TFBaukasten::prepareCountsForHandOver() {
    const int n = wantedRows();
    if (n == 0) {
        ctx_.dialogs.info(QString::fromUtf8(structure_message::kWantedRowsMissing));
        return false;
    }
    // An unbalanced game sends the tendencies of the matchday into the percentage table; the
    // frames follow when cbAuto is ticked. The result is true in both cases, so callers read the
    // frames anew.
    if (firstUnbalancedGame(readCounts(), n) != 0) BTendenzClick();
    return true;
}

// applyCounts comes first: its analysis sets excludedByGrade_ from counts_, and the result of the
// hand-over then replaces it if outcomes are excluded. handOver_ is kept because BOptimierClick
// and BPoolClick build their text from its pool size and exclusions.
void TFBaukasten::handOverPool() {
    const TTippVerteilung counts = readCounts();
    applyCounts(counts, false);
    handOver_ = handOverStructurePool(ctx_.state, counts);
    if (!handOver_.excluded.empty()) excludedByGrade_ = handOver_.excludedByGrade;
}

// The pool is handed over before the workbench is fetched, so that step is done even when no
// workbench comes back. The workbench takes the structure before it is opened.
void TFBaukasten::BZurOptimierungClick() {
    if (!prepareCountsForHandOver()) return;
    handOverPool();
    auto* bench = ctx_.windows.get<TFOptimier>();
    if (!bench) return;
    const TTippVerteilung counts = readCounts();
    TErg crosses;
    // Elements count from 1, the counts from 0: a count of 3 at index 4 crosses element 5.
    for (int e = 1; e <= kElements; ++e)
        if (counts[static_cast<std::size_t>(e - 1)] > 0) crosses.insert(e);
    bench->takeStructure(crosses, framesPicture());
    ctx_.windows.open<TFOptimier>();
}

QImage TFBaukasten::framesPicture() const {
    return snapshotWorkbench(pFrames_, 0);
}

// handOverPool must run before the text is built, which draws on counts_ and handOver_. The filter
// window is given the description alone; the pool was handed to ctx_.state.
void TFBaukasten::BOptimierClick() {
    if (!checkWantedRowsAndFirstGame()) return;
    handOverPool();
    filterDescription_ = QString::fromStdString(
        poolExclusionText(summariseStructure(counts_), handOver_.poolSize, !handOver_.excluded.empty()));
    if (auto* f1 = ctx_.windows.get<TFFilter1>()) f1->poolHandedIn(filterDescription_);
}

void TFBaukasten::BPoolClick() {
    if (!checkWantedRowsAndFirstGame()) return;
    handOverPool();
    filterDescription_ = QString::fromStdString(
        poolExclusionText(summariseStructure(counts_), handOver_.poolSize, !handOver_.excluded.empty()));
    // PoolZeigen needs the window, so opening comes first; slot 1 is then the slot its separator
    // buttons write again.
    if (auto* pool = ctx_.windows.open<TFPool>()) pool->PoolZeigen(1);
}

// Passes the counts straight from the frames, read after the preparation since that may have
// rewritten them. No pool is handed over.
void TFBaukasten::BGenausoClick() {
    if (!prepareCountsForHandOver()) return;
    if (auto* guru = ctx_.windows.get<TFGuru>()) guru->takeStructure(readCounts(), wantedRows());
    ctx_.windows.open<TFGuru>();
}

// Opens by name; no structure is passed and no number is checked.
void TFBaukasten::BGTClick() {
    ctx_.windows.open(TFGT::kName);
}

// Asks for no number of rows; what structureInUse() gives is passed on before the window opens.
void TFBaukasten::flexibleTipClick() {
    if (auto* flexi = ctx_.windows.get<TFFlexi>()) flexi->takeStructure(structureInUse());
    ctx_.windows.open<TFFlexi>();
}

}  // namespace velmora::gui
