/*
 * Builds small pages in memory, joins them with TSpreadParams::build and inspects the resulting
 * document layer by layer. The helpers write fixed ids, parents and single coloured pixels into
 * the pages, so that a wrong position, a wrong parent or a changed source page shows up as a wrong
 * value. Default folder names come from the process-wide engine text table, which the fixture
 * installs before each test and removes afterwards. On success build hands over a new document
 * that the test must own; on a refusal the output pointer has to keep its old value.
 */
#include "engine/spread/spread_params.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/engine/document/english_engine_texts.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TSpreadParams;

// One layer of a test page. A stack is listed from the bottom up, so a folder stands after the
// layers inside it; parentId holds the id of the folder, or -1 at the top level.
struct SpreadLayer {
    int32_t kind;
    int32_t id;
    int32_t parentId;
    // A pixel of the 32-bit image set to colour, when colour is not 0.
    int32_t px = 0;
    int32_t py = 0;
    uint32_t colour = 0;
};

// Appends straight to the layer list and sets the ids by hand, which lets two pages carry clashing
// ids on purpose. Each layer is as large as the canvas.
std::unique_ptr<CMangaDocument> spreadPage(int32_t w, int32_t h, const std::vector<SpreadLayer>& stack)
{
    auto page = std::make_unique<CMangaDocument>(nullptr, nullptr);
    EXPECT_TRUE(page->setCanvasSize(w, h));
    for (const SpreadLayer& l : stack) {
        int32_t index = -1;
        CMangaLayer* layer = page->layers.appendNew(index);
        // The layer is appended directly to the list, so its link back to the page is set here. It
        // is a raw pointer, and it stays valid when the unique_ptr is returned because the page
        // itself does not move.
        layer->document = page.get();
        layer->kind = l.kind;
        layer->id = l.id;
        layer->parentId = l.parentId;
        layer->setSize(w, h);
        if (l.colour)
            layer->image32.fillRect(l.px, l.py, 1, 1, l.colour);
    }
    return page;
}

// Many empty 8 x 8 layers at the top level.
std::unique_ptr<CMangaDocument> spreadCrowdedPage(int32_t count)
{
    std::vector<SpreadLayer> stack;
    for (int32_t i = 0; i < count; ++i)
        stack.push_back({CMangaLayer::kind32, i + 1, -1});
    return spreadPage(8, 8, stack);
}

// Takes a canvas position and subtracts the layer's offset to reach the image's own coordinates,
// so one check serves for source pages and for joined layers that lie elsewhere on the canvas.
uint32_t spreadCanvasPixel(const CMangaLayer& layer, int32_t x, int32_t y)
{
    return layer.image32.getPixel32(x - layer.attributes.ofsx, y - layer.attributes.ofsy);
}

class SpreadParams : public ::testing::Test {
protected:
    // Without a table the engine texts are empty, and the default folder name expected below would
    // lack its word.
    void SetUp() override { tolv::setEngineTextTable(englishEngineTexts()); }
    // The table is shared by the whole process, so it must not stay behind for other tests.
    void TearDown() override { tolv::setEngineTextTable(nullptr); }
};

