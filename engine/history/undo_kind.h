#pragma once

#include <cstdint>

namespace tolv {

// What an undo entry recorded. The values are the kinds the history has always used: an entry's
// kind decides which of its members hold the change and how undo and redo apply it.
enum class UndoKind : int32_t {
    none = 0,      // an empty slot
    layerList = 1, // every layer and the selection
    resolution = 2,
    background = 3,
    region32 = 4, // the tiles of a rectangle of a 32-bit layer
    region8 = 5,
    region1 = 6,
    selection = 7,  // the tiles of the selection mask and its state
    layerImage = 8, // one whole layer
    layerPair = 9,
    layerAndSelection = 10,
    folderContent = 11, // the layers of a folder, from its index on
    severalLayers = 12, // layers at listed indices
    layerAdded = 13,
    layerDeleted = 14,
    layerMove = 15,
    layerOrder = 16,       // every layer put back by id
    layerMoveClipped = 17, // a move that also changed the moved layer's attributes
    layerOrderClipped = 18,
    mergeDown = 19,
    linkGroups = 20,
    attributes = 21,
    severalAttributes = 22, // clipping, protection, lock and opacity of listed layers
    layerOffset = 23,
    moveSelected = 24, // pixels moved with the selection
    copySelected = 25, // pixels copied, the selection kept
    severalOffsets = 26,
    vectorObject = 27,
    vectorAdded = 28,
    vectorDeleted = 29,
    vectorProps = 30,
    vectorOrder = 31,
    vectorMove = 32,
    vectorRotate = 33,
    canvasRotation = 34,
    materialAdded = 35,
    materialDeleted = 36,
    materialChange = 37,
    materialOrder = 38,
    materialImage = 39,
    groupBegin = 40, // the entries up to the matching groupEnd are one step
    groupEnd = 41,
};

} // namespace tolv
