#pragma once
// Dialogs for tests: every message and file request is recorded, answers come from a queue.

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "gui/platform/dialogs.h"

namespace velmora::test_support {

class ScriptedDialogs final : public gui::Dialogs {
  public:
    struct Message {
        gui::MessageIcon icon;
        QString text;
        gui::MessageButtons buttons;
    };
    struct FileRequest {
        bool save;
        QString title, folder, filter;
    };

    gui::Answer message(gui::MessageIcon icon, const QString& text, gui::MessageButtons buttons) override {
        messages.push_back({icon, text, buttons});
        if (answers.empty()) return buttons == gui::MessageButtons::Ok ? gui::Answer::Ok : gui::Answer::Yes;
        const gui::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        fileRequests.push_back({false, title, folder, filter});
        return nextFileName();
    }
    // One answer of `fileNames` gives several files when they are joined by '|'.
    QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override {
        fileRequests.push_back({false, title, folder, filter});
        const QString names = nextFileName();
        return names.isEmpty() ? QStringList() : names.split(QLatin1Char('|'));
    }

    // Each printer request prints into the next PDF file; an empty name or none left cancels.
    bool choosePrinter(QPrinter& printer) override {
        ++printerRequests;
        if (printTargets.empty()) return false;
        const QString file = printTargets.front();
        printTargets.pop_front();
        if (file.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

    // Answers given in turn; when empty, Ok for OK boxes and Yes otherwise.
    std::deque<gui::Answer> answers;
    std::deque<QString> fileNames;  // empty string = cancelled; when empty, cancelled
    std::deque<int> saveFilters;    // the filter entry chosen in each save dialog; when empty, the first
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    std::deque<QString> printTargets;
    int printerRequests = 0;

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    void clear() {
        messages.clear();
        fileRequests.clear();
    }

  protected:
    SaveChoice chooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                              const QString&) override {
        fileRequests.push_back({true, title, folder, filter});
        int chosenFilter = 0;
        if (!saveFilters.empty()) {
            chosenFilter = saveFilters.front();
            saveFilters.pop_front();
        }
        if (fileNames.empty()) return {};
        return {nextFileName(), chosenFilter};
    }

  private:
    QString nextFileName() {
        if (fileNames.empty()) return {};
        const QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

}  // namespace velmora::test_support
