/*
 * Checks that a number widget with a slider, a text field and a reset button tells steps on the
 * way from final values by two separate signals. Each test gets a fresh widget and fresh spies, so
 * the signal counts start at zero. The tests either act on the inner controls as a user does or
 * call the setters as code does, then compare the recorded signals with the value and the text
 * shown.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "tests/support/ui_test_application.h"
#include "ui/common/widget_combo_slider.h"

namespace {

// Takes the first argument of each recorded signal in order, so one comparison checks how many
// were sent and what they carried.
QList<int> comboSliderValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values.push_back(call.at(0).toInt());
    return values;
}

} // namespace

// The application exists before any widget of a test.
class ComboSliderTest : public ::testing::Test {
protected:
    QApplication& application = uiTestApplication();
    WidgetComboSlider slider{40, 0, 255, QStringLiteral("px")};
    // The spies connect to the slider, so they are declared after it and are destroyed before it.
    QSignalSpy changing{&slider, &WidgetComboSlider::valueChanging};
    QSignalSpy changed{&slider, &WidgetComboSlider::valueChanged};
};

TEST_F(ComboSliderTest, ConstructionShowsTheValueAndEmitsNothing)
{
    EXPECT_EQ(slider.value(), 40);
    EXPECT_EQ(slider.mText->text(), QStringLiteral("40"));
    EXPECT_EQ(slider.mSlider->minimum(), 0);
    EXPECT_EQ(slider.mSlider->maximum(), 255);
    EXPECT_EQ(slider.mLabel->text(), QStringLiteral("px"));
    EXPECT_EQ(changing.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ComboSliderTest, DragReportsEveryStepThenOneFinalValueAtRelease)
{
    // Puts the slider in its pressed state, as a held mouse button does; until the release the
    // values are only steps.
    slider.mSlider->setSliderDown(true);
    for (int v = 41; v <= 44; ++v)
        slider.mSlider->setValue(v);
    EXPECT_EQ(comboSliderValues(changing), (QList<int>{41, 42, 43, 44}));
    EXPECT_EQ(slider.mText->text(), QStringLiteral("44"));
    EXPECT_EQ(changed.count(), 0);
    slider.mSlider->setSliderDown(false);
    EXPECT_EQ(comboSliderValues(changed), (QList<int>{44}));
}

TEST_F(ComboSliderTest, ValuesFromCodeEmitNothing)
{
    slider.setValue(100);
    slider.showValue(120);
    slider.setValueSilently(130);
    // The value comes first, then its range: 7 within 5 to 9, replacing the 130 set before.
    slider.setRange(7, 5, 9);
    EXPECT_EQ(changing.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(slider.mText->text(), QStringLiteral("7"));
}

TEST_F(ComboSliderTest, EditedNumberMovesTheSliderAndIsFinal)
{
    slider.mText->setFocus();
    slider.mText->selectAll();
    // Typing replaces the selected 40; without the selection the digits would join the old number.
    QTest::keyClicks(slider.mText, QStringLiteral("200"));
    QTest::keyClick(slider.mText, Qt::Key_Return);
    EXPECT_EQ(slider.value(), 200);
    EXPECT_EQ(comboSliderValues(changed), (QList<int>{200}));
    EXPECT_EQ(changing.count(), 0);
}

TEST_F(ComboSliderTest, NumberOutsideTheRangeCannotFinishEditing)
{
    slider.mText->setFocus();
    slider.mText->selectAll();
    QTest::keyClicks(slider.mText, QStringLiteral("300"));
    // 300 is above the maximum of 255, so Return does not finish the edit and the slider stays at
    // 40.
    QTest::keyClick(slider.mText, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(slider.value(), 40);
}

TEST_F(ComboSliderTest, ResetGoesBackToTheLastValueSetAndIsFinal)
{
    // showValue moves the slider but not the reset target, which is still the 40 from
    // construction.
    slider.showValue(90);
    slider.mButtonReset->click();
    EXPECT_EQ(slider.value(), 40);
    EXPECT_EQ(comboSliderValues(changed), (QList<int>{40}));
    slider.setValue(60);
    slider.showValue(10);
    slider.reset();
    EXPECT_EQ(slider.value(), 60);
    // The count is still 1, from the button's click: reset() called from code restores 60 without
    // a signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(slider.mButtonReset->text(), QStringLiteral("Reset"));
}

TEST(ComboSliderDefault, ParentOnlyFormHasRangeZeroToHundred)
{
    uiTestApplication();
    WidgetComboSlider slider;
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.mSlider->maximum(), 100);
    EXPECT_TRUE(slider.mLabel->text().isEmpty());
}
