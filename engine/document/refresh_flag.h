#pragma once

#include <cstdint>

namespace tolv {

// The bits an edit command returns, or its caller passes, for the main window's refresh
// dispatcher: what it must draw again. The bits 0x2 and 0x80, which some commands also return,
// are not tested by the dispatcher.
namespace RefreshFlag {
inline constexpr uint32_t LAYER = 0x1;
inline constexpr uint32_t COLOR = 0x8;
inline constexpr uint32_t NAVI = 0x10;
inline constexpr uint32_t NAVI_R = 0x20;
inline constexpr uint32_t CHILD = 0x100;
inline constexpr uint32_t CHILD_R = 0x200;
inline constexpr uint32_t LAYER_R = 0x800;
inline constexpr uint32_t COLOR_R = 0x1000;
inline constexpr uint32_t MU_LAYERACTIVE = 0x100000;

// The fixed sets the callers of the layer commands ask for afterwards: the main window after
// its layer menu (and the layer panel's own state), after merging materials, the layer panel
// after combining or merging a folder, and after an opacity change.
inline constexpr uint32_t afterLayerMenu = LAYER_R | NAVI_R;
inline constexpr uint32_t afterLayerMenuRedraw = LAYER_R | CHILD_R | NAVI_R;
inline constexpr uint32_t afterLayerPanel = LAYER | NAVI | CHILD;
inline constexpr uint32_t afterLayerPanelFolder = LAYER | NAVI_R | CHILD;
inline constexpr uint32_t afterOpacity = NAVI_R;
} // namespace RefreshFlag

} // namespace tolv
