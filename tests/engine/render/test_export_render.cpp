#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/comic_guide.h"
#include "engine/document/document_composite.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/render/export_render.h"

namespace {

using tolv::CImage32;
using tolv::CImageTile;
using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TExportOptions;
using tolv::TRect;

constexpr uint32_t exportRed = 0xffff0000u;
constexpr uint32_t exportBlue = 0xff0000ffu;

} // namespace

// A document with one opaque red layer, a selection slot and a comic guide of 20 x 28 cm.
class ExportRender : public ::testing::Test {
protected:
    void make(int32_t w, int32_t h, uint32_t dpi)
    {
        doc.layers.clear();
        doc.deleteAllSelections();
        ASSERT_TRUE(doc.setCanvasSize(w, h));
        doc.dpi = dpi;
        int32_t index = -1;
        layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->id = 1;
        layer->setSize(w, h);
        layer->applySize(w, h);
        layer->image32.fillRect(0, 0, w, h, exportRed);
        layer->rebuildPyramid();
        doc.addSelection()->mask.resize(w, h);
        doc.comicGuide = tolv::TComicGuide();
        doc.comicGuide.present = 1;
        doc.comicGuide.visible = 1;
        doc.comicGuide.outerWidth = 20.0;
        doc.comicGuide.outerHeight = 28.0;
    }

    tolv::TMangaSettings settings;
    CMangaDocument doc{nullptr, &settings};
    CMangaLayer* layer = nullptr;
};

TEST_F(ExportRender, ModesResolveToRectangles)
{
    struct TCase {
        int32_t w, h;
        int32_t mode;
        uint8_t spread;
        bool ok;
        int32_t resolved;
        TRect rect;
    };
    // At 72 dpi 20 x 28 cm is 566.93 x 793.70, so 567 x 794 pixels; with the bleed of 0.3 cm
    // on each side 20.6 x 28.6 cm, 584 x 811; plus 4 cm 24.6 x 32.6 cm, 697 x 924.
    const TCase cases[] = {
        // Automatic comic: odd margin 433 grows the width to 568.
        {1000, 1400, 1, 0, true, 4, TRect(216, 303, 568, 794)},
        {1000, 1400, 0, 0, true, 3, TRect(0, 0, 1000, 1400)},
        {1000, 1400, 3, 0, true, 3, TRect(0, 0, 1000, 1400)},
        // Within a pixel of the page is the whole document.
        {566, 793, 4, 0, true, 3, TRect(0, 0, 566, 793)},
        // A smaller document: the automatic mode keeps it, the page mode extends it, the odd
        // margin of -67 shrinking the width to 566.
        {500, 700, 1, 0, true, 3, TRect(0, 0, 500, 700)},
        {500, 700, 4, 0, true, 4, TRect(-33, -47, 566, 794)},
        // Bleed: the odd margin 589 grows the height to 812.
        {1000, 1400, 5, 0, true, 5, TRect(208, 294, 584, 812)},
        // Crop marks: margins -97 (odd, width 696) and -124.
        {600, 800, 6, 0, true, 6, TRect(-48, -62, 696, 924)},
        // A spread of two 20 cm pages: 40 cm is 1133.86, so 1134; the margin -134 is even.
        {1000, 1400, 4, 1, true, 4, TRect(-67, 303, 1134, 794)},
        {1000, 1400, 2, 0, false, 2, TRect()},
        {1000, 1400, 8, 0, false, 8, TRect()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " mode " << c.mode);
        make(c.w, c.h, 72);
        doc.comicGuide.spread = c.spread;
        TExportOptions options;
        options.mode = c.mode;
        EXPECT_EQ(options.resolveRect(doc), c.ok);
        EXPECT_EQ(options.mode, c.resolved);
        EXPECT_EQ(options.getRect(), c.rect);
    }
}

