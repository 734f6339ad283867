#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/dialog_motion_blur.h"
#include "ui/filters/dialog_radial_blur.h"
#include "ui/filters/widget_image_dir.h"

using namespace filter_test;

class BlurDialogTest : public FilterDialogTest {
protected:
    // The capture as it would be unfiltered, blurred by the dialogs' Gaussian with sigma.
    std::vector<uint32_t> blurredCapture(double sigma)
    {
        tolv::CMangaPreview fresh(&view());
        fresh.capture(DialogGauss::previewMargin);
        tolv::CFilterApplier applier;
        canvas->edit().fillPreviewApplier(applier);
        if (sigma > 0)
            applier.boxGaussianBlur32(fresh.image32, sigma);
        return pixels(fresh.image32);
    }
    std::vector<uint32_t> capture() { return pixels(view().preview.image32); }
    QString presetFile() const { return data.path() + QStringLiteral("/dialogSettings/DialogGauss/default.json"); }
};

TEST_F(BlurDialogTest, GaussPreviewsOnceRestedAndAtTheCapturesScale)
{
    open(160, 120);
    view().control.setZoomKeepCenter(0.4);
    DialogGauss dialog(window->current);
    dialog.findChild<QSlider*>()->setValue(8);
    dialog.show();
    // Shown, it previews at once with the value it had.
    EXPECT_DOUBLE_EQ(view().preview.scale, 0.5);
    EXPECT_EQ(capture(), blurredCapture(4.0));
    // A new value waits until it has rested longer than the delay and a tick came.
    dialog.findChild<QSlider*>()->setValue(4);
    clockNow() += DialogGauss::previewDelayMsec;
    dialog.previewTick();
    EXPECT_EQ(capture(), blurredCapture(4.0));
    clockNow() += 1;
    dialog.previewTick();
    EXPECT_EQ(capture(), blurredCapture(2.0));
    // Unchecked, the canvas shows the layer; checked again, the blur comes back at once.
    dialog.findChild<QCheckBox*>()->setChecked(false);
    EXPECT_EQ(capture(), blurredCapture(0.0));
    dialog.findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(capture(), blurredCapture(2.0));
    dialog.reject();
}

// Gaussian Blur has no named presets: nothing is drawn over its "Value" label (the preset buttons every
// such dialog owns stayed where they were made, on the label). A dialog that lays them out shows them.
TEST_F(BlurDialogTest, NothingIsDrawnOverTheGaussValueLabel)
{
    open(16, 16);
    DialogGauss dialog(window->current);
    dialog.show();
    QLabel* value = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Value"))
            value = label;
    ASSERT_NE(value, nullptr);
    const QRect area(value->mapTo(&dialog, QPoint(0, 0)), value->size());
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (child == value || !child->isVisible() || child->isAncestorOf(value) || child->isWindow())
            continue;
        const QRect other(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        EXPECT_FALSE(other.intersects(area)) << child->metaObject()->className();
    }
    EXPECT_TRUE(dialog.saveSettingsButton()->isHidden());
    dialog.reject();

    DialogLevel levels(DialogLevel::levels, window->current);
    levels.show();
    EXPECT_TRUE(levels.saveSettingsButton()->isVisible());
    EXPECT_TRUE(levels.restoreSettingsButton()->isVisible());
    levels.reject();
}

TEST_F(BlurDialogTest, GaussKeepsTheLastAcceptedValue)
{
    open(64, 48);
    {
        DialogGauss dialog(window->current);
        dialog.show();
        EXPECT_EQ(dialog.value(), 1);
        dialog.findChild<QSlider*>()->setValue(12);
        dialog.accept();
    }
    QFile file(presetFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\"value\":12}"));
    file.close();
    {
        DialogGauss dialog(window->current);
        dialog.show();
        EXPECT_EQ(dialog.value(), 12);
        dialog.reject();
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"other\":3}");
    file.close();
    DialogGauss dialog(window->current);
    dialog.show();
    EXPECT_EQ(dialog.value(), 1);
    dialog.reject();
}

