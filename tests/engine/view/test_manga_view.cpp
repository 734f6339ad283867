/*
 * Checks a view's buffer sizes, its list of rectangles to present, its pointer state and its
 * overlay buttons by calling the view directly and reading its public fields. Most tests share a
 * fixture that ties settings, a document and a view together; the view reads its buffer settings
 * when it is resized, so a test changes them before calling resize. Drawing calls leave their
 * result in the screen image, while redraws and explicit present calls queue entries in the
 * present list, which the tests inspect without a window.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

using tolv::CMangaDocument;
using tolv::CMangaView;
using tolv::TMangaSettings;
using tolv::TOverlayButton;
using tolv::TRect;

namespace {

// Member order matters: the document takes the address of the settings and the view is given the
// document, so each is constructed after what it points to and destroyed before it.
struct ViewFixture {
    TMangaSettings settings;
    CMangaDocument document{nullptr, &settings};
    CMangaView view;

    ViewFixture() { view.setDocument(&document); }
};

TRect viewEntryRect(const tolv::TPresentEntry& e)
{
    return TRect(e.x, e.y, e.w, e.h);
}

// Mixes the button's own position with the value, so the result proves that both arguments
// arrived: x 10 and value 4 give 14.
int32_t viewButtonCallback(TOverlayButton* button, double value)
{
    return button->rect.x + int32_t(value);
}

// The data pointer must refer to a live int32_t when the button is invoked.
int32_t viewDataCallback(void* data, double value)
{
    return *static_cast<int32_t*>(data) * int32_t(value);
}

} // namespace

TEST(MangaView, FreshViewIsSafe)
{
    CMangaView view;
    EXPECT_EQ(view.getWidth(), 1);
    EXPECT_EQ(view.getHeight(), 1);
    EXPECT_EQ(view.getDevicePixelRatio(), 1.0);
    EXPECT_EQ(view.screenImage.width, 8);
    EXPECT_EQ(view.stretchImage.width, 1);
    EXPECT_EQ(view.scrollPanX, CMangaView::noScrollPan);
    // Without a document a redraw does nothing.
    view.update();
    EXPECT_TRUE(view.presentList.empty());
    double x = 0;
    double y = 0;
    view.screenToCanvas(0.5, 0.5, x, y);
    EXPECT_EQ(x, 0.0);
}

TEST(MangaView, ResizeFollowsTheBufferSettings)
{
    ViewFixture f;
    f.settings.viewScrollBuffer = 1;
    // Cleared first, so that the 1 read below can only come from the resize.
    f.view.viewMovedMark = 0;
    f.view.resize(800, 600, 2.0);
    EXPECT_EQ(f.view.getWidth(), 800);
    EXPECT_EQ(f.view.getDevicePixelRatio(), 2.0);
    EXPECT_EQ(f.view.screenImage.width, 800);
    EXPECT_EQ(f.view.screenImage.devicePixelRatio(), 2.0);
    // The scroll buffer is 512 larger than the view in both directions: 800 + 512 and 600 + 512.
    EXPECT_EQ(f.view.scrollImage.width, 1312);
    EXPECT_EQ(f.view.scrollImage.height, 1112);
    EXPECT_EQ(f.view.cleanImage.width, 800);
    EXPECT_EQ(f.view.viewMovedMark, 1);

    f.settings.viewScrollBuffer = 0;
    f.settings.viewOverlayBuffer = 0;
    f.view.resize(640, 480, 1.0);
    EXPECT_EQ(f.view.scrollImage.width, 1);
    EXPECT_EQ(f.view.scrollImage.height, 1);
    // With the overlay buffer off, the resize leaves this image at its earlier width of 800,
    // whereas the scroll image shrinks to 1 x 1.
    EXPECT_EQ(f.view.cleanImage.width, 800);

    int32_t w = 0;
    int32_t h = 0;
    // Hands back the view size through w and h before the images shrink; the same two values
    // restore the screen image below.
    f.view.releaseBuffers(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(f.view.screenImage.width, 1);
    EXPECT_EQ(f.view.cleanImage.width, 1);
    f.view.resizeKeepRatio(w, h);
    EXPECT_EQ(f.view.screenImage.width, 640);
    EXPECT_EQ(f.view.screenImage.height, 480);
}

TEST(MangaView, FullPresentListKeepsEveryRegion)
{
    // 32 small rectangles along the top, then two more far away: the list stays at 32 entries
    // and the union of its rectangles still covers both late ones.
    ViewFixture f;
    f.view.resize(1000, 1000, 1.0);
    for (int32_t i = 0; i < 32; ++i)
        f.view.presentRect(&f.view.screenImage, i * 10, 0, 5, 5);
    ASSERT_EQ(f.view.presentList.size(), 32u);
    EXPECT_EQ(viewEntryRect(f.view.presentList[31]), TRect(310, 0, 5, 5));
    f.view.presentRect(&f.view.screenImage, 900, 900, 20, 10);
    // Bounding box of the last entry and both late ones: x from 310 to 900 + 20 = 920, y from 0 to
    // 900 + 10 = 910, hence 610 x 910.
    f.view.presentRect(&f.view.screenImage, 500, 700, 4, 4);
    ASSERT_EQ(f.view.presentList.size(), 32u);
    // The last entry grew to the bounding rectangle of itself and both late ones; the others
    // are untouched.
    EXPECT_EQ(viewEntryRect(f.view.presentList[31]), TRect(310, 0, 610, 910));
    EXPECT_EQ(viewEntryRect(f.view.presentList[30]), TRect(300, 0, 5, 5));
    EXPECT_EQ(f.view.presentList[31].image, &f.view.screenImage);
}

TEST(MangaView, PresentAndRedraw)
{
    ViewFixture f;
    f.view.resize(300, 200, 1.0);
    f.view.update();
    ASSERT_EQ(f.view.presentList.size(), 1u);
    EXPECT_EQ(viewEntryRect(f.view.presentList[0]), TRect(0, 0, 300, 200));
    tolv::TViewUpdateOptions silent;
    // With present off, the redraw still reports the area it updated through the options, but the
    // list keeps its single entry.
    silent.present = 0;
    f.view.invalidate(silent);
    EXPECT_EQ(f.view.presentList.size(), 1u);
    EXPECT_EQ(silent.updatedRect, TRect(0, 0, 300, 200));
}

TEST(MangaView, PointerState)
{
    CMangaView view;
    EXPECT_TRUE(view.isPointerInside());
    view.setPointerInside(false);
    EXPECT_FALSE(view.isPointerInside());
    // 512 is the largest size for which the cursor is shown; 513 turns it off.
    view.prepareBrushCursor(512);
    EXPECT_EQ(view.brushCursorShown, 1);
    view.prepareBrushCursor(513);
    EXPECT_EQ(view.brushCursorShown, 0);
}

TEST(MangaView, OverlayButtons)
{
    ViewFixture f;
    f.view.resize(100, 100, 1.0);
    f.view.screenImage.fill(0xff000000);
    int32_t factor = 3;
    for (int32_t i = 0; i < 3; ++i) {
        auto button = std::make_unique<TOverlayButton>();
        button->rect = TRect(10 + i * 20, 10, 10, 10);
        button->image.resize(10, 10);
        button->image.fill(0xffffffff);
        f.view.overlayButtons.push_back(std::move(button));
    }
    // A disabled button over the first one is skipped.
    auto hidden = std::make_unique<TOverlayButton>();
    hidden->rect = TRect(0, 0, 50, 50);
    hidden->enabled = 0;
    // Inserting at the front shifts the three visible buttons to indices 1 to 3.
    f.view.overlayButtons.insert(f.view.overlayButtons.begin(), std::move(hidden));
    f.view.overlayButtons[1]->callback = viewButtonCallback;
    f.view.overlayButtons[2]->dataCallback = viewDataCallback;
    f.view.overlayButtons[2]->userData = &factor;

    TOverlayButton* first = f.view.findOverlayButtonAt(12, 12);
    ASSERT_EQ(first, f.view.overlayButtons[1].get());
    // Only the disabled button covers (5, 5), so nothing is found.
    EXPECT_EQ(f.view.findOverlayButtonAt(5, 5), nullptr);
    EXPECT_TRUE(first->hasCallback());
    EXPECT_EQ(first->invokeButton(4), 14);
    EXPECT_EQ(f.view.overlayButtons[2]->invokeButton(5), 15);
    EXPECT_FALSE(f.view.overlayButtons[3]->hasCallback());
    // A button without either callback returns 0.
    EXPECT_EQ(f.view.overlayButtons[3]->invokeButton(5), 0);

    f.view.drawOverlayButtons();
    EXPECT_EQ(f.view.screenImage.getPixel(10, 10), 0xffffffffu);
    // Last pixel of the third button, which spans x 50 to 59 and y 10 to 19.
    EXPECT_EQ(f.view.screenImage.getPixel(59, 19), 0xffffffffu);
    EXPECT_EQ(f.view.screenImage.getPixel(9, 9), 0xff000000u);
    // In the gap between the first button, ending at x 19, and the second, starting at x 30; the
    // disabled button's rectangle covers it but draws nothing.
    EXPECT_EQ(f.view.screenImage.getPixel(25, 15), 0xff000000u);
}
