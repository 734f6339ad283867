#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/material/manga_material_list.h"
#include "engine/material/material_placement.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The materials placed on one layer and the 32-bit image, sized like the layer, into which all
// of them are rendered, with its display pyramid. The layer owns it.
//
// The rendered image is a cache of the list: every change below ends by rendering, except the
// adds and inserts whose render flag is false, so that a reader can add many materials and
// render once. Inserting into a full list (1024 materials) changes nothing and gives null.
class CMangaLayerMaterials {
public:
    CMangaLayerMaterials() = default;
    CMangaLayerMaterials(const CMangaLayerMaterials&) = delete;
    CMangaLayerMaterials& operator=(const CMangaLayerMaterials&) = delete;

    // A rectangle frame (rectFrame) or a polygon frame at index (-1 appends); it becomes the
    // current and only selected material.
    CMangaMaterial* addMaterial(const TMaterialPlacement& placement, bool rectFrame, bool render);
    CMangaMaterial* insertMaterial(int32_t index, const TMaterialPlacement& placement, bool rectFrame, bool render);
    // An image material holding a copy of the picture; all-transparent tile spans of the copy
    // stay unallocated.
    CMangaMaterial* addImageMaterial(const CImage32& picture, const TMaterialPlacement& placement, bool render);
    CMangaMaterial* insertImageMaterial(int32_t index, const CImage32& picture, const TMaterialPlacement& placement,
                                        bool render);
    CMangaMaterial* addTiledImageMaterial(CImageTile<CImage32>& picture, const TMaterialPlacement& placement,
                                          bool render);

    // This set becomes a copy of the other's materials, rendered at the other's image size.
    void copyFrom(CMangaLayerMaterials& other);
    // Every material and selection flag deleted; the image becomes empty.
    void clear();

    bool hasMaterials() const { return list.count() > 0; }
    bool canAddMaterial() const { return list.count() != list.objects.capacity(); }
    bool hasFrames() const;
    // Whether the current material can move one place up (it is not the topmost) or down (not
    // the bottom one); false without materials.
    bool canMoveCurrentUp() const
    {
        const int32_t i = list.currentIndex();
        return i >= 0 && i < list.count() - 1;
    }
    bool canMoveCurrentDown() const
    {
        const int32_t i = list.currentIndex();
        return i > 0 && i < list.count();
    }
    // The current material's scales differ from 1, or its angle from 0; false without materials.
    bool isCurrentScaled() const;
    bool isCurrentRotated() const;

    // Redraws the image from the list, first to last, and rebuilds its reduced levels; the
    // result is that of the rebuild.
    bool render();
    // A quick redraw for a material being dragged at the view scale: only the pictures, sampled
    // nearest, into the level matching the scale, and the level below it rebuilt. 0.5 when that
    // level is missing (nothing drawn), else 0.
    double renderPreview(double scale);
    // The image at the new size, empty, with its levels sized to it.
    void resizeImage(int32_t w, int32_t h);
    // A layer resample: positions and picture scales (not frame widths) times the factors, the
    // image resized by them (held to the canvas limits) and rendered.
    void scaleAll(double fx, double fy);
    // A canvas-size change: every material moved by (dx, dy), the image resized to w x h and
    // rendered.
    void offsetAll(double dx, double dy, int32_t w, int32_t h);
    // Pictures turned grey by luminance (alpha kept) and their levels rebuilt, for a layer
    // that loses its colour; frames keep theirs. Returns the number of materials.
    int32_t makeImagesGray();
    // Bytes held by the materials' pictures and their levels.
    int64_t memoryUse() const;

    // The uppermost material under the point: its index and true, else -1 and false.
    bool hitTest(int32_t x, int32_t y, int32_t& index) const;
    // The colour of the uppermost picture pixel under the point that is not fully transparent,
    // with its material's index; when there is none, index -1 and the bottom material's
    // (transparent) value, 0 without materials.
    uint32_t pickColor(int32_t x, int32_t y, int32_t& index) const;

    CImageTile<CImage32> image;
    // Level 0 is image.
    CMipmapTile pyramid{&image};
    CMangaMaterialList list;

private:
    CMangaMaterial* currentMaterial() const { return list.at(list.currentIndex()); }
    // A new image material at index whose picture takes h rows of w pixels from row(y).
    template <class RowSource>
    CMangaMaterial* insertPicture(int32_t index, int32_t w, int32_t h, RowSource row,
                                  const TMaterialPlacement& placement, bool render);
};

} // namespace tolv
