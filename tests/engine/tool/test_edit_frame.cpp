#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "engine/base/edit_busy.h"
#include "engine/base/wait_cursor.h"
#include "engine/selection/selection_in_force.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;
using tolv::TRect;

TEST(EditFrame, BusyFlagRefusesASecondLongCommand)
{
    ASSERT_FALSE(tolv::isEditBusy());
    {
        const tolv::CEditBusyScope outer;
        EXPECT_TRUE(outer.held());
        EXPECT_TRUE(tolv::isEditBusy());
        {
            const tolv::CEditBusyScope inner;
            EXPECT_FALSE(inner.held());
        }
        EXPECT_TRUE(tolv::isEditBusy()); // the refused one does not clear the holder's flag
    }
    EXPECT_FALSE(tolv::isEditBusy());
}

TEST(EditFrame, NestedWaitCursorsPutBackWhatTheInnerCallerSaw)
{
    static int argc = 1;
    static char name[] = "test_engine_tool";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const tolv::CWaitCursorScope outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        {
            const tolv::CWaitCursorScope inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner restore leaves the wait cursor the inner caller found.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(EditFrame, FilterBracketRecordsLayerOrSelectionTiles)
{
    {
        // No selection: the whole layer image, then a tile made transparent becomes a fill.
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        layer->image32.fillRect(0, 0, 256, 256, 0xff112233u);
        f.doc.setActiveLayer(0);
        f.events.beginLayerFilter("Filter");
        EXPECT_EQ(f.lastEntry().name, "Filter");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region32);
        EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 256, 256));
        layer->image32.fillRect(128, 0, 128, 128, 0u);
        f.doc.getDirtyRect().clear();
        f.events.finishLayerFilter();
        EXPECT_FALSE(layer->image32.hasTileAt(1, 0));
        EXPECT_EQ(layer->image32.getPixel32(130, 5), 0u);
        EXPECT_EQ(f.doc.getDirtyRect(), TRect(0, 0, 256, 256));
    }
    {
        // A selection with a tile: its tile bounds, moved into layer pixels and not clipped.
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        layer->attributes.ofsx = -128;
        layer->attributes.ofsy = 0;
        f.doc.activeSelectionMask()->mask.setPixel(200, 10, 255);
        f.doc.setActiveLayer(0);
        f.events.beginLayerFilter("");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region8);
        EXPECT_EQ(f.lastEntry().rect, TRect(256, 0, 128, 128));
        f.doc.getDirtyRect().clear();
        f.events.finishLayerFilter();
        EXPECT_EQ(f.doc.getDirtyRect(), TRect(128, 0, 128, 128));
    }
    {
        // A selection of everything limits nothing: the whole 1-bit layer.
        EditCommandFixture f;
        f.add(CMangaLayer::kind1);
        f.doc.activeSelectionMask()->mask.fillAllTiles(255);
        f.events.beginLayerFilter("x");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region1);
        EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 256, 256));
    }
}

TEST(EditFrame, FilterBracketDecidesTheSelectionByTheInForcePredicate)
{
    struct Case {
        const char* what;
        void (*select)(tolv::CImageTile<tolv::CImage8>& mask);
        bool inForce;
        TRect region;
    };
    const Case cases[] = {
        // A rectangle on tile boundaries is held in a fill value alone and still limits the filter.
        {"fill only", [](tolv::CImageTile<tolv::CImage8>& m) { m.setTileFill(1, 1, 255); }, true,
         TRect(128, 128, 128, 128)},
        // A tile left holding only zeros is still content to the predicate: its square is recorded.
        {"zero tile",
         [](tolv::CImageTile<tolv::CImage8>& m) {
             m.setPixel(10, 140, 255);
             m.setPixel(10, 140, 0);
         },
         true, TRect(0, 128, 128, 128)},
        // Nothing at all: no selection, the whole layer.
        {"empty", [](tolv::CImageTile<tolv::CImage8>&) {}, false, TRect(0, 0, 256, 256)},
    };
    for (const Case& c : cases) {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        c.select(f.doc.activeSelectionMask()->mask);
        ASSERT_EQ(tolv::isSelectionInForce(f.doc.activeSelectionMask()), c.inForce) << c.what;
        f.doc.setActiveLayer(0);
        f.events.beginLayerFilter("Filter");
        EXPECT_EQ(f.lastEntry().rect, c.region) << c.what;
        layer->image32.fillRect(0, 0, 256, 256, 0xff102030u);
        f.doc.getDirtyRect().clear();
        f.events.finishLayerFilter();
        EXPECT_EQ(f.doc.getDirtyRect(), c.region) << c.what;
    }
    for (const int32_t kind : {CMangaLayer::kindVector, CMangaLayer::kindFolder}) {
        EditCommandFixture f;
        f.add(kind);
        f.doc.getDirtyRect().clear();
        f.events.beginLayerFilter("x");
        f.events.finishLayerFilter();
        EXPECT_EQ(f.entries(), 0) << kind;
        EXPECT_TRUE(f.doc.getDirtyRect().isNull()) << kind;
    }
}