TEST_F(BlurDialogTest, GaussOkBlursTheLayerAsOneEntry)
{
    open(64, 48);
    const std::vector<uint32_t> before = pixels(layer().image32);
    whenModal([] {
        auto* dialog = qobject_cast<DialogGauss*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSlider*>()->setValue(3);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    runFilterDialog<DialogGauss>(*canvas);
    tolv::CImageTile<tolv::CImage32> expected;
    ASSERT_TRUE(expected.copyFrom(layer().image32));
    ASSERT_TRUE(canvas->undo());
    ASSERT_EQ(pixels(layer().image32), before);
    tolv::CImageTile<tolv::CImage32> again;
    ASSERT_TRUE(again.copyFrom(layer().image32));
    tolv::CFilterApplier applier;
    applier.boxGaussianBlur32(again, 3.0);
    EXPECT_EQ(pixels(expected), pixels(again));
    EXPECT_NE(pixels(expected), before);
}

TEST_F(BlurDialogTest, MotionBlurAngleViewsFollowOneValue)
{
    open(64, 48);
    DialogMotionBlur dialog(window->current);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* dial = dialog.findChild<WidgetImageDir*>();
    auto* text = dialog.findChild<QLineEdit*>();
    QSlider* angleSlider = nullptr;
    for (QSlider* slider : dialog.findChildren<QSlider*>())
        if (slider->minimum() == -180)
            angleSlider = slider;
    ASSERT_NE(angleSlider, nullptr);
    const QPoint centre(WidgetImageDir::side / 2, WidgetImageDir::side / 2);
    struct TCase {
        QPoint offset;
        int degrees;
    };
    for (const TCase c :
         {TCase{QPoint(40, 0), 0}, TCase{QPoint(0, 40), 90}, TCase{QPoint(-40, 0), 180}, TCase{QPoint(0, -40), -90}}) {
        QTest::mouseClick(dial, Qt::LeftButton, {}, centre + c.offset);
        EXPECT_EQ(dialog.angle(), c.degrees);
        EXPECT_EQ(angleSlider->value(), c.degrees);
        EXPECT_EQ(text->text(), QString::number(c.degrees));
        EXPECT_DOUBLE_EQ(dial->angle(), c.degrees / 360.0 * 2 * 3.141592653589793);
    }
    // The small preview shows the layer's thumbnail (a 4:3 layer fills it), not an empty picture.
    const QImage& thumbnail = dialog.findChild<WidgetMotionBlurPreview*>()->picture();
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_NE(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2), 0xFFFFFFFFu);
    text->setText(QStringLiteral("-"));
    EXPECT_EQ(dialog.angle(), 0);
    text->setText(QStringLiteral("400"));
    EXPECT_EQ(dialog.angle(), 400);
    EXPECT_EQ(angleSlider->value(), 180);
    dialog.reject();
}

// The canvas streak goes the way the small preview's does: both blur along the same radians.
TEST_F(BlurDialogTest, MotionBlurPreviewsOnTheCanvasAlongTheAngle)
{
    open(64, 48);
    DialogMotionBlur dialog(window->current);
    dialog.show();
    dialog.setAngle(90);
    dialog.findChild<QCheckBox*>()->setChecked(true);
    tolv::CMangaPreview fresh(&view());
    fresh.capture(filterPreviewMargin);
    tolv::CFilterApplier applier;
    canvas->edit().fillPreviewApplier(applier);
    applier.motionBlurInPlace32(fresh.image32, 10, motionBlurRadians(90));
    EXPECT_EQ(pixels(view().preview.image32), pixels(fresh.image32));
    EXPECT_DOUBLE_EQ(motionBlurRadians(180), 3.141592653589793);
    dialog.reject();
}

TEST_F(BlurDialogTest, RadialBlurIsAnEmptyDialog)
{
    DialogRadialBlur dialog(window->current);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Radial Blur"));
    EXPECT_EQ(dialog.findChildren<QWidget*>().size(),
              dialog.findChild<QDialogButtonBox*>()->findChildren<QWidget*>().size() + 1);
}
