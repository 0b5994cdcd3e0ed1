/*
 * Prints tip rows onto paper slips, with all positions held in tenths of a millimetre. The
 * A-values typed into the field grids are turned into boxes, which go to the detail window; saving
 * takes them from there into a format file and into format_. Printing reads its boxes from
 * format_, so the boxes used are those of the format last opened or saved, not what the grids show
 * at that moment. Rows come from a tip file, are combined with the boxes and the number fields
 * into a plan, and are painted slip by slip. While painting, events are still processed so that
 * the stop button can set the flag the print loop checks.
 */
#include "gui/output/print_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/format/setting_keys.h"
#include "engine/format/tip_file.h"
#include "gui/output/slip_detail_window.h"
#include "gui/platform/heading.h"
#include "gui/platform/model_grid.h"
#include "gui/platform/string_grid.h"
#include "gui/platform/text.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

namespace {
constexpr const char* kFormatFilter = "Schein-Format|*.ttadr";
const QColor kMarkColour(0x00, 0x00, 0x80);  // navy

// Blank text gives nullopt, which keeps "nothing entered" apart from 0. The whole text must be a
// number: for "12a" from_chars stops before the "a" and the result is nullopt, as it is for a
// number too large for int. A leading minus is accepted, so "-3" gives -3.
std::optional<int> numberOf(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    if (t.empty()) return std::nullopt;
    int value = 0;
    const auto [at, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || at != t.data() + t.size()) return std::nullopt;
    return value;
}
}  // namespace

// ---- Field frame ----------------------------------------------------------------------------

TFfrDruck::TFfrDruck(int field, QWidget* parent) : QWidget(parent) {
    // Each frame holds one tip field, numbered from 1 in its name and label; the window stores it
    // at index field - 1.
    setObjectName(QStringLiteral("xyFeld%1").arg(field));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(QStringLiteral("Feld %1").arg(field), this);
    label->setObjectName(QStringLiteral("LFeld"));
    layout->addWidget(label);
    // Row 0 and column 0 are headings, so game g sits in row g, with x in column 1 and y in column
    // 2.
    gxy_ = new StringGrid(this, 3, kGames + 1, 1, 1);
    gxy_->setObjectName(QStringLiteral("Gxy"));
    gxy_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gxy_->setCell(0, 0, QStringLiteral("Nr."));
    gxy_->setCell(1, 0, QStringLiteral(" X"));
    gxy_->setCell(2, 0, QStringLiteral(" Y"));
    for (int g = 1; g <= kGames; ++g) {
        gxy_->setCell(0, g, QString::number(g));
        gxy_->setCell(1, g, QString());
        gxy_->setCell(2, g, QString());
    }
    gxy_->setColWidth(0, 28);
    gxy_->setColWidth(1, 44);
    gxy_->setColWidth(2, 44);
    gxy_->setDefaultRowHeight(18);
    gxy_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gxy_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size is the sum of the column widths and row heights plus 4 for the frame. With the
    // scroll bars off, a cell outside it could not be reached, so it has to change together with
    // the widths above.
    gxy_->setFixedSize(28 + 2 * 44 + 4, (kGames + 1) * 18 + 4);
    gxy_->setMinimumSize(gxy_->size());
    layout->addWidget(gxy_);
    setFixedSize(gxy_->width(), label->sizeHint().height() + 1 + gxy_->height());
    // Digits only: anything else typed into a cell is taken out again with a beep.
    connect(gxy_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Headings must be skipped, or "Nr." would be stripped to an empty text.
        if (item->column() == 0 || item->row() == 0) return;
        QString digits;
        for (const QChar c : item->text())
            if (c.isDigit()) digits += c;
        // setText() raises itemChanged again; on that second pass the text is all digits, the
        // comparison is equal and the recursion ends. Without this test it would not stop.
        if (digits != item->text()) {
            QApplication::beep();
            item->setText(digits);
        }
    });
}

AValueField TFfrDruck::values() const {
    AValueField v;
    // Games count from 1 in the grid and from 0 in the array. A blank cell becomes nullopt, and
    // setValues() turns it back into a blank cell, so both directions keep missing values.
    for (int g = 1; g <= kGames; ++g)
        v[static_cast<std::size_t>(g - 1)] = {numberOf(gxy_->cell(1, g)), numberOf(gxy_->cell(2, g))};
    return v;
}

void TFfrDruck::setValues(const AValueField& v) {
    for (int g = 1; g <= kGames; ++g) {
        const AValue& a = v[static_cast<std::size_t>(g - 1)];
        gxy_->setCell(1, g, a.x ? QString::number(*a.x) : QString());
        gxy_->setCell(2, g, a.y ? QString::number(*a.y) : QString());
    }
}

