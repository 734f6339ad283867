#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <QApplication>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <string>

#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/filters/dialog_bilateral.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/dialog_filter_opacity.h"
#include "ui/filters/dialog_gauss.h"
#include "ui/filters/dialog_lens_blur.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/dialog_mosaic.h"
#include "ui/filters/dialog_motion_blur.h"
#include "ui/filters/dialog_radial_blur.h"
#include "ui/filters/dialog_unsharp_mask.h"
#include "ui/filters/dialog_wagara.h"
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
    // The pixels of a level of the layer's depth under a rectangle of that level's pixels, row by row.
    std::vector<uint32_t> levelPixels(const tolv::CImageTile<tolv::CImage32>& image32,
                                      const tolv::CImageTile<tolv::CImage8>& image8, tolv::TRect rect, int32_t level)
    {
        const tolv::CMangaLayer& l = layer();
        const bool grey = l.kind == tolv::CMangaLayer::kind8;
        rect.clipToSize((grey ? l.image8.width() : l.image32.width()) >> level,
                        (grey ? l.image8.height() : l.image32.height()) >> level);
        std::vector<uint32_t> all;
        for (int32_t y = rect.y; y < rect.y + rect.h; ++y)
            for (int32_t x = rect.x; x < rect.x + rect.w; ++x)
                all.push_back(grey ? image8.getPixel8(x, y) : image32.getPixel32(x, y));
        return all;
    }
    // The preview of a dialog set by set on a 640 x 480 layer of the kind, seen at zoom through a 100 x 80
    // canvas (a part of the layer; with a selection the layer lies at (20, 12) and the selection crosses
    // the view), against the level the layer shows once OK applied it, over the captured rectangle (at
    // 100 % the visible area): the pixels that differ, of how many.
    template <class Dialog>
    std::pair<int, size_t> previewAgainstResult(double zoom, int32_t kind, bool selected,
                                                const std::function<void(Dialog&)>& set)
    {
        open(640, 480, kind);
        canvas->resize(100, 80);
        if (selected) {
            layer().attributes.ofsx = 20;
            layer().attributes.ofsy = 12;
            tolv::CImageTile<tolv::CImage8>& mask = document().activeSelectionMask()->mask;
            for (int32_t y = 150; y < 330; ++y)
                for (int32_t x = 250; x < 333; ++x)
                    mask.setPixel(x, y, uint8_t(x * 3));
        }
        view().control.setZoomKeepCenter(zoom);
        std::vector<uint32_t> shown;
        tolv::TRect captured;
        int32_t level = -1;
        whenModal([&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            set(*dialog);
            dialog->updatePreview();
            // A preview built up in steps is compared once whole.
            if constexpr (requires { dialog->stepPreview(); })
                while (dialog->isPreviewRunning())
                    dialog->stepPreview();
            const tolv::CMangaPreview& preview = view().preview;
            level = preview.capturedLevel;
            captured = preview.capturedRect;
            // At full size the capture's margin is only read: the visible area is compared.
            if (level == 0) {
                captured = view().getVisibleRect();
                captured.x -= layer().attributes.ofsx;
                captured.y -= layer().attributes.ofsy;
            }
            shown = levelPixels(preview.image32, preview.image8, captured, level);
            dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        runFilterDialog<Dialog>(*canvas);
        EXPECT_EQ(level, zoom == 1.0 ? 0 : zoom == 0.5 ? 1 : 2);
        // The canvas shows a part of the layer: what the preview reads beyond it matters.
        EXPECT_LT(int64_t(captured.w) << level, 640 - 128);
        layer().rebuildPyramid();
        const std::vector<uint32_t> result = level == 0
            ? levelPixels(layer().image32, layer().image8, captured, 0)
            : levelPixels(*layer().getLevel32(level), *layer().pyramid8.levelAt(level), captured, level);
        EXPECT_EQ(shown.size(), result.size());
        int differ = 0;
        for (size_t i = 0; i < std::min(shown.size(), result.size()); ++i)
            differ += shown[i] != result[i];
        return {differ, shown.size()};
    }
    QString presetFile() const { return data.path() + QStringLiteral("/dialogSettings/DialogGauss/default.json"); }
};

// At full size the capture is blurred with the slider's value (below, the table further down holds the
// preview to the result).
TEST_F(BlurDialogTest, GaussPreviewsOnceRestedOnTheCapture)
{
    open(160, 120);
    DialogGauss dialog(window->current);
    dialog.findChild<QSlider*>()->setValue(8);
    dialog.show();
    // Shown, it previews at once with the value it had.
    EXPECT_DOUBLE_EQ(view().preview.scale, 1.0);
    EXPECT_EQ(capture(), blurredCapture(8.0));
    // A new value waits until it has rested longer than the delay and a tick came.
    dialog.findChild<QSlider*>()->setValue(4);
    clockNow() += DialogGauss::previewDelayMsec;
    dialog.previewTick();
    EXPECT_EQ(capture(), blurredCapture(8.0));
    clockNow() += 1;
    dialog.previewTick();
    EXPECT_EQ(capture(), blurredCapture(4.0));
    // Unchecked, the canvas shows the layer; checked again, the blur comes back at once.
    dialog.findChild<QCheckBox*>()->setChecked(false);
    EXPECT_EQ(capture(), blurredCapture(0.0));
    dialog.findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(capture(), blurredCapture(4.0));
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

// Below full size the blurs, the sharpening, the mosaic, the aberration, the posterization and the noise
// preview the level the layer shows after OK, which their work on the level's pixels (with a radius, a
// cell or a shift scaled to it, the noise sampled at the level's pixels) is not: the layer's pixels are
// filtered at full size with OK's values, read as far around the capture as the filter reaches, and
// reduced. Every captured pixel is the result's, through a selection and with the layer moved too. At
// 100 % every visible pixel is the result's: the capture reaches as far as the filter, which runs as OK
// runs it (a Gaussian of 64 reads past the common margin, the unsharp mask's blur counts the samples
// inside its rectangle, the bilateral grid depends on the whole layer).
TEST_F(BlurDialogTest, EveryPreviewIsTheResultAsTheViewShowsIt)
{
    using Check = std::function<std::pair<int, size_t>(double, int32_t, bool)>;
    const auto checkOf = [this]<class Dialog>(std::function<void(Dialog&)> set) -> Check {
        return [this, set](double zoom, int32_t kind, bool selected) {
            return previewAgainstResult<Dialog>(zoom, kind, selected, set);
        };
    };
    struct Case {
        const char* name;
        bool grey;
        Check check;
    };
    const Case cases[] = {
        {"Gaussian 20", true, checkOf(std::function([](DialogGauss& d) { d.findChild<QSlider*>()->setValue(20); }))},
        {"Gaussian 64", false, checkOf(std::function([](DialogGauss& d) { d.findChild<QSlider*>()->setValue(64); }))},
        {"motion blur 25 at 30 degrees", true, checkOf(std::function([](DialogMotionBlur& d) {
             d.findChild<QCheckBox*>()->setChecked(true);
             d.onChangeSliderStrength(25);
             d.setAngle(30);
         }))},
        {"unsharp mask, true Gaussian", true, checkOf(std::function([](DialogUnsharpMask& d) {
             d.radiusSlider->setValue(60);
             d.amountSlider->setValue(250);
         }))},
        {"unsharp mask, box passes", false, checkOf(std::function([](DialogUnsharpMask& d) {
             d.radiusSlider->setValue(120);
             d.amountSlider->setValue(250);
         }))},
        {"mosaic 13", true, checkOf(std::function([](DialogMosaic& d) { d.findChild<QSpinBox*>()->setValue(13); }))},
        {"chromatic aberration 7, -5", false, checkOf(std::function([](DialogChromaticAbe& d) {
             const auto sliders = d.findChildren<QSlider*>();
             sliders[0]->setValue(7);
             sliders[1]->setValue(-5);
         }))},
        {"bilateral", true, checkOf(std::function([](DialogBilateral&) {}))},
        {"posterization 3", false,
         checkOf(std::function([](DialogFilterColorPosterization& d) { d.levels()->setValue(3); }))},
        {"Perlin noise", true, checkOf(std::function([](DialogFilterNoisePerlin&) {}))},
        {"Japanese pattern turned 30 degrees", true,
         checkOf(std::function([](DialogWagara& d) { d.angleSlider()->setValue(30); }))},
        {"lens blur 50", false, checkOf(std::function([](DialogLensBlur& d) { d.radiusSlider->setValue(120); }))},
    };
    struct View {
        double zoom;
        int32_t kind;
        bool selected;
    };
    for (const Case& c : cases)
        for (const View& v :
             {View{1.0, tolv::CMangaLayer::kind32, false}, View{1.0, tolv::CMangaLayer::kind32, true},
              View{0.5, tolv::CMangaLayer::kind32, false}, View{0.25, tolv::CMangaLayer::kind32, false},
              View{0.25, tolv::CMangaLayer::kind32, true}, View{0.5, tolv::CMangaLayer::kind8, false}}) {
            if (v.kind == tolv::CMangaLayer::kind8 && !c.grey)
                continue;
            const auto [differ, of] = c.check(v.zoom, v.kind, v.selected);
            EXPECT_GT(of, 0u) << c.name;
            EXPECT_EQ(differ, 0) << c.name << " at " << v.zoom << (v.kind == tolv::CMangaLayer::kind8 ? ", grey" : "")
                                 << (v.selected ? ", selected" : "") << ": " << differ << " of " << of;
        }
    // The values the dialogs keep for the run go back to their first ones, for the tests after this.
    namespace p = tolv::filter_parameters;
    DialogUnsharpMask unsharp(window->current);
    unsharp.radiusSlider->setValue(p::unsharpRadius.initial);
    unsharp.amountSlider->setValue(p::unsharpAmount.initial);
    DialogFilterColorPosterization posterization(window->current);
    posterization.levels()->setValue(p::posterizeLevels.initial);
    DialogLensBlur lens(window->current);
    lens.radiusSlider->setValue(p::lensRadius.initial);
    DialogChromaticAbe chromatic(window->current);
    chromatic.findChildren<QSlider*>()[0]->setValue(p::chromaticX.initial);
    chromatic.findChildren<QSlider*>()[1]->setValue(p::chromaticY.initial);
    DialogMosaic mosaic(window->current);
    mosaic.findChild<QSpinBox*>()->setValue(DialogMosaic::initialSize);
    mosaic.show();
    mosaic.reject();
}
