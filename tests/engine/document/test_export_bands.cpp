#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/thread_count.h"
#include "engine/document/comic_guide.h"
#include "engine/document/document_composite.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/image/image1.h"
#include "engine/image/image8.h"
#include "engine/page/manga_settings.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TExportOptions;
using tolv::TRect;

constexpr uint32_t bandsBlack = 0xff000000u;
constexpr uint32_t bandsGreen = 0xff00ff00u;

// What the callbacks saw: every band, and after how many bands to answer stop.
template <class Band>
struct TBandsSeen {
    std::vector<std::unique_ptr<Band>> bands;
    int32_t stopAfter = -1;
    int32_t stopWith = 0;

    static int32_t take(Band& band, void* user)
    {
        auto* seen = static_cast<TBandsSeen*>(user);
        auto copy = std::make_unique<Band>(band.width, band.height);
        copy->copy(0, 0, band);
        seen->bands.push_back(std::move(copy));
        return int32_t(seen->bands.size()) == seen->stopAfter ? seen->stopWith : 0;
    }

    std::vector<int32_t> heights() const
    {
        std::vector<int32_t> out;
        for (const auto& band : bands)
            out.push_back(band->height);
        return out;
    }

    // Pixel (x, y) of the bands stacked top to bottom.
    uint32_t at(int32_t x, int32_t y) const
    {
        for (const auto& band : bands) {
            if (y < band->height)
                return band->getPixel(x, y);
            y -= band->height;
        }
        return 0xdeadbeefu;
    }
};

} // namespace

// A document with white and black halves over a green stripe, at 20 dpi with a single-page
// comic guide of 20 x 28 cm.
class ExportBands : public ::testing::Test {
protected:
    void make(int32_t w, int32_t h)
    {
        ASSERT_TRUE(doc.setCanvasSize(w, h));
        doc.dpi = 20;
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->id = 1;
        layer->setSize(w, h);
        layer->applySize(w, h);
        layer->image32.fillRect(0, 0, w / 2, h, bandsBlack);
        layer->image32.fillRect(0, 100, w, 20, bandsGreen);
        layer->rebuildPyramid();
        doc.comicGuide.present = 1;
        doc.comicGuide.visible = 1;
        doc.comicGuide.outerWidth = 20.0;
        doc.comicGuide.outerHeight = 28.0;
        full.resize(w, h);
        tolv::renderDocumentToImage(doc, full, TExportOptions(), nullptr);
    }

    tolv::TMangaSettings settings;
    CMangaDocument doc{nullptr, &settings};
    CImage32 full;
};

TEST_F(ExportBands, WholeDocumentBandsAreTheFlattenedImage)
{
    make(90, 300);
    TExportOptions options;
    options.mode = TExportOptions::modeDocument;
    TBandsSeen<CImage32> seen32;
    ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &seen32), 0);
    EXPECT_EQ(seen32.heights(), (std::vector<int32_t>{128, 128, 44}));
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 90; x += 3)
            ASSERT_EQ(seen32.at(x, y), full.getPixel(x, y)) << x << ", " << y;

    // Ink: black is 255 and white 0 in 8 bits; black a set bit in 1 bit.
    TBandsSeen<CImage8> seen8;
    ASSERT_EQ(doc.renderExportBands8(options, &TBandsSeen<CImage8>::take, &seen8), 0);
    TBandsSeen<CImage1> seen1;
    ASSERT_EQ(doc.renderExportBands1(options, &TBandsSeen<CImage1>::take, &seen1), 0);
    EXPECT_EQ(seen8.heights(), seen32.heights());
    EXPECT_EQ(seen1.heights(), seen32.heights());
    for (int32_t y : {0, 127, 128, 299}) {
        EXPECT_EQ(seen8.at(10, y), 255u);
        EXPECT_EQ(seen8.at(80, y), 0u);
        EXPECT_EQ(seen1.at(10, y), 1u);
        EXPECT_EQ(seen1.at(80, y), 0u);
    }
}

TEST_F(ExportBands, RectangleInsideTheDocumentTakesItsRows)
{
    make(90, 300);
    TExportOptions options;
    options.mode = TExportOptions::modeFinishedPage;
    options.rect = TRect(5, 100, 80, 100);
    TBandsSeen<CImage32> seen;
    ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &seen), 0);
    // Rows 100..127 of the first document band, then 128..199 of the second; the third
    // does not meet the rectangle.
    EXPECT_EQ(seen.heights(), (std::vector<int32_t>{28, 72}));
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 80; x += 3)
            ASSERT_EQ(seen.at(x, y), full.getPixel(x + 5, y + 100)) << x << ", " << y;
}

