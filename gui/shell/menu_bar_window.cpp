#include "gui/shell/menu_bar_window.h"

#include <QCloseEvent>
#include <QToolButton>

#include "gui/platform/icons.h"

namespace velmora::gui {

TFMenuleiste::TFMenuleiste(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    placeNavigation({QStringLiteral("BClose"), QStringLiteral("BHilfe")});
    terminate_ = new QToolButton(this);
    terminate_->setObjectName(QStringLiteral("BTerminate"));
    terminate_->setToolTip(QStringLiteral("Programm schließen"));
    terminate_->setIcon(tileIcon(QStringLiteral("X"), QColor(0xC0, 0x30, 0x30)));
    terminate_->setIconSize(QSize(28, 28));
    terminate_->setAutoRaise(true);
    connect(terminate_, &QToolButton::clicked, this, [this] {
        if (ctx_.endProgram) ctx_.endProgram();
    });
    help_ = new QToolButton(this);
    help_->setObjectName(QStringLiteral("BHilfe0"));
    help_->setToolTip(QStringLiteral("Inhalt der Hilfe"));
    help_->setIcon(tileIcon(QStringLiteral("?"), QColor(0x2B, 0x57, 0x9A)));
    help_->setIconSize(QSize(28, 28));
    help_->setAutoRaise(true);
    connect(help_, &QToolButton::clicked, this, [this] {
        if (ctx_.showHelp) ctx_.showHelp(1010);
    });
    addToMenuPanel(help_);
    addToMenuPanel(terminate_);
    setClientSize(1080, 40);
}

void TFMenuleiste::closeEvent(QCloseEvent* event) {
    // Closing the menu bar ends the program, like its terminate button.
    event->ignore();
    if (ctx_.endProgram) ctx_.endProgram();
}

}  // namespace velmora::gui
