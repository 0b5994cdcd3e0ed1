#pragma once
// Base of every tool window: registry name, title, position in section "Position", the navigation
// frame on the top panel, the debug announcement, the single-monitor left-edge rule, settings
// read when created and written when closed.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/format/settings.h"
#include "engine/io/file_io.h"
#include "gui/platform/context.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::gui {

class NavigationFrame;

class ToolWindow : public QWidget {
    Q_OBJECT
  public:
    // `name` is the window's registry name, its class's kName (for example "TFspTagVerw").
    ToolWindow(Context& context, const QString& name, QWidget* parent = nullptr);

    const QString& registryName() const { return name_; }
    // The name without its leading "T": the position keys and the debug announcement use it.
    virtual QString positionName() const;
    virtual int helpContext() const { return 1010; }
    virtual WindowPosition defaultPosition() const { return kDefaultWindowPosition; }

    // Runs once after construction: debug announcement, position, settings. Factories call it.
    void initialise();

    // The window's close command, run when the program ends: saves its state.
    virtual void closeCommand() { writeSettings(); }

    // Windows with pages open the one asked for (the menu opens some windows at a page).
    virtual void showPage(int page) { (void)page; }

    Context& context() const { return ctx_; }
    QWidget* menuPanel() const { return pMenu_; }
    QVBoxLayout* contentLayout() const { return content_; }
    NavigationFrame* navigation() const { return nav_; }

    // Puts a widget of the window's own on the top panel, after the navigation frame.
    void addToMenuPanel(QWidget* widget);

    // A push button of the window, found again by its name; an empty action connects nothing.
    QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                            std::function<void()> action);
    // The same with one of the window's own operations as the action.
    template <typename Window>
    QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                            void (Window::*action)()) {
        static_assert(std::is_base_of_v<ToolWindow, Window>);
        auto* window = static_cast<Window*>(this);
        return makeButton(parent, name, caption, [window, action] { (window->*action)(); });
    }
    // A small button that shows a tile with a short text (the picture of a speed button) and says
    // in its tool tip what it does.
    QPushButton* makeIconButton(QWidget* parent, const QString& name, const QString& tile, const QString& tip,
                                std::function<void()> action);
    template <typename Window>
    QPushButton* makeIconButton(QWidget* parent, const QString& name, const QString& tile, const QString& tip,
                                void (Window::*action)()) {
        static_assert(std::is_base_of_v<ToolWindow, Window>);
        auto* window = static_cast<Window*>(this);
        return makeIconButton(parent, name, tile, tip, [window, action] { (window->*action)(); });
    }
    QPushButton* button(const QString& name) const;
    // A label of the window, found again by its name.
    QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {});
    QLabel* label(const QString& name) const;

    // Stores the window's current position under its name.
    void storePosition();

    // Shows a failed result in an error box; returns whether it failed (see reportFailure).
    bool reportFailure(const IoResult& result) const;
    bool reportFailure(const std::string& error) const;

  protected:
    // Creates the navigation frame on PMenu hiding "B" + the window name and the given buttons.
    void placeNavigation(const QStringList& hiddenButtons);
    virtual void readSettings() {}
    virtual void writeSettings() {}
    // Client size as the window's layout gives it.
    void setClientSize(int width, int height);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Context& ctx_;

  private:
    QString name_;
    QWidget* pMenu_;
    QHBoxLayout* menuLayout_;
    QVBoxLayout* content_;
    NavigationFrame* nav_ = nullptr;
};

// Captions written for two lines in the window descriptions ("Excel- Export"), joined for one
// line on every label, button and group title of `widget`. Tool windows do it when they are
// created; frames that hosts create later do it themselves.
void joinBrokenCaptions(QWidget* widget);

// Left edge rule: on a single monitor a negative left edge becomes 0.
int correctedLeftEdge(int left, int screenCount);

}  // namespace velmora::gui
