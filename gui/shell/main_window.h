#pragma once
// The main window: menu, the page of explanatory texts and buttons, and the news panel.

#include <QTimer>

#include "gui/platform/tool_window.h"

class QMenuBar;
class QTextBrowser;
class QToolButton;
class QAction;

namespace velmora::gui {

class TFAuswertung : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFAuswertung";
    explicit TFAuswertung(Context& context);

    // Builds the table of all rows, letting the interface process pending messages around it.
    void buildRowTable();

    QTimer* showMenuBarTimer() { return &timer_; }

    // News panel
    bool newsExpanded() const { return newsExpanded_; }
    void setNewsExpanded(bool expanded);

    // Enables menu entries and buttons whose window exists in the program.
    void refreshAvailability();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildPage(QWidget* page);
    QWidget* buildNews();
    void openTarget(const QString& target, int page = -1);
    void setUpSamples();  // "Beispieldaten einrichten…"
    QAction* addEntry(QMenu* menu, const QString& text, const QString& target, int page = -1);

    QMenuBar* menu_;
    QTextBrowser* news_ = nullptr;
    QWidget* newsBody_ = nullptr;
    QToolButton* newsToggle_ = nullptr;
    bool newsExpanded_ = false;
    QTimer timer_;
    // Widgets that open a window, with the window's registry name.
    std::vector<std::pair<QObject*, QString>> targets_;
};

}  // namespace velmora::gui
