#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/spread/document_joiner.h"

namespace {

using tolv::CDocumentJoiner;
using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::EDocumentJoin;

constexpr uint32_t joinRed = 0xffff0000u;
constexpr uint32_t joinBlue = 0xff0000ffu;
constexpr uint32_t joinGreen = 0xff00ff00u;

uint32_t joinCanvasPixel(const CMangaLayer& layer, int32_t x, int32_t y)
{
    return layer.image32.getPixel32(x - layer.attributes.ofsx, y - layer.attributes.ofsy);
}

} // namespace

class DocumentJoiner : public ::testing::Test {
protected:
    // A page of w x h with one 32-bit layer holding a single pixel of the colour at (x, y).
    CMangaDocument& page(int32_t w, int32_t h, int32_t x, int32_t y, uint32_t colour)
    {
        auto doc = std::make_unique<CMangaDocument>(nullptr, &settings);
        EXPECT_TRUE(doc->reset(w, h, CMangaLayer::kind32));
        doc->getLayer(0)->image32.setPixel(x - doc->getLayer(0)->attributes.ofsx, y - doc->getLayer(0)->attributes.ofsy,
                                           colour);
        pages.push_back(std::move(doc));
        return *pages.back();
    }

    std::vector<CMangaDocument*> pageList() const
    {
        std::vector<CMangaDocument*> list;
        for (const auto& p : pages)
            list.push_back(p.get());
        return list;
    }

    CDocumentJoiner joiner() const
    {
        CDocumentJoiner j;
        j.dpi = 350;
        j.settings = const_cast<tolv::TMangaSettings*>(&settings);
        j.maxWidth = 20000;
        j.maxHeight = 20000;
        return j;
    }

    tolv::TMangaSettings settings;
    std::vector<std::unique_ptr<CMangaDocument>> pages;
};

// Widths 30, 20, 40 and heights 50, 40, 50: the canvas is 90 x 50, the second page starts at x 30 and
// sits (50 - 40) / 2 = 5 rows down, the third starts at x 50. From the bottom: page 3's layer, its
// folder, page 2's layer, its folder, page 1's layer, its folder.
TEST_F(DocumentJoiner, PagesLieSideBySideEachInItsNamedFolder)
{
    page(30, 50, 0, 0, joinRed);
    page(20, 40, 19, 39, joinGreen);
    page(40, 50, 1, 2, joinBlue);
    CDocumentJoiner j = joiner();
    j.background.r = 10;
    j.transparent = false;
    j.guide.present = 1;
    j.guide.outerWidth = 18.2;
    std::unique_ptr<CMangaDocument> out;
    ASSERT_EQ(j.join(out, pageList(), {u"One", u"Two", u"Three"}), EDocumentJoin::ok);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, 90);
    EXPECT_EQ(out->height, 50);
    EXPECT_EQ(out->getDpi(), 350u);
    EXPECT_EQ(out->background.r, 10);
    EXPECT_EQ(out->checkerBG, 0);
    EXPECT_EQ(out->comicGuide.present, 1);
    EXPECT_DOUBLE_EQ(out->comicGuide.outerWidth, 18.2);
    ASSERT_EQ(out->layers.count(), 6);

    struct TExpect {
        int32_t index;
        const char16_t* folderName;
        int32_t x, y;
        uint32_t colour;
    };
    const TExpect expects[] = {
        {0, u"Three", 51, 2, joinBlue}, {2, u"Two", 49, 44, joinGreen}, {4, u"One", 0, 0, joinRed}};
    for (const TExpect& e : expects) {
        SCOPED_TRACE(e.index);
        const CMangaLayer& content = *out->getLayer(e.index);
        const CMangaLayer& folder = *out->getLayer(e.index + 1);
        EXPECT_TRUE(folder.isFolder());
        EXPECT_EQ(folder.attributes.name, e.folderName);
        EXPECT_EQ(content.parentId, folder.id);
        EXPECT_EQ(folder.parentId, -1);
        EXPECT_EQ(joinCanvasPixel(content, e.x, e.y), e.colour);
    }
    // The pixel beside each placed one stays empty: the pages did not slip by a column.
    EXPECT_EQ(joinCanvasPixel(*out->getLayer(2), 48, 44), 0u);
    EXPECT_EQ(joinCanvasPixel(*out->getLayer(0), 50, 2), 0u);
}

