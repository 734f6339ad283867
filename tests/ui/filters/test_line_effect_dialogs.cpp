#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <functional>

#include "engine/document/manga_engine.h"
#include "engine/filter/line_effects.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/filters/dialog_line_concent.h"
#include "ui/filters/dialog_line_ryusen.h"
#include "ui/filters/dialog_line_urchin.h"
#include "ui/filters/widget_line_concent_center.h"
#include "ui/filters/widget_line_ryusen_dir.h"

using namespace filter_test;

namespace {

void lineMouse(QWidget& widget, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

} // namespace

class LineEffectDialogTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        tolv::CMangaEngine::instance().redudState()->setForeColor(0xff000000u);
    }
    template <class Dialog>
    void acceptWith(const std::function<void(Dialog&)>& step)
    {
        whenModal([step] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            dialog->template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        runFilterDialog<Dialog>(*canvas);
    }
};

// Density 3 with lines 100 pixels wide still draws, on every kind; the fill is one undo entry.
TEST_F(LineEffectDialogTest, SparseWideLinesStillDraw)
{
    open(48, 48);
    std::vector<uint32_t> before = pixels(layer().image32);
    acceptWith<DialogLineConcent>([](DialogLineConcent& d) {
        d.sliders[DialogLineConcent::density]->setValue(3);
        d.sliders[DialogLineConcent::lineWidth]->setValue(100);
    });
    EXPECT_GT(changedPixels(before, pixels(layer().image32)), 0);
    EXPECT_EQ(undoCount(), 1);
    before = pixels(layer().image32);
    acceptWith<DialogLineRyusen>([](DialogLineRyusen& d) { d.sliders[DialogLineRyusen::lineWidth]->setValue(100); });
    EXPECT_GT(changedPixels(before, pixels(layer().image32)), 0);
    before = pixels(layer().image32);
    acceptWith<DialogLineUrchin>([](DialogLineUrchin& d) { d.sliders[DialogLineUrchin::lineWidth]->setValue(100); });
    EXPECT_GT(changedPixels(before, pixels(layer().image32)), 0);
    EXPECT_EQ(undoCount(), 3);
}

// Reset brings back the first opening's lines (seed 0) after the randomness was updated.
TEST_F(LineEffectDialogTest, ResetRepeatsTheFirstSeed)
{
    open(48, 48);
    DialogLineConcent dialog(window->current);
    dialog.show();
    const std::vector<uint32_t> first = pixels(view().preview.image32);
    clockNow() = 104321;
    emit dialog.findChildren<QPushButton*>()[1]->pressed();
    const std::vector<uint32_t> reseeded = pixels(view().preview.image32);
    EXPECT_NE(reseeded, first);
    emit dialog.findChildren<QPushButton*>()[0]->pressed();
    EXPECT_EQ(pixels(view().preview.image32), first);
    dialog.reject();
}

TEST_F(LineEffectDialogTest, AspectAndAngleTexts)
{
    open(16, 16);
    DialogLineConcent concent(window->current);
    QSlider* aspect = concent.sliders[DialogLineConcent::aspect];
    const std::pair<int, const char*> texts[] = {{0, "Square"}, {37, "Landscape  37 %"}, {-5, "Portrait  5 %"}};
    for (const auto& [n, text] : texts) {
        aspect->setValue(n);
        EXPECT_EQ(concent.valueLabels[DialogLineConcent::aspect]->text(), QString(text)) << n;
    }
    EXPECT_EQ(concent.valueLabels[DialogLineConcent::lineWidth]->text(), QString("10 px"));

    DialogLineRyusen ryusen(window->current);
    const std::pair<const char*, int> angles[] = {{"+45", 45}, {"", 0}, {"999", 180}, {"-30", -30}};
    for (const auto& [typed, angle] : angles) {
        ryusen.angleEdit->setText(typed);
        EXPECT_EQ(ryusen.angleSlider->value(), angle) << typed;
    }
}

