/*
 * Checks that wait cursors nest over a GUI application and do nothing without one. Each
 * setWaitCursor returns a handle that restoreCursor takes back, inner before outer. Both bodies
 * run in a fresh process, because Qt allows one application object at a time and the tests need
 * different kinds.
 */
#include "engine/base/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <memory>

#include "tests/support/fresh_process.h"

namespace {

template <class App>
std::unique_ptr<App> waitCursorMakeApp()
{
    // Qt keeps references to argc and argv for the application's lifetime, so they are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return std::make_unique<App>(argc, argv);
}

} // namespace

TEST(WaitCursor, NestsOverAGuiApplication)
{
    REDUD_IN_FRESH_PROCESS({
        auto app = waitCursorMakeApp<QGuiApplication>();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        const tolv::TCursorHandle outer = tolv::setWaitCursor();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        const tolv::TCursorHandle inner = tolv::setWaitCursor();
        tolv::restoreCursor(inner);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr); // the outer wait is still in force
        tolv::restoreCursor(outer);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // A handle that replaced nothing restores nothing.
        tolv::restoreCursor(tolv::TCursorHandle{});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    });
}

TEST(WaitCursor, DoesNothingWithoutAGui)
{
    // The first pair of calls runs before any application object exists, the second under a core
    // application, which has no cursor to override.
    REDUD_IN_FRESH_PROCESS({
        tolv::restoreCursor(tolv::setWaitCursor());
        auto app = waitCursorMakeApp<QCoreApplication>();
        const tolv::TCursorHandle handle = tolv::setWaitCursor();
        EXPECT_FALSE(handle.overridden);
        tolv::restoreCursor(handle);
    });
}