TEST_F(DocumentJoiner, RefusesWithoutMakingADocument)
{
    struct TCase {
        const char* what;
        int32_t maxWidth, maxHeight;
        std::vector<std::u16string> names;
        EDocumentJoin result;
    };
    // Two pages 30 x 50 and 20 x 40: 50 x 50 joined.
    const TCase cases[] = {
        {"one name for two pages", 20000, 20000, {u"One"}, EDocumentJoin::badInput},
        {"three names for two pages", 20000, 20000, {u"a", u"b", u"c"}, EDocumentJoin::badInput},
        {"one column too wide", 49, 20000, {}, EDocumentJoin::tooLarge},
        {"one row too high", 20000, 49, {}, EDocumentJoin::tooLarge},
        {"exactly at the limits", 50, 50, {}, EDocumentJoin::ok},
    };
    page(30, 50, 0, 0, joinRed);
    page(20, 40, 0, 0, joinRed);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentJoiner j = joiner();
        j.maxWidth = c.maxWidth;
        j.maxHeight = c.maxHeight;
        std::unique_ptr<CMangaDocument> out;
        EXPECT_EQ(j.join(out, pageList(), c.names), c.result);
        EXPECT_EQ(bool(out), c.result == EDocumentJoin::ok);
    }
    std::unique_ptr<CMangaDocument> out;
    EXPECT_EQ(joiner().join(out, {}, {}), EDocumentJoin::badInput);
    EXPECT_FALSE(out);
}

// Both pages hold a folder with id 1 around a layer with id 2: each copy must stay in its own page's
// folder, and no two layers of the joined document may share an id.
TEST_F(DocumentJoiner, PagesWithTheSameIdsKeepTheirOwnFolders)
{
    for (uint32_t colour : {joinRed, joinBlue}) {
        CMangaDocument& doc = page(20, 20, 3, 3, colour);
        int32_t index = -1;
        doc.setActiveLayer(0);
        CMangaLayer* folder = doc.addFolder(index, false);
        ASSERT_TRUE(folder);
        folder->id = 1;
        doc.getLayer(0)->id = 2;
        doc.getLayer(0)->parentId = 1;
    }
    std::unique_ptr<CMangaDocument> out;
    ASSERT_EQ(joiner().join(out, pageList(), {u"Left", u"Right"}), EDocumentJoin::ok);
    ASSERT_EQ(out->layers.count(), 6);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < out->layers.count(); ++i)
        ids.insert(out->getLayer(i)->id);
    EXPECT_EQ(ids.size(), 6u);
    // From the bottom: right content, right inner folder, right page folder, then the left ones.
    for (int32_t base : {0, 3}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(out->getLayer(base)->parentId, out->getLayer(base + 1)->id);
        EXPECT_EQ(out->getLayer(base + 1)->parentId, out->getLayer(base + 2)->id);
        EXPECT_EQ(out->getLayer(base + 2)->parentId, -1);
    }
    EXPECT_EQ(joinCanvasPixel(*out->getLayer(0), 23, 3), joinBlue);
    EXPECT_EQ(joinCanvasPixel(*out->getLayer(3), 3, 3), joinRed);
}

// The joined stack holds at most 1024 layers while the scratch layer is still in it: two pages of
// 511 layers need 511 + 1 + 511 + 1 + 1 = 1025 slots.
TEST_F(DocumentJoiner, AFullStackFailsAndLeavesThePagesAsTheyWere)
{
    for (int32_t p = 0; p < 2; ++p) {
        CMangaDocument& doc = page(10, 10, 0, 0, joinRed);
        for (int32_t i = 1; i < 511; ++i) {
            int32_t index = -1;
            ASSERT_TRUE(doc.addLayer32(index, false, false));
        }
        ASSERT_EQ(doc.layers.count(), 511);
    }
    std::unique_ptr<CMangaDocument> out;
    const EDocumentJoin result = joiner().join(out, pageList(), {});
    EXPECT_TRUE(result == EDocumentJoin::layerCopy || result == EDocumentJoin::folder);
    EXPECT_FALSE(out);
    for (const auto& p : pages) {
        EXPECT_EQ(p->layers.count(), 511);
        EXPECT_EQ(p->width, 10);
        EXPECT_EQ(
            p->getLayer(0)->image32.getPixel32(-p->getLayer(0)->attributes.ofsx, -p->getLayer(0)->attributes.ofsy),
            joinRed);
    }
}
