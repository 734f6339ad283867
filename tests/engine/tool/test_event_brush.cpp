#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/image/dither_threshold.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/document/flat_block_picture.h"
#include "tests/engine/document/layer_level_expect.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A 32-bit layer, the pen of the paint state, the controller attached to paint state and
// history; strokes go through the controller's brush handler.
struct EventBrushFixture : EditCommandFixture {
    tolv::CMangaRedudState redud;
    tolv::CMangaLayer* layer = nullptr;

    explicit EventBrushFixture(int32_t kind = tolv::CMangaLayer::kind32)
    {
        layer = add(kind);
        events.attach(&view, nullptr, &history, &redud);
        redud.strokeInput.setBrush(&redud.defaultBrush);
        redud.defaultBrush.setSize(8);
        doc.snapshotActiveLayer();
    }

    // Strokes stand for the moves of a press the tool handler accepted, unless this is cleared.
    bool pressed = true;

    void stroke(double x0, double y0, double x1, double y1)
    {
        events.toolState().pressAccepted = pressed ? 1 : 0;
        for (int32_t i = 0; i <= 10; ++i) {
            tolv::TStrokePoint p;
            p.x = x0 + (x1 - x0) * i / 10.0;
            p.y = y0 + (y1 - y0) * i / 10.0;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            events.strokeHandler().addPoint(nullptr, p, false);
        }
    }
};

TEST(EventBrush, PenUpRecordsOneEntryAndUndoRestores)
{
    EventBrushFixture f;
    const uint64_t before = editPixelDigest(*f.layer);
    f.stroke(20, 50, 120, 50);
    EXPECT_TRUE(f.events.strokeHandler().strokeActive);
    EXPECT_NE(f.layer->image32.getPixel32(70, 50), 0u);
    const int32_t entries = f.entries();
    f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
    EXPECT_FALSE(f.events.strokeHandler().strokeActive);
    EXPECT_EQ(f.entries(), entries + 1);
    EXPECT_EQ(f.lastEntry().name, "");
    const uint64_t painted = editPixelDigest(*f.layer);
    EXPECT_NE(painted, before);
    // The copy before the next stroke holds the painted pixels.
    EXPECT_EQ(f.doc.getUndoImage32().getPixel32(70, 50), f.layer->image32.getPixel32(70, 50));
    f.undo();
    EXPECT_EQ(editPixelDigest(*f.layer), before);
}

TEST(EventBrush, EndStrokeAndHiddenLayersLeaveNothing)
{
    EventBrushFixture f;
    const uint64_t before = editPixelDigest(*f.layer);
    const int32_t entries = f.entries();
    f.stroke(20, 50, 120, 50);
    f.events.endStroke(nullptr);
    EXPECT_FALSE(f.events.strokeHandler().strokeActive);
    EXPECT_EQ(editPixelDigest(*f.layer), before);
    EXPECT_EQ(f.entries(), entries);

    // A layer hidden during the stroke: pen-up ends the stroke as endStroke does.
    f.redud.strokeInput.reset();
    f.stroke(20, 80, 120, 80);
    f.layer->attributes.visible = 0;
    EXPECT_EQ(f.events.strokeHandler().penUp(nullptr, 120, 80, 1.0).bits(), 0u);
    EXPECT_FALSE(f.events.strokeHandler().strokeActive);
    EXPECT_EQ(f.redud.strokeInput.pointCount(), 0);
    EXPECT_EQ(editPixelDigest(*f.layer), before);
    EXPECT_EQ(f.entries(), entries);
}

std::vector<uint8_t> brushThumbnailBytes(const tolv::CImage32& colour, const tolv::CImage8& mask)
{
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < colour.height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(colour.rowRead(y));
        bytes.insert(bytes.end(), row, row + size_t(colour.width) * 4);
    }
    for (int32_t y = 0; y < mask.height; ++y) {
        const uint8_t* row = mask.rowRead(y);
        bytes.insert(bytes.end(), row, row + mask.width);
    }
    return bytes;
}

