#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"

namespace {

// The error box of a file that is no .kzp has a short text and no title of its own: the title bar shows
// the program's name, and the box is wide enough for the whole of it beside the bar's icon and buttons
// (about 150 pixels at 1x), not elided.
TEST(CanvasMessageBox, AShortBoxIsWideEnoughForTheProgramsName)
{
    uiTestApplication();
    // The box itself, whatever another test left in place of it.
    const TCanvasBox previousBox = setCanvasBox({});
    const QString previousName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrova Redud"));
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QFont bold = box->font();
        bold.setBold(true);
        width = box->width();
        titleWidth = QFontMetrics(bold).horizontalAdvance(QGuiApplication::applicationDisplayName());
        box->done(QMessageBox::Ok);
    });
    TCanvasBoxRequest request;
    request.icon = QMessageBox::Critical;
    request.text = QStringLiteral("Invalid KZP file");
    request.informativeText = QStringLiteral("a.kzp could not be opened.");
    showCanvasBox(request);
    QGuiApplication::setApplicationDisplayName(previousName);
    setCanvasBox(previousBox);
    ASSERT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 150);
}

} // namespace
