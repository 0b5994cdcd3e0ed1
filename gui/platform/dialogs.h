#pragma once
// Message boxes and file dialogs. Windows never call QMessageBox or QFileDialog themselves: the
// program installs QtDialogs, tests a scripted implementation of their own.

#include <QString>
#include <QStringList>

class QPrinter;

namespace velmora::gui {

enum class MessageIcon { Error, Information, Confirmation, Warning };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // "\r" in the text breaks the line.
    virtual Answer message(MessageIcon icon, const QString& text,
                           MessageButtons buttons = MessageButtons::Ok) = 0;
    // Empty when the user cancels.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    // Several existing files at once; empty when the user cancels.
    virtual QStringList openFiles(const QString& title, const QString& folder, const QString& filter) {
        const QString file = openFile(title, folder, filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    // The printer selection: a printer or a PDF file; false when the user cancels.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // The typed name gets the extension of the chosen filter when it has none, so that the open
    // dialog, which lists only that extension, finds the file again.
    QString saveFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& suggestedName = {});

    void info(const QString& text) { message(MessageIcon::Information, text); }
    void error(const QString& text) { message(MessageIcon::Error, text); }
    bool confirm(const QString& text) {
        return message(MessageIcon::Confirmation, text, MessageButtons::YesNo) == Answer::Yes;
    }

  protected:
    struct SaveChoice {
        QString name;         // empty when cancelled
        int filterIndex = 0;  // the entry of the filter list the user chose
    };
    virtual SaveChoice chooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                                      const QString& suggestedName) = 0;
};

// Text as the message box shows it.
QString messageText(const QString& text);
// A filter of the form "Name|*.a;*.b|Other|*.c" as the Qt file dialog takes it.
QString qtFilter(const QString& filter);
// The extension ("a") of entry `index` of such a filter: its first pattern's; empty for "*.*".
QString filterExtension(const QString& filter, int index);
// `name` with that extension added when its file name has none (a suffix of digits only, as in
// "22.03.2025", is no extension).
QString withFilterExtension(const QString& name, const QString& filter, int index);

class QtDialogs final : public Dialogs {
  public:
    Answer message(MessageIcon icon, const QString& text, MessageButtons buttons) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QStringList openFiles(const QString& title, const QString& folder, const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;

  protected:
    SaveChoice chooseSaveFile(const QString& title, const QString& folder, const QString& filter,
                              const QString& suggestedName) override;
};

}  // namespace velmora::gui
