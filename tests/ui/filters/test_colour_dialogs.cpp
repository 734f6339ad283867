#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <functional>
#include <numeric>
#include <type_traits>

#include "engine/uiview/trackbar_view.h"
#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "text/language_table.h"
#include "ui/common/widget_level_trackbar.h"
#include "ui/filters/dialog_channel_op.h"
#include "ui/filters/dialog_chromatic_abe.h"
#include "ui/filters/dialog_color_balance.h"
#include "ui/filters/dialog_hue.h"
#include "ui/filters/dialog_level.h"
#include "ui/filters/level_settings.h"
#include "ui/smalldialogs/widget_histogram.h"

using namespace filter_test;

class ColourDialogTest : public FilterDialogTest {
protected:
    // Runs the dialog through the main window's frame, set up by step, and accepted.
    template <class Dialog, class... Args>
    void acceptWith(const std::function<void(Dialog&)>& step, Args... args)
    {
        whenModal([step] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        runFilterDialog<Dialog>(*canvas, args...);
    }
};

// Output red from the grey mean: (10 + 11 + 12) / 3 = 11, and its complement 255 - 11 = 244.
TEST_F(ColourDialogTest, ChannelOperationAveragesAndIsRememberedForTheRun)
{
    open(8, 8);
    for (const auto& [code, red] :
         {std::pair{DialogChannelOp::average, 11u}, std::pair{DialogChannelOp::invAverage, 244u}}) {
        layer().image32.setPixel(2, 3, 0xFF0A0B0Cu);
        acceptWith<DialogChannelOp>(
            [code](DialogChannelOp& d) { d.findChildren<QComboBox*>()[1]->setCurrentIndex(code); });
        EXPECT_EQ(layer().image32.getPixel32(2, 3), 0xFF000B0Cu | red << 16) << code;
    }
    DialogChannelOp again(window->current);
    EXPECT_EQ(again.codes(), (DialogChannelOp::TCodes{0, DialogChannelOp::invAverage, 2, 3}));
    again.show();
    again.findChild<QPushButton*>()->click();
    EXPECT_EQ(again.codes(), DialogChannelOp::identity);
    EXPECT_EQ(DialogChannelOp::rememberedCodes(), DialogChannelOp::identity);
    // Reset previews at once: the identity leaves the capture as the layer shows.
    tolv::CMangaPreview fresh(&view());
    fresh.capture(filterPreviewMargin);
    EXPECT_EQ(pixels(view().preview.image32), pixels(fresh.image32));
    again.reject();
}

TEST_F(ColourDialogTest, ChromaticAberrationWithoutOffsetRecordsNothing)
{
    open(16, 16);
    const std::vector<uint32_t> before = pixels(layer().image32);
    acceptWith<DialogChromaticAbe>([](DialogChromaticAbe& d) {
        for (QSlider* slider : d.findChildren<QSlider*>())
            slider->setValue(0);
    });
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(pixels(layer().image32), before);
    acceptWith<DialogChromaticAbe>([](DialogChromaticAbe& d) { d.findChildren<QSlider*>()[0]->setValue(2); });
    EXPECT_EQ(undoCount(), 1);
    // Red comes from two pixels to the right, blue from two to the left.
    const uint32_t moved = layer().image32.getPixel32(5, 4);
    EXPECT_EQ(moved >> 16 & 0xFF, patternPixel(7, 4) >> 16 & 0xFF);
    EXPECT_EQ(moved & 0xFF, patternPixel(3, 4) & 0xFF);
}

// Each dialog opens wide enough for its title in every language, set in bold as window managers mostly
// do, beside the title bar's icon, its three buttons and their paddings, six lines of room: German
// "Chromatische Aberration" was shown as "Chromatis… berration".
TEST_F(ColourDialogTest, TheDialogsAreWideEnoughForTheirTitlesInEveryLanguage)
{
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> cases[] = {
        {"chromatic", [this] { return std::make_unique<DialogChromaticAbe>(window->current); }},
        {"hue", [this] { return std::make_unique<DialogHue>(window->current); }},
        {"balance", [this] { return std::make_unique<DialogColorBalance>(window->current); }},
    };
    for (const LanguageTableRow& language : languageTable) {
        // Choosing English turns translated texts off; each language turns them on again.
        AppContext::instance().setTranslationEnabled(true);
        AppContext::instance().setLanguageFromName(QString::fromLatin1(language.displayName));
        for (const auto& [name, make] : cases) {
            std::unique_ptr<QDialog> dialog = make();
            dialog->show();
            QApplication::processEvents();
            QFont bold = dialog->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const int needed = metrics.horizontalAdvance(dialog->windowTitle()) + 6 * metrics.height();
            EXPECT_GE(dialog->width(), needed)
                << language.displayName << ' ' << name << ": " << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    }
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
}

TEST_F(ColourDialogTest, BalanceAndHueHandTheEngineTheirValues)
{
    DialogColorBalance balance(window->current);
    const auto sliders = balance.findChildren<QSlider*>();
    sliders[0]->setValue(-40);
    sliders[2]->setValue(25);
    const tolv::TColorBalanceParam p = balance.balance();
    EXPECT_EQ((std::array{p.red, p.yellow, p.green, p.cyan, p.blue, p.magenta}), (std::array{0, 0, 0, 40, 25, 0}));

    DialogHue hue(window->current);
    const auto hueSliders = hue.findChildren<QSlider*>();
    hueSliders[0]->setValue(-90);
    hueSliders[1]->setValue(150);
    EXPECT_EQ(hue.hueShift(), 270);
    EXPECT_DOUBLE_EQ(hue.saturationFactor(), 1.5);
    EXPECT_DOUBLE_EQ(hue.brightnessFactor(), 1.0);
    bool plusFifty = false;
    for (QLabel* label : hue.findChildren<QLabel*>())
        plusFifty = plusFifty || label->text() == QStringLiteral("+50");
    EXPECT_TRUE(plusFifty);
    EXPECT_EQ(hue.model(), DialogHue::hls);
    hue.findChild<QComboBox*>()->setCurrentIndex(1);
    EXPECT_EQ(hue.model(), DialogHue::hsv);
}

// Delayed dialogs show nothing new until a change has rested longer than their delay and a tick came.
TEST_F(ColourDialogTest, DelayedDialogsPreviewOnceRested)
{
    open(16, 16);
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        int64_t delay;
        std::function<void(QDialog&)> tick;
    };
    const TCase cases[] = {
        {"hue", [this] { return std::make_unique<DialogHue>(window->current); }, DialogHue::previewDelayMsec,
         [](QDialog& d) { static_cast<DialogHue&>(d).previewTick(); }},
        {"balance", [this] { return std::make_unique<DialogColorBalance>(window->current); },
         DialogColorBalance::previewDelayMsec, [](QDialog& d) { static_cast<DialogColorBalance&>(d).previewTick(); }},
        {"chromatic", [this] { return std::make_unique<DialogChromaticAbe>(window->current); },
         DialogChromaticAbe::previewDelayMsec, [](QDialog& d) { static_cast<DialogChromaticAbe&>(d).previewTick(); }},
    };
    for (const TCase& c : cases) {
        view().preview.clear();
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        view().preview.clear();
        dialog->findChildren<QSlider*>()[0]->setValue(17);
        clockNow() += c.delay;
        c.tick(*dialog);
        EXPECT_FALSE(view().preview.isCaptured()) << c.name;
        clockNow() += 1;
        c.tick(*dialog);
        EXPECT_TRUE(view().preview.isCaptured()) << c.name;
        dialog->reject();
    }
}

TEST_F(ColourDialogTest, LevelGammaFollowsTheMidHandle)
{
    EXPECT_DOUBLE_EQ(levelGamma(0, 128, 255), 1.0);
    EXPECT_DOUBLE_EQ(levelGamma(0, 129, 255), 1.0);
    EXPECT_DOUBLE_EQ(levelGamma(0, 130, 255), 1.0625);
    EXPECT_DOUBLE_EQ(levelGamma(0, 64, 255), 0.5);
}

TEST_F(ColourDialogTest, LevelPresetsKeepEachModeApart)
{
    open(16, 16);
    DialogLevel levels(DialogLevel::levels, window->current);
    EXPECT_EQ(levels.defaultPresetNote(), QStringLiteral("IN: 0 / 128 / 255\nOUT: 0 / 255"));
    EXPECT_EQ(levels.settingsDirectory(), QStringLiteral("dialogSettings/DialogLevel/level/"));
    DialogLevel extraction(DialogLevel::extraction, window->current);
    EXPECT_EQ(extraction.defaultPresetNote(), QStringLiteral("IN: 0 / 128 / 255"));
    EXPECT_EQ(extraction.settingsDirectory(), QStringLiteral("dialogSettings/DialogLevel/extract/"));
    EXPECT_FALSE(extraction.toJson().contains(QStringLiteral("out")));
    // Both modes show the histogram over their input range.
    ASSERT_NE(levels.histogram(), nullptr);
    ASSERT_NE(extraction.histogram(), nullptr);

    levels.fromJson(
        QJsonObject{{QStringLiteral("in"), QJsonArray{10, 100, 200}}, {QStringLiteral("out"), QJsonArray{5, 250}}});
    EXPECT_EQ(levels.handles().input, (std::array<double, 3>{10, 100, 200}));
    EXPECT_EQ(levels.handles().output, (std::array<double, 2>{5, 250}));
    ASSERT_TRUE(levels.saveSettings(QStringLiteral("default.json")));
    // Two numbers for "in" restore nothing, not even "out".
    levels.fromJson(QJsonObject{{QStringLiteral("in"), QJsonArray{1, 2}}, {QStringLiteral("out"), QJsonArray{0, 9}}});
    EXPECT_EQ(levels.handles().input, (std::array<double, 3>{10, 100, 200}));
    EXPECT_EQ(levels.handles().output, (std::array<double, 2>{5, 250}));

    extraction.show();
    EXPECT_EQ(extraction.handles().input, (std::array<double, 3>{0, 128, 255}));
    extraction.reject();
    DialogLevel again(DialogLevel::levels, window->current);
    again.show();
    EXPECT_EQ(again.handles().input, (std::array<double, 3>{10, 100, 200}));
    again.reject();
}

// The histogram counts what the run will change: the layer's pixels, or the selection's, or an 8-bit
// layer's grey in all three colours. The test layer's red at (x, y) is x * 9, its grey (x * y) & 255.
TEST_F(ColourDialogTest, LevelsHistogramCountsThePixelsTheRunWillChange)
{
    const auto total = [](const WidgetHistogram::TBins& bins) { return std::accumulate(bins.begin(), bins.end(), 0); };
    open(8, 8);
    {
        DialogLevel whole(DialogLevel::levels, window->current);
        ASSERT_NE(whole.histogram(), nullptr);
        EXPECT_EQ(total(whole.histogram()->red()), 64);
        EXPECT_EQ(whole.histogram()->red()[9], 8);
    }
    tolv::CImageTile<tolv::CImage8>& mask = document().activeSelectionMask()->mask;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 2; x < 4; ++x)
            mask.setPixel(x, y, 255);
    {
        DialogLevel selected(DialogLevel::levels, window->current);
        const WidgetHistogram& histogram = *selected.histogram();
        EXPECT_EQ(total(histogram.red()), 8);
        EXPECT_EQ(histogram.red()[18], 4);
        EXPECT_EQ(histogram.red()[27], 4);
        EXPECT_EQ(histogram.red()[9], 0);
        EXPECT_EQ(total(histogram.blue()), 8);
    }
    open(4, 4, tolv::CMangaLayer::kind8);
    DialogLevel grey(DialogLevel::levels, window->current);
    const WidgetHistogram& histogram = *grey.histogram();
    EXPECT_EQ(total(histogram.red()), 16);
    EXPECT_EQ(histogram.red()[0], 7);
    EXPECT_EQ(histogram.red()[9], 1);
    EXPECT_EQ(histogram.green(), histogram.red());
    EXPECT_EQ(histogram.blue(), histogram.red());
}