// Segments leave the thumbnail for the stroke's end; after it the thumbnail holds exactly what
// drawing it whole from the finished pixels gives, with a history and without one, at every
// depth, and after a stroke abandoned part-way.
TEST(EventBrush, ThumbnailAfterTheStrokeEqualsAFullDraw)
{
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8, tolv::CMangaLayer::kind1})
        for (const bool history : {true, false})
            for (const bool abandon : {false, true}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " history " << history << " abandon " << abandon);
                EventBrushFixture f(kind);
                if (!history)
                    f.events.attach(&f.view, nullptr, nullptr, &f.redud);
                f.layer->resizeThumbnail();
                f.layer->rebuildPyramid();
                const auto before = brushThumbnailBytes(f.layer->thumbnail, f.layer->thumbnailMask);
                f.stroke(10, 30, 240, 200);
                f.stroke(240, 200, 130, 20);
                if (abandon)
                    f.events.endStroke(nullptr);
                else
                    f.events.strokeHandler().penUp(nullptr, 130, 20, 1.0);
                tolv::CImage32 colour;
                tolv::CImage8 mask;
                ASSERT_TRUE(colour.resize(f.layer->thumbnail.width, f.layer->thumbnail.height));
                ASSERT_TRUE(mask.resize(f.layer->thumbnailMask.width, f.layer->thumbnailMask.height));
                colour.fill(0);
                mask.fill(0);
                f.layer->drawThumbnail(colour, mask);
                const auto after = brushThumbnailBytes(f.layer->thumbnail, f.layer->thumbnailMask);
                EXPECT_EQ(after, brushThumbnailBytes(colour, mask));
                EXPECT_EQ(after == before, abandon);
            }
}

TEST(EventBrush, LayerOffsetKeepsTheCanvasPlace)
{
    EventBrushFixture f;
    f.layer->attributes.ofsx = 16;
    f.layer->attributes.ofsy = 8;
    f.stroke(60, 60, 100, 60);
    f.events.strokeHandler().penUp(nullptr, 100, 60, 1.0);
    // Canvas (80, 60) is layer (64, 52).
    EXPECT_NE(f.layer->image32.getPixel32(64, 52), 0u);
    EXPECT_EQ(f.layer->image32.getPixel32(80, 60), 0u);
}

} // namespace

namespace {

// What pen-up leaves: the copy from before the next stroke holds every pixel of the layer, and
// every reduced level (tiles and fills) and the thumbnail are what a rebuild from the pixels makes.
void expectStrokeCommitted(EventBrushFixture& f)
{
    const tolv::CMangaLayer& layer = *f.layer;
    EXPECT_FALSE(layer.hasOwedLevels());
    for (int32_t y = 0; y < layer.getHeight(); ++y)
        for (int32_t x = 0; x < layer.getWidth(); ++x)
            ASSERT_EQ(f.doc.getUndoImage32().getPixel32(x, y), layer.image32.getPixel32(x, y)) << x << "," << y;
    tolv::CMangaLayer rebuilt;
    rebuilt.kind = tolv::CMangaLayer::kind32;
    rebuilt.document = &f.doc;
    ASSERT_TRUE(rebuilt.image32.copyFrom(layer.image32));
    rebuilt.resizeThumbnail();
    rebuilt.rebuildPyramid();
    for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
        expectSameLevel(*layer.pyramid32.levelAt(k), *rebuilt.pyramid32.levelAt(k), "level " + std::to_string(k));
    EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail));
}

} // namespace

