#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "edit_command_fixture.h"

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

    void stroke(double x0, double y0, double x1, double y1)
    {
        for (int32_t i = 0; i <= 10; ++i) {
            tolv::TStrokePoint p;
            p.x = x0 + (x1 - x0) * i / 10.0;
            p.y = y0 + (y1 - y0) * i / 10.0;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            events.brush.addPoint(nullptr, p, false);
        }
    }
};

TEST(EventBrush, PenUpRecordsOneEntryAndUndoRestores)
{
    EventBrushFixture f;
    const uint64_t before = editPixelDigest(*f.layer);
    f.stroke(20, 50, 120, 50);
    EXPECT_TRUE(f.events.brush.strokeActive);
    EXPECT_NE(f.layer->image32.getPixel32(70, 50), 0u);
    const int32_t entries = f.entries();
    f.events.brush.penUp(nullptr, 120, 50, 1.0);
    EXPECT_FALSE(f.events.brush.strokeActive);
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
    EXPECT_FALSE(f.events.brush.strokeActive);
    EXPECT_EQ(editPixelDigest(*f.layer), before);
    EXPECT_EQ(f.entries(), entries);

    // A layer hidden during the stroke: pen-up ends the stroke as endStroke does.
    f.redud.strokeInput.reset();
    f.stroke(20, 80, 120, 80);
    f.layer->attributes.visible = 0;
    EXPECT_EQ(f.events.brush.penUp(nullptr, 120, 80, 1.0), 0u);
    EXPECT_FALSE(f.events.brush.strokeActive);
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
                    f.events.brush.penUp(nullptr, 130, 20, 1.0);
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
    f.events.brush.penUp(nullptr, 100, 60, 1.0);
    // Canvas (80, 60) is layer (64, 52).
    EXPECT_NE(f.layer->image32.getPixel32(64, 52), 0u);
    EXPECT_EQ(f.layer->image32.getPixel32(80, 60), 0u);
}

} // namespace

TEST(EventBrushTaper, TaperedPenThinsBothEndsAndRecordsOnce)
{
    const auto paintStroke = [](bool taper, EventBrushFixture& f) {
        f.redud.defaultBrush.setSize(12);
        f.redud.defaultBrush.iriNuki = taper ? 1 : 0;
        f.events.brush.syncTaperFlag();
        EXPECT_EQ(f.redud.isTaperOn(), taper);
        for (int32_t i = 0; i <= 40; ++i) {
            tolv::TStrokePoint p;
            p.x = 20 + 5.0 * i;
            p.y = 50;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            f.events.brush.addPoint(nullptr, p, false);
        }
        f.events.brush.penUp(nullptr, 220, 50, 1.0);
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
    EXPECT_EQ(f.events.brush.penUp(nullptr, 120, 50, 1.0), 0u);
    EXPECT_EQ(selection.mask.getPixel8(70, 50), 255);
    EXPECT_EQ(selection.mask.getPixel8(70, 80), 0);
    EXPECT_EQ(editPixelDigest(*f.layer), layerBefore);
    ASSERT_EQ(f.entries(), entries + 1);
    EXPECT_EQ(f.lastEntry().name, "SelectPen");
    EXPECT_EQ(f.doc.getUndoSelection().getPixel8(70, 50), 255); // the copy follows the stroke

    // The selection eraser takes it off again.
    f.settings.selectionPenErase = 1;
    f.stroke(20, 50, 120, 50);
    f.events.brush.penUp(nullptr, 120, 50, 1.0);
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
    EXPECT_EQ(f.events.brush.penUp(nullptr, 120, 90, 1.0), 0x8080u);
    EXPECT_EQ(selection.mask.getPixel8(70, 90), 255);
}

TEST(EventBrushGates, EachGateRefusesTheStroke)
{
    using TSetUp = void (*)(EventBrushFixture&, tolv::CMangaTool&);
    const struct {
        const char* what;
        TSetUp setUp;
    } gates[] = {
        {"middle button", [](EventBrushFixture& f, tolv::CMangaTool&) { f.events.eventTool.button = 4; }},
        {"not a brush tool", [](EventBrushFixture&, tolv::CMangaTool& t) { t.setSelectPolygonTool(); }},
        {"right-button eyedropper",
         [](EventBrushFixture& f, tolv::CMangaTool&) {
             f.events.eventTool.button = 2;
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
        f.events.tool = &tool;
        tolv::clearPhysicalKeys();
        gate.setUp(f, tool);
        const uint64_t before = editPixelDigest(*f.layer);
        f.stroke(20, 50, 120, 50);
        EXPECT_FALSE(f.events.brush.strokeActive) << gate.what;
        EXPECT_EQ(f.redud.strokeInput.pointCount(), 0) << gate.what;
        EXPECT_EQ(editPixelDigest(*f.layer), before) << gate.what;
        tolv::clearPhysicalKeys();
        f.events.tool = nullptr;
    }
}

TEST(EventBrushGates, ZAloneErases)
{
    EventBrushFixture f;
    f.events.keyState.press(0x5a);
    f.stroke(20, 50, 120, 50);
    EXPECT_TRUE(f.events.brush.engine().erase());
    f.events.endStroke(nullptr);
    f.events.keyState.release(0x5a);
    f.redud.strokeInput.reset();
    f.stroke(20, 50, 120, 50);
    EXPECT_FALSE(f.events.brush.engine().erase());
}
