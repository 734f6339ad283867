#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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
