#include "gui/output/picture_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "engine/io/file_io.h"
#include "gui/platform/icons.h"

namespace velmora::gui {

QString jpegFileName(const QString& chosen) {
    const QFileInfo info(chosen);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".jpg"));
}

PictureWindows::~PictureWindows() {
    for (auto& w : windows_)
        if (w) delete w.data();
}

TFAbbild* PictureWindows::open(const QImage& picture, const QString& title,
                               std::optional<bool> qualityPanels) {
    ++counter_;
    auto* w = new TFAbbild(ctx_, *this, counter_);
    w->initialise();
    w->setWindowTitle(title);
    w->setPicture(picture);
    if (qualityPanels) w->setQualityPanelsVisible(*qualityPanels);
    windows_.emplace_back(w);
    w->show();
    return w;
}

TFAbbild::TFAbbild(Context& ctx, PictureWindows& shelf, int number)
    : ToolWindow(ctx, QString::fromLatin1(kName)), shelf_(shelf) {
    setObjectName(QStringLiteral("FAbbild") + QString::number(number));
    auto* bar1 = new QWidget(this);
    bar1->setFixedHeight(40);
    auto* h1 = new QHBoxLayout(bar1);
    h1->setContentsMargins(4, 2, 4, 2);
    auto* save = new QPushButton(QStringLiteral("Abbild speichern..."), bar1);
    save->setObjectName(QStringLiteral("BSave"));
    connect(save, &QPushButton::clicked, this, &TFAbbild::saveClick);
    auto* copy = new QToolButton(bar1);
    copy->setObjectName(QStringLiteral("bsSkinSpeedButton1"));
    copy->setToolTip(QStringLiteral("In Zwischenablage kopieren"));
    copy->setIcon(tileIcon(QStringLiteral("ZA"), QColor(0x2B, 0x57, 0x9A), 28));
    copy->setIconSize(QSize(28, 28));
    connect(copy, &QToolButton::clicked, this, &TFAbbild::copyToClipboard);
    auto* label = new QLabel(QStringLiteral("Screenshot"), bar1);
    auto* close = new QToolButton(bar1);
    close->setObjectName(QStringLiteral("BClose"));
    close->setIcon(tileIcon(QStringLiteral("X"), QColor(0xC0, 0x30, 0x30), 28));
    close->setIconSize(QSize(28, 28));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    h1->addWidget(save);
    h1->addWidget(copy);
    h1->addWidget(label);
    h1->addStretch(1);
    h1->addWidget(close);

    auto* bar2 = new QWidget(this);
    bar2->setFixedHeight(40);
    auto* h2 = new QHBoxLayout(bar2);
    h2->setContentsMargins(4, 2, 4, 2);
    pQual_ = new QWidget(bar2);
    pQual_->setObjectName(QStringLiteral("PQual"));
    auto* q = new QHBoxLayout(pQual_);
    q->setContentsMargins(0, 0, 0, 0);
    q->addWidget(new QLabel(QStringLiteral("Bild-Qualität"), pQual_));
    q->addWidget(new QLabel(QStringLiteral("-"), pQual_));
    slider_ = new QSlider(Qt::Horizontal, pQual_);
    slider_->setObjectName(QStringLiteral("Slider1"));
    slider_->setRange(36, 100);
    slider_->setSingleStep(1);
    slider_->setValue(100);
    q->addWidget(slider_, 1);
    q->addWidget(new QLabel(QStringLiteral("+"), pQual_));
    pQual2_ = new QWidget(bar2);
    pQual2_->setObjectName(QStringLiteral("PQual2"));
    auto* q2 = new QHBoxLayout(pQual2_);
    q2->setContentsMargins(0, 0, 0, 0);
    auto* position = new QToolButton(pQual2_);
    position->setObjectName(QStringLiteral("bsSkinSpeedButton13"));
    position->setToolTip(QStringLiteral("Position merken"));
    position->setIcon(tileIcon(QStringLiteral("PO"), QColor(0x3C, 0x9F, 0x0B), 28));
    position->setIconSize(QSize(28, 28));
    connect(position, &QToolButton::clicked, this, &ToolWindow::storePosition);
    q2->addWidget(position);
    h2->addWidget(pQual_, 1);
    h2->addWidget(pQual2_);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLayout()->setContentsMargins(0, 0, 0, 0);
    contentLayout()->setSpacing(0);
    contentLayout()->addWidget(bar1);
    contentLayout()->addWidget(bar2);
    contentLayout()->addWidget(image_, 1);
    menuPanel()->hide();
}

void TFAbbild::readSettings() {
    const Settings s = ctx_.settings();
    if (s.exists()) shelf_.saveFolder = QString::fromStdString(s.read(kPictureFolder));
    if (shelf_.saveFolder.isEmpty()) {
        shelf_.saveFolder = QString::fromStdString(ctx_.state.paths.shots.string());
        QDir().mkpath(shelf_.saveFolder);
    }
}

void TFAbbild::setPicture(const QImage& picture) {
    picture_ = picture;
    image_->setPixmap(QPixmap::fromImage(picture));
    resize(std::max(picture.width(), 200), picture.height() + 80);
}

void TFAbbild::setQualityPanelsVisible(bool visible) {
    pQual_->setVisible(visible);
    pQual2_->setVisible(visible);
}

bool TFAbbild::qualityPanelsVisible() const {
    return !pQual_->isHidden() && !pQual2_->isHidden();
}

int TFAbbild::quality() const {
    return slider_->value();
}

void TFAbbild::saveClick() {
    if (picture_.isNull() || picture_.width() == 0 || picture_.height() == 0) {
        ctx_.dialogs.message(MessageIcon::Warning, QStringLiteral("Kein Bild im Speicher"));
        return;
    }
    const QString chosen = ctx_.dialogs.saveFile(QStringLiteral("Abbildung speichern"), shelf_.saveFolder,
                                                 QStringLiteral("Abbildungen|*.jpg"), windowTitle());
    if (chosen.isEmpty()) return;
    const QString target = jpegFileName(chosen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality());
    writer.setProgressiveScanWrite(true);
    if (!writer.write(picture_)) {
        ctx_.dialogs.error(QStringLiteral("Das Bild kann nicht als JPEG kodiert werden: ") +
                           writer.errorString());
        return;
    }
    if (reportFailure(
            saveFile(target.toStdString(), bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return;
    shelf_.saveFolder = QFileInfo(target).absolutePath();
    reportFailure(ctx_.settings().write(kPictureFolder, shelf_.saveFolder.toStdString()));
}

void TFAbbild::copyToClipboard() {
    QGuiApplication::clipboard()->setImage(picture_);
}

}  // namespace velmora::gui
