/*
 * Drives cut, copy and paste through the fixture's event object and the application clipboard,
 * then checks the clipboard picture, the layer pixels and the undo entries. Copy and cut leave two
 * results: the picture on the clipboard, and its origin with its source document in the settings.
 * Paste needs both, since it compares the source with the document it pastes into before it uses
 * the origin. Each test creates the application first, then the fixture, and sets layer pixels and
 * selection mask before it runs a command.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/image/image32.h"
#include "engine/selection/manga_selection.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaLayer;
using tolv::TRect;

// The clipboard needs the GUI application; one for each test that reaches it.
struct ClipboardApp {
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are members and
    // stand before app: they are built earlier and destroyed later. The name is a writable array
    // because argv takes non-const strings.
    int argc = 1;
    char name[20] = "test_engine_tool";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

// Needs a live ClipboardApp in the calling test, as the clipboard belongs to the application.
QImage clipboardImage()
{
    return QGuiApplication::clipboard()->image();
}

TEST(ClipboardCommands, PartlySelectedPixelsSplitBetweenCopyAndLayer)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(10, 20, 0xC8112233u);
    layer->image32.setPixel(11, 20, 0xC8112233u);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    selection->mask.setPixel(10, 20, 128);
    selection->mask.setPixel(11, 20, 255);
    // Alpha 200 under 128: the copy keeps 200 + 128 - 255 = 73, the layer keeps 200 - 128 = 72.
    EXPECT_EQ(f.events.cutLayer().bits(), 0x121u);
    const QImage copied = clipboardImage();
    // The copy is cropped to the box around the selected pixels, here 2 x 1, and not to the
    // canvas.
    ASSERT_EQ(copied.width(), 2);
    ASSERT_EQ(copied.height(), 1);
    // 0x49 is the 73 worked out above and 0x48 the 72 left in the layer; the colour bytes stay
    // 112233 in both.
    EXPECT_EQ(uint32_t(copied.pixel(0, 0)), 0x49112233u);
    EXPECT_EQ(uint32_t(copied.pixel(1, 0)), 0xC8112233u);
    EXPECT_EQ(layer->image32.getPixel32(10, 20), 0x48112233u);
    // A fully selected pixel is cleared to zero, colour bytes included.
    EXPECT_EQ(layer->image32.getPixel32(11, 20), 0u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Cut");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region32);
    // The origin is the top left corner of the selection's box in canvas coordinates.
    EXPECT_EQ(f.settings.clipOffsetX, 10);
    EXPECT_EQ(f.settings.clipOffsetY, 20);
    f.undo();
    EXPECT_EQ(layer->image32.getPixel32(11, 20), 0xC8112233u);
}

TEST(ClipboardCommands, OneBitPixelsGoWithTheSelectionFromHalfOn)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind1);
    ASSERT_NE(layer, nullptr);
    layer->image1.setPixel(3, 3, 1);
    layer->image1.setPixel(4, 3, 1);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    // The two values sit on either side of the threshold: 127 counts as unselected, 128 as
    // selected. The weaker pixel still widens the copied box to 2.
    selection->mask.setPixel(3, 3, 127);
    selection->mask.setPixel(4, 3, 128);
    f.events.copyLayer();
    const QImage copied = clipboardImage();
    ASSERT_EQ(copied.depth(), 1);
    ASSERT_EQ(copied.width(), 2);
    // Index 0 is ink in the clipboard picture, the reverse of the layer, where 1 is ink. The
    // unselected pixel therefore reads 1, although the layer has ink there.
    EXPECT_EQ(copied.pixelIndex(0, 0), 1);
    EXPECT_EQ(copied.pixelIndex(1, 0), 0);
    // A copy leaves the document as it was and so adds no undo entry.
    EXPECT_EQ(f.entries(), 0);
    f.events.cutLayer();
    EXPECT_EQ(layer->image1.getPixel1(3, 3), 1);
    EXPECT_EQ(layer->image1.getPixel1(4, 3), 0);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region1);
}

TEST(ClipboardCommands, CutWithoutSelectionRecordsNothing)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(3, 3, 90);
    EXPECT_EQ(f.events.cutLayer().bits(), 0u);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(layer->image8.getPixel8(3, 3), 90);
    // The copying half of the cut still ran and stored the source document, though no pixel was
    // taken.
    EXPECT_EQ(f.settings.clipSource, &f.doc);
}

TEST(ClipboardCommands, PasteLandsAtTheCopyOriginOnlyInTheSourceDocument)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(140, 150, 200);
    layer->image8.setPixel(141, 151, 100);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    // Two diagonal pixels give a 2 x 2 box whose corner, (140, 150), becomes the origin.
    selection->mask.setPixel(140, 150, 255);
    selection->mask.setPixel(141, 151, 255);
    f.events.copyLayer();
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(f.events.paste().bits(), 0x9A0u);
    ASSERT_EQ(f.doc.layers.count(), 2);
    CMangaLayer* pasted = f.doc.getLayer(1);
    EXPECT_EQ(f.doc.getActiveIndex(), 1);
    EXPECT_EQ(pasted->kind, CMangaLayer::kind8);
    // A pasted layer may have an offset of its own; canvas position minus offset gives the
    // position in its image.
    EXPECT_EQ(pasted->image8.getPixel8(140 - pasted->attributes.ofsx, 150 - pasted->attributes.ofsy), 200);
    EXPECT_EQ(pasted->image8.getPixel8(141 - pasted->attributes.ofsx, 151 - pasted->attributes.ofsy), 100);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Paste (8bpp)");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerAdded);
    f.undo();
    EXPECT_EQ(f.doc.layers.count(), 1);

    // Another document takes the picture at (0, 0).
    EditCommandFixture other;
    // Only the stored source changes here. The clipboard still holds the same picture and the
    // paste still goes into f.doc, so the different landing place comes from the source no longer
    // matching.
    f.settings.clipSource = &other.doc;
    f.events.paste();
    // Index 1 again, because the undo took the first pasted layer away.
    pasted = f.doc.getLayer(1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->image8.getPixel8(0, 0), 200);
    EXPECT_EQ(pasted->image8.getPixel8(1, 1), 100);
}

TEST(ClipboardCommands, CopyWithoutSelectionTrimsOnlyLeftAndTop)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(5, 7, 255);
    layer->image8.setPixel(30, 40, 255);
    // Moved partly off the canvas: the layer image starts left of it.
    f.events.moveLayersBy(-10, 0);
    // Without a negative offset the case below would not be the one meant, so the test stops here.
    ASSERT_LT(layer->attributes.ofsx, 0);
    // The pixel drawn at x = 5 now lies at canvas x = 5 - 10 = -5; subtracting the offset gives
    // its column in the layer image.
    const int32_t contentX = -5 - layer->attributes.ofsx;
    const int32_t contentY = 7 - layer->attributes.ofsy;
    f.events.copyLayer();
    const QImage copied = clipboardImage();
    // The copy runs from the first inked column and row to the layer's right and bottom edges,
    // empty margin included.
    EXPECT_EQ(copied.width(), layer->getWidth() - contentX);
    EXPECT_EQ(copied.height(), layer->getHeight() - contentY);
    EXPECT_EQ(copied.pixelIndex(0, 0), 0);
    // The second pixel keeps its distance from the first: 30 - 5 = 25 and 40 - 7 = 33.
    EXPECT_EQ(copied.pixelIndex(25, 33), 0);
    // With no selection the origin is (0, 0), even though the content starts left of the canvas.
    EXPECT_EQ(f.settings.clipOffsetX, 0);
    EXPECT_EQ(f.settings.clipOffsetY, 0);
}

TEST(ClipboardCommands, PastesGrowTheLayerOrBecomeImageObjects)
{
    ClipboardApp app;
    EditCommandFixture f;
    ASSERT_NE(f.add(CMangaLayer::kind32), nullptr);
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(300, 20));
    // The picture's last pixel marks its far corner; pasted at x = 10 it lands at 10 + 299 = 309,
    // so a layer that was not grown would lose it.
    picture.setPixel(299, 19, 0xFF0000FFu);
    // A dropped picture is recorded under an empty name; at (10, 0) it needs 310 x 256.
    ASSERT_TRUE(f.events.pasteImage32At(picture, 10, 0, ""));
    CMangaLayer* pasted = f.doc.getActiveLayer();
    EXPECT_GE(pasted->getWidth(), 310);
    EXPECT_EQ(pasted->image32.getPixel32(309 - pasted->attributes.ofsx, 19 - pasted->attributes.ofsy), 0xFF0000FFu);
    EXPECT_EQ(f.lastEntry().name, "");

    // Past the largest canvas: refused, nothing added.
    const int32_t layers = f.doc.layers.count();
    const int32_t entries = f.entries();
    // The picture is 300 wide and starts 100 before the limit, so it would pass it by 200.
    EXPECT_FALSE(f.events.pasteImage32At(picture, tolv::CMangaDocument::maxCanvasSide - 100, 0, "x"));
    EXPECT_EQ(f.doc.layers.count(), layers);
    EXPECT_EQ(f.entries(), entries);

    CMangaLayer* vector = f.add(CMangaLayer::kindVector);
    ASSERT_NE(vector, nullptr);
    ASSERT_TRUE(f.events.pasteImage32At(picture, 4, 5, "Paste (32bpp)"));
    // On a vector layer the picture becomes an object placed at the paste position, and the undo
    // entry is of the vector kind.
    ASSERT_EQ(vector->vectors.count(), 1);
    EXPECT_EQ(vector->vectors.at(0)->prop.kind, 11u);
    EXPECT_EQ(vector->vectors.at(0)->rect.x, 4);
    EXPECT_EQ(vector->vectors.at(0)->rect.y, 5);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::vectorAdded);
}

} // namespace

namespace {

TEST(ClipboardCommands, VectorLayerCopyKeepsTheClipboardAndTheLastOrigin)
{
    ClipboardApp app;
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(40, 50, 255);
    f.doc.activeSelectionMask()->mask.setPixel(40, 50, 255);
    f.events.copyLayer();
    // QImage's cache key changes with new contents, so equal keys before and after show that the
    // second copy did not replace the clipboard picture.
    const qint64 before = clipboardImage().cacheKey();
    ASSERT_NE(f.add(CMangaLayer::kindVector), nullptr);
    f.events.copyLayer();
    EXPECT_EQ(clipboardImage().cacheKey(), before);
    EXPECT_EQ(f.settings.clipSource, &f.doc);
    EXPECT_EQ(f.settings.clipOffsetX, 40);
    EXPECT_EQ(f.settings.clipOffsetY, 50);
    // A cut on a vector layer takes nothing and asks for no refresh.
    EXPECT_EQ(f.events.cutLayer().bits(), 0u);
    EXPECT_EQ(f.entries(), 0);
}

} // namespace
