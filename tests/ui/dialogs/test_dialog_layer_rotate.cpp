/*
 * Checks a dialog in which a text field and a draggable preview set the same rotation angle. A
 * typed angle is used with its fraction; after a drag the field shows whole degrees while the
 * dialog keeps the exact angle. Without a layer there is no field, and the angle is 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "engine/document/manga_layer.h"
#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_layer_rotate.h"
#include "ui/dialogs/widget_layer_rotate.h"

namespace {

void rotateDialogApplication()
{
    uiTestApplication();
}

// Delivers a left-button event directly to the widget. On release no button is held any more,
// although the left one is still named as the cause, as Qt does it.
void rotateMouse(QWidget& widget, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(DialogLayerRotate, TypedAnglesApplyWithTheirFractionAndLettersKeepTheLast)
{
    rotateDialogApplication();
    tolv::CMangaLayer layer;
    DialogLayerRotate dialog(&layer);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Designate Rotate Degree"));
    EXPECT_EQ(dialog.angleField->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.angleField->testAttribute(Qt::WA_InputMethodEnabled));
    dialog.show();
    // Selects the initial 0, so that the typed angle replaces it.
    dialog.angleField->selectAll();
    QTest::keyClicks(dialog.angleField, QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(dialog.angle(), 12.5);
    QTest::keyClicks(dialog.angleField, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(dialog.angle(), 12.5);
}

TEST(DialogLayerRotate, DraggingAQuarterTurnShowsWholeDegreesAndKeepsTheFraction)
{
    rotateDialogApplication();
    tolv::CMangaLayer layer;
    DialogLayerRotate dialog(&layer);
    dialog.show();
    WidgetLayerRotate& preview = *dialog.preview;
    // The view counts device pixels and mouse events use logical ones: a view 400 wide at ratio 2
    // has its centre at 100.
    const double r = preview.view.devicePixelRatio();
    const QPointF centre(preview.view.width / 2 / r, preview.view.height / 2 / r);
    // From the right of the centre to below it: clockwise on screen, +90 degrees.
    rotateMouse(preview, QEvent::MouseButtonPress, centre + QPointF(50, 0));
    // Passing through the corner splits the turn into two steps of 45 degrees, which makes its
    // direction clear.
    rotateMouse(preview, QEvent::MouseMove, centre + QPointF(50, 50));
    rotateMouse(preview, QEvent::MouseMove, centre + QPointF(0, 50));
    rotateMouse(preview, QEvent::MouseButtonRelease, centre + QPointF(0, 50));
    EXPECT_NEAR(dialog.angle(), 90.0, 1.0);
    EXPECT_EQ(dialog.angleField->text(), QString::number(std::round(dialog.angle())));

    // 37.4 shows 37 and stays 37.4; -37.5 shows -38.
    preview.setAngle(37.4);
    // Sent by hand to stand for the end of a drag, at which the field takes over the rounded
    // angle.
    emit preview.dragFinished(preview.angle());
    EXPECT_EQ(dialog.angleField->text(), QStringLiteral("37"));
    EXPECT_DOUBLE_EQ(dialog.angle(), 37.4);
    preview.setAngle(-37.5);
    emit preview.dragFinished(preview.angle());
    // Halves are rounded away from zero, so -37.5 becomes -38 and not -37.
    EXPECT_EQ(dialog.angleField->text(), QStringLiteral("-38"));
}

TEST(DialogLayerRotate, WithoutALayerTheDialogIsEmptyAndAppliesNothing)
{
    rotateDialogApplication();
    DialogLayerRotate dialog(nullptr);
    // The field is never created here, so angle() has to manage without it.
    EXPECT_EQ(dialog.angleField, nullptr);
    EXPECT_EQ(dialog.angle(), 0.0);
}
