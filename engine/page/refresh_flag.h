#pragma once

#include <cstdint>

namespace tolv {

// A set of refresh bits: what the main window's refresh dispatcher must draw again after an
// edit command, an undo step or canvas input. It stays this type from the command that returns
// it to the dispatcher, so a cursor code, a colour or a count cannot pass for one; bits() is for
// the few places that write or log the number itself.
class RefreshFlags {
public:
    constexpr RefreshFlags() = default;
    constexpr explicit RefreshFlags(uint32_t bits) : bits_(bits) {}
    constexpr uint32_t bits() const { return bits_; }
    constexpr bool operator==(const RefreshFlags&) const = default;
    constexpr bool any() const { return bits_ != 0; }
    constexpr RefreshFlags operator|(RefreshFlags other) const { return RefreshFlags(bits_ | other.bits_); }
    constexpr RefreshFlags& operator|=(RefreshFlags other)
    {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool has(RefreshFlags other) const { return (bits_ & other.bits_) == other.bits_; }

private:
    uint32_t bits_ = 0;
};

// The bits, under the names the dispatcher's flag-name text writes; the five engine bits the
// dispatcher does not act on carry names of our own.
namespace RefreshFlag {
inline constexpr RefreshFlags NONE{0};
inline constexpr RefreshFlags LAYER{0x1};               // repaint the layer list
inline constexpr RefreshFlags CONTENT{0x2};             // engine: a layer's pixels were edited in place
inline constexpr RefreshFlags BRUSH{0x4};               // the brush preview and brush controls
inline constexpr RefreshFlags COLOR{0x8};               // repaint the colour panel
inline constexpr RefreshFlags NAVI{0x10};               // repaint the navigator
inline constexpr RefreshFlags NAVI_R{0x20};             // render the navigator thumbnail again
inline constexpr RefreshFlags SNAP{0x40};               // the canvas and the snap buttons and guide
inline constexpr RefreshFlags LAYER_IMAGE{0x80};        // engine: a layer's image was replaced
inline constexpr RefreshFlags CHILD{0x100};             // repaint the whole canvas
inline constexpr RefreshFlags CHILD_R{0x200};           // lay the canvas and its view buffer out again
inline constexpr RefreshFlags BRUSHLIST{0x400};         // the brush sample stroke and the brush list
inline constexpr RefreshFlags LAYER_R{0x800};           // lay the layer list out again
inline constexpr RefreshFlags COLOR_R{0x1000};          // rebuild the colour panel
inline constexpr RefreshFlags VECTOR{0x8000};           // engine: vector objects changed
inline constexpr RefreshFlags CLONE_SOURCE{0x10000};    // engine: the clone brush took its source
inline constexpr RefreshFlags VISIBILITY{0x40000};      // engine: the layer panel showed or hid layers
inline constexpr RefreshFlags MU_LAYERACTIVE{0x100000}; // scroll the layer list to the active layer
inline constexpr RefreshFlags SCROLL{0x200000};         // the canvas view's scroll bars
inline constexpr RefreshFlags BRUSH_R{0x800000};        // the brush sample stroke, preview and controls

// Sets several commands share.
// Pixels of the active layer changed and the canvas must lay its view out again.
inline constexpr RefreshFlags afterPixelEdit = LAYER | NAVI_R | CHILD_R;
// Pixels of the active layer were edited in place: its list entry, the navigator, the canvas.
inline constexpr RefreshFlags afterContentEdit = LAYER | CONTENT | NAVI_R | CHILD;
// The selection changed: the canvas draws it and its outline again.
inline constexpr RefreshFlags afterSelection = CHILD;
// A layer attribute that the composite shows changed: the layer list with its bar, the navigator, the canvas.
inline constexpr RefreshFlags afterLayerAttributes = LAYER | NAVI_R | CHILD;
// A layer switch the picture does not show (lock, alpha protect): the layer list with its bar.
inline constexpr RefreshFlags afterLayerSwitch = LAYER;
// The selection was grown, shrunk or taken anew from a layer: the layer list's marks, the navigator's
// thumbnail, the canvas.
inline constexpr RefreshFlags afterReselect = LAYER | NAVI_R | CHILD;
// The view zoomed: the brush controls, whose size shows in view pixels, and the navigator's frame.
inline constexpr RefreshFlags afterZoom = BRUSH | NAVI;
// The view mirrored or set upright: the navigator's picture, which shows the page as the view does.
inline constexpr RefreshFlags afterViewFlip = NAVI_R;
// The foreground or background colour changed: the colour panel repainted and rebuilt.
inline constexpr RefreshFlags afterColourChange = COLOR | COLOR_R;
// Another brush became the current one: its sample stroke, preview and controls; a brush of the list was
// edited: its preview and controls.
inline constexpr RefreshFlags afterBrushChosen = BRUSH_R;
inline constexpr RefreshFlags afterBrushEdited = BRUSH;
// A layer-menu command changed the layers: the canvas, the navigator's thumbnail and the layer list's layout.
inline constexpr RefreshFlags afterLayerMenu = CHILD | NAVI_R | LAYER_R;
// The layer structure changed.
inline constexpr RefreshFlags afterStructure = NAVI_R | CHILD_R | LAYER_R;
} // namespace RefreshFlag

} // namespace tolv
