#include "gui/platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace velmora::gui {

QString qtFilter(const QString& filter) {
    // "Name|*.a;*.b|Other|*.c" → "Name (*.a *.b);;Other (*.c)"
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) return filter;
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

QString messageText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

Answer QtDialogs::message(MessageIcon icon, const QString& text, MessageButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Velmora"));
    box.setText(messageText(text));
    switch (icon) {
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    if (auto* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("&Ja"));
    if (auto* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("&Nein"));
    if (auto* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Abbrechen"));
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, qtFilter(filter));
}

QString QtDialogs::saveFile(const QString& title, const QString& folder, const QString& filter,
                            const QString& suggestedName) {
    const QString start = suggestedName.isEmpty() ? folder : folder + QLatin1Char('/') + suggestedName;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, qtFilter(filter));
}

Answer ScriptedDialogs::message(MessageIcon icon, const QString& text, MessageButtons buttons) {
    messages.push_back({icon, text, buttons});
    if (answers.empty()) return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Yes;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    fileRequests.push_back({false, title, folder, filter});
    if (fileNames.empty()) return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& folder, const QString& filter,
                                  const QString&) {
    fileRequests.push_back({true, title, folder, filter});
    if (fileNames.empty()) return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

}  // namespace velmora::gui