// The histogram is on screen when the dialog opens, as the user sees it: a layer of four opaque red and
// four opaque black pixels counts red 4 at 0 and 255, green and blue 8 at 0, so the common scale is 8.
// The first column (bin 0) has full green and blue bars and a red bar of half the height; the last (bin
// 255) only that red half. Each bar adds 162 to its channel over the grey 0x40: 0x40 + 162 = 0xE2.
TEST_F(ColourDialogTest, LevelsShowsTheLayersHistogramWhenItOpens)
{
    for (const int mode : {int(DialogLevel::levels), int(DialogLevel::extraction)}) {
        open(4, 2);
        for (int32_t x = 0; x < 4; ++x) {
            layer().image32.setPixel(x, 0, 0xFFFF0000u);
            layer().image32.setPixel(x, 1, 0xFF000000u);
        }
        QImage shown;
        whenModal([&shown] {
            auto* dialog = qobject_cast<DialogLevel*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QApplication::processEvents();
            shown = dialog->histogram()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            dialog->reject();
        });
        runFilterDialog<DialogLevel>(*canvas, mode);
        ASSERT_GT(shown.width(), 256) << mode;
        const int bottom = shown.height() - 1;
        const int halfTop = shown.height() - shown.height() / 2;
        // The bins lie under the bars' inset tracks: bin 0 from half a bin before the track's start,
        // bin 255 up to half a bin past its end.
        const int inset = tolv::TrackbarView::levelTrackInset(1.0);
        const double perValue = (shown.width() - 2 * inset) / 255.0;
        const int first = int(std::lround(inset - perValue / 2));
        const int last = first + int(std::lround(perValue * 256)) - 1;
        const int middle = shown.width() / 2;
        const struct {
            int x, y;
            QRgb rgb;
        } cases[] = {
            {first, bottom, 0xE2E2E2u}, {first, halfTop, 0xE2E2E2u},    {first, halfTop - 1, 0x40E2E2u},
            {first, 0, 0x40E2E2u},      {first - 1, bottom, 0x404040u}, {last + 1, bottom, 0x404040u},
            {last, bottom, 0xE24040u},  {last, halfTop, 0xE24040u},     {last, halfTop - 1, 0x404040u},
            {last, 0, 0x404040u},       {middle, bottom, 0x404040u},
        };
        for (const auto& c : cases)
            EXPECT_EQ(shown.pixel(c.x, c.y) & 0xFFFFFFu, c.rgb) << mode << " at " << c.x << ", " << c.y;
    }
}

