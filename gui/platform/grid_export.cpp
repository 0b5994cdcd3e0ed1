#include "gui/platform/grid_export.h"

#include <QComboBox>
#include <QDateTime>

#include "engine/format/xlsx_export.h"
#include "gui/platform/report.h"
#include "gui/platform/string_grid.h"

namespace velmora::gui {

QString exportGridToSpreadsheet(Context& ctx, const StringGrid& grid, const QString& sheetName,
                                int lastColumn, bool withHeaders, int layoutKind) {
    return exportTextToSpreadsheet(ctx, grid.rowsText(0, grid.rowCount() - 1), sheetName, lastColumn,
                                   withHeaders, layoutKind);
}

QString exportTextToSpreadsheet(Context& ctx, const TextGrid& grid, const QString& sheetName, int lastColumn,
                                bool withHeaders, int layoutKind, const QString& notStarted) {
    const std::string name = validSheetName(sheetName.toStdString());
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")).toStdString();
    const std::filesystem::path file = ctx.state.paths.temp / (name + "-" + stamp + ".xlsx");
    if (reportFailure(ctx.dialogs, exportXlsx(file, grid, sheetName.toStdString(),
                                              static_cast<std::size_t>(lastColumn), withHeaders, layoutKind)))
        return {};
    const QString path = QString::fromStdString(file.string());
    if (!ctx.desktop.openFile(path))
        ctx.dialogs.info(notStarted.isEmpty() ? QString::fromStdString(noSpreadsheetAppMessage(file.string()))
                                              : notStarted);
    return path;
}

void selectDate(QComboBox* box, TDate date) {
    const QString text = QString::fromStdString(formatDate(date));
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemText(i) == text) {
            box->setCurrentIndex(i);
            return;
        }
    }
    if (box->count() > 0) box->setCurrentIndex(0);
}

}  // namespace velmora::gui