// The centre widget maps presses over the whole widget without a canvas, clamped to 0..1; the dial
// gives positive angles below its middle and negative ones above, in whole degrees on the slider.
TEST_F(LineEffectDialogTest, CentreAndDialFollowThePointer)
{
    WidgetLineConcentCenter centre;
    centre.resize(150, 150);
    ASSERT_FALSE(centre.hasThumbnail());
    centre.setCenterFromPoint(QPointF(30, 300));
    EXPECT_EQ(DialogLineConcent::relativeCentre(), QPointF(0.2, 1.0));
    centre.setCenterFromPoint(QPointF(-5, 75));
    EXPECT_EQ(DialogLineConcent::relativeCentre(), QPointF(0.0, 0.5));

    open(16, 16);
    DialogLineRyusen dialog(window->current);
    dialog.directionWidget->resize(150, 150);
    lineMouse(*dialog.directionWidget, QEvent::MouseButtonPress, QPointF(150, 150));
    EXPECT_GT(WidgetLineRyusenDir::directionAngle(), 0.0);
    EXPECT_EQ(dialog.angleSlider->value(), 45);
    lineMouse(*dialog.directionWidget, QEvent::MouseMove, QPointF(150, 0));
    lineMouse(*dialog.directionWidget, QEvent::MouseButtonRelease, QPointF(150, 0));
    EXPECT_EQ(dialog.angleSlider->value(), -45);
    EXPECT_LT(WidgetLineRyusenDir::directionAngle(), 0.0);
    // A typed angle puts the point on the circle: 90 degrees points straight down.
    dialog.angleEdit->setText("90");
    EXPECT_NEAR(DialogLineRyusen::directionPoint().x(), 0.5, 1e-12);
    EXPECT_NEAR(DialogLineRyusen::directionPoint().y(), 1.0, 1e-12);
}

// At half size a 1-bit layer previews in the 8-bit buffer; OK fills the 1-bit layer itself.
TEST_F(LineEffectDialogTest, OneBitLayersPreviewInGreyWhenSmall)
{
    open(64, 64, tolv::CMangaLayer::kind1);
    view().control.setZoomKeepCenter(0.5);
    acceptWith<DialogLineUrchin>([this](DialogLineUrchin& d) {
        d.sliders[DialogLineUrchin::lineWidth]->setValue(100);
        d.updatePreview();
        const tolv::CImageTile<tolv::CImage8>& grey = view().preview.image8;
        bool drawn = false;
        for (int32_t y = 0; y < grey.height() && !drawn; ++y)
            for (int32_t x = 0; x < grey.width() && !drawn; ++x)
                drawn = grey.getPixel8(x, y) != 0;
        EXPECT_TRUE(drawn);
    });
    EXPECT_EQ(undoCount(), 1);
    bool set = false;
    for (int32_t y = 0; y < 64 && !set; ++y)
        for (int32_t x = 0; x < 64 && !set; ++x)
            set = layer().image1.getPixel1(x, y) != 0;
    EXPECT_TRUE(set);
}

// With a selection the lines take its bounds for their centre and extent, and the fill stays inside it.
TEST_F(LineEffectDialogTest, ASelectionBoundsTheLines)
{
    open(64, 48);
    tolv::CImageTile<tolv::CImage8>& mask = document().activeSelectionMask()->mask;
    for (int32_t y = 8; y < 24; ++y)
        for (int32_t x = 16; x < 40; ++x)
            mask.setPixel(x, y, 255);
    DialogLineConcent::relativeCentre() = QPointF(0.5, 0.5);
    QPointF centre;
    acceptWith<DialogLineConcent>([&centre](DialogLineConcent& d) {
        d.sliders[DialogLineConcent::lineWidth]->setValue(100);
        d.updatePreview();
        centre = d.centre();
    });
    // The middle of (16, 8, 24, 16).
    EXPECT_EQ(centre, QPointF(28.0, 16.0));
    int inside = 0;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const bool changed = layer().image32.getPixel32(x, y) != patternPixel(x, y);
            if (x >= 16 && x < 40 && y >= 8 && y < 24)
                inside += changed ? 1 : 0;
            else
                ASSERT_FALSE(changed) << x << "," << y;
        }
    EXPECT_GT(inside, 0);
}

