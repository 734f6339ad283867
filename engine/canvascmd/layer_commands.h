#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/progress.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CImage32;
class CMangaCanvas;
class CMangaEvent;
class CMangaLayer;
struct TLayerAttributes;
struct TTextStyle;

// The layer and selection operations the canvas window runs beside the controller's own commands: attributes
// and colour, the layer menu's commands, text edits, the selection menu. Each records its own named entry (the
// names below, empty where none is given), tells the view, and returns the refresh flags of what it changed:
// nothing when it was refused, and then nothing was recorded.

// What the layer operations leave to refresh.
namespace LayerRefresh {
// Every layer-menu command redraws, whatever it changed: the canvas, the navigator's thumbnail and the
// layer list's layout.
inline constexpr RefreshFlags layerMenu = RefreshFlag::afterLayerMenu;
// The whole picture and the list laid out again: merging everything, turning a layer.
inline constexpr RefreshFlags rebuilt = RefreshFlag::LAYER_R | RefreshFlag::CHILD_R | RefreshFlag::NAVI_R;
// A layer turned in place: the list's layout and the canvas laid out and drawn again.
inline constexpr RefreshFlags turned = RefreshFlag::LAYER_R | RefreshFlag::CHILD_R | RefreshFlag::CHILD;
// The pixels under a dropped floating transform put back: the layer list's entry and the navigator's picture.
inline constexpr RefreshFlags transformDropped = RefreshFlag::LAYER | RefreshFlag::NAVI_R;
// The free transform out of its four-corner mode: the canvas, its layer entry and the navigator drawn again.
inline constexpr RefreshFlags freeModeLeft =
    RefreshFlag::CHILD | RefreshFlag::NAVI_R | RefreshFlag::LAYER | RefreshFlag::CONTENT;
// A press on the layer list that the canvas shows (a layer shown or hidden, another layer active): the list laid
// out again and the navigator's picture made anew; after a drop of dragged layers the navigator's picture.
inline constexpr RefreshFlags listPressShown = RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
inline constexpr RefreshFlags listDropShown = RefreshFlag::NAVI_R;
// A material placed on the active layer: the layer list's entry and the navigator's picture.
inline constexpr RefreshFlags materialPlaced = RefreshFlag::LAYER | RefreshFlag::NAVI_R;
// A mask switch or a placed material's line: the canvas laid out again.
inline constexpr RefreshFlags masked = RefreshFlag::CHILD_R;
inline constexpr RefreshFlags materialLine = RefreshFlag::CHILD_R | RefreshFlag::CHILD;
// Text redrawn in place: the layer list's thumbnails.
inline constexpr RefreshFlags textRedrawn = RefreshFlag::LAYER_R;
// A new text layer, kept or dropped: the list, the canvas and the navigator laid out again.
inline constexpr RefreshFlags newText = RefreshFlag::LAYER_R | RefreshFlag::CHILD_R | RefreshFlag::NAVI_R;
// A border painted along the selection: the layer list and the navigator are repainted, the canvas drawn
// again from a cleared cache (the same pixels a new layout would show).
inline constexpr RefreshFlags border = RefreshFlag::LAYER | RefreshFlag::NAVI | RefreshFlag::CHILD;
} // namespace LayerRefresh

// A layer-menu command of the controller (the frame grid, a stroke along the snap guide, placed frame
// materials): what it reported with what every such command redraws and extra, when it reported a change;
// nothing when it was refused. With clearsCache the view's cached levels go as well (a new layer changes the
// composite without a dirty rectangle).
RefreshFlags runLayerMenuCommand(CMangaCanvas& canvas, const std::function<RefreshFlags(CMangaEvent&)>& command,
                                 RefreshFlags extra, bool clearsCache);

// A new layer of the kind (see CMangaEvent::addLayer) named, when a name is given; a new 8-bit layer with the
// halftone screen. The view's cached levels go, and a new mask or stencil has the canvas laid out again, since
// it changes how the layers below it show.
RefreshFlags addNamedLayer(CMangaCanvas& canvas, int32_t kind, const std::u16string& name);
RefreshFlags addHalftoneLayer(CMangaCanvas& canvas, int32_t type, int32_t lines, int32_t densityType, int32_t density);

