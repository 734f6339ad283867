/*
 * Drives two spin-and-slider widgets, a combo slider and a colour button from code and by
 * simulated input, and checks their values together with two kinds of signal. The changing signals
 * carry the steps of a drag or a preview, the changed signals the final value. The decimal
 * widget's slider works in integers, the value times ten to the power of its decimals, so its
 * results depend on how that product is rounded.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "tests/support/ui_test_application.h"
#include "ui/common/widget_color_button.h"
#include "ui/common/widget_combo_slider.h"
#include "ui/common/widget_double_spin_slider.h"
#include "ui/common/widget_spin_slider.h"

namespace {

// Takes the first argument of each recorded emission, in order. T should be the signal's own
// argument type, since QVariant gives a default value where it can't convert.
template <class T>
QList<T> sliderSignalValues(const QSignalSpy& spy)
{
    QList<T> values;
    for (const QList<QVariant>& call : spy)
        values.push_back(call.at(0).value<T>());
    return values;
}

// The point of the slider's groove where its handle stands at the value.
QPoint sliderPointOf(const QSlider& slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // The handle's left edge travels over the groove less the handle's width, so half a handle is
    // added to reach its centre. With a groove of 200 from 0, a handle of 20 and a range of 0 to
    // 20, value 10 gives 90 + 10 = 100.
    const int span = groove.width() - handle.width();
    const int x = QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span) + groove.x()
        + handle.width() / 2;
    return {x, groove.center().y()};
}

class SliderWidgetsTest : public ::testing::Test {
protected:
    // Initialised with the fixture, before a test body runs, because widgets can't be built
    // without an application.
    QApplication& application = uiTestApplication();
};

// Answers the colour dialog that the next press opens: browses to the colours, then accepts with
// the last or rejects.
void answerColorDialog(const QList<QColor>& browsed, bool accept)
{
    // The click that opens the dialog returns only once it is closed, so the answer is queued
    // beforehand and runs inside the dialog's own event loop. The arguments are captured by copy
    // because this function has returned by then.
    QTimer::singleShot(0, [browsed, accept] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const QColor& colour : browsed)
            dialog->setCurrentColor(colour);
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST_F(SliderWidgetsTest, ValuesSetFromCodeEmitNothing)
{
    WidgetSpinSlider spin(5, 0, 100);
    WidgetDoubleSpinSlider real(0.5, 0.0, 1.0, 2);
    WidgetComboSlider combo(5, 0, 100, QStringLiteral("px"));
    // The spies are attached after construction, so they record only what the setters below might
    // emit.
    QSignalSpy spinSpies[] = {{&spin, &WidgetSpinSlider::valueChanged}, {&spin, &WidgetSpinSlider::valueChanging}};
    QSignalSpy realSpies[] = {{&real, &WidgetDoubleSpinSlider::valueChanged},
                              {&real, &WidgetDoubleSpinSlider::valueChanging}};
    QSignalSpy comboSpies[] = {{&combo, &WidgetComboSlider::valueChanged}, {&combo, &WidgetComboSlider::valueChanging}};
    spin.setValue(70);
    real.setValue(0.75);
    combo.setValue(70);
    EXPECT_EQ(spin.value(), 70);
    EXPECT_EQ(spin.mSlider->value(), 70);
    EXPECT_EQ(real.value(), 0.75);
    EXPECT_EQ(real.mSlider->value(), 75);
    EXPECT_EQ(combo.value(), 70);
    for (const QSignalSpy* spy :
         {&spinSpies[0], &spinSpies[1], &realSpies[0], &realSpies[1], &comboSpies[0], &comboSpies[1]})
        EXPECT_EQ(spy->count(), 0);
    // The blocking state the caller had is kept.
    spin.mSpinBox->blockSignals(true);
    spin.setValue(3);
    EXPECT_TRUE(spin.mSpinBox->signalsBlocked());
}

TEST_F(SliderWidgetsTest, TheDecimalSliderTruncatesTowardZero)
{
    // In doubles 0.29 * 100 is slightly less than 29, so truncating gives 28. The widget still
    // reports 0.29, so its value can't be derived from the slider's position.
    WidgetDoubleSpinSlider real(0.29, 0.0, 1.0, 2);
    EXPECT_EQ(real.mSlider->value(), 28);
    EXPECT_DOUBLE_EQ(real.value(), 0.29);
    EXPECT_EQ(real.mSlider->minimum(), 0);
    EXPECT_EQ(real.mSlider->maximum(), 100);
    // The slider's steps arrive as decimals in the spin box and the signal.
    QSignalSpy changing(&real, &WidgetDoubleSpinSlider::valueChanging);
    // 0.57 * 100 also falls just short of 57. If the spin box echoed its new value to the slider,
    // the slider would drop to 56 and could emit a second time, which the count of one rules out.
    real.mSlider->setValue(57);
    EXPECT_DOUBLE_EQ(real.value(), 0.57);
    ASSERT_EQ(changing.count(), 1);
    EXPECT_DOUBLE_EQ(changing.at(0).at(0).toDouble(), 0.57);
    // A typed value moves the slider, truncated, and is final.
    QSignalSpy changed(&real, &WidgetDoubleSpinSlider::valueChanged);
    real.mSpinBox->setValue(0.33);
    EXPECT_EQ(real.mSlider->value(), 33);
    EXPECT_EQ(sliderSignalValues<double>(changed), QList<double>{0.33});
}

TEST_F(SliderWidgetsTest, ADragReportsEveryStepAndOneFinalValue)
{
    WidgetSpinSlider spin(10, 0, 20);
    spin.resize(400, 30);
    // The window has to be laid out and exposed first, as the mouse points are computed from the
    // slider's actual size.
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy changing(&spin, &WidgetSpinSlider::valueChanging);
    QSignalSpy changed(&spin, &WidgetSpinSlider::valueChanged);
    QSlider& slider = *spin.mSlider;
    // Pressing at the current value takes hold of the handle itself, so the press alone changes
    // nothing.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, sliderPointOf(slider, 10));
    // One move for each value, so that the list of reported steps can be compared exactly. Such an
    // event names no button of its own and carries the left one as held.
    for (int v = 11; v <= 15; ++v) {
        QMouseEvent move(QEvent::MouseMove, sliderPointOf(slider, v), slider.mapToGlobal(sliderPointOf(slider, v)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
    }
    EXPECT_EQ(sliderSignalValues<int>(changing), (QList<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(spin.mSpinBox->value(), 15);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, sliderPointOf(slider, 15));
    EXPECT_EQ(sliderSignalValues<int>(changed), QList<int>{15});
    // A change in the spin box is final at once and moves the slider silently.
    changing.clear();
    spin.mSpinBox->stepUp();
    EXPECT_EQ(slider.value(), 16);
    EXPECT_EQ(changing.count(), 0);
    // Only the changing spy was cleared, so the 15 from the drag's release still comes before the
    // 16.
    EXPECT_EQ(sliderSignalValues<int>(changed), (QList<int>{15, 16}));
}

TEST_F(SliderWidgetsTest, ConstructorsSetWhatTheirArgumentsName)
{
    WidgetSpinSlider stepped(4, -2, 9, 3);
    EXPECT_EQ(stepped.mSpinBox->singleStep(), 3);
    EXPECT_EQ(stepped.mSlider->minimum(), -2);
    EXPECT_EQ(stepped.mSpinBox->maximum(), 9);
    EXPECT_EQ(stepped.value(), 4);
    // One decimal scales by ten: -1.0, 2.0 and 1.5 become -10, 20 and 15 on the slider, while the
    // step of 0.5 stays a decimal in the spin box.
    WidgetDoubleSpinSlider real(1.5, -1.0, 2.0, 1, 0.5);
    EXPECT_EQ(real.mSpinBox->decimals(), 1);
    EXPECT_EQ(real.mSlider->minimum(), -10);
    EXPECT_EQ(real.mSlider->maximum(), 20);
    EXPECT_EQ(real.mSlider->value(), 15);
    EXPECT_DOUBLE_EQ(real.mSpinBox->singleStep(), 0.5);
    WidgetColorButton plain;
    EXPECT_EQ(plain.color(), 0xff000000u);
    EXPECT_EQ(plain.sizeHint(), QSize(18, 18));
    // The button keeps opaque colours only: the alpha of 0x40 becomes 0xff and the other three
    // channels stay. The setter does the same, even for an alpha of zero.
    WidgetColorButton translucent(0x40102030u);
    EXPECT_EQ(translucent.color(), 0xff102030u);
    translucent.setColor(0x00ffffffu);
    EXPECT_EQ(translucent.color(), 0xffffffffu);
}

TEST_F(SliderWidgetsTest, TheColourDialogPreviewsAndACancelGoesBack)
{
    WidgetColorButton button(0xff112233u);
    QSignalSpy changing(&button, &WidgetColorButton::colorChanging);
    QSignalSpy changed(&button, &WidgetColorButton::colorChanged);

    answerColorDialog({QColor(200, 10, 10, 40), QColor(0, 0, 255)}, false);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Each browsed colour is reported with full alpha, so 200, 10, 10, 40 arrives as 0xffc80a0a.
    // Cancelling then sends the starting colour as one more preview, so a listener that follows
    // only this signal also returns to it.
    EXPECT_EQ(sliderSignalValues<QRgb>(changing), (QList<QRgb>{0xffc80a0au, 0xff0000ffu, 0xff112233u}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(button.color(), 0xff112233u);

    changing.clear();
    answerColorDialog({QColor(10, 20, 30, 128)}, true);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Accepting makes the last browsed colour final, again without its alpha of 128.
    EXPECT_EQ(sliderSignalValues<QRgb>(changed), QList<QRgb>{0xff0a141eu});
    EXPECT_EQ(button.color(), 0xff0a141eu);
}

} // namespace