// On an 8-bit layer both modes apply the plain levels: with the input white at 128 (mid 64, gamma 1), 64
// maps to 64 / 128 x 255 = 127.5, truncated to 127, and 255 to 255.
// The bars stand under the histogram at its width and on its scale: dragged with the mouse to 35 % and
// 80 % of the track, the black and white points shade the histogram's columns up to where they stand
// (within a pixel) on screen. The test layer's top row of the histogram has no bar near either point.
TEST_F(ColourDialogTest, LevelsBarsLieUnderTheHistogramOnItsScale)
{
    open(8, 8);
    const auto drag = [](QWidget& bar, double from, double to) {
        const auto send = [&bar](QEvent::Type type, double x) {
            const QPointF at(x, 10);
            QMouseEvent event(type, at, bar.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&bar, &event);
        };
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, (from + to) / 2);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    };
    whenModal([&] {
        auto* dialog = qobject_cast<DialogLevel*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->resize(700, dialog->height());
        QApplication::processEvents();
        WidgetHistogram& histogram = *dialog->histogram();
        const QRect shownAt(histogram.mapTo(dialog, QPoint(0, 0)), histogram.size());
        for (QWidget* bar : {static_cast<QWidget*>(dialog->inputBar()), static_cast<QWidget*>(dialog->outputBar())}) {
            EXPECT_EQ(bar->mapTo(dialog, QPoint(0, 0)).x(), shownAt.x());
            EXPECT_EQ(bar->width(), shownAt.width());
        }
        tolv::TrackbarView& view = dialog->inputBar()->view;
        ASSERT_EQ(view.devicePixelRatio(), 1.0);
        drag(*dialog->inputBar(), view.valueToPixel(0), view.trackInset() + 0.35 * view.trackLength());
        drag(*dialog->inputBar(), view.valueToPixel(255), view.trackInset() + 0.8 * view.trackLength());
        EXPECT_NEAR(view.value(0), 0.35 * 255, 1);
        EXPECT_NEAR(view.value(2), 0.8 * 255, 1);
        // Shaded columns of the top row are grey 0xA0 over 0x40 at 64 / 255: 0x58.
        const tolv::CImageView& image = histogram.viewImage();
        const auto shaded = [&image](int x) { return ((image.getPixel(x, 0) >> 16) & 0xffu) > 0x50; };
        // The shades' inner edges: the column after the left one's last, the right one's first.
        int blackEdge = -1;
        int whiteEdge = image.width;
        for (int x = 0; x < image.width; ++x) {
            if (shaded(x) && x < image.width / 2)
                blackEdge = x + 1;
            if (shaded(x) && x >= image.width / 2 && whiteEdge == image.width)
                whiteEdge = x;
        }
        // The marks are the handles' whole values; bin v is centred on the place of value v, so a
        // shade ends half a bin before the black mark's place and starts half a bin after the white's.
        EXPECT_NEAR(blackEdge, view.valueToPixel(std::trunc(view.value(0)) - 0.5), 1.0);
        EXPECT_NEAR(whiteEdge, view.valueToPixel(std::trunc(view.value(2)) + 0.5), 1.0);
        dialog->reject();
    });
    runFilterDialog<DialogLevel>(*canvas, int(DialogLevel::levels));
}

