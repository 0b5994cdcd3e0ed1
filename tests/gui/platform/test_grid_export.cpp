#include <QComboBox>
#include <QTest>
#include <fstream>

#include "gui/platform/grid_export.h"
#include "gui/platform/string_grid.h"
#include "tests/engine/model/fixture.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/temp_dir.h"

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
    const QString second = exportGridToSpreadsheet(shell->context(), grid, "Analyse", 13, true, 5);
    EXPECT_TRUE(QFileInfo::exists(second)) << "the file stays for the user";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].text,
              "Auf Ihrem Rechner lässt sich kein Tabellenprogramm für .xlsx-Dateien starten.\r\rDie Tabelle "
              "wurde gespeichert in:\r" +
                  second);
}

namespace {
// Programs of the desktop, written as scripts into a folder that becomes the whole search path;
// each notes its arguments in "<name>.called".
class FakePrograms {
  public:
    FakePrograms() : path_(qgetenv("PATH")) { qputenv("PATH", QByteArray(folder().c_str())); }
    ~FakePrograms() { qputenv("PATH", path_); }
    void add(const std::string& name, const std::string& body = {}) {
        const auto file = dir_.path() / name;
        std::ofstream(file) << "#!/bin/sh\n" << body << "echo \"$@\" > '" << called(name) << "'\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    std::string called(const std::string& name) const { return (dir_.path() / (name + ".called")).string(); }
    // The arguments a program was started with, once it has run; "-" when it was not started.
    QString arguments(const std::string& name, int waitMs = 3000) const {
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(called(name)); }, waitMs))
            return QStringLiteral("-");
        return QString::fromStdString(velmora::test::readText(called(name))).trimmed();
    }
    std::string folder() const { return dir_.path().string(); }

  private:
    velmora::test_support::TempDir dir_;
    QByteArray path_;
};
}  // namespace

TEST(SystemDesktop, OpensASpreadsheetWithTheDesktopsChoiceElseASpreadsheetProgram) {
    const QString sheet = QStringLiteral("/tmp/Analyse-1.xlsx");
    {
        SCOPED_TRACE("the desktop has a default application for .xlsx");
        FakePrograms programs;
        programs.add("xdg-mime", "echo libreoffice-calc.desktop\n");
        programs.add("xdg-open");
        programs.add("libreoffice");
        EXPECT_TRUE(SystemDesktop().openFile(sheet));
        EXPECT_EQ(programs.arguments("xdg-open"), sheet);
        EXPECT_EQ(programs.arguments("xdg-mime"),
                  "query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    }
    {
        SCOPED_TRACE("xdg-open without a default would start a browser: a spreadsheet program instead");
        FakePrograms programs;
        programs.add("xdg-mime", "exit 0\n");
        programs.add("xdg-open");
        programs.add("gnumeric");
        EXPECT_TRUE(SystemDesktop().openFile(sheet));
        EXPECT_EQ(programs.arguments("gnumeric"), sheet);
        EXPECT_EQ(programs.arguments("xdg-open", 200), "-");
    }
    {
        SCOPED_TRACE("LibreOffice opens it in Calc");
        FakePrograms programs;
        programs.add("libreoffice");
        EXPECT_TRUE(SystemDesktop().openFile(sheet));
        EXPECT_EQ(programs.arguments("libreoffice"), "--calc " + sheet);
    }
    {
        SCOPED_TRACE("nothing to start");
        FakePrograms programs;
        EXPECT_FALSE(SystemDesktop().openFile(sheet));
    }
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