// ---- Window ---------------------------------------------------------------------------------

QLineEdit* TFDruck::numberField(const QString& name, const QString& text, bool minus) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    // eventFilter() reads this property to decide whether the field takes a minus sign. The filter
    // sees key presses, not setText() or pasted text, so the values are parsed again by
    // fieldValue() when they are used.
    e->setProperty("minusAllowed", minus);
    e->setMaximumWidth(60);
    e->installEventFilter(this);
    return e;
}

TFDruck::TFDruck(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    placeNavigation({QStringLiteral("BFQuote"), QStringLiteral("BCalc"), QStringLiteral("BFUpdate"),
                     QStringLiteral("BFStatistik"), QStringLiteral("BFLive")});
    contentLayout()->addWidget(makeHeading(QStringLiteral("Druck in Tippscheine"), this));
    auto* body = new QHBoxLayout();
    contentLayout()->addLayout(body, 1);

    // ---- Left: the slip format -------------------------------------------------------------
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* note = new QLabel(
        QStringLiteral("Bitte unbedingt beachten: alle Maße sind in 10tel Millimeter anzugeben!\n"
                       "Ist z. B. der Kästchen-Abstand 7,6 mm, ist für B die Zahl 76 einzutragen."),
        this);
    note->setWordWrap(true);
    note->setMaximumWidth(330);
    left->addWidget(note);
    auto* formatButtons = new QGridLayout();
    formatButtons->addWidget(makeButton(this, QStringLiteral("bsSkinSpeedButton3"),
                                        QStringLiteral("Scheinformat öffnen..."), &TFDruck::openFormatClick),
                             0, 0);
    formatButtons->addWidget(makeButton(this, QStringLiteral("Bsave"),
                                        QStringLiteral("Scheinformat speichern..."), &TFDruck::BsaveClick),
                             0, 1);
    left->addLayout(formatButtons);
    lDatei_ = makeLabel(this, QStringLiteral("LDatei"));
    left->addWidget(lDatei_);

    auto* form = new QGridLayout();
    int r = 0;
    form->addWidget(new QLabel(QStringLiteral("Anzahl Tippfelder pro Schein:"), this), r, 0, 1, 2);
    up1_ = new QSpinBox(this);
    up1_->setObjectName(QStringLiteral("Up1"));
    // The spin box holds half the number of fields: 4 to 6 stands for 8, 10 or 12 fields on a
    // slip. Code that needs the full number doubles the value.
    up1_->setRange(4, 6);
    up1_->setValue(6);
    form->addWidget(up1_, r, 2);
    lAnz_ = makeLabel(this, QStringLiteral("LAnz"), QStringLiteral("12"));
    form->addWidget(lAnz_, r++, 3);
    auto* rg = new QGroupBox(QStringLiteral("Tippfelder in"), this);
    rg->setObjectName(QStringLiteral("RG1"));
    auto* rgl = new QHBoxLayout(rg);
    rg1_ = new QButtonGroup(this);
    const char* const arrangements[2] = {"einer Reihe", "zwei Reihen"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(arrangements[i]), rg);
        // The ids 0 and 1 are the arrangement as it is stored in the settings and in the format
        // file; 1 means two rows.
        rg1_->addButton(b, i);
        rgl->addWidget(b);
    }
    rg1_->button(0)->setChecked(true);
    form->addWidget(rg, r++, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Kästchen-Abstand B ="), this), r, 0, 1, 2);
    eAbstandh_ = numberField(QStringLiteral("eAbstandh"), QStringLiteral("76"), false);
    form->addWidget(eAbstandh_, r++, 2);
    form->addWidget(new QLabel(QStringLiteral("vertikaler Abstand C ="), this), r, 0, 1, 2);
    eAbstandv_ = numberField(QStringLiteral("eAbstandv"), QStringLiteral("480"), false);
    form->addWidget(eAbstandv_, r++, 2);
    form->addWidget(new QLabel(QStringLiteral("Ausdruck-Korrektur in 0,1 mm"), this), r++, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("horizontal:"), this), r, 0);
    ehori_ = numberField(QStringLiteral("Ehori"), {}, true);
    form->addWidget(ehori_, r, 1);
    form->addWidget(new QLabel(QStringLiteral("vertikal:"), this), r, 2);
    evert_ = numberField(QStringLiteral("Evert"), {}, true);
    form->addWidget(evert_, r++, 3);
    auto* minus = new QLabel(
        QStringLiteral("Minus-Werte rücken den Ausdruck horizontal nach links und vertikal nach oben."),
        this);
    minus->setWordWrap(true);
    form->addWidget(minus, r++, 0, 1, 4);
    cbNr_ = new QCheckBox(QStringLiteral("Nr. drucken"), this);
    cbNr_->setObjectName(QStringLiteral("cbNr"));
    cbNr_->setChecked(true);
    form->addWidget(cbNr_, r, 0);
    form->addWidget(new QLabel(QStringLiteral("Start-Nr.:"), this), r, 2);
    eNr_ = numberField(QStringLiteral("ENr"), QStringLiteral("1"), false);
    form->addWidget(eNr_, r++, 3);
    form->addWidget(new QLabel(QStringLiteral("x ="), this), r, 0, Qt::AlignRight);
    eNrx_ = numberField(QStringLiteral("ENrx"), {}, false);
    form->addWidget(eNrx_, r, 1);
    form->addWidget(new QLabel(QStringLiteral("y ="), this), r, 2, Qt::AlignRight);
    eNry_ = numberField(QStringLiteral("ENry"), {}, false);
    form->addWidget(eNry_, r++, 3);
    left->addLayout(form);

    auto* extras = new QGroupBox(QStringLiteral("Zusatzspiele: \"ja\" (x, y) und \"nein\" (x, y)"), this);
    auto* el = new QGridLayout(extras);
    const char* const games[kExtraGames] = {"Spiel77", "Super6", "Joker1", "Joker2"};
    for (int j = 0; j < kExtraGames; ++j) {
        el->addWidget(new QLabel(QString::fromLatin1(games[j]), extras), j, 0);
        cbZus_[static_cast<std::size_t>(j)] = new QCheckBox(QStringLiteral("ja"), extras);
        cbZus_[static_cast<std::size_t>(j)]->setObjectName(QStringLiteral("cbZus%1").arg(j + 1));
        el->addWidget(cbZus_[static_cast<std::size_t>(j)], j, 1);
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 2; ++c) {
                // The name counts from 1 in all three places: game, "ja" or "nein", x or y.
                // "EZus121" is the "nein" x of the first game, held at eZus_[0][1][0].
                QLineEdit* e =
                    numberField(QStringLiteral("EZus%1%2%3").arg(j + 1).arg(k + 1).arg(c + 1), {}, false);
                e->setParent(extras);
                e->setPlaceholderText(QString::fromLatin1(k == 0 ? (c == 0 ? "ja x" : "ja y")
                                                                 : (c == 0 ? "nein x" : "nein y")));
                eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                    e;
                // Columns 0 and 1 hold the game's name and check box, so the four fields take
                // columns 2 to 5: "nein y" has k = 1 and c = 1 and lands in 2 + 2 + 1 = 5.
                el->addWidget(e, j, 2 + 2 * k + c);
            }
    }
    left->addWidget(extras);

    auto* fill = new QGridLayout();
    fill->addWidget(makeButton(this, QStringLiteral("BAutoFill"), QStringLiteral("Automatisch ausfüllen"),
                               &TFDruck::BAutoFillClick),
                    0, 0);
    fill->addWidget(makeButton(this, QStringLiteral("BUndo"), QStringLiteral("Ausfüllen rückgängig"),
                               &TFDruck::BUndoClick),
                    0, 1);
    fill->addWidget(makeButton(this, QStringLiteral("BDel"), QStringLiteral("Felder 1 - 12 löschen"),
                               &TFDruck::BDelClick),
                    1, 0);
    fill->addWidget(makeButton(this, QStringLiteral("BExtrahieren"), QStringLiteral("A-Werte extrahieren"),
                               [this] { BExtrahierenClick(); }),
                    1, 1);
    fill->addWidget(makeButton(this, QStringLiteral("BDetailZeigen"), QStringLiteral("Alle A-Werte anzeigen"),
                               &TFDruck::BDetailZeigenClick),
                    2, 0, 1, 2);
    left->addLayout(fill);
    left->addStretch(1);
    // There is nothing to take back until a fill or a deletion has stored the earlier values.
    button(QStringLiteral("BUndo"))->setEnabled(false);

    // ---- Middle: the A-values of the 12 fields ----------------------------------------------
    auto* fieldsGrid = new QGridLayout();
    fieldsGrid->setSpacing(6);
    for (int f = 0; f < kSlipFields; ++f) {
        fields_[static_cast<std::size_t>(f)] = new TFfrDruck(f + 1, this);
        // Two rows of six: field 8 has index 7 and goes to row 1, column 1. All frames stay
        // visible even when the slip has fewer fields.
        fieldsGrid->addWidget(fields_[static_cast<std::size_t>(f)], f / 6, f % 6);
    }
    auto* middle = new QVBoxLayout();
    middle->addLayout(fieldsGrid);
    middle->addStretch(1);
    body->addLayout(middle);

    // ---- Right: the rows and the print ---------------------------------------------------
    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    right->addWidget(makeButton(this, QStringLiteral("BOpen2"), QStringLiteral("Spielschein öffnen..."),
                                &TFDruck::BOpen2Click));
    auto* rowsHead = new QHBoxLayout();
    rowsHead->addWidget(new QLabel(QStringLiteral("Reihen:"), this));
    lReihen_ = makeLabel(this, QStringLiteral("LReihen"), QStringLiteral("0"));
    rowsHead->addWidget(lReihen_, 1);
    right->addLayout(rowsHead);
    gReihen_ = new ModelGrid(this, kGames + 1, 1, 1);
    gReihen_->setObjectName(QStringLiteral("GReihen"));
    gReihen_->setColWidth(0, 46);
    for (int c = 1; c <= kGames; ++c) gReihen_->setColWidth(c, 20);
    gReihen_->setMinimumWidth(46 + kGames * 20 + 24);
    // One row means just the heading. The callback reads rows_ directly, so the row count given to
    // the grid must be rows_.size() + 1 whenever rows_ changes.
    gReihen_->setContent(1, [this](int col, int row) { return rowCell(col, row); });
    right->addWidget(gReihen_, 1);
    auto* range = new QGridLayout();
    range->addWidget(new QLabel(QStringLiteral("Ausdruck ab Tippreihe:"), this), 0, 0);
    eStart_ = numberField(QStringLiteral("EStart"), {}, false);
    range->addWidget(eStart_, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("bis Tippreihe:"), this), 1, 0);
    eEnde_ = numberField(QStringLiteral("EEnde"), {}, false);
    range->addWidget(eEnde_, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("Benötigte Tippscheine:"), this), 2, 0);
    lAnzTs_ = makeLabel(this, QStringLiteral("LAnzTs"), QStringLiteral("0"));
    range->addWidget(lAnzTs_, 2, 1);
    right->addLayout(range);
    cbFragen_ = new QCheckBox(QStringLiteral("Fragen, ob Ausdruck korrekt"), this);
    cbFragen_->setObjectName(QStringLiteral("cbFragen"));
    cbFragen_->setChecked(true);
    right->addWidget(cbFragen_);
    right->addWidget(makeButton(this, QStringLiteral("BAusdruck"), QStringLiteral("Drucken starten"),
                                &TFDruck::BAusdruckClick));
    right->addWidget(
        makeButton(this, QStringLiteral("BStop"), QStringLiteral("Drucken stoppen"), &TFDruck::BStopClick));
    button(QStringLiteral("BStop"))->setEnabled(false);

    // These connections come last because rangeChanged() needs lAnzTs_ and the print button to
    // exist.
    connect(eStart_, &QLineEdit::textChanged, this, &TFDruck::rangeChanged);
    connect(eEnde_, &QLineEdit::textChanged, this, &TFDruck::rangeChanged);
    // The signal comes on a change, so the "12" given to lAnz_ above has to match the starting
    // value 6.
    connect(up1_, &QSpinBox::valueChanged, this, [this](int v) {
        lAnz_->setText(QString::number(2 * v));
        rangeChanged();
    });
    setClientSize(1500, 760);
}