// Seen at a quarter the colour dialogs preview the level the layer shows after OK, though their maps part
// what a level averages: the test layer's red steps by 9 a column, which black 100 / white 150 levels
// stretch to far steps, and hue, balance and channel changes round each pixel on its own.
TEST_F(ColourDialogTest, ThePreviewAtAQuarterIsTheResultsLevel)
{
    static constexpr int32_t level = 2;
    const auto previewedAndApplied = [this](const std::function<void(DialogFilterFrame&)>& set, auto* typed,
                                            const char* name) {
        using Dialog = std::remove_pointer_t<decltype(typed)>;
        open(512, 384);
        view().control.setZoomKeepCenter(0.25);
        std::vector<uint32_t> shown;
        tolv::TRect captured;
        const auto levelPixels = [](const tolv::CImageTile<tolv::CImage32>& image, tolv::TRect rect) {
            rect.clipToSize(512 >> level, 384 >> level);
            std::vector<uint32_t> all;
            for (int32_t y = rect.y; y < rect.y + rect.h; ++y)
                for (int32_t x = rect.x; x < rect.x + rect.w; ++x)
                    all.push_back(image.getPixel32(x, y));
            return all;
        };
        const std::function<void(Dialog&)> step = [&](Dialog& d) {
            set(d);
            d.updatePreview();
            const tolv::CMangaPreview& preview = view().preview;
            ASSERT_EQ(preview.capturedLevel, level) << name;
            captured = preview.capturedRect;
            shown = levelPixels(preview.image32, captured);
        };
        if constexpr (std::is_same_v<Dialog, DialogLevel>)
            acceptWith<Dialog>(step, int(DialogLevel::levels));
        else
            acceptWith<Dialog>(step);
        layer().rebuildPyramid();
        const std::vector<uint32_t> result = levelPixels(*layer().getLevel32(level), captured);
        ASSERT_FALSE(shown.empty()) << name;
        int differ = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            differ += shown[i] != result[i];
        EXPECT_EQ(differ, 0) << name << " of " << shown.size();
    };
    previewedAndApplied(
        [](DialogFilterFrame& d) {
            d.fromJson(QJsonObject{{QStringLiteral("in"), QJsonArray{100, 125, 150}},
                                   {QStringLiteral("out"), QJsonArray{0, 255}}});
        },
        static_cast<DialogLevel*>(nullptr), "levels");
    previewedAndApplied(
        [](DialogFilterFrame& d) {
            const auto sliders = d.findChildren<QSlider*>();
            sliders[0]->setValue(-90);
            sliders[1]->setValue(150);
        },
        static_cast<DialogHue*>(nullptr), "hue");
    previewedAndApplied(
        [](DialogFilterFrame& d) {
            const auto sliders = d.findChildren<QSlider*>();
            sliders[0]->setValue(-40);
            sliders[2]->setValue(25);
        },
        static_cast<DialogColorBalance*>(nullptr), "balance");
}

