/*
 * Checks that nested waits hold one wait cursor until the last end, which brings back whatever was
 * there before. An end without a begin is ignored and does not count against later begins.
 */
#include "engine/base/begin_wait_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <memory>

namespace {

std::unique_ptr<QGuiApplication> beginWaitMakeApp()
{
    // QGuiApplication keeps references to argc and argv, so they must outlive it and are static.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

TEST(BeginWaitCursor, NestedCallsRestoreTheCursorOfBefore)
{
    std::unique_ptr<QGuiApplication> app;
    // An application that already exists is used. The check below stops the test if it is a plain
    // QCoreApplication, which has no cursors.
    if (!QCoreApplication::instance())
        app = beginWaitMakeApp();
    ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);

    tolv::endWaitCursor(); // an end without a begin changes nothing
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    tolv::beginWaitCursor(0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    tolv::beginWaitCursor(1);
    tolv::beginWaitCursor(0);
    // Three begins are open here, with the arguments 0 and 1 counted alike, so two ends must leave
    // one wait.
    tolv::endWaitCursor();
    tolv::endWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr); // the outermost wait still holds
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    tolv::endWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    tolv::endWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A cursor set by someone else before the wait comes back after it.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    tolv::beginWaitCursor();
    tolv::beginWaitCursor();
    tolv::endWaitCursor();
    tolv::endWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