TEST_F(ExportBands, MarginsOfAnExtendedPageShowTheFill)
{
    // 20 x 28 cm at 20 dpi is 157.48 x 220.47, so 157 x 220; margins -67 (odd: width 156) and
    // -70 make the rectangle (-33, -35, 156, 220).
    make(90, 150);
    TExportOptions options;
    options.mode = TExportOptions::modeFinishedPage;
    options.background = bandsGreen;
    ASSERT_TRUE(options.resolveRect(doc));
    ASSERT_EQ(options.getRect(), TRect(-33, -35, 156, 220));

    TBandsSeen<CImage32> seen32;
    ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &seen32), 0);
    // First band: 35 rows of margin and 128 document rows; last: 22 rows and 35 of margin.
    EXPECT_EQ(seen32.heights(), (std::vector<int32_t>{163, 57}));
    EXPECT_EQ(seen32.at(0, 0), bandsGreen);
    EXPECT_EQ(seen32.at(155, 219), bandsGreen);
    EXPECT_EQ(seen32.at(32, 100), bandsGreen);
    EXPECT_EQ(seen32.at(33, 35), bandsBlack);
    // The white half is transparent: it shows the background.
    EXPECT_EQ(seen32.at(33 + 89, 35 + 149), bandsGreen);

    TBandsSeen<CImage8> seen8;
    ASSERT_EQ(doc.renderExportBands8(options, &TBandsSeen<CImage8>::take, &seen8), 0);
    EXPECT_EQ(seen8.at(0, 0), 0u);
    EXPECT_EQ(seen8.at(155, 219), 0u);
    EXPECT_EQ(seen8.at(33, 35), 255u);
}

// The sheet with crop marks, band by band, is the composite placed on the sheet with the marks
// drawn over it, for a sheet around the document and for a paper smaller than it.
TEST_F(ExportBands, MarkedSheetsAreTheCompositeUnderTheMarks)
{
    struct TCase {
        int32_t w, h;
        int32_t mode;
        double paperW, paperH;
        std::vector<int32_t> heights;
    };
    // Mode 6 on 150 x 200: 24.6 x 32.6 cm are 193.7 x 256.7, so 194 x 257; the odd margin
    // -57 makes the height 256 and the rectangle (-22, -28, 194, 256). Paper 10 x 10 cm on
    // 150 x 300: 78.7, so 79, shrunk to 78 by the odd margins: (36, 111, 78, 78).
    const TCase cases[] = {
        {150, 200, TExportOptions::modeCropMarks, -1.0, -1.0, {156, 100}},
        {150, 300, TExportOptions::modePaper, 10.0, 10.0, {17, 61}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.layers.clear();
        make(c.w, c.h);
        TExportOptions options;
        options.mode = c.mode;
        options.paperWidth = c.paperW;
        options.paperHeight = c.paperH;
        ASSERT_TRUE(options.resolveRect(doc));
        const TRect r = options.getRect();

        CImage32 expected(r.w, r.h);
        expected.fill(options.background);
        tolv::TLayerBlend over;
        over.op = tolv::PASTE_NORMAL_ALPHA;
        expected.blitAll(over, -r.x, -r.y, full);
        tolv::CImageTile<CImage32> marks;
        marks.resize(r.w, r.h);
        doc.comicGuide.drawCropMarks(marks, 20, false);
        over.blendTiled32(expected, 0, 0, marks);

        TBandsSeen<CImage32> seen;
        ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &seen), 0);
        EXPECT_EQ(seen.heights(), c.heights);
        for (int32_t y = 0; y < r.h; ++y)
            for (int32_t x = 0; x < r.w; ++x)
                ASSERT_EQ(seen.at(x, y), expected.getPixel(x, y)) << x << ", " << y;
    }
}

TEST_F(ExportBands, StopsAndRefusals)
{
    make(40, 300);
    TExportOptions options;
    options.mode = TExportOptions::modeDocument;
    TBandsSeen<CImage8> seen;
    seen.stopAfter = 2;
    seen.stopWith = 5;
    EXPECT_EQ(doc.renderExportBands8(options, &TBandsSeen<CImage8>::take, &seen), 5);
    EXPECT_EQ(seen.bands.size(), 2u);

    // Unresolved modes deliver nothing.
    for (int32_t mode : {0, 1, 2, 8}) {
        TBandsSeen<CImage1> none;
        options.mode = mode;
        EXPECT_EQ(doc.renderExportBands1(options, &TBandsSeen<CImage1>::take, &none), -1) << mode;
        EXPECT_TRUE(none.bands.empty());
    }
}

