#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "tests/support/ui_test_application.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"

// The only test of this binary that opens the log window, so its numbering starts here.
TEST(DebugLog, NumbersWrittenLinesFromZeroAndIgnoresWhatItDoesNotShow)
{
    uiTestApplication();
    // Before the window exists nothing is written nor counted.
    debugLog(QStringLiteral("lost"));
    setDebugStatus(1, QStringLiteral("lost"));
    DialogDebug* window = showDebugLog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(showDebugLog(), window);
    for (QLabel* line : window->statusLines)
        EXPECT_EQ(line->text(), QStringLiteral("---"));
    EXPECT_TRUE(window->addLog->isChecked());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug Log"));
    EXPECT_EQ(window->addLog->text(), QStringLiteral("Add Log"));
    EXPECT_EQ(window->findChild<QPushButton*>()->text(), QStringLiteral("Clear"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->sizeHint(), QSize(300, 500));

    debugLog(QStringLiteral("first"));
    window->addLog->setChecked(false);
    debugLog(QStringLiteral("hidden"));
    window->addLog->setChecked(true);
    debugLog(QStringLiteral("second"));
    EXPECT_EQ(window->log->toPlainText(), QStringLiteral("[0] first\n\n[1] second\n"));

    // Clear empties the log and keeps the count.
    window->findChild<QPushButton*>()->click();
    EXPECT_TRUE(window->log->toPlainText().isEmpty());
    debugLog(QStringLiteral("third"));
    EXPECT_EQ(window->log->toPlainText(), QStringLiteral("[2] third\n"));

    for (int line : {-1, 3, 1000})
        setDebugStatus(line, QStringLiteral("ignored"));
    setDebugStatus(2, QStringLiteral("tablet"));
    EXPECT_EQ(window->statusLines[0]->text(), QStringLiteral("---"));
    EXPECT_EQ(window->statusLines[1]->text(), QStringLiteral("---"));
    EXPECT_EQ(window->statusLines[2]->text(), QStringLiteral("tablet"));

    // A window destroyed by its owner is never written to again; the next request makes a new one.
    delete window;
    EXPECT_EQ(debugLogWindow(), nullptr);
    debugLog(QStringLiteral("after"));
    setDebugStatus(0, QStringLiteral("after"));
    DialogDebug* again = showDebugLog();
    EXPECT_NE(again, nullptr);
    debugLog(QStringLiteral("fourth"));
    EXPECT_EQ(again->log->toPlainText(), QStringLiteral("[3] fourth\n"));
    delete again;
}
