#include "gui/platform/navigation_frame.h"

#include <QHBoxLayout>

#include "gui/platform/icons.h"
#include "gui/platform/tool_window.h"
#include "gui/platform/window_registry.h"

namespace velmora::gui {

NavigationFrame::NavigationFrame(Context& context, ToolWindow* owner, QWidget* parent)
    : QWidget(parent), ctx_(context), owner_(owner) {
    setObjectName(QString::fromLatin1(kName));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const QColor colours[] = {QColor(0x2B, 0x57, 0x9A), QColor(0x3C, 0x9F, 0x0B)};
    int i = 0;
    for (const NavigationButton& b : navigationButtons()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoRaise(true);
        button->setIconSize(QSize(28, 28));
        const QString name = QString::fromLatin1(b.name);
        QColor colour = colours[i++ % 2];
        if (name == QLatin1String("BClose")) colour = QColor(0xC0, 0x30, 0x30);
        button->setIcon(tileIcon(QString::fromUtf8(b.label), colour));
        if (*b.hint) button->setToolTip(QString::fromUtf8(b.hint));
        connect(button, &QToolButton::clicked, this, [this, &b] { clicked(b); });
        layout->addWidget(button);
        buttons_.push_back(button);
    }
    refreshAvailability();
}

void NavigationFrame::hideButtons(const QStringList& names) {
    for (QToolButton* b : buttons_)
        for (const QString& n : names)
            if (b->objectName().compare(n, Qt::CaseInsensitive) == 0) b->hide();
}

void NavigationFrame::refreshAvailability() {
    const auto& list = navigationButtons();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (*list[i].target)
            buttons_[i]->setEnabled(ctx_.windows.available(QString::fromLatin1(list[i].target)));
    }
}

void NavigationFrame::clicked(const NavigationButton& b) {
    const QString name = QString::fromLatin1(b.name);
    if (name == QLatin1String("BClose")) {
        owner_->close();
    } else if (name == QLatin1String("BPosition")) {
        owner_->storePosition();
    } else if (name == QLatin1String("BHilfe")) {
        if (ctx_.showHelp) ctx_.showHelp(owner_->helpContext());
    } else if (name == QLatin1String("BCalc")) {
        if (!ctx_.desktop.startCalculator())
            ctx_.dialogs.info(QStringLiteral("Auf diesem System wurde kein Taschenrechner gefunden."));
    } else if (b.open) {
        b.open(ctx_);
    } else {
        ctx_.windows.open(QString::fromLatin1(b.target));
    }
}

}  // namespace velmora::gui
