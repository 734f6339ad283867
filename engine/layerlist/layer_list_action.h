#pragma once

#include <cstdint>

namespace tolv {

// What a press or a release of the layer list asks the panel to do; the numbers are the kinds the
// panel has always been handed.
enum class LayerListActionKind : int32_t {
    none = -1,
    openProperties = 3,    // the editor of layer
    selectRange = 4,       // multi-select from the active layer to layer
    toggleSelected = 5,    // flip the multi-selection flag of layer
    selectFromOpacity = 6, // the selection from target's opacity, replacing
    addFromOpacity = 7,    // the same, added to the selection
};

struct LayerListAction {
    LayerListActionKind kind = LayerListActionKind::none;
    int32_t layer = -1;
    int32_t target = -1;
};

} // namespace tolv
