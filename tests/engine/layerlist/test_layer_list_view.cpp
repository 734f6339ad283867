#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/layerlist/layer_list_view.h"
#include "engine/page/manga_settings.h"
#include "engine/uiview/list_scroll.h"
#include "engine/view/manga_view.h"
#include "tests/engine/uiview/uiview_test_support.h"

using tolv::CMangaLayer;
using tolv::LayerListAction;
using tolv::LayerListActionKind;
using tolv::LayerListGeometry;
using tolv::LayerListView;

namespace {

constexpr int keyShift = tolv::keyCodeShift;
constexpr int keyCtrl = tolv::keyCodeControl;
constexpr int keyAlt = tolv::keyCodeAlt;

struct StackLayer {
    const char16_t* name;
    int32_t kind;
    int32_t parentId;
};

// Bottom first, ids are positions plus 1: "Base", "Inner" inside "Folder", "Top". At ratio 1 the
// rows from the top of a 200 x 400 list are Top (y 0..39), Folder (40..79), Inner (80..119, indent
// 20) and Base (120..159).
struct ListFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    FakeListScroll scroll;
    LayerListView list;

    ListFixture()
        : ListFixture({{u"Base", CMangaLayer::kind32, -1},
                       {u"Inner", CMangaLayer::kind32, 3},
                       {u"Folder", CMangaLayer::kindFolder, -1},
                       {u"Top", CMangaLayer::kind32, -1}})
    {
    }
    explicit ListFixture(std::initializer_list<StackLayer> stack)
    {
        ensureViewTestApplication();
        tolv::clearPhysicalKeys();
        view.setDocument(&document);
        for (const StackLayer& s : stack) {
            int32_t index = -1;
            CMangaLayer* layer = document.layers.appendNew(index);
            layer->document = &document;
            layer->id = index + 1;
            layer->kind = s.kind;
            layer->parentId = s.parentId;
            layer->attributes.name = s.name;
        }
        document.setActiveLayer(0);
        list.attachScrollBar(&scroll);
        list.resize(&view, 200, 400, 1.0);
    }
    ~ListFixture() { tolv::clearPhysicalKeys(); }

    uint32_t press(int32_t x, int32_t y, int32_t button = LayerListView::leftButton)
    {
        list.mouseMove(&view, x, y);
        return list.mousePress(action, &view, x, y, button).bits();
    }
    uint32_t release(int32_t x) { return list.mouseRelease(&view, &history, x, action).bits(); }
    CMangaLayer& layer(int32_t i) { return *document.getLayer(i); }
    std::u16string nameAt(int32_t i) { return layer(i).attributes.name; }

    LayerListAction action;
};

} // namespace

TEST(LayerListGeometry, SizesAreTruncatedProducts)
{
    const struct {
        double ratio;
        int32_t row, eye, lock, folder, depth, clip;
    } cases[] = {
        {1.0, 40, 20, 16, 41, 20, 10},
        {1.25, 50, 25, 20, 51, 25, 12},
        {1.5, 60, 30, 24, 61, 30, 15},
        {2.0, 80, 40, 32, 82, 40, 20},
    };
    for (const auto& c : cases) {
        const LayerListGeometry g(c.ratio);
        EXPECT_EQ(g.rowHeight, c.row) << c.ratio;
        EXPECT_EQ(g.eyeColumnWidth, c.eye) << c.ratio;
        EXPECT_EQ(g.lockColumnWidth, c.lock) << c.ratio;
        EXPECT_EQ(g.folderIconWidth, c.folder) << c.ratio;
        EXPECT_EQ(g.depthIndent, c.depth) << c.ratio;
        EXPECT_EQ(g.clipIndent, c.clip) << c.ratio;
    }
}