// The same for a layer-menu command that reports what it changed (clearing, filling or flipping the selection or
// the layer): those flags with what every layer-menu command redraws; nothing when it reported nothing.
constexpr RefreshFlags layerMenuResult(RefreshFlags reported)
{
    return reported.any() ? reported | LayerRefresh::layerMenu : RefreshFlag::NONE;
}

// The colour a coverage layer draws in (0xRRGGBB, taken opaque), one unnamed attributes entry.
RefreshFlags setLayerColour(CMangaCanvas& canvas, int32_t layerIndex, uint32_t colour);
// A halftone 8-bit layer's screen becomes its pixels ("Layer Rasterize").
RefreshFlags entrenchLayerHalftone(CMangaCanvas& canvas, int32_t layerIndex);
// The layer gets back the attributes it had before a dialog previewed into it, they are recorded (unnamed),
// and change writes the dialog's values; revert only puts them back, the halftone and the levels drawn again.
RefreshFlags changeLayerAttributes(CMangaCanvas& canvas, int32_t layerIndex, const TLayerAttributes& before,
                                   const std::function<void(CMangaLayer&)>& change);
RefreshFlags revertLayerAttributes(CMangaCanvas& canvas, int32_t layerIndex, const TLayerAttributes& before);
// An editor of its own (the 3D editor) changed a layer as the composite shows it and recorded its step: the
// view's cached levels go, and the layer's attributes are shown again.
RefreshFlags layerEditedInPlace(CMangaCanvas& canvas);
// The active 8-bit layer masks by the type (unnamed attributes entry); the same type again ends the mask.
RefreshFlags toggleMaskType(CMangaCanvas& canvas, int32_t type);
// The active layer turned by the angle in radians with the smoothing (unnamed image entry).
RefreshFlags rotateActiveLayer(CMangaCanvas& canvas, double radians, int32_t smoothing);
// The active layer's current material drawn with the line width and colour (unnamed material entry).
RefreshFlags setMaterialLine(CMangaCanvas& canvas, int32_t lineWidth, uint32_t colour);

// The end of the text editor on a text layer, a vector layer's text object or a new text layer: with an
// accepted style the text takes it under "Text" ("Layer (Add Text)" for the new layer), without one the text
// stays as it was before (the new layer goes). The editor's previews are drawn over in either case.
RefreshFlags finishLayerTextEdit(CMangaCanvas& canvas, int32_t layerIndex, const TTextStyle* accepted);
RefreshFlags finishVectorTextEdit(CMangaCanvas& canvas, int32_t layerIndex, int32_t objectIndex,
                                  const TTextStyle& before, const TTextStyle* accepted);
RefreshFlags finishNewText(CMangaCanvas& canvas, int32_t layerIndex, const TTextStyle* accepted);

// Text drawn live, not recorded: the cloud's rendering of the active text layer taken as its picture, and the
// active text layer or vector text object restyled (the object in the colour) as the text dialog previews it.
// The layer list's thumbnails follow; nothing without such text.
RefreshFlags takeRenderedText(CMangaCanvas& canvas, CImage32 image);
RefreshFlags restyleActiveText(CMangaCanvas& canvas, const std::function<void(TTextStyle&)>& restyle,
                               uint32_t objectColour);

// The floating transform of the view dropped: the layer's pixels put back as they were. The free transform
// leaving its four-corner mode for the plain one.
RefreshFlags discardFloatingTransform(CMangaCanvas& canvas);
RefreshFlags leaveFreeTransformMode(CMangaCanvas& canvas);

// The selection menu: the selection from the active layer's opacity (source 0) or brightness (1), grown or
// shrunk by a width, its border painted in the colour (position 0 inside, 1 centred, 2 outside).
RefreshFlags selectFromActiveLayer(CMangaCanvas& canvas, int32_t source);
RefreshFlags growSelection(CMangaCanvas& canvas, int32_t width, bool round);
RefreshFlags shrinkSelection(CMangaCanvas& canvas, int32_t width, bool round);
RefreshFlags fillSelectionBorder(CMangaCanvas& canvas, uint32_t colour, int32_t position, int32_t width, bool round);

} // namespace tolv
