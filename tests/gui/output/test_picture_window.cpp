#include <QImageReader>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "gui/output/picture_window.h"
#include "gui/platform/snapshot.h"
#include "gui/platform/string_grid.h"
#include "tests/gui/find_child.h"
#include "tests/gui/shell_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::gui::test::child;
using velmora::gui::test::ShellFixture;

namespace {
// A panel of a known size and colour to take pictures of.
std::unique_ptr<QWidget> colouredPanel(int w, int h) {
    auto panel = std::make_unique<QWidget>();
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x40, 0xC0));
    panel->setPalette(pal);
    panel->resize(w, h);
    return panel;
}
}  // namespace

TEST_F(ShellFixture, SnapshotIsSavedAsJpegOfTheGrabbedSize) {
    ASSERT_TRUE(start());
    auto panel = colouredPanel(320, 200);
    TFAbbild* w = snapshotBottomCut(shell->pictures(), panel.get(), "tipp.tt13", 40, 16);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->picture().size(), QSize(320, 160));
    EXPECT_EQ(w->windowTitle(), "tipp.tt13");
    EXPECT_EQ(w->height(), 160 + 80);
    EXPECT_EQ(w->quality(), 100);
    // the name mark is red, the rest is the panel's blue
    const QColor corner = w->picture().pixelColor(5, 5);
    EXPECT_GT(corner.blue(), 150);
    bool red = false;
    for (int x = 320 - 64; x < 320 - 10 && !red; ++x)
        for (int y = 160 - 16; y < 160 - 2 && !red; ++y) {
            const QColor c = w->picture().pixelColor(x, y);
            red = c.red() > 200 && c.blue() < 100;
        }
    EXPECT_TRUE(red) << "the name mark";

    child<QSlider>(w, "Slider1")->setValue(60);
    const QString shots = QString::fromStdString(state.paths.shots.string());
    dialogs.fileNames.push_back(shots + "/tipp.tt13");
    w->saveClick();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].folder, shots) << "the save folder starts at shots";
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Abbildungen|*.jpg");
    EXPECT_TRUE(dialogs.messages.empty());
    QImageReader reader(shots + "/tipp.jpg");
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage back = reader.read();
    EXPECT_EQ(back.size(), QSize(320, 160));
    EXPECT_EQ(settings().read(kPictureFolder), shots.toStdString());
}

TEST_F(ShellFixture, PictureWindowsAreNumberedAndNamesBecomeJpg) {
    ASSERT_TRUE(start());
    auto panel = colouredPanel(100, 80);
    TFAbbild* first = snapshotPage(shell->pictures(), panel.get(), "eins");
    TFAbbild* second = snapshotRightCut(shell->pictures(), panel.get(), "zwei", -1, 70, 20);
    EXPECT_EQ(first->objectName(), "FAbbild1");
    EXPECT_EQ(second->objectName(), "FAbbild2");
    EXPECT_TRUE(first->qualityPanelsVisible());
    EXPECT_FALSE(second->qualityPanelsVisible()) << "a negative cut hides the quality panels";
    EXPECT_EQ(second->picture().size(), QSize(100, 80));
    struct Case {
        const char* chosen;
        const char* written;
    };
    for (const Case c : {Case{"/x/abc", "/x/abc.jpg"}, Case{"/x/abc.png", "/x/abc.jpg"},
                         Case{"/x/tipp.tt13", "/x/tipp.jpg"}, Case{"/x/a.b.jpeg", "/x/a.b.jpg"}})
        EXPECT_EQ(jpegFileName(c.chosen), c.written) << c.chosen;

    const QString other = QString::fromStdString((dir.path() / "bilder").string());
    QDir().mkpath(other);
    dialogs.fileNames.push_back(other + "/abc.png");
    second->saveClick();
    EXPECT_TRUE(QFileInfo::exists(other + "/abc.jpg"));
    EXPECT_FALSE(QFileInfo::exists(other + "/abc.png"));
    // the next picture window starts in the folder saved last
    TFAbbild* third = snapshotPage(shell->pictures(), panel.get(), "drei");
    EXPECT_EQ(third->objectName(), "FAbbild3");
    dialogs.fileNames.push_back({});
    third->saveClick();
    EXPECT_EQ(dialogs.fileRequests.back().folder, other);
}

TEST_F(ShellFixture, SavingWithoutAPictureWarns) {
    ASSERT_TRUE(start());
    TFAbbild* w = shell->pictures().open(QImage(), "leer");
    w->saveClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Kein Bild im Speicher");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(ShellFixture, GridSnapshotOfTheRowsOnly) {
    ASSERT_TRUE(start());
    StringGrid grid(nullptr, 14, 6);
    grid.resize(400, 300);
    TFAbbild* w = snapshotGrid(shell->pictures(), &grid, "Tippreihen", true);
    EXPECT_EQ(w->picture().size(), QSize(400, 6 * 19 + 13));
    EXPECT_EQ(snapshotWorkbench(&grid, 100).size(), QSize(400, 200));
}