// The preview draws only what the view shows (with a two-pixel edge): the captured pixels beyond stay
// the layer's. A scroll while the dialog is open draws the newly shown part; OK still fills the lines
// over the whole layer.
TEST_F(LineEffectDialogTest, PreviewDrawsWhatTheViewShows)
{
    open(1200, 900);
    DialogLineConcent::relativeCentre() = QPointF(0.5, 0.5);
    view().control.scrollToCenter(250, 200);
    // Lines drawn beside the visible rectangle (moved by the layer offset, the scale 1) and within it.
    const auto linesBesideAndWithin = [this](int& beside, int& within) {
        const tolv::TRect clip = tolv::lineEffectViewClip(view().getVisibleRect(), 0, 0, 1.0);
        const tolv::CImageTile<tolv::CImage32>& preview = view().preview.image32;
        beside = 0;
        within = 0;
        for (int32_t y = 0; y < preview.height(); ++y)
            for (int32_t x = 0; x < preview.width(); ++x) {
                const uint32_t p = preview.getPixel32(x, y);
                if (p == 0 || p == patternPixel(x, y))
                    continue;
                (clip.contains(x, y) ? within : beside) += 1;
            }
    };
    acceptWith<DialogLineConcent>([&](DialogLineConcent& d) {
        d.sliders[DialogLineConcent::lineWidth]->setValue(60);
        d.updatePreview();
        int beside = -1;
        int within = 0;
        linesBesideAndWithin(beside, within);
        EXPECT_EQ(beside, 0);
        EXPECT_GT(within, 0);
        const tolv::TRect before = view().getVisibleRect();
        view().control.scrollToCenter(900, 650);
        ASSERT_FALSE(view().getVisibleRect() == before);
        emit canvas->canvasDisplayAreaChange();
        linesBesideAndWithin(beside, within);
        EXPECT_EQ(beside, 0);
        EXPECT_GT(within, 0);
    });
    EXPECT_EQ(undoCount(), 1);
    // Lines reach the layer's four quarters, shown or not.
    int quarters[4] = {};
    for (int32_t y = 0; y < 900; ++y)
        for (int32_t x = 0; x < 1200; ++x)
            quarters[(y >= 450 ? 2 : 0) + (x >= 600 ? 1 : 0)] += layer().image32.getPixel32(x, y) != patternPixel(x, y);
    for (const int n : quarters)
        EXPECT_GT(n, 0);
}

namespace {

// Every pixel the preview drew within what the view shows, against the layer after OK: the count of
// pixels that differ and the largest channel difference.
struct TPreviewMismatch {
    int pixels = 0;
    int largest = 0;
};

uint32_t shownPixel(const tolv::CImageTile<tolv::CImage32>& image, int32_t x, int32_t y)
{
    return image.getPixel32(x, y);
}

uint32_t shownPixel(const tolv::CImageTile<tolv::CImage8>& image, int32_t x, int32_t y)
{
    return image.getPixel8(x, y);
}

template <class Image>
std::vector<uint32_t> shownPixels(const Image& image, const tolv::TRect& clip)
{
    std::vector<uint32_t> all;
    for (int32_t y = clip.y; y < clip.y + clip.h; ++y)
        for (int32_t x = clip.x; x < clip.x + clip.w; ++x)
            all.push_back(shownPixel(image, x, y));
    return all;
}

TPreviewMismatch previewMismatch(const std::vector<uint32_t>& preview, const std::vector<uint32_t>& result)
{
    TPreviewMismatch m;
    for (size_t i = 0; i < std::min(preview.size(), result.size()); ++i) {
        if (preview[i] == result[i])
            continue;
        ++m.pixels;
        for (int shift = 0; shift < 32; shift += 8)
            m.largest =
                std::max(m.largest, std::abs(int((preview[i] >> shift) & 0xffu) - int((result[i] >> shift) & 0xffu)));
    }
    return m;
}

// The preview's level pixels within what it captured, against the applied layer's same level.
template <class Image>
std::vector<uint32_t> levelPixels(const Image& image, tolv::TRect rect, int32_t level, int32_t width, int32_t height)
{
    rect.clipToSize(width >> level, height >> level);
    return shownPixels(image, rect);
}

} // namespace

// At full size the preview shows the bytes OK writes, on a colour and on a grey layer, for each of the
// three kinds of lines: the visible part of the preview against the layer afterwards.
TEST_F(LineEffectDialogTest, ThePreviewIsTheResult)
{
    const auto check = [this](auto* typed, const char* name, int32_t kind) {
        using Dialog = std::remove_pointer_t<decltype(typed)>;
        open(600, 500, kind);
        std::vector<uint32_t> shown;
        tolv::TRect clip;
        const bool colour = kind == tolv::CMangaLayer::kind32;
        acceptWith<Dialog>([&](Dialog& d) {
            d.sliders[Dialog::lineWidth]->setValue(40);
            d.updatePreview();
            clip = view().getVisibleRect();
            clip.clipToSize(600, 500);
            const tolv::CMangaPreview& preview = view().preview;
            shown = colour ? shownPixels(preview.image32, clip) : shownPixels(preview.image8, clip);
        });
        const std::vector<uint32_t> result =
            colour ? shownPixels(layer().image32, clip) : shownPixels(layer().image8, clip);
        EXPECT_EQ(shown.size(), size_t(clip.w) * size_t(clip.h));
        const TPreviewMismatch m = previewMismatch(shown, result);
        EXPECT_EQ(m.pixels, 0) << name << " on " << kind << ", largest " << m.largest;
    };
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        check(static_cast<DialogLineConcent*>(nullptr), "speed lines", kind);
        check(static_cast<DialogLineRyusen*>(nullptr), "parallel lines", kind);
        check(static_cast<DialogLineUrchin*>(nullptr), "urchin flash", kind);
    }
}