// Heading cells are answered before rows_ is indexed, as row - 1 or col - 1 would be -1 for them.
// Position 0 stands for no tip and shows as a blank cell.
QString TFDruck::rowCell(int col, int row) const {
    if (row == 0) return col == 0 ? QStringLiteral("Reihe") : QString::number(col);
    if (col == 0) return QString::number(row);
    const int p = rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    return p == 0 ? QString() : QString(QLatin1Char(charOfPosition(p)));
}

// ---- Settings and fields ----------------------------------------------------------------------

void TFDruck::readSettings() {
    const Settings s = ctx_.settings();
    // The clamp turns a damaged or outdated setting into a valid id; for an unknown id the group
    // returns null.
    if (QAbstractButton* b = rg1_->button(std::clamp(s.read(kPrintArrangement), 0, 1))) b->setChecked(true);
    for (int j = 0; j < kExtraGames; ++j)
        cbZus_[static_cast<std::size_t>(j)]->setChecked(
            s.read(kPrintExtraKeys.member(std::to_string(j + 1), false)));
    cbNr_->setChecked(s.read(kPrintSlipNumber));
    cbFragen_->setChecked(s.read(kPrintAskAfterSlip));
}

void TFDruck::writeSettings() {
    // Failures to write are dropped on purpose of the casts to void, so no message appears.
    // checkedId() is -1 when no button is checked, hence the lower bound of 0 here.
    const Settings s = ctx_.settings();
    (void)s.write(kPrintArrangement, std::max(0, rg1_->checkedId()));
    for (int j = 0; j < kExtraGames; ++j)
        (void)s.write(kPrintExtraKeys.member(std::to_string(j + 1), false),
                      cbZus_[static_cast<std::size_t>(j)]->isChecked());
    (void)s.write(kPrintSlipNumber, cbNr_->isChecked());
    (void)s.write(kPrintAskAfterSlip, cbFragen_->isChecked());
}

