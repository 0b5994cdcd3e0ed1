#include "gui/construction/game_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "engine/model/coding.h"
#include "gui/platform/text_fit.h"

namespace velmora::gui {

namespace {
QString rgbStyle(std::uint32_t rgb) {
    return QStringLiteral("QLabel { background-color: #%1; border: 1px solid #A0A0A0; }")
        .arg(rgb, 6, 16, QLatin1Char('0'));
}
}  // namespace

TFfrEinzel::TFfrEinzel(int game, QWidget* parent) : QFrame(parent), game_(game) {
    setObjectName(QStringLiteral("frSpiel%1").arg(game));
    setFixedHeight(kHeight);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    lNr_ = new QLabel(QString::number(game), this);
    lNr_->setObjectName(QStringLiteral("LNr"));
    lNr_->setFixedWidth(20);
    lNr_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lNr_);
    lPaarung_ = new QLabel(this);
    lPaarung_->setObjectName(QStringLiteral("LPaarung"));
    lPaarung_->setFixedWidth(kPairingWidth);
    layout->addWidget(lPaarung_);
    lSpArt_ = new QLabel(this);
    lSpArt_->setObjectName(QStringLiteral("LSpArt"));
    lSpArt_->setFixedWidth(42);
    lSpArt_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lSpArt_);
    static const std::array<const char*, 3> captions{"1", "0", "2"};
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 1; k <= 3; ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[static_cast<std::size_t>(k - 1)]), this);
        box->setObjectName(QStringLiteral("cbErg%1").arg(k));
        box->setProperty("Tag", 1300 + k);
        connect(box, &QCheckBox::clicked, this, [this] { outcomeClicked(); });
        layout->addWidget(box);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("ETR%1").arg(k));
        // Room for the count of every row of the pool.
        fitFieldTo(*field, {QString::number(kAllRowCount)}, 46);
        field->setValidator(digits);
        field->setAlignment(Qt::AlignRight);
        layout->addWidget(field);
        cbErg_[static_cast<std::size_t>(k - 1)] = box;
        etr_[static_cast<std::size_t>(k - 1)] = field;
    }
    layout->addStretch(1);
    setKind(0);
}

void TFfrEinzel::setKind(int kind) {
    lSpArt_->setText(QString::fromUtf8(structureKindName(kind).data(),
                                       static_cast<qsizetype>(structureKindName(kind).size())));
    lSpArt_->setStyleSheet(rgbStyle(structureKindColourRgb(kind)));
}

void TFfrEinzel::setPairing(const QString& text) {
    lPaarung_->setText(text);
}

int TFfrEinzel::pairingWidthNeeded() const {
    const QMargins m = lPaarung_->contentsMargins();
    return lPaarung_->fontMetrics().horizontalAdvance(lPaarung_->text()) + m.left() + m.right() +
           2 * lPaarung_->margin();
}

void TFfrEinzel::setPairingWidth(int width) {
    lPaarung_->setFixedWidth(width);
}

FrameFields TFfrEinzel::fields() const {
    FrameFields f;
    for (std::size_t i = 0; i < 3; ++i) {
        f.ticked[i] = cbErg_[i]->isChecked();
        f.counts[i] = etr_[i]->text().toStdString();
    }
    return f;
}

void TFfrEinzel::setFields(const FrameFields& f) {
    settingByProgram_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        cbErg_[i]->setChecked(f.ticked[i]);
        etr_[i]->setText(QString::fromStdString(f.counts[i]));
    }
    settingByProgram_ = false;
    setKind(static_cast<int>(std::count(f.ticked.begin(), f.ticked.end(), true)));
}

std::array<int, 3> TFfrEinzel::counts() const {
    std::array<int, 3> c{};
    for (std::size_t i = 0; i < 3; ++i) c[i] = readCountText(etr_[i]->text().toStdString());
    return c;
}

void TFfrEinzel::setCounts(const std::array<int, 3>& counts) {
    FrameFields f;
    for (std::size_t i = 0; i < 3; ++i) {
        f.ticked[i] = counts[i] != 0;
        f.counts[i] = std::to_string(counts[i]);
    }
    setFields(f);
}

void TFfrEinzel::outcomeClicked() {
    if (settingByProgram_) return;
    const ToggleResult r = toggleOutcome(fields(), wantedRows ? wantedRows() : 0);
    setFields(r.fields);
    setKind(r.kind);
    if (r.notYetSaved && givenUp) givenUp();
}

}  // namespace velmora::gui
