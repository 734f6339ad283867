#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/history/undo_kind.h"
#include "engine/page/layer_attributes.h"
#include "engine/page/vector_prop.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaUndoTiles;
class CMangaUndoLayer;
class CMangaUndoLayerList;
class CMangaVector;

// Clipping, protectAlpha and locked of one layer and its opacity, as one multi-layer attribute
// change records them.
struct TUndoLayerFlags {
    uint8_t clipping = 0;
    uint8_t protectAlpha = 0;
    uint8_t locked = 0;
    uint8_t reserved = 0;
    int32_t alpha = 0;
};

// One slot of the undo history: a recorded change of its kind (none in an empty slot) with
// whatever it overwrote. Slots are made once with the history and reused; only the members the
// kind needs are set, and the entry owns every copy it points to.
struct TMangaUndoEntry {
    TMangaUndoEntry();
    ~TMangaUndoEntry();
    TMangaUndoEntry(const TMangaUndoEntry&) = delete;
    TMangaUndoEntry& operator=(const TMangaUndoEntry&) = delete;

    // Back to an empty slot: kind none, no name, every owned copy deleted. The lists keep their
    // storage for the next use; the push that fills one empties it first.
    void reset();

    UndoKind kind = UndoKind::none;
    std::string name;
    // Plain copies of pixels: of a moved or copied rectangle, or of a material's image.
    std::unique_ptr<CImageTile<CImage32>> pixels32;
    std::unique_ptr<CImageTile<CImage8>> pixels8;
    std::unique_ptr<CImageTile<CImage8>> maskCopy;
    std::unique_ptr<CImageTile<CImage1>> pixels1;
    // The changed rectangle in layer (or mask) pixels.
    TRect rect;
    // The tiles a pixel or selection change overwrote.
    std::unique_ptr<CMangaUndoTiles> tiles32;
    std::unique_ptr<CMangaUndoTiles> tiles8;
    std::unique_ptr<CMangaUndoTiles> tiles1;
    std::unique_ptr<CMangaUndoLayerList> layerList;
    std::unique_ptr<CMangaUndoLayer> layer;
    std::unique_ptr<CMangaUndoLayer> layer2;
    std::unique_ptr<CMangaVector> vectorObject;
    TLayerAttributes attributes;
    TVectorProp vectorProps;
    std::vector<TUndoLayerFlags> layerFlags;
    // Layer indices, parentIds, link groups or object indices, by kind.
    std::vector<int32_t> values;
    std::vector<int32_t> ids;
    // Integers whose meaning depends on the kind; the accessors below read them by that meaning.
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    double real1 = 0.0;
    double real2 = 0.0;
    double real3 = 0.0;
    double real4 = 0.0;
    double real5 = 0.0;
    TPointList points;
    uint32_t materialColor = 0;
    // The selection's state: 0 nothing selected, 1 a rectangle, 2 another shape, 3 everything.
    int32_t selectionState = 0;
    // Canvas rotation: 0 right, 1 left, 2 180 degrees, 3 mirror, 4 upside down.
    int32_t rotateOp = 0;

    // resolution
    int32_t dpi() const { return param1; }
    // background
    bool checkerShown() const { return param1 == 1; }
    uint8_t backgroundRed() const { return uint8_t(param2); }
    uint8_t backgroundGreen() const { return uint8_t(param3); }
    uint8_t backgroundBlue() const { return uint8_t(param4); }
    // The layer of the region, selection, layer, attribute, offset, vector and material kinds
    // (the selection's index for selection, the folder for folderContent, the upper layer for
    // mergeDown).
    int32_t layerIndex() const { return param1; }
    // layerPair: the second layer; mergeDown: the lower layer.
    int32_t secondLayerIndex() const { return param2; }
    // layerMove, layerMoveClipped, layerOrderClipped: where the layer went and where it came
    // from (the layer whose attributes changed, for layerOrderClipped).
    int32_t moveTarget() const { return param1; }
    int32_t moveSource() const { return param2; }
    // layerOrder: the current layer at the push.
    int32_t activeIndex() const { return param1; }
    // layerOffset, severalOffsets
    int32_t offsetX() const { return param2; }
    int32_t offsetY() const { return param3; }
    // The vector object or material of the vector and material kinds.
    int32_t itemIndex() const { return param2; }
    // vectorOrder
    int32_t vectorNewIndex() const { return param2; }
    int32_t vectorOldIndex() const { return param3; }
    // materialOrder
    int32_t materialOldIndex() const { return param2; }
    int32_t materialNewIndex() const { return param3; }
    // materialAdded, materialDeleted, materialChange: the material's type.
    int32_t materialType() const { return param3; }
    // materialImage: the entry only marks the change and restores nothing.
    bool materialImageMarkOnly() const { return param3 != 0; }
};

} // namespace tolv