void TFDruck::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    // The last format is loaded on the first showing alone; a later one would overwrite what the
    // user has entered since. The flag is set before the file is tried, so a missing or unreadable
    // file is not tried again each time.
    if (formatShownOnce_) return;
    formatShownOnce_ = true;
    const std::string file = ctx_.settings().read(kPrintFormatFile);
    if (!file.empty() && isExistingFile(file)) openFormat(toQString(file));
}

bool TFDruck::eventFilter(QObject* watched, QEvent* event) {
    // Number fields take digits, backspace and tab (the corrections also "-"); a refused key beeps.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without text, such as the arrows, pass, and so do Ctrl combinations, which keeps
        // copy and paste working.
        const bool control = text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
                             key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ControlModifier);
        const bool minus = watched->property("minusAllowed").toBool() && text == QLatin1String("-");
        if (!control && !minus && !(text.size() == 1 && text[0].isDigit())) {
            QApplication::beep();
            // Returning true swallows the key before the field sees it.
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

std::optional<int> TFDruck::fieldValue(const QLineEdit* edit) const {
    return numberOf(edit->text());
}

// A negative value means "not set" and shows as blank. It is the counterpart of value_or(-1) on
// reading, so an unset point survives saving and opening.
void TFDruck::setField(QLineEdit* edit, int value) {
    edit->setText(value < 0 ? QString() : QString::number(value));
}

AValues TFDruck::aValues() const {
    AValues v;
    for (int f = 0; f < kSlipFields; ++f)
        v[static_cast<std::size_t>(f)] = fields_[static_cast<std::size_t>(f)]->values();
    return v;
}

void TFDruck::setAValues(const AValues& v) {
    for (int f = 0; f < kSlipFields; ++f)
        fields_[static_cast<std::size_t>(f)]->setValues(v[static_cast<std::size_t>(f)]);
}

int TFDruck::slipsNeeded() const {
    const int last = static_cast<int>(rows_.size());
    // A blank start counts as row 1 and a blank end as the last row. With 25 rows, both fields
    // blank and the spin box at 6, the call below is slipsNeeded(1, 25, 12).
    const int start = std::max(1, fieldValue(eStart_).value_or(1));
    const int end = fieldValue(eEnde_).value_or(last);
    // The namespace is needed because the member of the same name hides the engine's function.
    return velmora::slipsNeeded(start, end, 2 * up1_->value());
}

void TFDruck::rangeChanged() {
    // Runs for each change of the range fields and of the field count, so the number shown and the
    // button's singular or plural follow what is typed.
    const int n = slipsNeeded();
    lAnzTs_->setText(QString::number(n));
    button(QStringLiteral("BAusdruck"))
        ->setText(n == 1 ? QStringLiteral("Schein ausdrucken") : QStringLiteral("Scheine ausdrucken"));
}

// ---- Slip format --------------------------------------------------------------------------

bool TFDruck::openFormat(const QString& file) {
    // The file is read into a local value first, so a failed read leaves both the window and
    // format_ as they were.
    SlipFormat f;
    if (reportFailure(readSlipFormatFile(toStdString(file), f))) return false;
    format_ = f;
    // A changed value also updates the field count label and the number of slips through
    // valueChanged.
    up1_->setValue(f.halfFields);
    rg1_->button(f.arrangement)->setChecked(true);
    eAbstandh_->setText(QString::number(f.b));
    eAbstandv_->setText(QString::number(f.c));
    // The corrections are set directly because a negative number is a real value for them;
    // setField() would blank it.
    ehori_->setText(QString::number(f.correctionH));
    evert_->setText(QString::number(f.correctionV));
    setField(eNrx_, f.number.x);
    setField(eNry_, f.number.y);
    for (int j = 0; j < kExtraGames; ++j)
        for (int k = 0; k < 2; ++k) {
            const SlipPoint& p = f.extras[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
            setField(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][0], p.x);
            setField(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][1], p.y);
        }
    auto* detail = ctx_.windows.get<TFDetail>();
    // Without a detail window the boxes are still in format_, which is enough for printing.
    if (detail) {
        detail->clear();
        detail->setBoxes(f.boxes);
    }
    // The flag is cleared because the boxes now come from the file, not from an extraction. The
    // next save therefore extracts them anew from the A-values, which are filled from the same
    // boxes below.
    extracted_ = false;
    setAValues(aValuesOfBoxes(f.boxes));
    lDatei_->setText(QStringLiteral("Geöffnet: ") + QFileInfo(file).fileName());
    (void)ctx_.settings().write(kPrintFormatFile, toStdString(file));
    return true;
}

