/*
 * Checks the page-level state of a document: default values, resolution, comic guide, attribute
 * copies, cloud link, modifier keys, preview images and stroke buffers. The tests mostly write the
 * public fields directly, make one call, and then compare what it changed with what it had to
 * leave alone. The modifier test depends on key state kept outside the document, so it clears the
 * physical keys at its start and its end.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/base/key_state.h"

TEST(MangaDocumentBase, NewDocumentDefaults)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    EXPECT_EQ(doc.name, u"Untitled");
    EXPECT_EQ(doc.width, 10);
    EXPECT_EQ(doc.height, 10);
    EXPECT_EQ(doc.getDpi(), 600u);
    EXPECT_EQ(doc.checkerBG, 1);
    EXPECT_EQ(doc.background.value(), 0xFFFFFFFFu);
    EXPECT_EQ(doc.isModified(), 0);
    EXPECT_EQ(doc.getCreateTime(), 0);
    EXPECT_EQ(doc.getRevision(), 0);

    const tolv::TComicGuide& g = doc.comicGuide;
    EXPECT_EQ(g.visible, 0);
    EXPECT_EQ(g.present, 0);
    EXPECT_EQ(g.spread, 0);
    EXPECT_EQ(g.bleed, 0.3);
    EXPECT_EQ(g.innerWidth, 5.0);
    EXPECT_EQ(g.innerHeight, 5.0);
    EXPECT_EQ(g.outerWidth, 10.0);
    EXPECT_EQ(g.outerHeight, 10.0);
    EXPECT_EQ(g.spineWidth, 0.0);

    // The view and preview images start at 1 by 1, unlike the layer copies and stroke buffers
    // below, which start with no size at all.
    EXPECT_EQ(doc.viewImage.width, 1);
    EXPECT_EQ(doc.viewImage.height, 1);
    EXPECT_EQ(doc.previewImage.width, 1);
    EXPECT_EQ(doc.previewFactor, 0.25);
    EXPECT_EQ(doc.layerCopy32.width(), 0);
    EXPECT_EQ(doc.layerCopy8.width(), 0);
    EXPECT_EQ(doc.layerCopy1.width(), 0);
    EXPECT_EQ(doc.selectionCopy.width(), 0);
    EXPECT_EQ(doc.strokeBuffers.coverage16().width(), 0);
    EXPECT_EQ(doc.strokeBuffers.memoryUsage(), 0u);
    EXPECT_TRUE(doc.guides().empty());
    EXPECT_EQ(doc.isShiftHeld(), 0);
    EXPECT_EQ(doc.isCtrlHeld(), 0);
    EXPECT_EQ(doc.isTransformShiftHeld(), 0);
    EXPECT_EQ(doc.isTransformCtrlHeld(), 0);
    EXPECT_TRUE(doc.artworkType.empty());
    EXPECT_EQ(doc.artworkId, -1);
    EXPECT_EQ(doc.parentArtworkId, -1);
    EXPECT_EQ(doc.version, -1);
    EXPECT_EQ(doc.parentVersion, -1);
    EXPECT_EQ(doc.layers.count(), 0);
}

TEST(MangaDocumentBase, ResolutionOfZeroOrLessIsTheDefault)
{
    struct TDpiCase {
        int32_t value;
        int32_t stored;
    };
    const TDpiCase cases[] = {{0, 600}, {-72, 600}, {INT32_MIN, 600}, {350, 350}, {1, 1}, {72, 72}};
    for (const TDpiCase& c : cases) {
        tolv::CMangaDocument doc(nullptr, nullptr);
        // A value different from the default goes in first. If a bad resolution were merely
        // ignored, 123 would remain instead of 600.
        doc.setDpi(123);
        // setDpi returns the value it stored, which is not always the one passed in.
        EXPECT_EQ(doc.setDpi(c.value), c.stored) << c.value;
        EXPECT_EQ(doc.getDpi(), uint32_t(c.stored)) << c.value;
    }
}

TEST(MangaDocumentBase, ComicGuideFitsTheCanvas)
{
    struct TFitCase {
        int32_t w, h, dpi;
        double outerW, outerH, innerW, innerH;
    };
    // Pixels x 2.54 / dpi: 2480 x 2.54 = 6299.2 and 3508 x 2.54 = 8910.32, over 350; 100 x 2.54 = 254
    // over 600; inner frames 3 cm smaller, at least 0.1. A resolution of 0 measures nothing.
    const TFitCase cases[] = {
        {2480, 3508, 350, 6299.2 / 350, 8910.32 / 350, 6299.2 / 350 - 3, 8910.32 / 350 - 3},
        {100, 100, 600, 254.0 / 600, 254.0 / 600, 0.1, 0.1},
        {1417, 236, 600, 3599.18 / 600, 599.44 / 600, 3599.18 / 600 - 3, 0.1},
    };
    for (const TFitCase& c : cases) {
        tolv::CMangaDocument doc(nullptr, nullptr);
        // The fields are set without setCanvasSize, since the fit works from the size and
        // resolution alone and needs no images.
        doc.width = c.w;
        doc.height = c.h;
        doc.setDpi(c.dpi);
        tolv::TComicGuide& g = doc.comicGuide;
        // Values unlike the defaults, to show that the fit writes the four frame sizes and leaves
        // the other settings as they were.
        g.visible = 1;
        g.present = 1;
        g.spread = 1;
        g.bleed = 0.5;
        g.spineWidth = 1.5;
        g.fitToDocument(doc);
        EXPECT_DOUBLE_EQ(g.outerWidth, c.outerW) << c.w;
        EXPECT_DOUBLE_EQ(g.outerHeight, c.outerH) << c.w;
        EXPECT_DOUBLE_EQ(g.innerWidth, c.innerW) << c.w;
        EXPECT_DOUBLE_EQ(g.innerHeight, c.innerH) << c.w;
        EXPECT_EQ(g.visible, 1);
        EXPECT_EQ(g.present, 1);
        EXPECT_EQ(g.spread, 1);
        EXPECT_EQ(g.bleed, 0.5);
        EXPECT_EQ(g.spineWidth, 1.5);
    }
}

TEST(MangaDocumentBase, AttributeCopyTakesPageAttributesOnly)
{
    tolv::CMangaDocument source(nullptr, nullptr);
    source.modified = 1;
    source.comicGuide.present = 1;
    source.comicGuide.outerWidth = 18.2;
    source.guides().push_back({1, 250.5});
    source.guides().push_back({0, 12.0});
    source.createTime = 1700000000;
    source.revision = 7;
    source.width = 2000;
    source.height = 1500;
    source.setDpi(350);
    source.checkerBG = 0;
    source.background = {0x10, 0x20, 0x30, 0x40};
    // From here on the source gets values that belong to the file, the session or the working
    // images. None of them may reach the copy.
    source.name = u"Page 3";
    source.artworkId = 99;
    source.version = 4;
    source.artworkType = "comic";
    source.previewFactor = 0.125;
    ASSERT_TRUE(source.viewImage.resize(4, 4));
    ASSERT_TRUE(source.strokeBuffers.resize(200, 200));
    ASSERT_TRUE(source.layerCopy32.resize(200, 200));
    ASSERT_NE(source.layers.insertNew(0), nullptr);
    source.setTransformShiftHeld(1);

    tolv::CMangaDocument copy(nullptr, nullptr);
    copy.copyAttributes(source);
    EXPECT_EQ(copy.isModified(), 1);
    EXPECT_EQ(copy.comicGuide.present, 1);
    EXPECT_EQ(copy.comicGuide.outerWidth, 18.2);
    ASSERT_EQ(copy.guides().size(), 2u);
    EXPECT_EQ(copy.guides()[0].direction, 1);
    EXPECT_EQ(copy.guides()[0].position, 250.5);
    EXPECT_EQ(copy.guides()[1].position, 12.0);
    EXPECT_EQ(copy.getCreateTime(), 1700000000);
    EXPECT_EQ(copy.getRevision(), 7);
    // Width and height arrive as plain numbers. The checks below find the view image and stroke
    // buffers still at their initial sizes, so a caller that needs them has to size them itself.
    EXPECT_EQ(copy.width, 2000);
    EXPECT_EQ(copy.height, 1500);
    EXPECT_EQ(copy.getDpi(), 350u);
    EXPECT_EQ(copy.checkerBG, 0);
    // The first component is the lowest byte of the value: 0x10, 0x20, 0x30, 0x40 read as
    // 0x40302010.
    EXPECT_EQ(copy.background.value(), 0x40302010u);

    EXPECT_EQ(copy.name, u"Untitled");
    EXPECT_EQ(copy.artworkId, -1);
    EXPECT_EQ(copy.version, -1);
    EXPECT_TRUE(copy.artworkType.empty());
    EXPECT_EQ(copy.previewFactor, 0.25);
    EXPECT_EQ(copy.viewImage.width, 1);
    EXPECT_EQ(copy.strokeBuffers.coverage8().width(), 0);
    EXPECT_EQ(copy.layerCopy32.width(), 0);
    EXPECT_EQ(copy.layers.count(), 0);
    EXPECT_EQ(copy.isTransformShiftHeld(), 0);

    // Copying a document onto itself must neither empty nor double the guide list.
    copy.copyAttributes(copy);
    EXPECT_EQ(copy.guides().size(), 2u);
}

TEST(MangaDocumentBase, ClearingTheCloudLinkKeepsThePage)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    doc.artworkType = "comicitem";
    doc.artworkId = 41;
    doc.parentArtworkId = 40;
    doc.version = 3;
    doc.parentVersion = 2;
    doc.name = u"Page 1";
    doc.width = 640;
    doc.modified = 1;

    doc.clearCloudLink();
    EXPECT_TRUE(doc.artworkType.empty());
    // The unlinked state is the one a new document has: an empty type and -1 in the number fields,
    // so 0 is not the sign for no link.
    EXPECT_EQ(doc.artworkId, -1);
    EXPECT_EQ(doc.parentArtworkId, -1);
    EXPECT_EQ(doc.version, -1);
    EXPECT_EQ(doc.parentVersion, -1);
    EXPECT_EQ(doc.name, u"Page 1");
    EXPECT_EQ(doc.width, 640);
    EXPECT_EQ(doc.isModified(), 1);
}

TEST(MangaDocumentBase, ModifierKeysAreLatchedNotLive)
{
    // The key state is shared by the whole process, so keys left down by another test would
    // otherwise be latched here.
    tolv::clearPhysicalKeys();
    tolv::CMangaDocument doc(nullptr, nullptr);

    tolv::setPhysicalKeyHeld(16, true);
    // Latching takes a snapshot of both keys. The getters read that snapshot and not the keyboard,
    // so the answer stays the same between two latches.
    doc.latchModifierKeys();
    EXPECT_EQ(doc.isShiftHeld(), 1);
    EXPECT_EQ(doc.isCtrlHeld(), 0);

    // Releasing the key changes nothing until the next latch.
    tolv::setPhysicalKeyHeld(16, false);
    EXPECT_EQ(doc.isShiftHeld(), 1);

    // An on-screen Ctrl counts like the physical key.
    tolv::setVirtualKeyDown(17);
    doc.latchModifierKeys();
    EXPECT_EQ(doc.isShiftHeld(), 0);
    EXPECT_EQ(doc.isCtrlHeld(), 1);
    tolv::setVirtualKeyUp(17);
    doc.latchModifierKeys();
    EXPECT_EQ(doc.isCtrlHeld(), 0);

    // The transform flags are separate from the latched ones: setting them directly must not make
    // isShiftHeld report a key.
    doc.setTransformShiftHeld(1);
    doc.setTransformCtrlHeld(1);
    EXPECT_EQ(doc.isTransformShiftHeld(), 1);
    EXPECT_EQ(doc.isTransformCtrlHeld(), 1);
    EXPECT_EQ(doc.isShiftHeld(), 0);
    tolv::clearPhysicalKeys();
}

TEST(MangaDocumentBase, PreviewImagesAreLentAndGivenBack)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.viewImage.resize(3, 2));
    doc.viewImage.fill(0xff112233u);
    ASSERT_TRUE(doc.previewImage.resize(2, 2));
    doc.previewImage.fill(0x80445566u);
    doc.previewFactor = 0.0625;

    tolv::CImage32 view;
    tolv::CImage32 preview;
    double factor = 0;
    doc.savePreviewImages(view, preview, factor);
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    // The last pixel of the 3 by 2 image, which shows that the whole area came across.
    EXPECT_EQ(view.getPixel(2, 1), 0xff112233u);
    EXPECT_EQ(preview.width, 2);
    EXPECT_EQ(preview.getPixel(1, 1), 0x80445566u);
    EXPECT_EQ(factor, 0.0625);

    // Other sizes and another factor take the place of the saved ones, so the restore has to bring
    // back dimensions as well as pixels.
    ASSERT_TRUE(doc.viewImage.resize(50, 40));
    ASSERT_TRUE(doc.previewImage.resize(7, 7));
    doc.previewFactor = 1.0;
    doc.restorePreviewImages(view, preview, factor);
    EXPECT_EQ(doc.viewImage.width, 3);
    EXPECT_EQ(doc.viewImage.getPixel(0, 0), 0xff112233u);
    EXPECT_EQ(doc.previewImage.width, 2);
    EXPECT_EQ(doc.previewImage.getPixel(0, 1), 0x80445566u);
    EXPECT_EQ(doc.previewFactor, 0.0625);
}

TEST(MangaDocumentBase, CanceledStrokeLeavesNoTileInAnyWorkImage)
{
    tolv::CMangaDocument doc(nullptr, nullptr);
    // resizeStrokeBuffers takes its size from these two fields.
    doc.width = 300;
    doc.height = 200;
    ASSERT_TRUE(doc.resizeStrokeBuffers());
    tolv::CMangaStrokeBuffers& s = doc.strokeBuffers;
    EXPECT_EQ(s.colour64().width(), 300);
    EXPECT_EQ(s.secondMask().height(), 200);
    // The layer pair is not part of that resize. It stays empty until resizeLayerPair sizes it,
    // and its size may differ from the canvas.
    EXPECT_EQ(s.layer8().width(), 0);
    ASSERT_TRUE(s.resizeLayerPair(256, 128));

    // One pixel in each buffer makes it hold memory. A buffer forgotten by the clearing would then
    // keep memoryUsage above 0.
    s.coverage8().setPixel(1, 1, 9);
    s.coverage16().setPixel(1, 1, 9);
    s.colour32().setPixel(1, 1, 9);
    s.colour64().setPixel(1, 1, 9);
    s.firstMask().setPixel(1, 1, 9);
    s.secondMask().setPixel(1, 1, 9);
    s.layer32().setPixel(1, 1, 9);
    s.layer8().setPixel(1, 1, 9);
    ASSERT_GT(s.memoryUsage(), 0u);

    doc.clearStrokeBuffers();
    EXPECT_EQ(s.memoryUsage(), 0u);
    // Clearing gives back the memory but keeps the dimensions, so the buffers can take pixels
    // again without another resize.
    EXPECT_EQ(s.colour64().width(), 300);
    EXPECT_EQ(s.layer32().width(), 256);
}