// Seen at a half and at a quarter a grey layer's levels preview is the grey level the layer shows after OK:
// the test layer's grey x * y steps by x a row, which black 100 / white 150 stretch apart before a level
// averages them.
TEST_F(ColourDialogTest, AGreyLayersPreviewBelowFullSizeIsTheResultsLevel)
{
    for (const auto& [zoom, level] : {std::pair{0.5, 1}, std::pair{0.25, 2}}) {
        open(512, 384, tolv::CMangaLayer::kind8);
        view().control.setZoomKeepCenter(zoom);
        std::vector<uint8_t> shown;
        tolv::TRect captured;
        acceptWith<DialogLevel>(
            [&](DialogLevel& d) {
                d.fromJson(QJsonObject{{QStringLiteral("in"), QJsonArray{100, 125, 150}},
                                       {QStringLiteral("out"), QJsonArray{0, 255}}});
                d.updatePreview();
                const tolv::CMangaPreview& preview = view().preview;
                ASSERT_EQ(preview.capturedLevel, level) << zoom;
                captured = preview.capturedRect;
                shown = greyLevelPixels(preview.image8, captured, level, 512, 384);
            },
            int(DialogLevel::levels));
        layer().rebuildPyramid();
        const std::vector<uint8_t> result =
            greyLevelPixels(*layer().pyramid8.levelAt(level), captured, level, 512, 384);
        ASSERT_FALSE(shown.empty()) << zoom;
        ASSERT_EQ(shown.size(), result.size()) << zoom;
        EXPECT_EQ(differingPixels(shown, result), 0) << "at " << zoom << " of " << shown.size();
    }
}

TEST_F(ColourDialogTest, LevelsApplyToGreyLayersInBothModes)
{
    for (const int mode : {int(DialogLevel::levels), int(DialogLevel::extraction)}) {
        open(8, 8, tolv::CMangaLayer::kind8);
        layer().image8.setPixel(1, 1, 64);
        layer().image8.setPixel(2, 1, 255);
        acceptWith<DialogLevel>(
            [](DialogLevel& d) {
                d.fromJson(QJsonObject{{QStringLiteral("in"), QJsonArray{0, 64, 128}}});
            },
            mode);
        EXPECT_EQ(layer().image8.getPixel8(1, 1), 127) << mode;
        EXPECT_EQ(layer().image8.getPixel8(2, 1), 255) << mode;
        EXPECT_EQ(undoCount(), 1) << mode;
    }
}