bool TFDruck::saveFormat(const QString& file) {
    // The boxes to save are read from the detail window, so it must have been filled by an
    // extraction first. Once extracted_ is set, saving uses the window's boxes as they stand and
    // does not extract again.
    if (!extracted_ && !BExtrahierenClick()) return false;
    auto* detail = ctx_.windows.get<TFDetail>();
    if (!detail) return false;
    SlipFormat f;
    std::string error;
    // The detail window can refuse its contents; nothing has been written or changed by then.
    if (!detail->boxes(f.boxes, error)) {
        ctx_.dialogs.error(toQString(error));
        return false;
    }
    f.halfFields = up1_->value();
    f.arrangement = std::max(0, rg1_->checkedId());
    f.b = fieldValue(eAbstandh_).value_or(78);
    f.c = fieldValue(eAbstandv_).value_or(480);
    // Blank corrections mean no shift, while blank points are stored as -1, which setField() shows
    // as blank again.
    f.correctionH = fieldValue(ehori_).value_or(0);
    f.correctionV = fieldValue(evert_).value_or(0);
    f.number = {fieldValue(eNrx_).value_or(-1), fieldValue(eNry_).value_or(-1)};
    for (int j = 0; j < kExtraGames; ++j)
        for (int k = 0; k < 2; ++k)
            f.extras[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = {
                fieldValue(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][0]).value_or(-1),
                fieldValue(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][1]).value_or(-1)};
    if (reportFailure(writeSlipFormatFile(toStdString(file), f))) return false;
    // From here on printing uses the saved boxes. A failed write returns earlier and leaves the
    // former format in use.
    format_ = f;
    lDatei_->setText(QStringLiteral("Gespeichert: ") + QFileInfo(file).fileName());
    // Saving records the file for the next start just when none is recorded yet; opening a format
    // records it each time.
    if (ctx_.settings().read(kPrintFormatFile).empty())
        (void)ctx_.settings().write(kPrintFormatFile, toStdString(file));
    return true;
}

