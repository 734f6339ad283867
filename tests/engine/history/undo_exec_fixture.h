/*
 * Supplies the shared ground for the history tests: a small document with its history, a view that
 * logs the calls it gets, and an exact comparison of tiled images. A test adds layers, pushes and
 * edits through the document and history, then steps with undoStep and redoStep, which hand the
 * document and the logging view to execute. It can then check the returned bits, the document or
 * the view's counters. GoogleTest builds a new fixture for each test, so nothing carries over
 * between them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_view_refresh.h"
#include "engine/tile/image_tile.h"

// A view that records what the history asks of it.
struct TUndoExecView : tolv::CMangaViewRefresh {
    void update(tolv::TPaintContext*) override { ++updates; }
    void redrawRect(const tolv::TRect& rect) override { redraws.push_back(rect); }
    void centerDocument() override { ++centers; }
    void clearCache() override { ++cacheClears; }
    void notifyLayerRect(tolv::CMangaLayer&, int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        notified.push_back(tolv::TRect(x, y, w, h));
    }
    // Keeps the flag of each call, so the vector's size gives the number of rebuilds and its
    // elements tell which of them asked for a canvas refresh.
    void notifyLayerRebuilt(tolv::CMangaLayer&, bool refreshCanvas) override { fullRefreshes.push_back(refreshCanvas); }
    void notifyLayerCleared(tolv::CMangaLayer&) override { ++clears; }

    int32_t updates = 0;
    int32_t centers = 0;
    int32_t cacheClears = 0;
    int32_t clears = 0;
    std::vector<tolv::TRect> redraws;
    std::vector<tolv::TRect> notified;
    std::vector<bool> fullRefreshes;
};

// A 512 x 256 document with one selection and the layers a test builds, and its history.
class UndoExecTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so tests can rely on the canvas
    // and the selection mask being there.
    void SetUp() override
    {
        ASSERT_TRUE(doc.setCanvasSize(512, 256));
        int32_t index = -1;
        ASSERT_NE(doc.addSelection(index), nullptr);
        // The mask gets the canvas size, so selection pushes work on the same 512 x 256 area as
        // the layers.
        ASSERT_TRUE(doc.activeSelectionMask()->mask.resize(512, 256));
    }

    // A layer of the kind appended at the top with the id; parent -1.
    tolv::CMangaLayer* addLayer(int32_t kind, int32_t id, int32_t parentId = -1)
    {
        int32_t index = -1;
        tolv::CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->id = id;
        layer->parentId = parentId;
        layer->setSize(512, 256);
        // The newest layer becomes the active one, so a test that adds several ends with the last
        // of them active.
        doc.setActiveLayer(index);
        return layer;
    }

    // The first argument of execute picks the direction, 0 for undo and 1 for redo. The result is
    // flattened to an integer so that a test can compare all its flags at once.
    int32_t undoStep(int32_t* kind = nullptr) { return undo.execute(0, nullptr, doc, view, kind).bits(); }
    int32_t redoStep(int32_t* kind = nullptr) { return undo.execute(1, nullptr, doc, view, kind).bits(); }

    std::vector<int32_t> layerIds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            ids.push_back(doc.layers.at(i)->id);
        return ids;
    }
    // Runs in the same order as layerIds, so element i of both lists describes the same layer.
    std::vector<int32_t> parentIds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            ids.push_back(doc.layers.at(i)->parentId);
        return ids;
    }

    // Declared before the history, so it is destroyed after it; a history whose timelapseDocument
    // points here never outlives the document.
    tolv::CMangaDocument doc{nullptr, nullptr};
    tolv::CMangaUndo undo;
    TUndoExecView view;
};

// The overloads pick the getter for the pixel depth and widen the result to 32 bits, so
// undoSameTiles can compare every depth with the same code.
inline uint32_t undoPixelOf(const tolv::CImageTile<tolv::CImage32>& image, int32_t x, int32_t y)
{
    return image.getPixel32(x, y);
}
inline uint32_t undoPixelOf(const tolv::CImageTile<tolv::CImage8>& image, int32_t x, int32_t y)
{
    return image.getPixel8(x, y);
}
inline uint32_t undoPixelOf(const tolv::CImageTile<tolv::CImage1>& image, int32_t x, int32_t y)
{
    return image.getPixel1(x, y);
}

// Whether two tiled images hold the same tiles and fills, pixel for pixel: a tile on one side
// and a fill on the other differ even when their pixels agree.
template <class TileImage>
::testing::AssertionResult undoSameTiles(const tolv::CImageTile<TileImage>& a, const tolv::CImageTile<TileImage>& b)
{
    // Sizes come first because the loops below take their bounds from a alone and use them to
    // index b as well.
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int32_t row = 0; row < a.tilesY(); ++row)
        for (int32_t col = 0; col < a.tilesX(); ++col) {
            typename tolv::CImageTile<TileImage>::Pixel fa{};
            typename tolv::CImageTile<TileImage>::Pixel fb{};
            const TileImage* ta = a.tileAndFill(col, row, fa);
            const TileImage* tb = b.tileAndFill(col, row, fb);
            if ((ta == nullptr) != (tb == nullptr))
                return ::testing::AssertionFailure() << "tile " << col << "," << row << " allocated on one side only";
            // Past the check above, a missing tile in a means b has none either, so only here do
            // the two fills stand for the pixels.
            if (!ta && fa != fb)
                return ::testing::AssertionFailure() << "fill of " << col << "," << row << " differs";
        }
    // Only pixels inside the width and height count, so whatever an edge tile holds beyond the
    // image is ignored. The message names the first difference, row by row.
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            if (undoPixelOf(a, x, y) != undoPixelOf(b, x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}
