/*
 * Builds the small widgets of the live view: the constructors create labels, fields and buttons,
 * name them and lay them out, while the window that owns them fills and colours them through
 * public members. The one with behaviour of its own is GoalCounter, where arrows and keys both go
 * through userSets, which shows the value and then reports it by onUserChange. TFfrlive puts two
 * such counters into PVario, so that one setEnabled call on PVario shuts off both.
 */
#include "gui/live/live_frames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/live/page_parser.h"

namespace velmora::gui {

namespace {
// A width of 0 sets no minimum, so that the caller can fix the size itself, as for PColor, or set
// another minimum, as for PZeit.
QLabel* panel(QWidget* parent, const QString& name, int width, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    if (width > 0) l->setMinimumWidth(width);
    return l;
}

// Without a focus policy a click on an arrow leaves the keyboard where it was, so digit keys go on
// reaching the goal field after the click.
QToolButton* arrow(QWidget* parent, Qt::ArrowType type) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFixedSize(16, 11);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

QIcon lockIcon(bool locked) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = locked ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x80, 0x00);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    // The shackle: closed into the body, or lifted and swung open to the right.
    if (locked)
        p.drawArc(QRectF(4.5, 1.5, 9, 10), 0, 180 * 16);
    else
        p.drawArc(QRectF(8.5, 0.5, 9, 10), 0, 180 * 16);
    // Without a pen the body and the keyhole are filled shapes alone; the 2 pixel outline of the
    // shackle would otherwise widen them.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2.5, 8, 13, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7.5, 10.5, 3, 3));
    return QIcon(pixmap);
}

// ---- Goal counter ----------------------------------------------------------------------------

GoalCounter::GoalCounter(const QString& fieldName, const QString& upDownName, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    field_ = new QLineEdit(QStringLiteral("0"), this);
    field_->setObjectName(fieldName);
    field_->setReadOnly(true);
    field_->setAlignment(Qt::AlignCenter);
    field_->setFixedWidth(28);
    // The field is read-only and would ignore typing, so eventFilter sees its key presses first
    // and turns them into values.
    field_->installEventFilter(this);
    row->addWidget(field_);
    auto* arrows = new QWidget(this);
    arrows->setObjectName(upDownName);
    auto* col = new QVBoxLayout(arrows);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    up_ = arrow(arrows, Qt::UpArrow);
    down_ = arrow(arrows, Qt::DownArrow);
    col->addWidget(up_);
    col->addWidget(down_);
    row->addWidget(arrows);
    // At 30 the up arrow sets 30 again and still calls onUserChange. While the field shows "E"
    // value_ is 0, so up leads to 1 and down to 0, and either replaces the "E".
    connect(up_, &QToolButton::clicked, this, [this] { userSets(std::min(value_ + 1, kMaxGoals)); });
    connect(down_, &QToolButton::clicked, this, [this] { userSets(std::max(value_ - 1, 0)); });
}

void GoalCounter::setValue(int value) {
    // Values outside the range are cut, not refused: 35 becomes 30 and -2 becomes 0. A caller that
    // needs the value in force must read value() afterwards.
    value_ = std::clamp(value, 0, kMaxGoals);
    field_->setText(QString::number(value_));
}

void GoalCounter::showManual() {
    // value() cannot tell "E" from a plain 0, so code that needs the difference compares text().
    value_ = 0;
    field_->setText(QStringLiteral("E"));
}

void GoalCounter::userSets(int value) {
    // Changes by the program call setValue and stay silent; the callback here gets value_ after
    // the limit, and its receiver may call setValue again without a loop.
    setValue(value);
    if (onUserChange) onUserChange(value_);
}

bool GoalCounter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A digit replaces the value instead of being appended: 1 and then 2 gives 2, not 12, so
        // values above 9 are reached by the arrow. In a locked game the disabled PVario makes
        // isEnabled() false and the key sets nothing.
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && isEnabled()) {
            userSets(key->key() - Qt::Key_0);
            return true;
        }
        if (key->key() == Qt::Key_Backspace && isEnabled()) {
            userSets(0);
            return true;
        }
    }
    // Other keys, such as Tab, go on to the field as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- Game line -------------------------------------------------------------------------------

