#pragma once
// The program's help: HTML pages shipped inside the program, shown by topic number, with a
// full-text search page.

#include <QString>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace velmora::gui {

struct HelpTopic {
    int number;  // 0 for the contents page
    QString file;
    QString title;
};

const std::vector<HelpTopic>& helpTopics();
// Topics whose text holds every word of the query, without regard to case.
std::vector<HelpTopic> searchHelp(const QString& query);

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void showTopic(int number);  // unknown numbers show the contents
    void showSearch();
    int currentTopic() const { return current_; }
    bool searchShown() const;

  private:
    void runSearch();
    QTabWidget* tabs_;
    QTextBrowser* browser_;
    QLineEdit* search_;
    QListWidget* hits_;
    int current_ = 0;
};

}  // namespace velmora::gui
