#include <QComboBox>

#include "gui/platform/grid_export.h"
#include "gui/platform/string_grid.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::ShellFixture;

TEST_F(ShellFixture, SpreadsheetExportOpensTheFileOrSaysNoneIsThere) {
    ASSERT_TRUE(start());
    StringGrid grid(nullptr, 14, 3);
    grid.setCell(1, 1, "1");
    grid.setCell(13, 2, "2");
    const QString file = exportGridToSpreadsheet(shell->context(), grid, "Tippreihen", 13, false, 5);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(file.endsWith(".xlsx"));
    EXPECT_EQ(desktop.files, QStringList{file});
    EXPECT_TRUE(dialogs.messages.empty());

    desktop.succeed = false;
    exportGridToSpreadsheet(shell->context(), grid, "Analyse", 13, true, 5);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Excel ist nicht auf Ihrem Rechner installiert"));
}

TEST(SelectDate, FromTheLastEntryDownElseTheFirst) {
    QComboBox box;
    box.addItems({"03.01.2026", "10.01.2026", "03.01.2026", "17.01.2026"});
    selectDate(&box, encodeDate(2026, 1, 3));
    EXPECT_EQ(box.currentIndex(), 2);
    selectDate(&box, encodeDate(2026, 1, 17));
    EXPECT_EQ(box.currentIndex(), 3);
    selectDate(&box, encodeDate(2025, 5, 1));
    EXPECT_EQ(box.currentIndex(), 0);
}