TEST(LayerListView, RowsFollowOpenFoldersAndTheScrollBar)
{
    ListFixture f;
    EXPECT_EQ(f.scroll.maximum, 0); // four rows of 40 fit a page of 400
    EXPECT_EQ(f.scroll.singleStep, 40);
    const struct {
        int32_t y, row, layer, indent;
    } cases[] = {{5, 3, 3, 0}, {45, 2, 2, 0}, {85, 1, 1, 20}, {159, 0, 0, 0}, {160, -1, -1, 0}, {-1, -1, -1, 0}};
    for (const auto& c : cases) {
        f.list.mouseMove(&f.view, 50, c.y);
        const int32_t row = f.list.rowAtPointer(&f.view);
        EXPECT_EQ(row, c.row) << c.y;
        EXPECT_EQ(f.list.layerOfRow(&f.view, row), c.layer) << c.y;
        EXPECT_EQ(f.list.rowIndent(&f.view, row), c.indent) << c.y;
    }
    // A closed folder hides its content: Top, Folder, Base.
    f.layer(2).setFolderOpen(false);
    f.list.mouseMove(&f.view, 50, 85);
    EXPECT_EQ(f.list.layerOfRow(&f.view, f.list.rowAtPointer(&f.view)), 0);
    // Scrolled by 30 logical pixels at ratio 2 (60 device pixels, row height 80): y 30 lies in the
    // first row, y 30 + 80 in the second.
    f.layer(2).setFolderOpen(true);
    f.scroll.position = 30;
    f.list.resize(&f.view, 400, 800, 2.0);
    EXPECT_EQ(f.list.scrollOffset(), 60);
    f.list.mouseMove(&f.view, 50, 15);
    EXPECT_EQ(f.list.rowAtPointer(&f.view), 3);
    f.list.mouseMove(&f.view, 50, 25);
    EXPECT_EQ(f.list.rowAtPointer(&f.view), 2);
}

TEST(LayerListView, EyePressesFlipVisibilityAndSweepEachLayerOnce)
{
    ListFixture f;
    f.layer(1).attributes.visible = 0;
    EXPECT_EQ(f.press(5, 5), 0x401A1u);
    EXPECT_EQ(f.layer(3).attributes.visible, 0);
    EXPECT_NE(f.document.modified, 0);
    // The sweep turns each layer it passes to the opposite of its own state at the press, once.
    EXPECT_EQ(f.list.mouseMove(&f.view, 5, 45).bits(), 0x120u);
    EXPECT_EQ(f.list.mouseMove(&f.view, 5, 85).bits(), 0x120u);
    EXPECT_EQ(f.list.mouseMove(&f.view, 5, 5).bits(), 0u);
    EXPECT_EQ(f.list.mouseMove(&f.view, 5, 45).bits(), 0u);
    EXPECT_EQ(f.layer(3).attributes.visible, 0);
    EXPECT_EQ(f.layer(2).attributes.visible, 0);
    EXPECT_EQ(f.layer(1).attributes.visible, 1);
    f.release(5);
    EXPECT_EQ(f.list.mouseMove(&f.view, 5, 125).bits(), 0u); // no sweep after the release

    ListFixture g;
    g.document.modified = 0;
    tolv::setPhysicalKeyHeld(keyShift, true);
    g.press(5, 45);
    EXPECT_EQ(g.layer(2).attributes.visible, 1);
    EXPECT_EQ(g.layer(0).attributes.visible, 0);
    EXPECT_EQ(g.layer(1).attributes.visible, 0);
    EXPECT_EQ(g.layer(3).attributes.visible, 0);
    EXPECT_EQ(g.document.modified, 0);
}

TEST(LayerListView, LockColumnAndAltChangeNothing)
{
    ListFixture f;
    EXPECT_EQ(f.press(25, 5), 0xA1u);
    EXPECT_EQ(f.document.getActiveIndex(), 0);
    EXPECT_EQ(f.layer(3).attributes.visible, 1);
    tolv::setPhysicalKeyHeld(keyAlt, true);
    EXPECT_EQ(f.press(5, 5), 0x181u);
    EXPECT_EQ(f.layer(3).attributes.visible, 1);
    EXPECT_EQ(f.document.getActiveIndex(), 0);
    EXPECT_EQ(f.action.kind, LayerListActionKind::none);
}

// In animation mode a press also redraws the navigator (0x20), which shows the frame; the lock column
// still answers at once with nothing else.
TEST(LayerListView, APressInAnimationModeAddsTheNavigatorRedraw)
{
    ListFixture f;
    f.document.getAnimation().enabled = 1;
    EXPECT_EQ(f.press(25, 5), 0xA1u);
    tolv::setPhysicalKeyHeld(keyAlt, true);
    EXPECT_EQ(f.press(5, 5), 0x1A1u);
    tolv::setPhysicalKeyHeld(keyAlt, false);
    // The name area, in and out of animation mode.
    EXPECT_EQ(f.press(120, 5) & 0x20u, 0x20u);
    f.release(120);
    f.document.getAnimation().enabled = 0;
    EXPECT_EQ(f.press(120, 5) & 0x20u, 0u);
}