// Segments leave the reduced levels owed. A view reading a reduced level mid-stroke shows what it
// shows over levels rebuilt from the pixels; pen-up settles every level, also after a tapered
// redraw of the whole stroke.
TEST(EventBrush, OwedLevelsAreSettledWhereReadAndAtPenUp)
{
    for (const double zoom : {1.0, 0.4, 0.2}) {
        SCOPED_TRACE(zoom);
        EventBrushFixture f;
        f.view.resize(160, 120, 1.0);
        f.view.transform.setZoom(zoom);
        f.redud.defaultBrush.setSize(12);
        f.stroke(20, 50, 200, 90);
        f.events.strokeHandler().penUp(nullptr, 200, 90, 1.0);
        expectStrokeCommitted(f);

        f.stroke(40, 200, 180, 20);
        ASSERT_TRUE(f.layer->hasOwedLevels());
        f.view.update();
        const tolv::CImage32 during = f.view.screenImage;
        f.layer->rebuildPyramid();
        f.view.clearCache();
        f.view.update();
        EXPECT_TRUE(f.view.screenImage.equals(during));
        f.events.strokeHandler().penUp(nullptr, 180, 20, 1.0);
        expectStrokeCommitted(f);

        f.stroke(10, 240, 240, 230);
        f.events.strokeHandler().penUp(nullptr, 240, 230, 1.0);
        expectStrokeCommitted(f);

        f.redud.defaultBrush.iriNuki = 1;
        f.events.strokeHandler().syncTaperFlag();
        f.stroke(30, 120, 230, 140);
        f.events.strokeHandler().penUp(nullptr, 230, 140, 1.0);
        expectStrokeCommitted(f);
    }
}

TEST(EventBrushTaper, TaperedPenThinsBothEndsAndRecordsOnce)
{
    const auto paintStroke = [](bool taper, EventBrushFixture& f) {
        f.redud.defaultBrush.setSize(12);
        f.redud.defaultBrush.iriNuki = taper ? 1 : 0;
        f.events.strokeHandler().syncTaperFlag();
        EXPECT_EQ(f.redud.isTaperOn(), taper);
        f.events.toolState().pressAccepted = 1;
        for (int32_t i = 0; i <= 40; ++i) {
            tolv::TStrokePoint p;
            p.x = 20 + 5.0 * i;
            p.y = 50;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            f.events.strokeHandler().addPoint(nullptr, p, false);
        }
        f.events.strokeHandler().penUp(nullptr, 220, 50, 1.0);
    };
    EventBrushFixture plain;
    paintStroke(false, plain);
    EventBrushFixture tapered;
    const int32_t entries = tapered.entries();
    paintStroke(true, tapered);
    EXPECT_EQ(tapered.entries(), entries + 1);
    // The middle keeps its width; 5 pixels off the line near either end only the plain stroke
    // reaches.
    EXPECT_NE(tapered.layer->image32.getPixel32(120, 55), 0u);
    EXPECT_NE(plain.layer->image32.getPixel32(120, 55), 0u);
    for (const int32_t x : {24, 216}) {
        EXPECT_NE(plain.layer->image32.getPixel32(x, 55), 0u) << x;
        EXPECT_EQ(tapered.layer->image32.getPixel32(x, 55), 0u) << x;
    }
    // The copy before the next stroke holds the tapered pixels.
    EXPECT_EQ(tapered.doc.getUndoImage32().getPixel32(120, 55), tapered.layer->image32.getPixel32(120, 55));
}

TEST(EventBrushSelection, SelectionPenAndEraserPaintTheMask)
{
    EventBrushFixture f;
    f.settings.selectionPenMode = 1;
    f.layer->attributes.visible = 0; // a hidden layer does not stop selection painting
    tolv::CMangaSelection& selection = *f.doc.activeSelectionMask();
    f.doc.snapshotSelection();
    const uint64_t layerBefore = editPixelDigest(*f.layer);
    const int32_t entries = f.entries();
    f.stroke(20, 50, 120, 50);
    EXPECT_EQ(f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0).bits(), 0u);
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 255);
    EXPECT_EQ(selection.mask.getPixel8(70, 80), 0);
    EXPECT_EQ(editPixelDigest(*f.layer), layerBefore);
    ASSERT_EQ(f.entries(), entries + 1);
    EXPECT_EQ(f.lastEntry().name, "SelectPen");
    EXPECT_EQ(f.doc.getUndoSelection().getPixel8(70, 50), 255); // the copy follows the stroke

    // The selection eraser takes it off again.
    f.settings.selectionPenErase = 1;
    f.stroke(20, 50, 120, 50);
    f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 0);
    EXPECT_EQ(f.lastEntry().name, "SelectErase");
    f.undo();
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 255);
    f.undo();
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 0);
}

