/*
 * Exercises the unsharp mask, lens blur and bilateral dialogs in two ways. Some tests build a
 * dialog directly to read its controls and step its preview; others run it modally, with a
 * prepared step that sets the controls and clicks OK. Some slider positions outlive their dialog,
 * so the test of the starting values holds only while nothing earlier in the same process has
 * changed them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <functional>

#include "engine/filter/filter_description.h"
#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/filters/dialog_bilateral.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/filter_radius_slider.h"

using namespace filter_test;

class SharpenDialogTest : public FilterDialogTest {
protected:
    // The step is registered before the dialog runs, because runFilterDialog does not return until
    // the dialog is closed. The lambda holds its own copy of the step for that later call.
    template <class Dialog>
    void acceptWith(const std::function<void(Dialog&)>& step)
    {
        whenModal([step] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            // The dialog's type depends on the template parameter, so the word template is needed
            // for findChild to be parsed as a member template.
            dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        runFilterDialog<Dialog>(*canvas);
    }
};

// The first opening of the run: the unsharp radius of position 4 (0.5 + 4 / 80 x 9.5 = 0.975) and
// 100 %, the lens radius of position 26 (1 + 26 / 80 x 9 = 3.925) and brightness 2.00.
TEST_F(SharpenDialogTest, FirstOpeningsShowTheirStartingValues)
{
    DialogUnsharpMask unsharp(window->current);
    EXPECT_EQ(unsharp.radiusSlider->value(), 4);
    EXPECT_DOUBLE_EQ(unsharp.radius(), 0.975);
    // 0.975 and 3.925 lie halfway between two decimals and have no exact binary form, so the
    // computed double decides: this one goes down to 0.97, the lens radius up to 3.93. Rearranging
    // the radius formula can change these labels.
    EXPECT_EQ(unsharp.radiusLabel->text(), QString("0.97"));
    EXPECT_EQ(unsharp.amountLabel->text(), QString("100 %"));
    DialogLensBlur lens(window->current);
    EXPECT_EQ(lens.radiusSlider->value(), 26);
    EXPECT_DOUBLE_EQ(lens.radius(), 3.925);
    EXPECT_EQ(lens.radiusLabel->text(), QString("3.93"));
    EXPECT_EQ(lens.brightnessLabel->text(), QString("2.00"));
    // Radii of 10 and more show their integer part.
    const std::pair<double, const char*> texts[] = {{30.9, "30"}, {9.99, "9.99"}, {10.0, "10"}, {300, "300"}};
    for (const auto& [radius, text] : texts)
        EXPECT_EQ(filterRadiusText(radius), QString(text)) << radius;
    // Position 120 is radius 50 on both, 200 is 300.
    EXPECT_DOUBLE_EQ(tolv::filter_parameters::unsharpRadius.kernelValue(120), 50.0);
    EXPECT_DOUBLE_EQ(tolv::filter_parameters::lensRadius.kernelValue(200), 300.0);
}

// The unsharp mask keeps its radius and amount for the run, the lens blur only its radius; the
// bilateral dialog starts afresh every time.
TEST_F(SharpenDialogTest, ReopeningRestoresWhatEachDialogKeeps)
{
    open(16, 16);
    {
        // These dialogs end with the block, without OK or Cancel, so keeping a value depends on
        // neither.
        DialogUnsharpMask unsharp(window->current);
        unsharp.radiusSlider->setValue(50);
        unsharp.amountSlider->setValue(150);
        DialogLensBlur lens(window->current);
        lens.radiusSlider->setValue(60);
        lens.brightnessSlider->setValue(300);
        DialogBilateral bilateral(window->current);
        bilateral.circumference->setValue(5);
        bilateral.modeBox->setCurrentIndex(2);
        // The position in the box is not the mode's number: position 2 stands for channelMode 1. A
        // change to the order of the entries has to keep that mapping.
        EXPECT_EQ(bilateral.params().channelMode, 1);
    }
    DialogUnsharpMask unsharp(window->current);
    EXPECT_EQ(unsharp.radiusSlider->value(), 50);
    EXPECT_EQ(unsharp.amount(), 150);
    DialogLensBlur lens(window->current);
    EXPECT_EQ(lens.radiusSlider->value(), 60);
    // The 300 set above is gone, and the brightness is back at its starting 2.00.
    EXPECT_EQ(lens.brightness(), 2.0);
    DialogBilateral bilateral(window->current);
    EXPECT_EQ(bilateral.params(), tolv::TBilateralParam(16, 24, 1, 2));
    EXPECT_EQ(bilateral.readParams(), tolv::TBilateralParam(16, 24, 1, 2));
    EXPECT_EQ(bilateral.modeBox->currentText(), QString("Brightness"));
}

TEST_F(SharpenDialogTest, LayersADialogDoesNotHandleStayUnchanged)
{
    // The 8-bit kind must come last, because the unsharp test after the loop works on the layer
    // left open by the final pass.
    for (const int32_t kind : {tolv::CMangaLayer::kind1, tolv::CMangaLayer::kind8}) {
        open(16, 16, kind);
        acceptWith<DialogLensBlur>([](DialogLensBlur&) {});
        EXPECT_EQ(undoCount(), 0) << kind;
    }
    acceptWith<DialogUnsharpMask>([](DialogUnsharpMask& d) { d.amountSlider->setValue(300); });
    EXPECT_EQ(undoCount(), 1);
    open(16, 16, tolv::CMangaLayer::kind1);
    acceptWith<DialogUnsharpMask>([](DialogUnsharpMask&) {});
    // The count is 0 again after the 1 above, since open() begins with an empty history. That is
    // why these checks need no count taken beforehand.
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(SharpenDialogTest, SharpenAndLensBlurChangeColourLayers)
{
    open(24, 24);
    const std::vector<uint32_t> before = pixels(layer().image32);
    acceptWith<DialogUnsharpMask>([](DialogUnsharpMask& d) {
        d.radiusSlider->setValue(40);
        d.amountSlider->setValue(300);
    });
    EXPECT_EQ(undoCount(), 1);
    // The lens blur is compared with this state and not with the first one, or the sharpening
    // alone would satisfy the check.
    const std::vector<uint32_t> sharpened = pixels(layer().image32);
    EXPECT_NE(sharpened, before);
    acceptWith<DialogLensBlur>([](DialogLensBlur&) {});
    EXPECT_EQ(undoCount(), 2);
    EXPECT_NE(pixels(layer().image32), sharpened);
}

// Switching the lens preview off shows the unblurred layer at once; on again it goes on.
TEST_F(SharpenDialogTest, LensPreviewSwitchesOffAndResumes)
{
    open(64, 64);
    DialogLensBlur dialog(window->current);
    // Position 120 is a radius of 50. The blur must still be unfinished when the check box is
    // clicked, or there would be nothing to switch off.
    dialog.radiusSlider->setValue(120);
    dialog.show();
    dialog.restartPreview();
    ASSERT_TRUE(dialog.isPreviewRunning());
    dialog.previewCheck->click();
    EXPECT_FALSE(dialog.isPreviewRunning());
    // A second capture of the same view serves as the unfiltered reference. It needs the same
    // margin as the dialog's own capture for the pixels to match.
    tolv::CMangaPreview fresh(&view());
    fresh.capture(filterPreviewMargin);
    EXPECT_EQ(pixels(view().preview.image32), pixels(fresh.image32));
    dialog.previewCheck->click();
    // The steps are made by hand instead of by a timer, and the limit of 1000 turns a preview that
    // never ends into a failed check and not a hang.
    for (int i = 0; i < 1000 && dialog.isPreviewRunning(); ++i)
        dialog.stepPreview();
    EXPECT_FALSE(dialog.isPreviewRunning());
    EXPECT_NE(pixels(view().preview.image32), pixels(fresh.image32));
    dialog.reject();
}

// A control set to the value it has marks nothing; a real change previews after the delay.
TEST_F(SharpenDialogTest, BilateralPreviewsOnlyRealChanges)
{
    open(16, 16);
    DialogBilateral dialog(window->current);
    dialog.show();
    EXPECT_FALSE(dialog.isPreviewPending());
    // Setting index 0 again would emit nothing, so the signal is sent by hand. The dialog itself
    // has to notice that its values are the same.
    emit dialog.modeBox->currentIndexChanged(0);
    dialog.iterations->setValue(1);
    EXPECT_FALSE(dialog.isPreviewPending());
    dialog.iterations->setValue(3);
    EXPECT_TRUE(dialog.isPreviewPending());
    // The parameters follow the control at once; only the preview waits.
    EXPECT_EQ(dialog.params().iterations, 3);
    dialog.reject();
}