TEST(LayerListView, PressesSelectOpenFoldersAndReportActions)
{
    ListFixture f;
    // The folder zone of a folder row, no modifier: closed, made active, the list laid out again.
    EXPECT_EQ(f.press(40, 45) & 0x800u, 0x800u);
    EXPECT_FALSE(f.layer(2).isFolderOpen());
    EXPECT_EQ(f.document.getActiveIndex(), 2);
    f.release(40);
    f.press(40, 45);
    EXPECT_TRUE(f.layer(2).isFolderOpen());
    f.release(40);
    // The name area makes the layer active.
    f.press(120, 5);
    EXPECT_EQ(f.document.getActiveIndex(), 3);
    f.release(120);
    tolv::setPhysicalKeyHeld(keyShift, true);
    EXPECT_EQ(f.press(120, 125) & 0xA1u, 0xA1u);
    EXPECT_EQ(f.action.kind, LayerListActionKind::selectRange);
    EXPECT_EQ(f.action.layer, 0);
    f.release(120);
    tolv::setPhysicalKeyHeld(keyShift, false);
    tolv::setPhysicalKeyHeld(keyCtrl, true);
    f.press(120, 125);
    EXPECT_EQ(f.action.kind, LayerListActionKind::toggleSelected);
    f.release(120);
    // Over the thumbnail cell (36..75 from the indent) Ctrl marks the row as the selection source.
    f.list.mouseMove(&f.view, 50, 125);
    EXPECT_EQ(f.list.ctrlTarget(), 0);
    f.press(50, 125);
    EXPECT_EQ(f.action.kind, LayerListActionKind::selectFromOpacity);
    EXPECT_EQ(f.action.target, 0);
    f.release(50);
    tolv::setPhysicalKeyHeld(keyShift, true);
    f.press(50, 125);
    EXPECT_EQ(f.action.kind, LayerListActionKind::addFromOpacity);
    f.release(50);
    f.list.mouseMove(&f.view, 100, 125);
    EXPECT_EQ(f.list.ctrlTarget(), -1);
}

TEST(LayerListView, DropSlotsByThirdsOfARow)
{
    ListFixture f;
    f.press(120, 125); // drag Base
    const struct {
        int32_t y, slot;
        bool intoFolder;
    } cases[] = {
        {5, 4, false},   // upper third of the top row: the top of the list
        {20, 3, false},  // middle of Top, which is no folder
        {30, 3, false},  // lower third: between Top and Folder
        {60, 2, true},   // middle of Folder: into it
        {165, 0, false}, // anywhere below the last row: the bottom of the list
        {175, 0, false}, {190, 0, false}, {250, 0, false},
    };
    for (const auto& c : cases) {
        f.list.mouseMove(&f.view, 120, c.y);
        bool intoFolder = false;
        EXPECT_EQ(f.list.dropSlotAtPointer(&f.view, intoFolder), c.slot) << c.y;
        EXPECT_EQ(intoFolder, c.intoFolder) << c.y;
    }
}

TEST(LayerListView, DragMovesALayerWithOneUndoEntryAndAShortDragIsAClick)
{
    ListFixture f;
    f.press(120, 125);
    f.list.mouseMove(&f.view, 120, 5);
    f.list.render(nullptr, &f.view);
    EXPECT_TRUE(f.list.isDropIndicatorShown());
    EXPECT_EQ(f.release(120), 0x920u);
    EXPECT_EQ(f.nameAt(3), u"Base");
    EXPECT_TRUE(f.history.canUndo());
    EXPECT_FALSE(f.list.hasDragSource());

    // Several selected: pressing one of them waits for the release, which makes it active.
    ListFixture g;
    g.document.layers.setSelected(3, true);
    ASSERT_EQ(g.document.layers.countSelected(), 2);
    g.press(120, 5);
    EXPECT_EQ(g.document.getActiveIndex(), 0);
    g.list.mouseMove(&g.view, 120, 15); // less than half a row
    EXPECT_EQ(g.release(120), 0u);
    EXPECT_EQ(g.document.getActiveIndex(), 3);
    EXPECT_FALSE(g.history.canUndo());

    // Released well below the last row, the layer becomes the lowest.
    ListFixture h;
    h.press(120, 5); // Top
    h.list.mouseMove(&h.view, 120, 300);
    EXPECT_EQ(h.release(120), 0x920u);
    EXPECT_EQ(h.nameAt(0), u"Top");
    EXPECT_EQ(h.nameAt(1), u"Base");
}

// The names bottom first.
std::vector<std::u16string> namesOf(ListFixture& f)
{
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < f.document.layers.count(); ++i)
        names.push_back(f.nameAt(i));
    return names;
}