TEST_F(ExportRender, PaperSelectionAndMissingGuide)
{
    make(600, 800, 72);
    TExportOptions paper;
    paper.mode = TExportOptions::modePaper;
    paper.paperWidth = 21.0;  // 595.28, so 595; the odd margin 5 shrinks it to 594
    paper.paperHeight = 29.7; // 841.89, so 842
    ASSERT_TRUE(paper.resolveRect(doc));
    EXPECT_EQ(paper.getRect(), TRect(3, -21, 594, 842));

    // Without a guide no comic mode resolves; the automatic comic mode takes the document.
    doc.comicGuide.present = 0;
    for (int32_t mode = 4; mode <= 7; ++mode) {
        TExportOptions options;
        options.mode = mode;
        EXPECT_FALSE(options.resolveRect(doc)) << mode;
    }
    TExportOptions automatic;
    automatic.mode = TExportOptions::modeAutoComic;
    ASSERT_TRUE(automatic.resolveRect(doc));
    EXPECT_EQ(automatic.mode, TExportOptions::modeDocument);

    // A selection: the automatic mode becomes its tight bounds.
    doc.activeSelectionMask()->mask.fillRect(10, 20, 30, 40, 255);
    TExportOptions selected;
    ASSERT_TRUE(selected.resolveRect(doc));
    EXPECT_EQ(selected.mode, TExportOptions::modeSelection);
    EXPECT_EQ(selected.getRect(), TRect(10, 20, 30, 40));
}

TEST_F(ExportRender, SelectionIsCutOutWithItsCoverage)
{
    make(256, 256, 72);
    auto& mask = doc.activeSelectionMask()->mask;
    mask.fillRect(10, 20, 30, 40, 255);
    mask.setPixel(50, 25, 128);
    TExportOptions options;
    ASSERT_TRUE(options.resolveRect(doc));
    CImageTile<CImage32> out;
    tolv::renderDocument(out, doc, options);
    ASSERT_EQ(out.width(), 41);
    ASSERT_EQ(out.height(), 40);
    EXPECT_EQ(out.getPixel32(0, 0), exportRed);
    // Half selected: alpha 255 - round(127 x 255 / 255) = 128. Not selected: alpha 0.
    EXPECT_EQ(out.getPixel32(40, 5), 0x80ff0000u);
    EXPECT_EQ(out.getPixel32(35, 5) >> 24, 0u);
}

TEST_F(ExportRender, ComicPagesAreCutOrPutOnASheet)
{
    // At 10 dpi 20 x 28 cm truncate to 78 x 110, 2 cm to 7 and 4 cm to 15.
    make(100, 130, 10);
    layer->image32.setPixel(11, 10, exportBlue);
    layer->rebuildPyramid();

    TExportOptions page;
    page.mode = TExportOptions::modeFinishedPage;
    CImageTile<CImage32> out;
    tolv::renderDocument(out, doc, page);
    ASSERT_EQ(out.width(), 78);
    ASSERT_EQ(out.height(), 110);
    EXPECT_EQ(out.getPixel32(0, 0), exportBlue);
    EXPECT_EQ(out.getPixel32(77, 109), exportRed);

    TExportOptions marks;
    marks.mode = TExportOptions::modeCropMarks;
    tolv::renderDocument(out, doc, marks);
    ASSERT_EQ(out.width(), 115);
    ASSERT_EQ(out.height(), 145);
    EXPECT_EQ(out.getPixel32(7 + 11, 7 + 10), exportBlue);
    EXPECT_EQ(out.getPixel32(6, 7) >> 24, 0u);
    // Every crop mark of the sheet is on it.
    CImageTile<CImage32> alone;
    alone.resize(115, 145);
    doc.comicGuide.drawCropMarks(alone, 10, false);
    int32_t drawn = 0;
    for (int32_t y = 0; y < 145; ++y)
        for (int32_t x = 0; x < 115; ++x)
            if (alone.getPixel32(x, y) >> 24 == 255) {
                ++drawn;
                EXPECT_EQ(out.getPixel32(x, y), alone.getPixel32(x, y)) << x << ", " << y;
            }
    EXPECT_GT(drawn, 0);

    // A paper larger than the sheet takes the document at its centre; a smaller one gives the
    // sheet of the crop-mark mode.
    TExportOptions paper;
    paper.mode = TExportOptions::modePaper;
    paper.paperWidth = 40.0;  // 157
    paper.paperHeight = 50.0; // 196
    tolv::renderDocument(out, doc, paper);
    ASSERT_EQ(out.width(), 157);
    ASSERT_EQ(out.height(), 196);
    EXPECT_EQ(out.getPixel32(28 + 11, 33 + 10), exportBlue);
    paper.paperHeight = 20.0;
    tolv::renderDocument(out, doc, paper);
    EXPECT_EQ(out.width(), 115);
    EXPECT_EQ(out.height(), 145);

    // A hidden guide leaves the whole document.
    doc.comicGuide.visible = 0;
    tolv::renderDocument(out, doc, marks);
    EXPECT_EQ(out.width(), 100);
    EXPECT_EQ(out.getPixel32(11, 10), exportBlue);
}