// Seen at a quarter a colour layer's preview is the level the layer shows after OK: the lines drawn at
// full size and reduced as the layer's own levels are.
TEST_F(LineEffectDialogTest, ThePreviewAtAQuarterIsTheResultsLevel)
{
    static constexpr int32_t level = 2;
    const auto check = [this](auto* typed, const char* name) {
        using Dialog = std::remove_pointer_t<decltype(typed)>;
        open(1200, 900);
        view().control.setZoomKeepCenter(0.25);
        std::vector<uint32_t> shown;
        tolv::TRect captured;
        acceptWith<Dialog>([&](Dialog& d) {
            d.sliders[Dialog::lineWidth]->setValue(40);
            d.updatePreview();
            const tolv::CMangaPreview& preview = view().preview;
            ASSERT_EQ(preview.capturedLevel, level);
            captured = preview.capturedRect;
            shown = levelPixels(preview.image32, captured, level, 1200, 900);
        });
        layer().rebuildPyramid();
        const std::vector<uint32_t> result = levelPixels(*layer().getLevel32(level), captured, level, 1200, 900);
        ASSERT_FALSE(shown.empty()) << name;
        const TPreviewMismatch m = previewMismatch(shown, result);
        EXPECT_EQ(m.pixels, 0) << name << ", largest " << m.largest << " of " << shown.size();
    };
    check(static_cast<DialogLineConcent*>(nullptr), "speed lines");
    check(static_cast<DialogLineRyusen*>(nullptr), "parallel lines");
    check(static_cast<DialogLineUrchin*>(nullptr), "urchin flash");
}

// Seen at a half and at a quarter a grey or 1-bit layer's preview is the level the layer shows after OK:
// the lines drawn at full size and reduced as the layer's own levels of its depth are (a 1-bit layer's
// as coverage), not drawn at the level.
TEST_F(LineEffectDialogTest, AGreyOrOneBitPreviewBelowFullSizeIsTheResultsLevel)
{
    const auto check = [this](auto* typed, const char* name, int32_t kind, double zoom, int32_t level) {
        using Dialog = std::remove_pointer_t<decltype(typed)>;
        open(1200, 900, kind);
        view().control.setZoomKeepCenter(zoom);
        std::vector<uint32_t> shown;
        tolv::TRect captured;
        acceptWith<Dialog>([&](Dialog& d) {
            d.sliders[Dialog::lineWidth]->setValue(40);
            d.updatePreview();
            const tolv::CMangaPreview& preview = view().preview;
            ASSERT_EQ(preview.capturedLevel, level);
            // The lines are drawn where the view shows them: the visible rectangle's level pixels.
            const tolv::TRect v = view().getVisibleRect();
            const int32_t f = 1 << level;
            const int32_t x0 = v.x / f;
            const int32_t y0 = v.y / f;
            captured = tolv::TRect(x0, y0, (v.x + v.w + f - 1) / f - x0, (v.y + v.h + f - 1) / f - y0);
            shown = levelPixels(preview.image8, captured, level, 1200, 900);
        });
        layer().rebuildPyramid();
        const tolv::CImageTile<tolv::CImage8>* applied =
            kind == tolv::CMangaLayer::kind8 ? layer().pyramid8.levelAt(level) : layer().pyramid1.levelAt(level);
        ASSERT_NE(applied, nullptr);
        const std::vector<uint32_t> result = levelPixels(*applied, captured, level, 1200, 900);
        ASSERT_FALSE(shown.empty()) << name;
        const TPreviewMismatch m = previewMismatch(shown, result);
        EXPECT_EQ(m.pixels, 0) << name << " on " << kind << " at " << zoom << ", largest " << m.largest << " of "
                               << shown.size();
    };
    for (const int32_t kind : {tolv::CMangaLayer::kind8, tolv::CMangaLayer::kind1})
        for (const auto& [zoom, level] : {std::pair{0.5, 1}, std::pair{0.25, 2}}) {
            check(static_cast<DialogLineConcent*>(nullptr), "speed lines", kind, zoom, level);
            check(static_cast<DialogLineRyusen*>(nullptr), "parallel lines", kind, zoom, level);
            check(static_cast<DialogLineUrchin*>(nullptr), "urchin flash", kind, zoom, level);
        }
}