// A drag from the row at pressY released at releaseY, the drop indicator shown just before the release
// read into shown.
uint32_t dragRow(ListFixture& f, int32_t pressY, int32_t releaseY, bool& shown)
{
    f.press(120, pressY);
    f.list.mouseMove(&f.view, 120, releaseY);
    f.list.render(nullptr, &f.view);
    shown = f.list.isDropIndicatorShown();
    return f.release(120);
}

TEST(LayerListView, DragsDownMoveALayerOneRowOrToTheBottom)
{
    using Names = std::vector<std::u16string>;
    const std::initializer_list<StackLayer> two = {{u"A", CMangaLayer::kind32, -1}, {u"B", CMangaLayer::kind32, -1}};
    const std::initializer_list<StackLayer> three = {
        {u"A", CMangaLayer::kind32, -1}, {u"B", CMangaLayer::kind32, -1}, {u"C", CMangaLayer::kind32, -1}};
    const struct {
        int32_t layers, pressY, releaseY;
        Names order; // bottom first
    } cases[] = {
        // Two layers, rows B (0..39) and A (40..79): B onto A's middle, its lower third, the empty
        // row's upper third and far below the list ends under A.
        {2, 5, 60, {u"B", u"A"}},
        {2, 5, 75, {u"B", u"A"}},
        {2, 5, 85, {u"B", u"A"}},
        {2, 5, 300, {u"B", u"A"}},
        // Three layers, rows C, B, A: C onto B goes one row down, onto A's lower third or below the
        // list to the bottom; B to the bottom; A still goes up to the top.
        {3, 5, 60, {u"A", u"C", u"B"}},
        {3, 5, 75, {u"A", u"C", u"B"}},
        {3, 5, 115, {u"C", u"A", u"B"}},
        {3, 5, 250, {u"C", u"A", u"B"}},
        {3, 45, 100, {u"B", u"A", u"C"}},
        {3, 85, 5, {u"B", u"C", u"A"}},
    };
    for (const auto& c : cases) {
        ListFixture f(c.layers == 2 ? two : three);
        bool shown = false;
        EXPECT_EQ(dragRow(f, c.pressY, c.releaseY, shown), 0x920u) << c.pressY << " to " << c.releaseY;
        EXPECT_TRUE(shown) << c.pressY << " to " << c.releaseY;
        EXPECT_EQ(namesOf(f), c.order) << c.pressY << " to " << c.releaseY;
        EXPECT_TRUE(f.history.canUndo());
    }

    // Onto the boundary just above the next row is the layer's own place: nothing moves.
    ListFixture f(three);
    bool shown = true;
    EXPECT_EQ(dragRow(f, 5, 45, shown), 0u);
    EXPECT_FALSE(shown);
    EXPECT_EQ(namesOf(f), (Names{u"A", u"B", u"C"}));
    EXPECT_FALSE(f.history.canUndo());
}

TEST(LayerListView, AFolderIsNeverDroppedIntoItselfOrAFolderInsideIt)
{
    // Bottom first, ids positions plus 1: Base, Leaf in Inner, Inner in Outer, Outer, Top. Rows from
    // the top: Top (0..39), Outer (40..79), Inner (80..119), Leaf (120..159), Base (160..199).
    const std::initializer_list<StackLayer> nested = {{u"Base", CMangaLayer::kind32, -1},
                                                      {u"Leaf", CMangaLayer::kind32, 3},
                                                      {u"Inner", CMangaLayer::kindFolder, 4},
                                                      {u"Outer", CMangaLayer::kindFolder, -1},
                                                      {u"Top", CMangaLayer::kind32, -1}};
    const struct {
        int32_t pressY, releaseY;
        const char* where;
    } refused[] = {
        {45, 60, "Outer onto its own row"}, {45, 100, "Outer into Inner"},  {45, 115, "Outer between Inner and Leaf"},
        {45, 140, "Outer onto Leaf"},       {85, 100, "Inner into itself"},
    };
    for (const auto& c : refused) {
        ListFixture f(nested);
        bool shown = true;
        EXPECT_EQ(dragRow(f, c.pressY, c.releaseY, shown), 0u) << c.where;
        EXPECT_FALSE(shown) << c.where;
        EXPECT_FALSE(f.history.canUndo()) << c.where;
        EXPECT_EQ(namesOf(f), (std::vector<std::u16string>{u"Base", u"Leaf", u"Inner", u"Outer", u"Top"})) << c.where;
        const int32_t parents[] = {-1, 3, 4, -1, -1};
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(f.layer(i).parentId, parents[i]) << c.where << " layer " << i;
    }

    // Below the bottom row the folder moves with its contents, out of nothing.
    ListFixture f(nested);
    bool shown = false;
    EXPECT_EQ(dragRow(f, 45, 195, shown), 0x920u);
    EXPECT_TRUE(shown);
    EXPECT_EQ(namesOf(f), (std::vector<std::u16string>{u"Leaf", u"Inner", u"Outer", u"Base", u"Top"}));
    EXPECT_EQ(f.layer(0).parentId, 3);
    EXPECT_EQ(f.layer(1).parentId, 4);
    EXPECT_EQ(f.layer(2).parentId, -1);
}