TEST_F(SpreadParams, PagesStandSideBySideInFoldersOfTheirOwn)
{
    // The left page 300 x 200 holds one layer; the right page 200 x 151 a folder (id 1, the same
    // id as the left page's layer) with a layer inside, and a layer beside it.
    auto left = spreadPage(300, 200, {{CMangaLayer::kind32, 1, -1, 10, 20, 0xffff0000u}});
    auto right = spreadPage(200, 151,
                            {{CMangaLayer::kind32, 2, 1, 5, 6, 0xff00ff00u},
                             {CMangaLayer::kindFolder, 1, -1},
                             {CMangaLayer::kind32, 3, -1, 199, 150, 0xff0000ffu}});
    TSpreadParams params;
    params.dpi = 350;
    params.background = 0x80402010u;
    params.checkerBG = 0;
    params.comicGuide.visible = 1;
    params.comicGuide.innerWidth = 18.0;
    CMangaDocument* out = nullptr;
    ASSERT_EQ(params.build(out, {left.get(), right.get()}, {u"Left", u"Right"}), TSpreadParams::resultOk);
    // build returned an owning raw pointer. It is wrapped after the assertion, since a failed
    // build leaves out null here.
    std::unique_ptr<CMangaDocument> doc(out);

    // The widths add up, 300 + 200 = 500, while the height is that of the tallest page, max(200,
    // 151) = 200.
    EXPECT_EQ(doc->width, 500);
    EXPECT_EQ(doc->height, 200);
    EXPECT_EQ(doc->getDpi(), 350u);
    EXPECT_EQ(doc->background.value(), 0x80402010u);
    // Blue is the lowest byte of the packed background value.
    EXPECT_EQ(doc->background.b, 0x10);
    EXPECT_EQ(doc->checkerBG, 0);
    EXPECT_EQ(doc->comicGuide.visible, 1);
    EXPECT_EQ(doc->comicGuide.innerWidth, 18.0);

    // Bottom to top: the last page's layers and folder, then the first page's.
    ASSERT_EQ(doc->layers.count(), 6);
    const std::vector<int32_t> kinds{CMangaLayer::kind32,     CMangaLayer::kindFolder, CMangaLayer::kind32,
                                     CMangaLayer::kindFolder, CMangaLayer::kind32,     CMangaLayer::kindFolder};
    std::set<int32_t> ids;
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(doc->layers.at(i)->kind, kinds[size_t(i)]) << i;
        ids.insert(doc->layers.at(i)->id);
    }
    // The two pages use ids 1 and 1, 2, 3, so plain copies would collide; six different values
    // show that the copies were renumbered.
    EXPECT_EQ(ids.size(), 6u);
    CMangaLayer* rightNested = doc->layers.at(0);
    CMangaLayer* rightInner = doc->layers.at(1);
    CMangaLayer* rightBeside = doc->layers.at(2);
    CMangaLayer* rightFolder = doc->layers.at(3);
    CMangaLayer* leftLayer = doc->layers.at(4);
    CMangaLayer* leftFolder = doc->layers.at(5);
    // Parent links have to follow the renumbering: the nested layer points at the copied inner
    // folder, while layers from the top level of a page move under that page's new folder.
    EXPECT_EQ(rightNested->parentId, rightInner->id);
    EXPECT_EQ(rightInner->parentId, rightFolder->id);
    EXPECT_EQ(rightBeside->parentId, rightFolder->id);
    EXPECT_EQ(rightFolder->parentId, -1);
    EXPECT_EQ(leftLayer->parentId, leftFolder->id);
    EXPECT_EQ(leftFolder->parentId, -1);
    EXPECT_EQ(rightFolder->attributes.name, u"Right");
    EXPECT_EQ(leftFolder->attributes.name, u"Left");
    // The argument is the folder's index, not its id. The answer reaches through nested folders:
    // layer 0 is listed although its direct parent is folder 1.
    EXPECT_EQ(doc->getFolderContents(3), (std::vector<int32_t>{0, 1, 2}));

    // The left page at (0, 0); the right one at (300, (200 - 151) / 2 = 24), the odd pixel below.
    EXPECT_EQ(spreadCanvasPixel(*leftLayer, 10, 20), 0xffff0000u);
    // Page pixel (5, 6) moves by (300, 24) to (305, 30); its old place, checked next, must be
    // empty.
    EXPECT_EQ(spreadCanvasPixel(*rightNested, 305, 30), 0xff00ff00u);
    EXPECT_EQ(spreadCanvasPixel(*rightNested, 5, 6), 0u);
    // The far corner of the right page: 199 + 300 = 499 and 150 + 24 = 174.
    EXPECT_EQ(spreadCanvasPixel(*rightBeside, 499, 174), 0xff0000ffu);

    // The pages themselves are untouched.
    EXPECT_EQ(left->layers.count(), 1);
    // The new parent ids belong to the copies; the source layer still names folder 1.
    EXPECT_EQ(right->layers.at(0)->parentId, 1);
    EXPECT_EQ(spreadCanvasPixel(*right->layers.at(0), 5, 6), 0xff00ff00u);
}

