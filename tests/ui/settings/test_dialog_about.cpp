/*
 * Clicks through the about dialog with synthetic mouse events. One test swaps in a recording URL
 * opener to catch the links, the other counts clicks on the dialog itself up to the seventh, which
 * runs the theme callback, shows the log window and closes the dialog.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMouseEvent>
#include <QUrl>

#include "tests/support/ui_test_application.h"
#include "ui/common/clickable_label.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/settings/dialog_about.h"

namespace {

void aboutClick(QWidget& widget, QPoint at = QPoint(1, 1))
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A press carries the left button as held, a release carries no held button, as Qt reports
        // real clicks.
        QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

} // namespace

TEST(DialogAbout, LinksOpenOutsideAndTheBoxStays)
{
    uiTestApplication();
    std::vector<QUrl> opened;
    // No browser starts: the addresses land in the vector, and the previous opener is kept to be
    // put back at the end.
    const TExternalUrlOpener kept = setExternalUrlOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    DialogAbout dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("32.4 (ver 2025.07)"));
    EXPECT_EQ(dialog.libraries->focusPolicy(), Qt::NoFocus);
    ASSERT_GE(dialog.libraries->count(), 11);
    EXPECT_EQ(dialog.libraries->item(0)->text(), QStringLiteral("Qt - https://www.qt.io/ (LGPL-3.0)"));
    dialog.show();
    aboutClick(*dialog.termsLink);
    aboutClick(*dialog.privacyLink);
    // Must hold before the two entries are indexed below.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].toString(), QString::fromLatin1(DialogAbout::privacyPolicyAddress));
    EXPECT_TRUE(dialog.isVisible());
    setExternalUrlOpener(kept);
}

TEST(DialogAbout, TheSeventhPressOpensTheDeveloperLogAndCloses)
{
    uiTestApplication();
    int reloaded = 0;
    DialogAbout dialog;
    dialog.reloadTheme = [&reloaded] { ++reloaded; };
    dialog.show();
    // Six clicks must leave everything as it was, so the callback count is still 0.
    for (int i = 0; i < 6; ++i)
        aboutClick(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(reloaded, 0);
    aboutClick(dialog);
    EXPECT_EQ(reloaded, 1);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(debugLogWindow(), nullptr);
    EXPECT_TRUE(debugLogWindow()->isVisible());
    // The log window outlives the dialog's closing, so it is closed here.
    debugLogWindow()->close();
}
