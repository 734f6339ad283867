#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;

// A document used as a frame-by-frame animation: every top-level layer (a layer or folder in no
// folder) is one frame, numbered from the bottom of the layer list. Only the current frame is
// composited, frame 0 may be a background shown with every frame, and the frames before and
// after the current one are kept as 8-bit onion skins (ink coverage) with reduced levels that
// the view tints over the canvas.
class CMangaAnimation {
public:
    explicit CMangaAnimation(CMangaDocument* owner);
    CMangaAnimation(const CMangaAnimation&) = delete;
    CMangaAnimation& operator=(const CMangaAnimation&) = delete;

    // Frame number of the layer at the index: how many top-level layers lie below it; -1 for an
    // index that holds no layer.
    int32_t frameOfLayer(int32_t layerIndex) const;
    // Index of the n-th top-level layer from the bottom; -1 when there is none.
    int32_t layerOfFrame(int32_t frame) const;
    // Indices of the top-level layers, bottom first: the frames.
    std::vector<int32_t> listFrames() const;
    // The frames without the background: with backgroundFirst and at least two frames the first
    // is taken out into background, which is 0 otherwise.
    std::vector<int32_t> getFrames(int32_t& background) const;
    // Whether the layer belongs to the current frame or to the background.
    bool isLayerShown(int32_t layerIndex) const;
    int32_t setCurrentFrameFromLayer(int32_t layerIndex);
    // Layer index of the frame after (before) the active layer's frame; -1 on the last (first)
    // frame or with fewer than two frames.
    int32_t nextFrameLayer() const;
    int32_t prevFrameLayer() const;
    // The background has no next onion skin and the frame after it no previous one.
    bool hasNextOnion(int32_t layerIndex) const;
    bool hasPrevOnion(int32_t layerIndex) const;

    static constexpr int32_t onionOpacity() { return 64; }
    static constexpr uint32_t prevOnionColor() { return 0xffff0000u; }
    static constexpr uint32_t nextOnionColor() { return 0xff00ff00u; }

    // The ink coverage of frame n's layer alone (a folder with its contents) into the onion image and
    // its levels, or an emptied image when there is no frame n. False when the frame could not be
    // rendered (the image is then empty).
    bool renderFrame(int32_t frame, CImageTile<CImage8>& image, CImagePyramid<CImage8>& pyramid);
    // The ink coverage of a rendered frame into the onion image (sized to the frame), with
    // uniform tiles as fills and rebuilt levels.
    static bool makeOnionImage(CImageTile<CImage32>& frame, CImageTile<CImage8>& image,
                               CImagePyramid<CImage8>& pyramid);
    static void clearOnionImage(CImageTile<CImage8>& image, CImagePyramid<CImage8>& pyramid);
    // Onion skins of the frames before and after the layer's frame.
    void updateOnionSkins(int32_t layerIndex);

    CMangaDocument* document; // not owned
    uint8_t enabled = 0;
    uint8_t onionSkin = 1;
    int32_t currentFrame = 0;
    uint8_t backgroundFirst = 0;
    CImageTile<CImage8> prevImage;
    CImageTile<CImage8> nextImage;
    CImagePyramid<CImage8> prevPyramid{&prevImage};
    CImagePyramid<CImage8> nextPyramid{&nextImage};

private:
    // The frame list entry step places after (negative: before) the active layer's frame.
    int32_t neighbourFrameLayer(int32_t step) const;
};

} // namespace tolv
