/*
 * Maps layers to animation frames and renders the neighbouring frames as onion skins. Frame
 * numbers are not stored on layers but counted from the layer list at each call, so reordering
 * layers renumbers the frames. Two numberings meet here: a frame number counts top-level layers
 * from the bottom, while listFrames and the neighbour lookups give layer indices. For the skins,
 * updateOnionSkins has renderFrame composite one frame in 32 bits, then makeOnionImage reduces it
 * to 8-bit ink and rebuilds its levels.
 */
#include "engine/document/manga_animation.h"

#include <algorithm>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

CMangaAnimation::CMangaAnimation(CMangaDocument* owner) : document(owner)
{
    prevPyramid.resetLevels();
    nextPyramid.resetLevels();
}

int32_t CMangaAnimation::frameOfLayer(int32_t layerIndex) const
{
    const CMangaLayerList& layers = document->layers;
    if (!layers.at(layerIndex))
        return -1;
    int32_t frame = 0;
    // Contents lie below their folder, so a content layer counts the same as its folder. With
    // layer 0 at the top level, layer 1 inside folder 2, both 1 and 2 give frame 1.
    for (int32_t i = 0; i < layerIndex; ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer && layer->parentId == -1)
            ++frame;
    }
    return frame;
}

int32_t CMangaAnimation::layerOfFrame(int32_t frame) const
{
    if (frame < 0)
        return -1;
    const CMangaLayerList& layers = document->layers;
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        // The decrement runs only for top-level layers, since the tests before it stop the
        // expression early; folder contents use up no frame number.
        if (layer && layer->parentId == -1 && frame-- == 0)
            return i;
    }
    return -1;
}

std::vector<int32_t> CMangaAnimation::listFrames() const
{
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < document->layers.count(); ++i) {
        // A layer whose folder chain is broken belongs to no frame.
        const int32_t top = document->topLevelIndex(i);
        // A folder's contents and the folder itself resolve to the same index one after another,
        // so comparing with the last entry is enough to list it once.
        if (top >= 0 && (frames.empty() || frames.back() != top))
            frames.push_back(top);
    }
    return frames;
}

std::vector<int32_t> CMangaAnimation::getFrames(int32_t& background) const
{
    std::vector<int32_t> frames = listFrames();
    background = 0;
    // A lone frame stays in the list even with backgroundFirst set, so a document with one frame
    // still has something to show.
    if (backgroundFirst && frames.size() >= 2) {
        background = frames.front();
        frames.erase(frames.begin());
    }
    return frames;
}

bool CMangaAnimation::isLayerShown(int32_t layerIndex) const
{
    const int32_t frame = frameOfLayer(layerIndex);
    if (frame < 0)
        return false;
    return (backgroundFirst && frame == 0) || frame == currentFrame;
}

int32_t CMangaAnimation::setCurrentFrameFromLayer(int32_t layerIndex)
{
    // An index without a layer stores -1, which matches no frame; isLayerShown then accepts at
    // most the background.
    currentFrame = frameOfLayer(layerIndex);
    return currentFrame;
}

int32_t CMangaAnimation::neighbourFrameLayer(int32_t step) const
{
    const std::vector<int32_t> frames = listFrames();
    if (frames.size() < 2)
        return -1;
    const int32_t active = document->topLevelIndex(document->layers.currentIndex());
    // A broken or looping folder chain gives -1 as the active top-level index, which is never in
    // the list, so the search fails and no neighbour is reported.
    const auto at = std::find(frames.begin(), frames.end(), active);
    if (at == frames.end())
        return -1;
    const auto position = (at - frames.begin()) + step;
    if (position < 0 || position >= std::ssize(frames))
        return -1;
    return frames[size_t(position)];
}

int32_t CMangaAnimation::nextFrameLayer() const
{
    return neighbourFrameLayer(1);
}

int32_t CMangaAnimation::prevFrameLayer() const
{
    return neighbourFrameLayer(-1);
}

bool CMangaAnimation::hasNextOnion(int32_t layerIndex) const
{
    // These two tests only answer for the caller; updateOnionSkins fills both skins without asking
    // them.
    return !(backgroundFirst && frameOfLayer(layerIndex) == 0);
}

bool CMangaAnimation::hasPrevOnion(int32_t layerIndex) const
{
    return !(backgroundFirst && frameOfLayer(layerIndex) == 1);
}

bool CMangaAnimation::renderFrame(int32_t frame, CImageTile<CImage8>& image, CImagePyramid<CImage8>& pyramid)
{
    const std::vector<int32_t> frames = listFrames();
    if (frame < 0 || size_t(frame) >= frames.size()) {
        clearOnionImage(image, pyramid);
        // A missing frame counts as success: stepping before the first or past the last frame is
        // normal and just leaves an empty skin.
        return true;
    }
    // The frame alone: no background index, so the background frame is not drawn under it.
    CImageTile<CImage32> rendered;
    if (!renderAnimationFrame(rendered, *document, frames, frame, -1)) {
        clearOnionImage(image, pyramid);
        return false;
    }
    return makeOnionImage(rendered, image, pyramid);
}

bool CMangaAnimation::makeOnionImage(CImageTile<CImage32>& frame, CImageTile<CImage8>& image,
                                     CImagePyramid<CImage8>& pyramid)
{
    if (!image.resize(frame.width(), frame.height())) {
        clearOnionImage(image, pyramid);
        return false;
    }
    TBlendParam ink;
    ink.op = PASTE_NORMAL;
    blendTileImage32To8(ink, image, 0, 0, frame);
    // The base image must be final before the levels are rebuilt from it.
    image.collapseUniformTiles();
    pyramid.setBase(&image);
    return pyramid.rebuildLevels();
}

void CMangaAnimation::clearOnionImage(CImageTile<CImage8>& image, CImagePyramid<CImage8>& pyramid)
{
    image.clear();
    // The levels are rebuilt from the emptied image too, otherwise a reduced view would still show
    // the previous skin.
    pyramid.setBase(&image);
    pyramid.rebuildLevels();
}

void CMangaAnimation::updateOnionSkins(int32_t layerIndex)
{
    // An index past the last layer is frame -1: no previous skin, frame 0 as the next.
    const int32_t frame = frameOfLayer(layerIndex);
    renderFrame(frame - 1, prevImage, prevPyramid);
    renderFrame(frame + 1, nextImage, nextPyramid);
}

} // namespace tolv