TEST(EventBrushSelection, AbandonedAndVectorLayerStrokes)
{
    EventBrushFixture f;
    f.settings.selectionPenMode = 1;
    tolv::CMangaSelection& selection = *f.doc.activeSelectionMask();
    f.doc.snapshotSelection();
    const int32_t entries = f.entries();
    f.stroke(20, 50, 120, 50);
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 255);
    f.events.endStroke(nullptr);
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 0);
    EXPECT_EQ(f.entries(), entries);

    // Over a vector layer the pen-up asks for the vector panels as well.
    f.add(tolv::CMangaLayer::kindVector);
    f.redud.strokeInput.reset();
    f.stroke(20, 90, 120, 90);
    EXPECT_EQ(f.events.strokeHandler().penUp(nullptr, 120, 90, 1.0).bits(), 0x8080u);
    EXPECT_EQ(selection.mask.getPixel8(70, 90), 255);
}

TEST(EventBrushGates, EachGateRefusesTheStroke)
{
    using TSetUp = void (*)(EventBrushFixture&, tolv::CMangaTool&);
    const struct {
        const char* what;
        TSetUp setUp;
    } gates[] = {
        {"no accepted press", [](EventBrushFixture& f, tolv::CMangaTool&) { f.pressed = false; }},
        {"middle button", [](EventBrushFixture& f, tolv::CMangaTool&) { f.events.toolState().button = 4; }},
        {"not a brush tool", [](EventBrushFixture&, tolv::CMangaTool& t) { t.setSelectPolygonTool(); }},
        {"right-button eyedropper",
         [](EventBrushFixture& f, tolv::CMangaTool&) {
             f.events.toolState().button = 2;
             f.settings.rightButtonEyedropper = 1;
         }},
        {"free transform", [](EventBrushFixture& f, tolv::CMangaTool&) { f.view.floatingTransform.active = 1; }},
        {"Space held", [](EventBrushFixture&, tolv::CMangaTool&) { tolv::setPhysicalKeyHeld(0x20, true); }},
        {"A held", [](EventBrushFixture&, tolv::CMangaTool&) { tolv::setPhysicalKeyHeld(0x41, true); }},
        {"hidden layer", [](EventBrushFixture& f, tolv::CMangaTool&) { f.layer->attributes.visible = 0; }},
        {"locked layer", [](EventBrushFixture& f, tolv::CMangaTool&) { f.layer->attributes.locked = 1; }},
        {"script base point with Ctrl",
         [](EventBrushFixture& f, tolv::CMangaTool&) {
             f.redud.defaultBrush.kind = tolv::kBrushScript;
             f.redud.defaultBrush.useBase = 1;
             tolv::setPhysicalKeyHeld(0x11, true);
         }},
    };
    for (const auto& gate : gates) {
        EventBrushFixture f;
        tolv::CMangaTool tool;
        tool.setBrushTool();
        tolv::TEventTestProbe::setTool(f.events, &tool);
        tolv::clearPhysicalKeys();
        gate.setUp(f, tool);
        const uint64_t before = editPixelDigest(*f.layer);
        f.stroke(20, 50, 120, 50);
        EXPECT_FALSE(f.events.strokeHandler().strokeActive) << gate.what;
        EXPECT_EQ(f.redud.strokeInput.pointCount(), 0) << gate.what;
        EXPECT_EQ(editPixelDigest(*f.layer), before) << gate.what;
        tolv::clearPhysicalKeys();
        tolv::TEventTestProbe::setTool(f.events, nullptr);
    }
}

TEST(EventBrushGates, ZAloneErases)
{
    EventBrushFixture f;
    f.events.keyTable().press(0x5a);
    f.stroke(20, 50, 120, 50);
    EXPECT_TRUE(f.events.strokeHandler().engine().erase());
    f.events.endStroke(nullptr);
    f.events.keyTable().release(0x5a);
    f.redud.strokeInput.reset();
    f.stroke(20, 50, 120, 50);
    EXPECT_FALSE(f.events.strokeHandler().engine().erase());
}

