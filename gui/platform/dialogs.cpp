#include "gui/platform/dialogs.h"

#include <QPrintDialog>
#include <QPrinter>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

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

namespace {
QStringList filterPatterns(const QString& filter, int index) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    const qsizetype at = 2 * static_cast<qsizetype>(index) + 1;
    if (index < 0 || at >= parts.size()) return {};
    return parts[at].split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
}
}  // namespace

QString filterExtension(const QString& filter, int index) {
    const QStringList patterns = filterPatterns(filter, index);
    if (patterns.isEmpty() || !patterns.front().startsWith(QStringLiteral("*."))) return {};
    const QString extension = patterns.front().mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return {};
    return extension;
}

QString withFilterExtension(const QString& name, const QString& filter, int index) {
    if (name.isEmpty()) return name;
    const QString extension = filterExtension(filter, index);
    if (extension.isEmpty()) return name;
    const QString suffix = QFileInfo(name).suffix();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!suffix.isEmpty() && !digits.match(suffix).hasMatch()) return name;
    return name + QLatin1Char('.') + extension;
}

QString Dialogs::saveFile(const QString& title, const QString& folder, const QString& filter,
                          const QString& suggestedName) {
    const SaveChoice choice = chooseSaveFile(title, folder, filter, suggestedName);
    return withFilterExtension(choice.name, filter, choice.filterIndex);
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

QStringList QtDialogs::openFiles(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, qtFilter(filter));
}

Dialogs::SaveChoice QtDialogs::chooseSaveFile(const QString& title, const QString& folder,
                                              const QString& filter, const QString& suggestedName) {
    const QString start = suggestedName.isEmpty() ? folder : folder + QLatin1Char('/') + suggestedName;
    QFileDialog dialog(QApplication::activeWindow(), title, start, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = dialog.nameFilters();
    // The dialog adds the chosen filter's extension itself, so its overwrite question asks about
    // the file that will be written.
    dialog.setDefaultSuffix(filterExtension(filter, 0));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(filterExtension(filter, static_cast<int>(filters.indexOf(chosen))));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().front(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::gui
