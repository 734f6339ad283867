#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/progress.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CImage32;
class CMangaAnimation;
class CMangaCanvas;
class CMangaDocument;

// The document operations the canvas window runs on the page as a whole: turns, sizes, resolution, the
// comic guide and the background. Each records its own named entry in the canvas's history (the names
// below, empty where none is given), tells the view, and returns the refresh flags of what it changed:
// nothing when it was refused or nothing changed, and then nothing was recorded.

// What the page commands leave to refresh.
namespace CanvasRefresh {
// A turn or mirror of the page: the layer list's marks and the navigator's picture (the window lays its
// view out again itself).
inline constexpr RefreshFlags turned = RefreshFlag::LAYER | RefreshFlag::NAVI_R;
// The page took another size or its content moved under every layer.
inline constexpr RefreshFlags resized = RefreshFlag::NAVI_R | RefreshFlag::LAYER_R;
// Only how the page is laid out in the view changed: the comic guide, a new resolution of the same size.
inline constexpr RefreshFlags laidOut = RefreshFlag::CHILD_R;
// What the canvas shows under or over the layers: the background, the onion skin, colour management.
inline constexpr RefreshFlags shown = RefreshFlag::CHILD_R | RefreshFlag::NAVI_R;
// A live change of the colour settings shows on the canvas, the navigator and the colour panels; once the
// dialog closed the navigator's picture is made again.
inline constexpr RefreshFlags colourSettingsShown = RefreshFlag::CHILD_R | RefreshFlag::COLOR | RefreshFlag::NAVI;
inline constexpr RefreshFlags colourShown = shown | RefreshFlag::COLOR;
// The page cropped to the selection: the canvas, the navigator's picture and the layer list's layout.
inline constexpr RefreshFlags trimmed = RefreshFlag::NAVI_R | RefreshFlag::CHILD | RefreshFlag::LAYER_R;
// Pictures pasted as new layers: the whole canvas and the layer list.
inline constexpr RefreshFlags pastedLayers =
    RefreshFlag::CHILD | RefreshFlag::NAVI_R | RefreshFlag::CHILD_R | RefreshFlag::LAYER_R;
} // namespace CanvasRefresh

enum class CanvasTurn { right, left, mirror };

// The page turned a quarter right or left, or mirrored, keeping the viewed point in the view's centre; one
// unnamed canvas-turn entry.
RefreshFlags turnCanvas(CMangaCanvas& canvas, CanvasTurn turn, ProgressCallback progress);
// The page at w x h with the anchor (0..8, taken into range), the layers' area outside deleted when asked;
// one unnamed layer-list entry. Nothing when the size stays and nothing outside is to go.
RefreshFlags resizeCanvas(CMangaCanvas& canvas, int32_t w, int32_t h, int32_t anchor, bool deleteOutside,
                          ProgressCallback progress);
// The image resampled to w x h at the resolution, or only the resolution when the size stays (one unnamed
// resolution entry, else one layer-list entry). Nothing when both stay.
RefreshFlags changeResolution(CMangaCanvas& canvas, int32_t w, int32_t h, int32_t dpi, ProgressCallback progress);
// The page cropped to the selection's content bounds, the layers' area outside deleted when asked; one
// unnamed layer-list entry. Nothing without a selection outline.
RefreshFlags trimCanvasToSelection(CMangaCanvas& canvas, bool deleteOutside, ProgressCallback progress);

// The comic guide shown or hidden (a display switch, not recorded); changed by apply under
// "Change ComicGuide"; the page fitted to it by the anchor (one unnamed layer-list entry).
RefreshFlags toggleComicGuide(CMangaCanvas& canvas);
RefreshFlags changeComicGuide(CMangaCanvas& canvas, const std::function<void(CMangaDocument&)>& apply);
RefreshFlags fitCanvasToComicGuide(CMangaCanvas& canvas, int32_t anchor);
// The checkerboard under the page on or off, and the background colour (0xAARRGGBB), each under
// "Change Background Color"; the same colour again changes nothing.
RefreshFlags toggleCheckerBackground(CMangaCanvas& canvas);
RefreshFlags setBackgroundColour(CMangaCanvas& canvas, uint32_t colour);

// Display switches of the document, not recorded: colour management and its CMYK proof, an onion-skin switch
// of the animation, the frame layer shown.
RefreshFlags toggleColourManagement(CMangaCanvas& canvas);
RefreshFlags toggleCmykView(CMangaCanvas& canvas);
RefreshFlags toggleOnionSwitch(CMangaCanvas& canvas, uint8_t CMangaAnimation::*flag);
RefreshFlags setActiveFrameLayer(CMangaCanvas& canvas, int32_t layerIndex);
// The colour settings dialog edits the document's colour management in place: while it shows, and when it
// closed. Settings it changed mark the document changed and leave the history behind, since no step could
// bring the old settings back.
RefreshFlags previewColourSettings(CMangaCanvas& canvas);
RefreshFlags finishColourSettings(CMangaCanvas& canvas, bool changed);

// The pictures next hands out pasted as new layers, one group of the name around their entries.
RefreshFlags pasteAsLayers(CMangaCanvas& canvas, const std::string& name, const std::function<bool(CImage32&)>& next);

// A document reopened from its autosave copy counts as changed: one resolution entry that keeps the
// resolution, so that undo has a step to stand on and the document asks before a close.
void markDocumentRecovered(CMangaCanvas& canvas);

} // namespace tolv