namespace {

bool eventBrushInked(const tolv::CMangaLayer& layer, int32_t x, int32_t y)
{
    return (layer.image32.getPixel32(x, y) >> 24) != 0;
}

} // namespace

// The clone brush in its pattern mode paints the paint state's pattern images, read wrapped from
// the layer origin through the stroke's coverage; in its first mode it copies from its source.
TEST(EventBrushClone, PatternModePaintsThePatternImagesWrapped)
{
    const uint32_t colours[2][2] = {{0xffff0000u, 0xff00ff00u}, {0xff0000ffu, 0xff102030u}};
    const uint8_t tones[2][2] = {{0x20, 0x80}, {0xff, 0x40}};
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        SCOPED_TRACE(kind);
        EventBrushFixture f(kind);
        tolv::CMangaTool tool;
        tool.setCloneBrushTool();
        tolv::TEventTestProbe::setTool(f.events, &tool);
        tolv::CImageTile<tolv::CImage32> pattern32;
        tolv::CImageTile<tolv::CImage8> pattern8;
        ASSERT_TRUE(pattern32.resize(2, 2));
        ASSERT_TRUE(pattern8.resize(2, 2));
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x) {
                pattern32.setPixel(x, y, colours[y][x]);
                pattern8.setPixel(x, y, tones[y][x]);
            }
        f.redud.cloneBrush.params.value[0] = 0; // the pattern's own colours
        f.redud.cloneBrush.params.value[1] = 0; // not displaced
        f.redud.cloneMode = 1;
        if (kind == tolv::CMangaLayer::kind32)
            f.redud.clonePattern32 = &pattern32;
        else
            f.redud.clonePattern8 = &pattern8;
        f.stroke(20, 50, 120, 50);
        EXPECT_EQ(f.events.strokeHandler().engine().getKind(), tolv::kBrushPattern);
        f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
        // Inside the 30-pixel stroke every pixel is the pattern's at (x mod 2, y mod 2).
        for (int32_t y = 46; y < 54; ++y)
            for (int32_t x = 60; x < 68; ++x) {
                if (kind == tolv::CMangaLayer::kind32)
                    EXPECT_EQ(f.layer->image32.getPixel32(x, y), colours[y % 2][x % 2]) << x << "," << y;
                else
                    EXPECT_EQ(f.layer->image8.getPixel8(x, y), tones[y % 2][x % 2]) << x << "," << y;
            }
        // Mode 0 copies from the source point; erasing turns either mode into the eraser.
        f.redud.cloneMode = 0;
        f.stroke(20, 150, 120, 150);
        EXPECT_EQ(f.events.strokeHandler().engine().getKind(), int32_t(tolv::CMangaBrushEngine::modeOffsetCopy));
        f.events.endStroke(nullptr);
        f.redud.strokeInput.reset();
        f.redud.cloneMode = 1;
        f.events.keyTable().press(0x5a);
        f.stroke(20, 150, 120, 150);
        EXPECT_EQ(f.events.strokeHandler().engine().getKind(), tolv::kBrushEraser);
        EXPECT_TRUE(f.events.strokeHandler().engine().erase());
        f.events.endStroke(nullptr);
        f.events.keyTable().release(0x5a);
        tolv::TEventTestProbe::setTool(f.events, nullptr);
    }
}

// The "Right Button" choice: Eraser makes a right-button stroke erase with the brush, Eyedropper
// makes it paint nothing; the left button paints either way.
TEST(EventBrushGates, RightButtonFollowsTheRightButtonChoice)
{
    const struct {
        uint32_t button;
        uint8_t eyedropper;
        bool strokes;
        bool erases;
    } cases[] = {{1, 0, true, false}, {2, 0, true, true}, {1, 1, true, false}, {2, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " eyedropper " << int(c.eyedropper));
        EventBrushFixture f;
        tolv::CMangaTool tool;
        tool.setBrushTool();
        tolv::TEventTestProbe::setTool(f.events, &tool);
        f.settings.rightButtonEyedropper = c.eyedropper;
        EXPECT_EQ(f.settings.rightButtonMode(),
                  c.eyedropper ? tolv::TMangaSettings::kRightButtonEyedropper
                               : tolv::TMangaSettings::kRightButtonEraser);
        f.events.toolState().button = 1;
        f.stroke(20, 50, 120, 50);
        f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
        ASSERT_TRUE(eventBrushInked(*f.layer, 70, 50));
        f.events.toolState().button = c.button;
        f.stroke(20, 50, 120, 50);
        EXPECT_EQ(bool(f.events.strokeHandler().strokeActive), c.strokes);
        if (c.strokes) {
            EXPECT_EQ(f.events.strokeHandler().engine().erase(), c.erases);
        }
        f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
        EXPECT_EQ(eventBrushInked(*f.layer, 70, 50), !c.erases);
        tolv::TEventTestProbe::setTool(f.events, nullptr);
    }
}

