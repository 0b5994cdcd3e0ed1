#include "gui/platform/tool_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/model/captions.h"
#include "gui/platform/icons.h"
#include "gui/platform/navigation_frame.h"
#include "gui/platform/report.h"

namespace velmora::gui {

int correctedLeftEdge(int left, int screenCount) {
    return screenCount == 1 && left < 0 ? 0 : left;
}

ToolWindow::ToolWindow(Context& context, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context), name_(name) {
    setObjectName(name);
    setWindowTitle(programTitle());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pMenu_ = new QWidget(this);
    pMenu_->setObjectName(QStringLiteral("PMenu"));
    menuLayout_ = new QHBoxLayout(pMenu_);
    menuLayout_->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(pMenu_);
    auto* body = new QWidget(this);
    content_ = new QVBoxLayout(body);
    outer->addWidget(body, 1);
}

QString ToolWindow::positionName() const {
    return name_.startsWith(QLatin1Char('T')) ? name_.mid(1) : name_;
}

void joinBrokenCaptions(QWidget* window) {
    const auto joined = [](const QString& text) {
        return QString::fromStdString(joinBrokenWords(text.toStdString()));
    };
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->textFormat() != Qt::RichText && l->text() != joined(l->text())) l->setText(joined(l->text()));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text() != joined(b->text())) b->setText(joined(b->text()));
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->title() != joined(g->title())) g->setTitle(joined(g->title()));
}

void ToolWindow::initialise() {
    joinBrokenCaptions(this);
    if (ctx_.state.debugModus) ctx_.dialogs.info(QStringLiteral("Baue jetzt Modul ") + positionName());
    const WindowPosition pos =
        ctx_.settings().read(windowPosition(positionName().toStdString(), defaultPosition()));
    move(pos.left, pos.top);
    readSettings();
}

void ToolWindow::placeNavigation(const QStringList& hiddenButtons) {
    nav_ = new NavigationFrame(ctx_, this, pMenu_);
    menuLayout_->addWidget(nav_);
    menuLayout_->addStretch(1);
    QStringList hidden = hiddenButtons;
    hidden << QStringLiteral("B") + positionName();
    nav_->hideButtons(hidden);
}

void ToolWindow::addToMenuPanel(QWidget* widget) {
    widget->setParent(pMenu_);
    menuLayout_->insertWidget(menuLayout_->count() - 1, widget);
}

QPushButton* ToolWindow::makeButton(QWidget* parent, const QString& name, const QString& caption,
                                    std::function<void()> action) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (action) connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    return b;
}

QPushButton* ToolWindow::makeIconButton(QWidget* parent, const QString& name, const QString& tile,
                                        const QString& tip, std::function<void()> action) {
    QPushButton* b = makeButton(parent, name, QString(), std::move(action));
    b->setIcon(tileIcon(tile, QColor(0x2B, 0x57, 0x9A), 22));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(30, 28);
    b->setToolTip(tip);
    return b;
}

QPushButton* ToolWindow::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

QLabel* ToolWindow::makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* ToolWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

void ToolWindow::storePosition() {
    reportFailure(ctx_.settings().write(windowPosition(positionName().toStdString()), {x(), y()}));
}

bool ToolWindow::reportFailure(const IoResult& result) const {
    return gui::reportFailure(ctx_.dialogs, result);
}

bool ToolWindow::reportFailure(const std::string& error) const {
    return gui::reportFailure(ctx_.dialogs, error);
}

void ToolWindow::setClientSize(int width, int height) {
    resize(width, height);
}

void ToolWindow::showEvent(QShowEvent* event) {
    const int left = correctedLeftEdge(x(), static_cast<int>(QGuiApplication::screens().size()));
    if (left != x()) move(left, y());
    QWidget::showEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    writeSettings();
    QWidget::closeEvent(event);
}

}  // namespace velmora::gui