TEST(LayerListView, GearReleaseOpensProperties)
{
    ListFixture f;
    tolv::CImage32 gear(18, 18);
    gear.fill(0xffffffff);
    f.list.setGearIcon(&gear);
    EXPECT_EQ(f.list.gearX(), 200 - 18 - 4);
    EXPECT_EQ(f.list.gearTop(), 20 - 9 + 1);
    f.press(190, 45);
    f.release(190);
    EXPECT_EQ(f.action.kind, LayerListActionKind::openProperties);
    EXPECT_EQ(f.action.layer, 2);
}

TEST(LayerListRender, RowsColoursAndSeparators)
{
    ListFixture f;
    f.document.setActiveLayer(3);
    f.layer(2).attributes.visible = 0;
    f.list.render(nullptr, &f.view);
    const tolv::CImageView& image = f.list.image();
    EXPECT_EQ(image.getPixel(100, 190), 0xff4a4747u); // below the rows
    EXPECT_EQ(image.getPixel(25, 2), 0xff559cd1u);    // the active row's highlight
    EXPECT_EQ(image.getPixel(25, 42), 0xff5c5c5cu);   // a plain row
    EXPECT_EQ(image.getPixel(10, 60), 0xff5c5c5cu);   // a hidden layer's eye
    EXPECT_EQ(image.getPixel(150, 40), 0xff202020u);  // the separator
    EXPECT_EQ(image.getPixel(10, 100), 0xff4a4747u);  // left of an indented row
    EXPECT_EQ(image.getPixel(10, 80), 0xff202020u);   // the separator starts at the row above's indent
    const uint32_t eye = image.getPixel(10, 20);      // a shown layer's eye, two discs of white at 160
    EXPECT_GT((eye >> 16) & 0xff, 0xc0u);
    EXPECT_GT(eye & 0xff, 0xc0u);
}

// A file read leaves each layer's levels and thumbnail owed to their first reader. The list is such a
// reader: the rows it shows get their thumbnails drawn (a small canvas at 100 % never reads a reduced
// level, so nothing else would), and a row scrolled out of view keeps its debt.
TEST(LayerListRender, RowsInViewDrawTheThumbnailsAReadLeftOwed)
{
    ensureViewTestApplication();
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(nullptr, &settings);
    ASSERT_TRUE(document.clearToEmpty(64, 32));
    const uint32_t colours[] = {0xFF2040C0u, 0xFFC04020u, 0xFF10E070u};
    for (const uint32_t colour : colours) {
        int32_t index = document.layers.count() - 1;
        CMangaLayer* layer = document.addLayer32(index, false, false);
        ASSERT_NE(layer, nullptr);
        layer->image32.fillRect(0, 0, 64, 32, colour);
        layer->clearThumbnail();
        ASSERT_TRUE(layer->owePyramid());
    }
    tolv::CMangaView view;
    view.setDocument(&document);
    FakeListScroll scroll;
    LayerListView list;
    list.attachScrollBar(&scroll);
    // Two rows of 40 in view, the top ones: layers 2 and 1.
    list.resize(&view, 200, 80, 1.0);
    list.render(nullptr, &view);
    for (int32_t i = 0; i < 3; ++i) {
        const CMangaLayer& layer = *document.getLayer(i);
        const bool shown = i > 0;
        EXPECT_EQ(layer.isPyramidOwed(), !shown) << i;
        ASSERT_EQ(layer.thumbnail.width, settings.getThumbnailSize()) << i;
        ASSERT_EQ(layer.thumbnail.height, settings.getThumbnailSize() / 2) << i;
        const uint32_t expected = shown ? colours[i] : 0u;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{layer.thumbnail.width - 1, layer.thumbnail.height - 1}})
            EXPECT_EQ(layer.thumbnail.getPixel(x, y), expected) << i << " at " << x << "," << y;
    }
}
