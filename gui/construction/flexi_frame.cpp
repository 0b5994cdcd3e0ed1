/*
 * Builds one game's row and converts its widgets to a FlexiGame and back. state() reads the
 * widgets, while setState() writes them with settingByProgram_ raised, so the handlers stay quiet.
 * A user's click, step or choice refreshes the row first and then calls `changed`, so the owner
 * reads the new state. The outcome order is held in position_ as pixel offsets, which placeBoxes()
 * applies.
 */
#include "gui/construction/flexi_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "engine/construction/structure.h"

namespace velmora::gui {

namespace {
// The zero padding keeps six digits: 0x0000FF gives "#0000ff", where a bare "#ff" would name no
// colour.
QString rgbName(std::uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}
}  // namespace

TFfrFlexi::TFfrFlexi(int game, QWidget* parent) : QFrame(parent), game_(game) {
    // showKind() uses this name as its style selector, which keeps the kind colour off the labels
    // inside, as they are QFrames too.
    setObjectName(QStringLiteral("frFlexis%1").arg(game));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    lNr_ = new QLabel(QString::number(game), this);
    lNr_->setObjectName(QStringLiteral("LNr"));
    lNr_->setFixedWidth(20);
    row->addWidget(lNr_);
    lPaarung_ = new QLabel(this);
    lPaarung_->setObjectName(QStringLiteral("LPaarung"));
    lPaarung_->setFixedWidth(230);
    row->addWidget(lPaarung_);
    lSpArt_ = new QLabel(this);
    lSpArt_->setObjectName(QStringLiteral("LSpArt"));
    lSpArt_->setFixedWidth(40);
    lSpArt_->setAlignment(Qt::AlignCenter);
    row->addWidget(lSpArt_);
    // Has no layout, because placeBoxes() moves the boxes by hand; 108 is three boxes of 36.
    boxes_ = new QWidget(this);
    boxes_->setFixedSize(108, 24);
    for (int k = 0; k < 3; ++k) {
        auto* box = new QCheckBox(QString(QChar::fromLatin1(charOfPosition(k + 1))), boxes_);
        box->setObjectName(QStringLiteral("cbPos%1").arg(k + 1));
        box->setProperty("Tag", 100 * game + k + 1);
        box->setChecked(true);
        box->setFixedWidth(36);
        connect(box, &QCheckBox::clicked, this, [this] { boxClicked(); });
        cbPos_[static_cast<std::size_t>(k)] = box;
    }
    row->addWidget(boxes_);
    up1_ = new QSpinBox(this);
    up1_->setObjectName(QStringLiteral("up1"));
    up1_->setRange(1, 6);
    up1_->setWrapping(true);  // past 6 gives 1, below 1 gives 6
    up1_->setFixedWidth(44);
    // Connected after setRange(), which lifts the initial 0 to 1 and would otherwise run
    // orderStepped() while comboArt_ is still null.
    connect(up1_, &QSpinBox::valueChanged, this, [this](int step) { orderStepped(step); });
    row->addWidget(up1_);
    comboArt_ = new QComboBox(this);
    comboArt_->setObjectName(QStringLiteral("ComboArt"));
    for (const char* name : kFlexiKindNames) comboArt_->addItem(QString::fromUtf8(name));
    comboArt_->setFixedWidth(110);
    connect(comboArt_, &QComboBox::currentIndexChanged, this, [this](int kind) { kindChosen(kind); });
    row->addWidget(comboArt_);
    row->addStretch(1);
    placeBoxes();
    showKind();
}

FlexiGame TFfrFlexi::state() const {
    FlexiGame g;
    for (std::size_t k = 0; k < 3; ++k) g.ticked[k] = cbPos_[k]->isChecked();
    g.position = position_;
    g.kind = std::max(0, comboArt_->currentIndex());
    return g;
}

// Changing the combo index emits a signal even when code does it, hence the flag. Boxes and
// colours are refreshed once at the end.
void TFfrFlexi::setState(const FlexiGame& game) {
    settingByProgram_ = true;
    for (std::size_t k = 0; k < 3; ++k) cbPos_[k]->setChecked(game.ticked[k]);
    position_ = game.position;
    comboArt_->setCurrentIndex(std::clamp(game.kind, 0, 3));
    settingByProgram_ = false;
    placeBoxes();
    showKind();
}

void TFfrFlexi::setPairing(const QString& text) {
    lPaarung_->setText(text);
}

void TFfrFlexi::boxClicked() {
    if (settingByProgram_) return;
    showKind();
    if (changed) changed();
}

void TFfrFlexi::orderStepped(int step) {
    if (settingByProgram_) return;
    position_ = orderedPositions(state(), step);
    placeBoxes();
    if (changed) changed();
}

void TFfrFlexi::kindChosen(int) {
    if (settingByProgram_) return;
    showKind();
    if (changed) changed();
}

// The index is the outcome and the value its x offset: {36, 0, 72} puts the second outcome left of
// the first.
void TFfrFlexi::placeBoxes() {
    for (std::size_t k = 0; k < 3; ++k) cbPos_[k]->move(position_[k], 2);
}

// The number of ticks sets the label and its colour, the chosen kind the frame's background.
void TFfrFlexi::showKind() {
    const int ticked = state().tickedCount();
    const std::string_view name = structureKindName(ticked);
    lSpArt_->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    lSpArt_->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(rgbName(structureKindColourRgb(ticked))));
    // With fewer than two ticks there is no order to choose.
    up1_->setVisible(ticked > 1);
    const int kind = std::max(0, comboArt_->currentIndex());
    setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }")
                      .arg(objectName(), rgbName(kFlexiKindColours[static_cast<std::size_t>(kind)])));
}

}  // namespace velmora::gui
