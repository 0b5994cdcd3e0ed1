/*
 * Checks small helpers of the platform layer: the reporting of failures in a message box, the wait
 * cursor held around a piece of work, and the conversions of text and colours to Qt types. Dialogs
 * are scripted, so messages are recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>

#include "engine/io/file_io.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/colour.h"
#include "gui/platform/dialogs.h"
#include "gui/platform/report.h"
#include "gui/platform/text.h"
#include "tests/support/scripted_dialogs.h"

using namespace velmora;
using namespace velmora::gui;

TEST(ReportFailure, ShowsOneErrorBoxOnlyForAFailure) {
    test_support::ScriptedDialogs dialogs;
    // A default result and an empty string both mean success: the call returns false and shows
    // nothing.
    EXPECT_FALSE(reportFailure(dialogs, IoResult{}));
    EXPECT_FALSE(reportFailure(dialogs, std::string()));
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_TRUE(reportFailure(dialogs, IoResult::failure("Die Datei \"a.fil\" kann nicht geöffnet werden.")));
    EXPECT_TRUE(reportFailure(dialogs, std::string("Zeile 3 enthält keine Tippreihe.")));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Datei \"a.fil\" kann nicht geöffnet werden."));
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Zeile 3 enthält keine Tippreihe."));
}

TEST(BusyCursor, HeldWhileTheWorkRunsAndGoneAfterItEvenWhenItThrows) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    const int answer = whileBusy([] {
        const QCursor* c = QApplication::overrideCursor();
        EXPECT_TRUE(c && c->shape() == Qt::WaitCursor);
        return 42;
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    EXPECT_THROW(whileBusy([]() -> int { throw std::runtime_error("kaputt"); }), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PlatformConversions, TextIsUtf8AndColoursAreBlueGreenRed) {
    const QString koeln = toQString("1. FC Köln");
    // Ten characters from eleven bytes, as the ö takes two bytes in UTF-8.
    EXPECT_EQ(koeln.size(), 10);
    EXPECT_EQ(koeln.at(7), QChar(0x00F6));
    EXPECT_EQ(toStdString(koeln), "1. FC Köln");
    // The explicit length carries the text past the zero byte, where a plain C string would end.
    EXPECT_EQ(toQString(std::string_view("ab\0c", 4)).size(), 4);

    // The lowest byte is red: 0x00C4C4FF gives red FF, green C4 and blue C4.
    EXPECT_EQ(toQColor(0x00C4C4FF), QColor(0xFF, 0xC4, 0xC4));  // grade C
    EXPECT_EQ(toQColor(0x003C9F0B), QColor(0x0B, 0x9F, 0x3C));  // grade A
}