// An edge-brush stroke drawn with Ctrl held keeps its masks for the next stroke with Ctrl, so the
// outlines join; they go when Ctrl is let go of between strokes, and a stroke started without
// Ctrl starts from empty masks.
TEST(EventBrushMasks, CtrlKeepsTheEdgeMasksBetweenStrokes)
{
    EventBrushFixture f;
    tolv::CMangaTool tool;
    tool.setBrushTool();
    tolv::TEventTestProbe::setTool(f.events, &tool);
    f.redud.defaultBrush.setKind(tolv::kBrushEdge);
    f.redud.defaultBrush.setSize(8);
    ASSERT_TRUE(f.redud.defaultBrush.isPlainOpacity());
    const auto masked = [&f](int32_t x, int32_t y) { return f.doc.strokeBuffers.firstMask().getPixel8(x, y) != 0; };
    const auto strokeAt = [&f](double y) {
        f.stroke(20, y, 120, y);
        f.events.strokeHandler().penUp(nullptr, 120, y, 1.0);
    };
    tolv::clearPhysicalKeys();
    tolv::setPhysicalKeyHeld(0x11, true);
    f.events.keyDown(nullptr, 0x11);
    strokeAt(30);
    EXPECT_EQ(tool.getKeepStrokeMask(), 1);
    EXPECT_TRUE(masked(70, 30));
    strokeAt(200);
    EXPECT_TRUE(masked(70, 30));
    EXPECT_TRUE(masked(70, 200));
    tolv::setPhysicalKeyHeld(0x11, false);
    f.events.keyUp(nullptr, 0x11);
    EXPECT_EQ(tool.getKeepStrokeMask(), 0);
    EXPECT_FALSE(masked(70, 30));
    EXPECT_FALSE(masked(70, 200));

    // Without Ctrl nothing stays.
    strokeAt(30);
    EXPECT_EQ(tool.getKeepStrokeMask(), 0);
    EXPECT_FALSE(masked(70, 30));

    // Kept masks, then Ctrl let go of where the canvas did not see it: the next stroke starts
    // without them, and its pen-up empties its own.
    tolv::setPhysicalKeyHeld(0x11, true);
    strokeAt(30);
    EXPECT_TRUE(masked(70, 30));
    tolv::setPhysicalKeyHeld(0x11, false);
    f.stroke(20, 200, 120, 200);
    EXPECT_FALSE(masked(70, 30));
    EXPECT_TRUE(masked(70, 200));
    f.events.strokeHandler().penUp(nullptr, 120, 200, 1.0);
    EXPECT_FALSE(masked(70, 200));
    EXPECT_EQ(tool.getKeepStrokeMask(), 0);
    tolv::clearPhysicalKeys();
    tolv::TEventTestProbe::setTool(f.events, nullptr);
}