TFfrlive::TFfrlive(int game, QWidget* parent) : QWidget(parent), game_(game) {
    setObjectName(QStringLiteral("frLive%1").arg(game));
    setFixedHeight(57);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout();
    top->setSpacing(4);
    PNr = panel(this, QStringLiteral("PNr"), 24, QString::number(game));
    QFont bold = PNr->font();
    bold.setBold(true);
    PNr->setFont(bold);
    top->addWidget(PNr);
    LBegegnung = new QLabel(this);
    LBegegnung->setObjectName(QStringLiteral("LBegegnung"));
    LBegegnung->setToolTip(QStringLiteral("Heim - Gast"));
    top->addWidget(LBegegnung, 1);
    PZeit = panel(this, QStringLiteral("PZeit"), 0);
    // The longest kick-off text whole, with room for the frame.
    PZeit->setMinimumWidth(PZeit->fontMetrics().horizontalAdvance(QStringLiteral("Mi 30.12.2026 20:30")) +
                           14);
    PZeit->setToolTip(QStringLiteral("Anpfiff"));
    top->addWidget(PZeit);
    rows->addLayout(top);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(4);
    PVario = new QWidget(this);
    PVario->setObjectName(QStringLiteral("PVario"));
    auto* vario = new QHBoxLayout(PVario);
    vario->setContentsMargins(0, 0, 0, 0);
    vario->setSpacing(2);
    goals1 = new GoalCounter(QStringLiteral("eerg1"), QStringLiteral("Up1"), PVario);
    goals2 = new GoalCounter(QStringLiteral("eerg2"), QStringLiteral("Up2"), PVario);
    vario->addWidget(goals1);
    vario->addWidget(new QLabel(QStringLiteral(":"), PVario));
    vario->addWidget(goals2);
    bottom->addWidget(PVario);
    PStand = panel(this, QStringLiteral("PStand"), 24);
    PStand->setFont(bold);
    bottom->addWidget(PStand);
    LStand = new QLabel(QString::fromStdString(stateText(kStateUnknown)), this);
    LStand->setObjectName(QStringLiteral("LStand"));
    LStand->setMinimumWidth(140);
    bottom->addWidget(LStand, 1);
    PColor = panel(this, QStringLiteral("PColor"), 0);
    PColor->setFixedSize(12, 22);
    bottom->addWidget(PColor);
    BLock = new QToolButton(this);
    BLock->setObjectName(QStringLiteral("BLock"));
    BLock->setFixedSize(26, 22);
    BLock->setIcon(lockIcon(false));
    bottom->addWidget(BLock);
    LSpArt = panel(this, QStringLiteral("LSpArt"), 38, QStringLiteral("offen"));
    bottom->addWidget(LSpArt);
    P1 = panel(this, QStringLiteral("P1"), 44);
    P2 = panel(this, QStringLiteral("P2"), 44);
    P3 = panel(this, QStringLiteral("P3"), 44);
    P1->setToolTip(QStringLiteral("Reihen mit 1"));
    P2->setToolTip(QStringLiteral("Reihen mit 0"));
    P3->setToolTip(QStringLiteral("Reihen mit 2"));
    bottom->addWidget(P1);
    bottom->addWidget(P2);
    bottom->addWidget(P3);
    rows->addLayout(bottom);
}

// ---- Result field ----------------------------------------------------------------------------

TFfrAnzeige::TFfrAnzeige(const QString& name, int game, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    PNr = panel(this, QStringLiteral("PNr"), 0, QString::number(game));
    PNr->setFixedSize(26, 16);
    col->addWidget(PNr);
    ETz = new QLineEdit(this);
    ETz->setObjectName(QStringLiteral("ETz"));
    ETz->setMaxLength(1);
    ETz->setFixedWidth(26);
    ETz->setAlignment(Qt::AlignCenter);
    // With the question mark the empty text is acceptable as well, which stands for a game without
    // a result.
    ETz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[012]?")), ETz));
    col->addWidget(ETz);
}

// ---- A tab's game frame ----------------------------------------------------------------------

OutcomeUpDown::OutcomeUpDown(QWidget* parent) : QSpinBox(parent) {
    setRange(1, 3);
    // Wrapping joins the ends: up from 3 leads to 1 and down from 1 to 3, so both arrows do
    // something at each position.
    setWrapping(true);
    setFixedSize(16, 22);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::NoFocus);
}

TFfrTipp2::TFfrTipp2(const QString& name, int game, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* col = new QVBoxLayout();
    col->setSpacing(0);
    PNr = panel(this, QStringLiteral("PNr"), 0, QString::number(game));
    PNr->setFixedSize(18, 14);
    QFont small = PNr->font();
    // The scale works on the size the label already has: 10 points become 8.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    PNr->setFont(small);
    PGTF = panel(this, QStringLiteral("PGTF"), 0);
    PGTF->setFixedSize(18, 16);
    col->addWidget(PNr);
    col->addWidget(PGTF);
    row->addLayout(col);
    up1 = new OutcomeUpDown(this);
    up1->setObjectName(QStringLiteral("up1"));
    row->addWidget(up1);
}

}  // namespace velmora::gui