void TFDruck::openFormatClick() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Schein-Format öffnen"),
                                               toQString(ctx_.state.paths.einstellungen.string()),
                                               QString::fromLatin1(kFormatFilter));
    if (!file.isEmpty()) openFormat(file);
}

void TFDruck::BsaveClick() {
    const QString file = ctx_.dialogs.saveFile(QStringLiteral("Schein-Format speichern"),
                                               toQString(ctx_.state.paths.einstellungen.string()),
                                               QString::fromLatin1(kFormatFilter));
    if (!file.isEmpty()) saveFormat(file);
}

void TFDruck::BDetailZeigenClick() {
    ctx_.windows.open<TFDetail>();
}

void TFDruck::BAutoFillClick() {
    // C is required for filling, so a blank or unreadable field ends here with a message.
    const std::optional<int> c = fieldValue(eAbstandv_);
    if (!c) {
        ctx_.dialogs.info(QString::fromUtf8(slip_message::kNoC));
        return;
    }
    // A C below the limit is possible but unlikely, so the user is asked; any answer other than
    // yes leaves the fields unchanged.
    if (*c < kSmallestLikelyC &&
        ctx_.dialogs.message(MessageIcon::Confirmation, toQString(confirmSmallCQuestion(*c)),
                             MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    const AValues before = aValues();
    const AutoFillResult filled = autoFill(before, up1_->value(), rg1_->checkedId() == 1, *c);
    if (!filled.error.empty()) {
        ctx_.dialogs.info(toQString(filled.error));
        return;
    }
    // Undo is stored after the filling has succeeded. A failed attempt keeps the earlier undo
    // state, which may belong to a deletion.
    undo_ = before;
    // One button serves both filling and deleting, so each of the two sets the caption as well as
    // the stored values.
    button(QStringLiteral("BUndo"))->setText(QStringLiteral("Ausfüllen rückgängig"));
    button(QStringLiteral("BUndo"))->setEnabled(true);
    setAValues(filled.values);
    button(QStringLiteral("BExtrahieren"))->setEnabled(true);
}

void TFDruck::BUndoClick() {
    // There is a single level of undo: the stored values are used up here, and a new fill or
    // deletion replaces them.
    if (!undo_) return;
    setAValues(*undo_);
    undo_.reset();
    button(QStringLiteral("BUndo"))->setEnabled(false);
}

void TFDruck::BDelClick() {
    undo_ = aValues();
    // Default values hold no x or y, so every cell of all the frames becomes blank, also in fields
    // the slip does not use.
    setAValues({});
    button(QStringLiteral("BUndo"))->setText(QStringLiteral("Löschen rückgängig"));
    button(QStringLiteral("BUndo"))->setEnabled(true);
}

bool TFDruck::BExtrahierenClick() {
    // B is passed on as an optional, so a blank field reaches the extraction as missing, not as 0.
    const ExtractionResult r = extractBoxes(aValues(), up1_->value(), fieldValue(eAbstandh_));
    if (!r.error.empty()) {
        ctx_.dialogs.error(toQString(r.error));
        return false;
    }
    // The window is opened, not just looked up, because it holds the boxes that saveFormat() reads
    // back. The flag is set after they have arrived there.
    auto* detail = ctx_.windows.open<TFDetail>();
    if (!detail) return false;
    detail->setBoxes(r.boxes);
    extracted_ = true;
    return true;
}

// ---- Rows and printing ----------------------------------------------------------------------

bool TFDruck::readTipFile(const QString& file) {
    std::vector<TScheinOffen> records;
    const IoResult read = velmora::readTipFile(toStdString(file), records);
    // A read that fails part of the way may still have delivered records. They are used, and the
    // failure is reported at the end; the old rows stay when nothing was read.
    if (!read && records.empty()) {
        reportFailure(read);
        return false;
    }
    rows_.clear();
    for (const TScheinOffen& record : records) rows_.push_back(printRowOfRecord(record));
    // rows_ must be complete before the grid gets its new row count, as the callback indexes it.
    gReihen_->setContent(static_cast<int>(rows_.size()) + 1,
                         [this](int col, int row) { return rowCell(col, row); });
    lReihen_->setText(QString::number(rows_.size()));
    // The range is reset to the whole file. Setting the texts already triggers rangeChanged() with
    // a half-updated range; the call after both settles the number.
    eStart_->setText(QStringLiteral("1"));
    eEnde_->setText(QString::number(rows_.size()));
    rangeChanged();
    // The result is true when the file was read without a failure, so false can also mean that
    // part of the rows was loaded.
    return !reportFailure(read);
}

void TFDruck::BOpen2Click() {
    const QString file = ctx_.dialogs.openFile(QStringLiteral("Spielschein-Datei einlesen"),
                                               toQString(ctx_.state.paths.spielscheine.string()),
                                               QStringLiteral("Spielschein|*.tt13"));
    if (!file.isEmpty()) readTipFile(file);
}

PrintRequest TFDruck::printRequest() const {
    PrintRequest q;
    // The boxes come from format_, while the other values are read from the fields as they are
    // now, saved or not.
    q.boxes = format_.boxes;
    q.fields = 2 * up1_->value();
    q.rows = rows_;
    // Start, end and first number stay optional, leaving blank fields for planPrint() to judge.
    // The page offset is missing here and is added by BAusdruckClick(), which knows the printer.
    q.start = fieldValue(eStart_);
    q.end = fieldValue(eEnde_);
    q.startNumber = fieldValue(eNr_);
    q.printNumber = cbNr_->isChecked();
    q.number = {fieldValue(eNrx_).value_or(-1), fieldValue(eNry_).value_or(-1)};
    for (int j = 0; j < kExtraGames; ++j) {
        q.extrasYes[static_cast<std::size_t>(j)] = cbZus_[static_cast<std::size_t>(j)]->isChecked();
        for (int k = 0; k < 2; ++k)
            q.extras[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = {
                fieldValue(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][0]).value_or(-1),
                fieldValue(eZus_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)][1]).value_or(-1)};
    }
    q.correctionH = fieldValue(ehori_).value_or(0);
    q.correctionV = fieldValue(evert_).value_or(0);
    return q;
}