// On an 8-bit layer with a halftone screen the dots follow every segment at any zoom: before
// pen-up they are what rendering the whole screen again gives.
TEST(EventBrush, HalftoneDotsFollowEverySegment)
{
    for (const double zoom : {0.5, 1.0}) {
        SCOPED_TRACE(zoom);
        EventBrushFixture f(tolv::CMangaLayer::kind8);
        f.view.transform.setZoom(zoom);
        f.layer->setHalftone(1, 60, 0, 10, true);
        f.layer->refreshHalftone();
        f.redud.defaultBrush.setSize(16);
        const auto dots = [&f] {
            std::vector<uint8_t> bits;
            for (int32_t y = 0; y < 256; ++y)
                for (int32_t x = 0; x < 256; ++x)
                    bits.push_back(f.layer->image1.getPixel1(x, y));
            return bits;
        };
        const std::vector<uint8_t> before = dots();
        f.stroke(20, 50, 120, 50);
        ASSERT_TRUE(f.events.strokeHandler().strokeActive);
        EXPECT_EQ(f.layer->image8.getPixel8(70, 50), 255);
        const std::vector<uint8_t> during = dots();
        EXPECT_NE(during, before);
        EXPECT_EQ(f.layer->image1.getPixel1(70, 50), 1);
        f.layer->refreshHalftone();
        EXPECT_EQ(dots(), during);
        f.events.endStroke(nullptr);
    }
}

// Pen-up closes a stroke of more than four points by feeding its last point again: at no pressure
// once the pen of a tablet has drawn (its tail thins out), at the release pressure with the mouse.
TEST(EventBrush, ClosingPointsOfAPenThinTheTail)
{
    const auto tailInk = [](bool tablet) {
        EventBrushFixture f;
        tolv::TEventTestProbe::setTabletInputSeen(f.events, tablet ? 1 : 0);
        f.redud.defaultBrush.setSize(20);
        f.redud.defaultBrush.correction = 8;
        f.stroke(20, 50, 120, 50);
        f.events.strokeHandler().penUp(nullptr, 124, 50, 1.0);
        int32_t ink = 0;
        for (int32_t y = 30; y < 70; ++y)
            for (int32_t x = 100; x < 135; ++x)
                ink += eventBrushInked(*f.layer, x, y) ? 1 : 0;
        return ink;
    };
    const int32_t mouse = tailInk(false);
    EXPECT_GT(mouse, 0);
    EXPECT_LT(tailInk(true), mouse);
}

// A layer with an edge effect shows the tint ring around every segment as it is drawn: the area
// redrawn grows by the effect's width (held to 1..10) and one pixel on every side.
TEST(EventBrush, EdgeEffectWidensTheRedrawnArea)
{
    const auto dirtyOfStroke = [](int32_t effect, int32_t width) {
        EventBrushFixture f;
        f.layer->attributes.effect = effect;
        f.layer->attributes.wcEdgePx = width;
        f.layer->resizeEdgeImages();
        f.doc.getDirtyRect() = tolv::TRect();
        f.stroke(60, 100, 160, 100);
        return f.doc.getDirtyRect();
    };
    const tolv::TRect plain = dirtyOfStroke(0, 5);
    ASSERT_GT(plain.w, 0);
    const struct {
        int32_t effect;
        int32_t width;
        int32_t grow;
    } cases[] = {{1, 5, 6}, {2, 5, 6}, {1, 15, 11}, {1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " width " << c.width);
        const tolv::TRect r = dirtyOfStroke(c.effect, c.width);
        EXPECT_EQ(r.x, plain.x - c.grow);
        EXPECT_EQ(r.y, plain.y - c.grow);
        EXPECT_EQ(r.w, plain.w + 2 * c.grow);
        EXPECT_EQ(r.h, plain.h + 2 * c.grow);
    }
}

namespace {

int64_t eventBrushNow = 0;
int64_t eventBrushClock()
{
    return eventBrushNow;
}

uint64_t eventBrushDitherDigest()
{
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            h ^= tolv::ditherThreshold(x, y);
            h *= 1099511628211ull;
        }
    return h;
}

} // namespace