// Even a single page gets a folder around its layers. An empty name list is accepted for any valid
// page count, unlike a list of the wrong length.
TEST_F(SpreadParams, OnePageKeepsItsSizeAndTheFolderItsDefaultName)
{
    auto page = spreadPage(64, 48, {{CMangaLayer::kind32, 1, -1, 3, 4, 0xff112233u}, {CMangaLayer::kind32, 2, -1}});
    TSpreadParams params;
    CMangaDocument* out = nullptr;
    ASSERT_EQ(params.build(out, {page.get()}, {}), TSpreadParams::resultOk);
    std::unique_ptr<CMangaDocument> doc(out);
    EXPECT_EQ(doc->width, 64);
    EXPECT_EQ(doc->height, 48);
    ASSERT_EQ(doc->layers.count(), 3);
    CMangaLayer* folder = doc->layers.at(2);
    EXPECT_EQ(folder->kind, CMangaLayer::kindFolder);
    // The default name ends in the folder's id plus one, so an id of 2 would give "Folder3". The
    // digits are ASCII and widen to char16_t unchanged.
    const std::string number = std::to_string(folder->id + 1);
    EXPECT_EQ(folder->attributes.name, u"Folder" + std::u16string(number.begin(), number.end()));
    EXPECT_EQ(doc->layers.at(0)->parentId, folder->id);
    EXPECT_EQ(doc->layers.at(1)->parentId, folder->id);
    EXPECT_EQ(spreadCanvasPixel(*doc->layers.at(0), 3, 4), 0xff112233u);
}

TEST_F(SpreadParams, RefusedInputsLeaveTheOutputAlone)
{
    auto small = spreadPage(8, 8, {{CMangaLayer::kind32, 1, -1}});
    // 10001 + 10000 = 20001, one more than the default limit lets through, though each page fits
    // by itself.
    auto wide = spreadPage(10001, 1, {{CMangaLayer::kind32, 1, -1}});
    auto narrow = spreadPage(10000, 1, {{CMangaLayer::kind32, 1, -1}});
    auto tall = spreadPage(1, 20001, {{CMangaLayer::kind32, 1, -1}});
    // 1 + 1023 copies fill the document, so the page's folder has no room; one more copy has none.
    auto fullForFolder = spreadCrowdedPage(1023);
    auto fullForLayer = spreadCrowdedPage(1024);
    struct Case {
        const char* name;
        std::vector<CMangaDocument*> pages;
        std::vector<std::u16string> names;
        int32_t expected;
    };
    const Case cases[] = {
        {"one name for two pages", {small.get(), small.get()}, {u"A"}, TSpreadParams::resultNameCount},
        {"total width 20001", {wide.get(), narrow.get()}, {}, TSpreadParams::resultTooLarge},
        {"height 20001", {tall.get()}, {}, TSpreadParams::resultTooLarge},
        {"no pages", {}, {}, TSpreadParams::resultCanvas},
        {"a missing page", {small.get(), nullptr}, {}, TSpreadParams::resultCanvas},
        {"no room for a layer", {fullForLayer.get()}, {}, TSpreadParams::resultLayer},
        {"no room for the folder", {fullForFolder.get()}, {}, TSpreadParams::resultFolder},
    };
    // A real document whose address marks the output pointer, so any write to it on a refusal is
    // seen. It lives on the stack and must not be handed to a unique_ptr.
    CMangaDocument sentinel(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpreadParams params;
        CMangaDocument* out = &sentinel;
        EXPECT_EQ(params.build(out, c.pages, c.names), c.expected);
        EXPECT_EQ(out, &sentinel);
    }
    // Exactly at the limit is allowed.
    TSpreadParams params;
    // Raising the limit to the exact joined width shows that the comparison lets equality pass.
    params.maxSide = 20001;
    CMangaDocument* out = nullptr;
    ASSERT_EQ(params.build(out, {wide.get(), narrow.get()}, {}), TSpreadParams::resultOk);
    std::unique_ptr<CMangaDocument> doc(out);
    EXPECT_EQ(doc->width, 20001);
}

} // namespace
