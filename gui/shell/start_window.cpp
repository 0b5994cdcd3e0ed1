#include "gui/shell/start_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/platform/context.h"

namespace velmora::gui {

StartWindow::StartWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(programTitle());
    setFixedSize(400, 300);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(200, 150));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(programTitle(), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(title);
    auto* sub = new QLabel(QStringLiteral("Die Werkbank für die 13er-Ergebniswette"), this);
    sub->setAlignment(Qt::AlignCenter);
    layout->addWidget(sub);
    layout->addStretch(1);
    loading_ = new QLabel(QStringLiteral("...Module werden geladen..."), this);
    loading_->setObjectName(QStringLiteral("LLaden"));
    loading_->setAlignment(Qt::AlignCenter);
    layout->addWidget(loading_);
    continue_ = new QPushButton(QStringLiteral("Weiter"), this);
    continue_->setObjectName(QStringLiteral("BWeiter"));
    continue_->setEnabled(false);
    continue_->hide();
    continue_->setCursor(Qt::WaitCursor);
    layout->addWidget(continue_, 0, Qt::AlignHCenter);
    setEnabled(false);
    readyTimer_ = new QTimer(this);
    readyTimer_->setSingleShot(true);
    readyTimer_->setInterval(2000);
    connect(readyTimer_, &QTimer::timeout, this, &StartWindow::ready);
    connect(continue_, &QPushButton::clicked, this, &StartWindow::continueClicked);
}

void StartWindow::markInitialised() {
    initialised_ = true;
    continue_->setEnabled(true);
    continue_->setCursor(Qt::PointingHandCursor);
}

void StartWindow::startReadyTimer() {
    readyTimer_->start();
}

void StartWindow::ready() {
    loading_->hide();
    setEnabled(true);
    continue_->show();
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    readyTimer_->stop();
}

void StartWindow::continueClicked() {
    continue_->hide();
    continue_->setEnabled(false);
    if (onContinue) onContinue();
    if (fadeTarget) {
        fadeTarget->setWindowOpacity(0.0);
        fadeTarget->show();
    }
    for (int i = 1; i <= 51; ++i) {
        if (fadeTarget) fadeTarget->setWindowOpacity(5.0 * i / 255.0);
        setWindowOpacity((255.0 - 5.0 * i) / 255.0);
        QThread::msleep(static_cast<unsigned long>(fadeStepMs));
        QApplication::processEvents();
    }
    close();
    deleteLater();
}

}  // namespace velmora::gui
