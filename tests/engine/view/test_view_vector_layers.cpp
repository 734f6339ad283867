#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vector/manga_vector.h"
#include "engine/view/view_slider.h"
#include "tests/engine/view/view_render_fixture.h"

using tolv::CMangaLayer;
using tolv::CMangaVector;
using tolv::TRect;

namespace {

constexpr uint32_t vectorTestBlue = 0xff0000ffu;

// The 256 x 192 render fixture in a 64 x 48 view with a vector layer above the 32-bit layer
// holding two 4 x 4 rectangles, A at (100, 80) and B at (120, 80); A is the selected object,
// the 32-bit layer stays active.
struct VectorLayerFixture : ViewRenderFixture {
    CMangaLayer* vectorLayer = nullptr;
    int32_t vectorIndex = -1;

    VectorLayerFixture() : ViewRenderFixture(64, 48)
    {
        vectorLayer = document.addVectorLayer(vectorIndex, false);
        addRect(100);
        addRect(120);
        vectorLayer->vectors.selectOnly(0);
        document.setActiveLayer(0);
    }

    CMangaVector* addRect(int32_t x)
    {
        CMangaVector* object = document.addVectorObject(vectorLayer, vectorLayer->vectors.count());
        object->prop.kind = CMangaVector::kindRect;
        object->prop.color = vectorTestBlue;
        object->rect = TRect(x, 80, 4, 4);
        return object;
    }

    uint32_t at(int32_t x, int32_t y) const { return vectorLayer->vectorViewImage.getPixel(x, y); }
};

class VectorTestSlider : public tolv::CViewSlider {
public:
    void setRange(int32_t, int32_t maximum) override { max = maximum; }
    int32_t maximum() const override { return max; }
    void setPageStep(int32_t) override {}
    int32_t value() const override { return current; }
    void setValue(int32_t v) override { current = v; }

    int32_t max = 0;
    int32_t current = 0;
};

} // namespace

TEST(ViewVectorLayers, ImageCoversTheWholeViewRenderAtTheLevelScale)
{
    struct Case {
        double zoom, panX, panY;
        int32_t originX, originY, w, h;
    };
    // Stretch image 64 x 48 unless the residual is below 1; x0 = floor(128 - sw / g / 2 -
    // panX / residual / g), x1 = trunc(x0 + sw / g + 2), kept to the document, then at zoom < 1
    // aligned outward to 1 / scale. Zoom 0.75: stretch 92 x 70 (68 / 0.75 + 1 = 91.7, made even).
    // Zoom 0.25: x0 = floor(0 + 26) = 26 aligned to 24, x1 = 284 kept to 256, width 232 at 1/4.
    // The largest zoom, 64: x0 = floor(128 - 0.5) = 127, x1 = trunc(127 + 1 + 2) = 130; a few
    // document pixels, as large as the view needs and no larger.
    const Case cases[] = {{1, 0, 0, 96, 72, 66, 50},    {1, 10, -6, 86, 78, 66, 50},    {2, 0, 0, 112, 84, 34, 26},
                          {0.75, 3, 0, 78, 61, 94, 72}, {0.25, -6.5, 0, 24, 0, 58, 48}, {64, 0, 0, 127, 95, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        VectorLayerFixture f;
        f.view.transform.setZoom(c.zoom);
        f.view.transform.setPan(c.panX, c.panY);
        f.view.update();
        EXPECT_EQ(f.view.vectorOriginX, c.originX);
        EXPECT_EQ(f.view.vectorOriginY, c.originY);
        EXPECT_EQ(f.vectorLayer->vectorViewImage.width, c.w);
        EXPECT_EQ(f.vectorLayer->vectorViewImage.height, c.h);
    }
}

TEST(ViewVectorLayers, ObjectsLandWhereTheViewShowsThem)
{
    VectorLayerFixture f;
    f.view.update();
    // Origin (96, 72): rectangle A covers image pixels 4..7 x 8..11.
    EXPECT_EQ(f.at(4, 8), vectorTestBlue);
    EXPECT_EQ(f.at(7, 11), vectorTestBlue);
    EXPECT_EQ(f.at(3, 8), 0u);
    EXPECT_EQ(f.at(8, 11), 0u);
    EXPECT_EQ(f.at(24, 8), vectorTestBlue);
    // The quality render composites the image: the document centre is the view centre.
    EXPECT_EQ(f.view.screenImage.getPixel(4, 8), vectorTestBlue);
    EXPECT_EQ(f.view.screenImage.getPixel(27, 11), vectorTestBlue);
    EXPECT_EQ(f.view.screenImage.getPixel(3, 8), ViewRenderFixture::blockColour(99, 80));
}

TEST(ViewVectorLayers, PendingMoveDragsSelectedLinkedAndFolderContent)
{
    enum Setup { plain, linked, unlinked, inActiveFolder, besideActiveFolder };
    struct Case {
        Setup setup;
        bool bMoves;
    };
    const Case cases[] = {
        {plain, false}, {linked, true}, {unlinked, false}, {inActiveFolder, true}, {besideActiveFolder, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.setup));
        VectorLayerFixture f;
        f.view.update();
        CMangaLayer* base = f.document.getLayer(0);
        if (c.setup == linked || c.setup == unlinked) {
            f.vectorLayer->group = 5;
            base->group = c.setup == linked ? 5 : 6;
        }
        if (c.setup == inActiveFolder || c.setup == besideActiveFolder) {
            int32_t folderIndex = -1;
            CMangaLayer* folder = f.document.addFolder(folderIndex, false);
            if (c.setup == inActiveFolder)
                f.vectorLayer->parentId = folder->id;
            f.document.setActiveLayer(folderIndex);
            for (int32_t i = 0; i < f.document.layers.count(); ++i)
                if (f.document.getLayer(i) == f.vectorLayer)
                    f.vectorIndex = i;
        }
        // floor(3.4 + 0.5) = 3, floor(-2.5 + 0.5) = -2.
        f.vectorLayer->attributes.moveOffsetX = 3.4;
        f.vectorLayer->attributes.moveOffsetY = -2.5;
        f.view.updateVectorLayers(f.vectorIndex);
        // A (selected) always moves to 7..10 x 6..9.
        EXPECT_EQ(f.at(7, 6), vectorTestBlue);
        EXPECT_EQ(f.at(10, 9), vectorTestBlue);
        EXPECT_EQ(f.at(4, 10), 0u);
        // B at 24..27 x 8..11, or moved to 27..30 x 6..9.
        EXPECT_EQ(f.at(24, 10), c.bMoves ? 0u : vectorTestBlue);
        EXPECT_EQ(f.at(30, 6), c.bMoves ? vectorTestBlue : 0u);
    }
}