// Pen-up seeds the dither texture anew after a stroke that dithers, so that strokes do not repeat
// one grain: the brush's or eraser's dither option, or an air brush on a 1-bit layer.
TEST(EventBrush, DitheringStrokesReseedTheTexture)
{
    using TSetUp = void (*)(EventBrushFixture&, tolv::CMangaTool&);
    const struct {
        const char* what;
        int32_t kind;
        TSetUp setUp;
        bool reseeds;
    } cases[] = {
        {"plain pen", tolv::CMangaLayer::kind32, [](EventBrushFixture&, tolv::CMangaTool&) {}, false},
        {"dithering pen", tolv::CMangaLayer::kind32,
         [](EventBrushFixture& f, tolv::CMangaTool&) { f.redud.brushDither = 1; }, true},
        {"dithering eraser", tolv::CMangaLayer::kind32,
         [](EventBrushFixture& f, tolv::CMangaTool& t) {
             t.setEraserTool();
             f.redud.eraserDither = 1;
         },
         true},
        {"air brush on 1 bit", tolv::CMangaLayer::kind1,
         [](EventBrushFixture& f, tolv::CMangaTool&) { f.redud.defaultBrush.setKind(tolv::kBrushAir); }, true},
        {"pen on 1 bit", tolv::CMangaLayer::kind1, [](EventBrushFixture&, tolv::CMangaTool&) {}, false},
    };
    tolv::setMsecClock(eventBrushClock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventBrushFixture f(c.kind);
        tolv::CMangaTool tool;
        tool.setBrushTool();
        tolv::TEventTestProbe::setTool(f.events, &tool);
        c.setUp(f, tool);
        eventBrushNow = 1000;
        tolv::seedDitherTexture();
        const uint64_t first = eventBrushDitherDigest();
        eventBrushNow = 2000;
        tolv::seedDitherTexture();
        const uint64_t second = eventBrushDitherDigest();
        ASSERT_NE(first, second);
        eventBrushNow = 1000;
        tolv::seedDitherTexture();
        eventBrushNow = 2000;
        f.stroke(20, 50, 120, 50);
        f.events.strokeHandler().penUp(nullptr, 120, 50, 1.0);
        EXPECT_EQ(eventBrushDitherDigest(), c.reseeds ? second : first);
        tolv::TEventTestProbe::setTool(f.events, nullptr);
    }
    tolv::setMsecClock(nullptr);
}

// A stroke over the slots a picture taken to become the document keeps as fills (white paper, the
// transparent tone with colour bits) and over a tile, then its undo: the layer, each display level and
// the before-edit copy read after the stroke as on the copying form's document, which has a tile in
// every such slot, and the undo gives back the picture, its flat blocks again fills without a tile.
TEST(EventBrush, AStrokeOverTheFlatBlocksOfAPictureTakenPaintsAndUndoesAsOverTiles)
{
    EventBrushFixture copied;
    EventBrushFixture taken;
    ASSERT_TRUE(flatBlockCopied(copied.doc));
    ASSERT_TRUE(flatBlockTaken(taken.doc));
    for (EventBrushFixture* f : {&copied, &taken}) {
        f->layer = f->doc.getActiveLayer();
        f->view.setDocument(&f->doc);
        f->redud.defaultBrush.setSize(20);
        f->stroke(20, 60, 240, 160);
        f->events.strokeHandler().penUp(nullptr, 240, 160, 1.0);
    }
    const tolv::CImageTile<tolv::CImage32>& layer = taken.layer->image32;
    ASSERT_NE(layer.getPixel32(130, 110), 0x00ff00ffu);
    ASSERT_NE(layer.getPixel32(40, 69), 0xffffffffu);
    EXPECT_EQ(editPixelDigest(*taken.layer), editPixelDigest(*copied.layer));
    for (int32_t level = 1; level <= 7; ++level)
        expectSameLevelPixels(*copied.layer->getLevel32(level), *taken.layer->getLevel32(level),
                              "level " + std::to_string(level));
    expectSameLevelPixels(copied.doc.getUndoImage32(), taken.doc.getUndoImage32(), "before-edit copy");

    taken.undo();
    for (int32_t y = 0; y < flatBlockHeight; ++y)
        for (int32_t x = 0; x < flatBlockWidth; ++x)
            ASSERT_EQ(layer.getPixel32(x, y), flatBlockPixel(x, y)) << x << "," << y;
    EXPECT_EQ(layer.allocatedTileCount(), 5);
    uint32_t fill = 0;
    EXPECT_EQ(layer.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 0x00ff00ffu);
}
