/*
 * Pins down the values that fresh export options start with, their use as render options, and how
 * getExportBackground() turns the document's background settings into one packed colour.
 */
#include <gtest/gtest.h>

#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"

namespace {

TEST(ExportOptions, DefaultsAreOpaqueWhiteWholeDocument)
{
    const tolv::TExportOptions options;
    EXPECT_EQ(options.background, 0xffffffffu);
    EXPECT_EQ(options.tolerance, 1);
    EXPECT_EQ(options.folderId, -1);
    EXPECT_EQ(options.mode, 0);
    EXPECT_EQ(options.paperWidth, -1.0);
    EXPECT_EQ(options.paperHeight, -1.0);
    for (uint8_t flag : {options.monochromeColors, options.halftoneAsGray, options.blackCoverage, options.includeDrafts,
                         options.vectorGuides, options.excludeText, options.colorManaged, options.rasterOnly,
                         options.mergeToLayer, options.centerMarks})
        EXPECT_EQ(flag, 0);
    EXPECT_TRUE(options.getRect().isNull());

    // Passed wherever render options are taken, with the same values.
    const tolv::TRenderOptions& render = options;
    EXPECT_EQ(render.background, 0xffffffffu);
    EXPECT_EQ(render.folderId, -1);
}

TEST(ExportOptions, BackgroundFromTheDocument)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TExportOptions options;
    // A checkered background exports as white with alpha 0: the colour bits stay ffffff and the
    // top byte drops to 00.
    document.checkerBG = 1;
    tolv::getExportBackground(options, document);
    EXPECT_EQ(options.background, 0x00ffffffu);

    document.checkerBG = 0;
    tolv::getExportBackground(options, document);
    EXPECT_EQ(options.background, 0xffffffffu);

    // checkerBG is still 0 here, so the document's own colour is used. Its channels are packed
    // with alpha in the top byte, then red, green and blue: 0x80, 0x10, 0x20 and 0x30 give
    // 0x80102030.
    document.background.b = 0x30;
    document.background.g = 0x20;
    document.background.r = 0x10;
    document.background.a = 0x80;
    tolv::getExportBackground(options, document);
    EXPECT_EQ(options.background, 0x80102030u);
}

} // namespace