bool TFDruck::paintSlip(QPainter& painter, const QPrinter& printer, const PrintSlip& slip) {
    painter.save();
    // One unit is a tenth of a millimetre from the printable area's corner.
    const double scale = printer.resolution() / 254.0;
    // An inch is 25.4 mm or 254 tenths, so at 600 dpi one unit is 600 / 254, about 2.36 dots. From
    // here on all coordinates are tenths of a millimetre.
    painter.scale(scale, scale);
    // The marks come with the area's offset in whole tenths; the rest of it is taken off here.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // With a left margin of 4.23 mm the offset in the request is 42 tenths, while the real one is
    // 42.3; the origin moves by -0.3 to make up for it. The rounding must stay the same as in
    // BAusdruckClick().
    painter.translate(std::lround(area.left() * 10) - area.left() * 10,
                      std::lround(area.top() * 10) - area.top() * 10);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // The size is in scaled units, so 35 is 3.5 mm on paper at any resolution; a point size would
    // be converted by the device's resolution and then scaled as well.
    font.setPixelSize(35);
    painter.setFont(font);
    painter.setPen(kMarkColour);
    for (const PrintMark& m : slip.marks) {
        // The rectangle serves to anchor the text at its top left corner; longer text is drawn
        // beyond it, not cut off.
        painter.drawText(QRectF(m.x, m.y, 600, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         toQString(m.text));
        // Lets a click on the stop button through between two marks. Other clicks get through too,
        // which is why BAusdruckClick() returns at once while printing_ is set.
        QApplication::processEvents();
        if (stop_) {
            // The stop path must restore the painter as well, or the save at the top would stay
            // open.
            painter.restore();
            return false;
        }
    }
    painter.restore();
    return true;
}

void TFDruck::BAusdruckClick() {
    if (printing_) return;
    if (rows_.empty()) {
        ctx_.dialogs.info(QString::fromUtf8(slip_message::kNothingToPrint));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tippschein-Druck"));
    if (!ctx_.dialogs.choosePrinter(printer)) return;
    // The request is taken once, before printing starts, so range and positions edited while the
    // loop runs do not affect the plan.
    PrintRequest request = printRequest();
    // The printable area's offset from the sheet's corner, in tenths of a millimetre.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // A left margin of 4.23 mm is 42.3 tenths and becomes 42; paintSlip() handles the remainder.
    request.offsetX = static_cast<int>(std::lround(area.left() * 10));
    request.offsetY = static_cast<int>(std::lround(area.top() * 10));
    const PrintPlan plan = planPrint(request);
    if (!plan.error.empty()) {
        ctx_.dialogs.error(toQString(plan.error));
        return;
    }
    printing_ = true;
    // Clears a stop left over from an earlier run, which would end the loop before the first slip.
    // Later exits must leave through the loop, so that printing_ and the button are reset below.
    stop_ = false;
    button(QStringLiteral("BStop"))->setEnabled(true);
    // To a file: one document with a page per slip. To a printer: a job per slip.
    const bool toFile = !printer.outputFileName().isEmpty();
    QPainter painter;
    bool pageOpen = false;
    std::size_t i = 0;
    while (i < plan.slips.size() && !stop_) {
        // For a printer the painter was ended after the previous slip, so this starts a new job.
        // For a file it stays active, and from the second slip on newPage() separates the pages;
        // begin() has already opened the first.
        if (!painter.isActive()) {
            if (!painter.begin(&printer)) {
                ctx_.dialogs.error(QStringLiteral("Der Drucker lässt sich nicht ansprechen. Ich breche ab."));
                break;
            }
        } else if (pageOpen) {
            printer.newPage();
        }
        pageOpen = true;
        const bool done = paintSlip(painter, printer, plan.slips[i]);
        // Ending the painter sends the job off, so the paper is out before the user is asked
        // whether it is right.
        if (!toFile) {
            painter.end();
            pageOpen = false;
        }
        // A stopped slip is not asked about.
        if (!done) break;
        // The check box is read for each slip, so it can be switched off during a long run.
        if (!cbFragen_->isChecked()) {
            ++i;
            continue;
        }
        const Answer a =
            ctx_.dialogs.message(MessageIcon::Confirmation, QString::fromUtf8(slip_message::kPrintedRight),
                                 MessageButtons::YesNoCancel);
        // Yes moves on to the next slip. No leaves i unchanged and prints the same slip again, in
        // a file as a further page; any other answer ends the run.
        if (a == Answer::Yes)
            ++i;
        else if (a != Answer::No)
            break;
    }
    // For a file the painter is still active here, and ending it completes the document.
    if (painter.isActive()) painter.end();
    printing_ = false;
    button(QStringLiteral("BStop"))->setEnabled(false);
}

void TFDruck::BStopClick() {
    // The question runs inside the processEvents() call of paintSlip(), so painting waits for the
    // answer.
    if (ctx_.dialogs.message(MessageIcon::Confirmation, QString::fromUtf8(slip_message::kStopPrinting),
                             MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    // Just requests the stop: paintSlip() sees it after the current mark and the loop before the
    // next slip. What has been painted of a slip so far is still output.
    stop_ = true;
    button(QStringLiteral("BStop"))->setEnabled(false);
}

}  // namespace velmora::gui
