/*
 * Checks when a selection's outline is shown and which of two routes draws it. Short outlines are
 * queued as coloured points in the control's pointBatch, while long ones are drawn into the view's
 * cleanImage and also appear on the painter's target. The draw call returns whether an outline is
 * shown, which is not the same as whether it was drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"

namespace {

// A 100 x 100 page in a 400 x 320 view at zoom 1: the page's corner shows at (150, 110).
struct AntsFixture {
    // The document is given the addresses of settings and snap, and the view that of the document,
    // so this order builds each before its user and destroys it after.
    tolv::TMangaSettings settings;
    tolv::CMangaSnap snap;
    tolv::CMangaDocument doc{&snap, &settings};
    tolv::CMangaView view;
    tolv::CMangaSelection* selection = nullptr;
    QImage target{400, 320, QImage::Format_RGB32};

    AntsFixture()
    {
        EXPECT_TRUE(doc.setCanvasSize(100, 100));
        int32_t index = -1;
        selection = doc.addSelection(index);
        view.setDocument(&doc);
        view.resize(400, 320, 1.0);
        view.transform.zoom = 1.0;
    }
    void edges(size_t count)
    {
        selection->outline.edges.clear();
        // Positions repeat after 100 x 100 = 10000 edges, so larger counts stack edges on the same
        // pixels.
        for (size_t i = 0; i < count; ++i)
            selection->outline.edges.push_back({int32_t(i % 100), int32_t(i / 100 % 100), 1});
        selection->outline.width = 100;
        selection->outline.height = 100;
    }
    bool draw(bool force)
    {
        // The painter ends when the function returns, so the target can be read right after.
        QPainter painter(&target);
        return view.control.drawSelectionOutline(painter, 0, 0, 0, force);
    }
};

} // namespace

TEST(ViewSelectionOutline, SmallOutlinesGoToThePointBatchLargeOnesIntoTheCleanImage)
{
    AntsFixture f;
    ASSERT_NE(f.selection, nullptr);
    f.edges(19999);
    EXPECT_TRUE(f.draw(false));
    EXPECT_EQ(f.view.control.outlineInBuffer, 0);
    ASSERT_EQ(f.view.control.pointBatch.size(), 19999u);
    // Edge (0, 0) at (150, 110): 110 has bit 2 set, so black.
    EXPECT_EQ(f.view.control.pointBatch[0], (tolv::TOutlinePoint{150, 110, 0x000000}));
    EXPECT_EQ(f.view.control.pointBatch[8], (tolv::TOutlinePoint{158, 110, 0x000000}));

    f.view.control.pointBatch.clear();
    f.view.screenImage.fill(0xff808080);
    // One edge more switches the route. The grey put into screenImage must show in cleanImage
    // where no edge lies, as at (140, 110).
    f.edges(20000);
    EXPECT_TRUE(f.draw(false));
    EXPECT_EQ(f.view.control.outlineInBuffer, 1);
    EXPECT_TRUE(f.view.control.pointBatch.empty());
    EXPECT_EQ(f.view.cleanImage.getPixel(150, 110), 0xff000000u);
    EXPECT_EQ(f.view.cleanImage.getPixel(150, 112), 0xffffffffu); // 112: bit 2 clear
    EXPECT_EQ(f.view.cleanImage.getPixel(140, 110), 0xff808080u);
    EXPECT_EQ(f.target.pixel(150, 110), 0xff000000u);
}

TEST(ViewSelectionOutline, WhenNoOutlineIsShown)
{
    AntsFixture f;
    f.edges(0);
    EXPECT_FALSE(f.draw(true));
    f.edges(4);
    f.view.floatingTransform.active = 1;
    EXPECT_FALSE(f.draw(true));
    // Each condition is taken back before the next is set, so a refusal has a single cause.
    f.view.floatingTransform.active = 0;
    f.settings.selectionPenMode = 1;
    EXPECT_FALSE(f.draw(true));
    f.settings.selectionPenMode = 0;
    // Outline display off: shown but not drawn, unless forced.
    f.settings.selectionDisplay = 2;
    EXPECT_TRUE(f.draw(false));
    EXPECT_TRUE(f.view.control.pointBatch.empty());
    EXPECT_TRUE(f.draw(true));
    EXPECT_EQ(f.view.control.pointBatch.size(), 4u);
    // Without a document nothing is shown.
    tolv::CMangaView bare;
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(bare.control.drawSelectionOutline(painter, 0, 0, 0, true));
}