TEST(ViewVectorLayers, HiddenObjectsInvisibleLayersAndOtherIndices)
{
    VectorLayerFixture f;
    f.view.update();
    // Every object hidden: a 1 x 1 transparent image, and the shown state follows.
    for (int32_t i = 0; i < f.vectorLayer->vectors.count(); ++i)
        f.vectorLayer->vectors.at(i)->prop.visible = 0;
    f.vectorLayer->vectorViewImage.fill(0xffffffffu);
    f.view.updateVectorLayers(-1);
    EXPECT_EQ(f.vectorLayer->vectorViewImage.width, 1);
    EXPECT_EQ(f.vectorLayer->vectorViewImage.height, 1);
    EXPECT_EQ(f.at(0, 0), 0u);
    EXPECT_EQ(f.vectorLayer->vectors.at(1)->displayedVisible, 0);

    // A hidden layer keeps its image, though its objects' shown state is brought up to date.
    f.vectorLayer->vectors.at(1)->prop.visible = 1;
    f.vectorLayer->attributes.visible = 0;
    ASSERT_TRUE(f.vectorLayer->vectorViewImage.resize(3, 3));
    f.vectorLayer->vectorViewImage.fill(0x12345678u);
    f.view.updateVectorLayer(f.vectorIndex);
    EXPECT_EQ(f.vectorLayer->vectorViewImage.width, 3);
    EXPECT_EQ(f.at(2, 2), 0x12345678u);
    EXPECT_EQ(f.vectorLayer->vectors.at(1)->displayedVisible, 1);

    // Layers of other kinds and indices without a layer are left alone.
    CMangaLayer* base = f.document.getLayer(0);
    ASSERT_TRUE(base->vectorViewImage.resize(2, 2));
    base->vectorViewImage.fill(0x0badf00du);
    for (int32_t index : {0, -2, 2, 1000})
        f.view.updateVectorLayers(index);
    EXPECT_EQ(base->vectorViewImage.width, 2);
    EXPECT_EQ(base->vectorViewImage.getPixel(1, 1), 0x0badf00du);
    EXPECT_EQ(f.vectorLayer->vectorViewImage.width, 3);
}

TEST(ViewVectorLayers, FastAndDraftRendersLeaveTheImagesAndScrollBarsRenewThem)
{
    VectorLayerFixture f;
    f.view.update();
    ASSERT_EQ(f.view.vectorOriginX, 96);
    f.view.transform.setPan(10, 0);
    tolv::TViewUpdateOptions fast;
    fast.fast = 1;
    f.view.invalidate(fast);
    tolv::TViewUpdateOptions draft;
    draft.quality = 0;
    f.view.invalidate(draft);
    EXPECT_EQ(f.view.vectorOriginX, 96);

    // A slider moved by 10 pans by 10 the other way; the images follow at once.
    VectorTestSlider h;
    VectorTestSlider v;
    f.view.setScrollBars(&h, &v);
    f.view.transform.setPan(0, 0);
    f.view.updateScrollBars();
    h.current += 10;
    f.view.scrollFromScrollBars();
    EXPECT_EQ(f.view.transform.panX, -10.0);
    EXPECT_EQ(f.view.vectorOriginX, 106);
    EXPECT_EQ(f.vectorLayer->vectorViewImage.width, 66);
}