namespace {

// Every band's pixels, in order, as 32-bit values whatever the depth.
template <class Band>
std::vector<uint32_t> bandsPixels(const TBandsSeen<Band>& seen)
{
    std::vector<uint32_t> out;
    for (const auto& band : seen.bands)
        for (int32_t y = 0; y < band->height; ++y)
            for (int32_t x = 0; x < band->width; ++x)
                out.push_back(uint32_t(band->getPixel(x, y)));
    return out;
}

template <class Band>
TBandsSeen<Band> bandsRun(CMangaDocument& doc, const TExportOptions& options,
                          int32_t (CMangaDocument::*render)(const TExportOptions&, int32_t (*)(Band&, void*), void*),
                          int32_t stopAfter, int32_t& code)
{
    TBandsSeen<Band> seen;
    seen.stopAfter = stopAfter;
    seen.stopWith = 7;
    code = (doc.*render)(options, &TBandsSeen<Band>::take, &seen);
    return seen;
}

} // namespace

// A page of 40 bands, more than one window of parallel bands: every mode and depth hands the
// serial bands over in the same order with the same pixels at 1, 2 and 8 threads, on the parallel
// windows and on the bands made in pieces of rows (what a page this light takes by choice), and a
// stop after band 30 stops there.
TEST_F(ExportBands, ParallelLoopsHandOverTheSerialBands)
{
    GlobalPoolGuard guard;
    make(70, 5100);
    const bool saved = tolv::isMultiThreadEnabled();
    struct TCase {
        int32_t mode;
        size_t bands;
    };
    // Rows 100 .. 3999 of the finished page meet document bands 0 .. 31; a sheet 16 pixels larger
    // all round has its margins joined to the first and the last of the document's 40 bands.
    const TCase cases[] = {{TExportOptions::modeDocument, 40},
                           {TExportOptions::modeFinishedPage, 32},
                           {TExportOptions::modeCropMarks, 40}};
    for (const TCase& k : cases) {
        const int32_t mode = k.mode;
        TExportOptions options;
        options.mode = mode;
        if (mode == TExportOptions::modeFinishedPage)
            options.rect = TRect(5, 100, 60, 3900);
        if (mode == TExportOptions::modeCropMarks)
            options.rect = TRect(-16, -16, 102, 5132);
        for (int32_t stopAfter : {-1, 30}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " stop after " << stopAfter);
            const int32_t expectedCode = stopAfter < 0 ? 0 : 7;
            tolv::setMultiThreadEnabled(false);
            options.bandLoop = tolv::EExportBandLoop::serial;
            int32_t code = 0;
            const auto serial32 = bandsRun(doc, options, &CMangaDocument::renderExportBands32, stopAfter, code);
            EXPECT_EQ(code, expectedCode);
            const auto serial8 = bandsRun(doc, options, &CMangaDocument::renderExportBands8, stopAfter, code);
            const auto serial1 = bandsRun(doc, options, &CMangaDocument::renderExportBands1, stopAfter, code);
            EXPECT_EQ(serial32.bands.size(), stopAfter < 0 ? k.bands : 30u);
            tolv::setMultiThreadEnabled(true);
            for (int threads : {1, 2, 8})
                for (const tolv::EExportBandLoop loop :
                     {tolv::EExportBandLoop::parallel, tolv::EExportBandLoop::pieces}) {
                    SCOPED_TRACE(testing::Message() << "threads " << threads << " loop " << int(loop));
                    options.bandLoop = loop;
                    guard.pool()->setMaxThreadCount(threads);
                    const auto bands32 = bandsRun(doc, options, &CMangaDocument::renderExportBands32, stopAfter, code);
                    EXPECT_EQ(code, expectedCode);
                    EXPECT_EQ(bands32.heights(), serial32.heights());
                    EXPECT_EQ(bandsPixels(bands32), bandsPixels(serial32));
                    const auto bands8 = bandsRun(doc, options, &CMangaDocument::renderExportBands8, stopAfter, code);
                    EXPECT_EQ(bandsPixels(bands8), bandsPixels(serial8));
                    const auto bands1 = bandsRun(doc, options, &CMangaDocument::renderExportBands1, stopAfter, code);
                    EXPECT_EQ(bandsPixels(bands1), bandsPixels(serial1));
                }
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// Out of memory: a composite image that cannot be sized stops the export with -2, an output
// band that cannot be sized with -1, serially and on the parallel windows alike, and nothing
// half-made reaches the callback.
TEST_F(ExportBands, AllocationFailuresStopWithTheirOwnCodes)
{
    GlobalPoolGuard guard;
    make(70, 600);
    const bool saved = tolv::isMultiThreadEnabled();
    TExportOptions options;
    options.mode = TExportOptions::modeDocument;
    // One run first, so that the layers' row buffers exist and the next allocations are the
    // export's own: the composite image first, then the band it fills.
    for (const bool parallel : {true, false}) {
        tolv::setMultiThreadEnabled(parallel);
        options.bandLoop = parallel ? tolv::EExportBandLoop::parallel : tolv::EExportBandLoop::serial;
        TBandsSeen<CImage32> warm;
        ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &warm), 0);
    }
    struct TCase {
        bool parallel;
        int threads;
    };
    for (const TCase c : {TCase{false, 1}, TCase{true, 1}, TCase{true, 2}, TCase{true, 8}}) {
        SCOPED_TRACE(testing::Message() << "parallel " << c.parallel << " threads " << c.threads);
        tolv::setMultiThreadEnabled(c.parallel);
        options.bandLoop = c.parallel ? tolv::EExportBandLoop::parallel : tolv::EExportBandLoop::serial;
        guard.pool()->setMaxThreadCount(c.threads);
        TBandsSeen<CImage32> none;
        tolv::failPixelAllocationsAfter(0);
        const int32_t noComposite = doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &none);
        tolv::failPixelAllocationsAfter(-1);
        tolv::clearOutOfMemory();
        EXPECT_EQ(noComposite, -2);
        EXPECT_TRUE(none.bands.empty());
        if (c.threads == 1) {
            TBandsSeen<CImage8> noBand;
            tolv::failPixelAllocationsAfter(1);
            const int32_t code = doc.renderExportBands8(options, &TBandsSeen<CImage8>::take, &noBand);
            tolv::failPixelAllocationsAfter(-1);
            tolv::clearOutOfMemory();
            // Serially the one allowed allocation is the composite image and the band fails. A
            // parallel run's calling thread works beside the pool's thread, and whichever of them
            // starts second may be the one refused its own composite image.
            if (c.parallel)
                EXPECT_TRUE(code == -1 || code == -2) << code;
            else
                EXPECT_EQ(code, -1);
            EXPECT_TRUE(noBand.bands.empty());
        }
    }
    // The bands in pieces size their band first, then each job its piece's image: the band refused
    // stops with -1, a piece's image refused with -2, at 1 and at 8 threads.
    tolv::setMultiThreadEnabled(true);
    options.bandLoop = tolv::EExportBandLoop::chosen;
    TBandsSeen<CImage32> warm;
    ASSERT_EQ(doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &warm), 0);
    for (const int threads : {1, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        for (const int32_t allowed : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "pieces, threads " << threads << " allowed " << allowed);
            TBandsSeen<CImage32> none;
            tolv::failPixelAllocationsAfter(allowed);
            const int32_t code = doc.renderExportBands32(options, &TBandsSeen<CImage32>::take, &none);
            tolv::failPixelAllocationsAfter(-1);
            tolv::clearOutOfMemory();
            EXPECT_EQ(code, allowed == 0 ? -1 : -2);
            EXPECT_TRUE(none.bands.empty());
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// A rich stack (folders, clipping, a stencil, 8- and 1-bit layers, a vector layer) on a page too
// small for the parallel windows: with the multi-thread switch on its bands go one by one in
// pieces of rows, and every mode and depth hands over the bands of the switch off at 1, 2 and 8
// threads, margins and crop marks included.
TEST(ExportBandPieces, RichStackGivesTheSerialBands)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    compositetest::CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    CMangaLayer& vector = c.add(CMangaLayer::kindVector);
    c.addRect(vector, 0xffff0000u, TRect(100, 120, 150, 20));
    tolv::setMultiThreadEnabled(true);
    ASSERT_FALSE(c.doc.exportsBandsInParallel());
    struct TCase {
        int32_t mode;
        TRect rect;
    };
    // Rows 21 .. 220 start inside the first band and end inside the second; the sheets reach past
    // every side, 30 rows above the page and 30 below it.
    const TCase cases[] = {{TExportOptions::modeDocument, TRect()},
                           {TExportOptions::modeFinishedPage, TRect(7, 21, 250, 200)},
                           {TExportOptions::modeBleed, TRect(-9, -30, 320, 350)},
                           {TExportOptions::modeCropMarks, TRect(-16, -30, 332, 350)}};
    for (const TCase& k : cases) {
        TExportOptions options;
        options.mode = k.mode;
        options.rect = k.rect;
        options.background = 0xfff0e0d0u;
        int32_t code = 0;
        tolv::setMultiThreadEnabled(false);
        const auto serial32 = bandsRun(c.doc, options, &CMangaDocument::renderExportBands32, -1, code);
        ASSERT_EQ(code, 0) << k.mode;
        const auto serial8 = bandsRun(c.doc, options, &CMangaDocument::renderExportBands8, -1, code);
        const auto serial1 = bandsRun(c.doc, options, &CMangaDocument::renderExportBands1, -1, code);
        tolv::setMultiThreadEnabled(true);
        for (const int threads : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << "mode " << k.mode << " threads " << threads);
            guard.pool()->setMaxThreadCount(threads);
            const auto bands32 = bandsRun(c.doc, options, &CMangaDocument::renderExportBands32, -1, code);
            EXPECT_EQ(code, 0);
            EXPECT_EQ(bands32.heights(), serial32.heights());
            EXPECT_EQ(bandsPixels(bands32), bandsPixels(serial32));
            EXPECT_EQ(bandsPixels(bandsRun(c.doc, options, &CMangaDocument::renderExportBands8, -1, code)),
                      bandsPixels(serial8));
            EXPECT_EQ(bandsPixels(bandsRun(c.doc, options, &CMangaDocument::renderExportBands1, -1, code)),
                      bandsPixels(serial1));
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// The parallel windows only pay on a heavy stack: at least exportParallelMinLayers visible layers
// and as many layer pixels (layers times the page's pixels) as four layers of a 2048 x 2048 page. Hidden layers and
// folders do not count, and with the multi-thread switch off the export always goes band by band.
TEST_F(ExportBands, ParallelWindowsOnlyForAHeavyStack)
{
    constexpr int32_t deep = CMangaDocument::exportParallelMinLayers;
    constexpr int64_t side2k = int64_t(2048) * 2048;
    // The fewest pixels on which that many layers reach the bound of four 2048 x 2048 layers.
    constexpr int64_t edge = (4 * side2k + deep - 1) / deep;
    struct TWeight {
        int32_t layers;
        int64_t pixels;
        bool parallel;
    };
    const TWeight weights[] = {
        {1, side2k * 16, false}, {deep - 1, side2k * 16, false}, {deep, edge, true}, {deep, edge - 1, false},
        {20, side2k / 4, true},  {8, side2k / 4, false},         {deep, 0, false},
    };
    for (const TWeight& w : weights)
        EXPECT_EQ(CMangaDocument::exportBandsPayInParallel(w.layers, w.pixels), w.parallel)
            << w.layers << " layers of " << w.pixels << " pixels";

    const bool saved = tolv::isMultiThreadEnabled();
    struct TStack {
        bool multiThread;
        int32_t layers;
        bool hideOne;
        bool oneIsFolder;
        bool parallel;
    };
    const TStack stacks[] = {
        {true, deep, false, false, true}, {true, deep - 1, false, false, false}, {true, deep, true, false, false},
        {true, deep, false, true, false}, {true, deep + 1, true, false, true},   {false, deep + 4, false, false, false},
    };
    for (const TStack& c : stacks) {
        SCOPED_TRACE(testing::Message() << "switch " << c.multiThread << " layers " << c.layers << " hidden "
                                        << c.hideOne << " folder " << c.oneIsFolder);
        // The layers are never drawn: the choice reads their flags and the page's size alone.
        CMangaDocument page{nullptr, &settings};
        page.width = 4096;
        page.height = 4096;
        for (int32_t i = 0; i < c.layers; ++i) {
            int32_t index = -1;
            CMangaLayer* layer = page.layers.appendNew(index);
            layer->document = &page;
            layer->id = i + 1;
            if (i == 0 && c.hideOne)
                layer->attributes.visible = 0;
            if (i == 1 && c.oneIsFolder)
                layer->kind = CMangaLayer::kindFolder;
        }
        tolv::setMultiThreadEnabled(c.multiThread);
        EXPECT_EQ(page.exportsBandsInParallel(), c.parallel);
    }
    tolv::setMultiThreadEnabled(saved);
}
