#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/app_context.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvwidgets/cloud_notice_box.h"

namespace {

// Marks a box that stays open after the key, so that the test ends and says so.
constexpr int stillOpen = -100;

// The notice that the service is not configured, as it comes up on screen, answers the keyboard: Esc and
// Return each close it.
TEST(CloudNoticeBox, TheNotConfiguredNoticeClosesWithEscAndReturn)
{
    cloudTestApplication();
    installCloudNoticeBoxes();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        int result = 0;
        QString shownText;
        setCloudBoxRunner([key, &result, &shownText](QMessageBox& box) {
            shownText = box.text();
            QTimer::singleShot(0, &box, [&box, key] {
                // The keys go to the box as it is on screen; one never shown would test nothing.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&box)) << key;
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, key);
            });
            QTimer::singleShot(2000, &box, [&box] { box.done(stillOpen); });
            result = box.exec();
            return result;
        });
        showServiceNotConfigured();
        EXPECT_NE(result, stillOpen) << key;
        EXPECT_EQ(shownText, AppContext::instance().accountText(107)) << key;
    }
    setCloudBoxRunner({});
}

} // namespace
