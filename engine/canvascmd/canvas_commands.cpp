/*
 * Carries out the commands that act on the page as a whole, reaching the document, history, view
 * and event handler through CMangaCanvas. Commands that record an undo step push it before the
 * edit, while the document still has its old state. Several compare the request with the current
 * state first and return RefreshFlag::NONE before touching anything. The returned flags tell the
 * caller what to redraw, while changes to the view's position or cache are made here directly.
 */
#include "engine/canvascmd/canvas_commands.h"

#include <algorithm>

#include "engine/base/wait_cursor.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The history's canvas-turn codes and the document's own numbering of the same turns.
constexpr int32_t undoTurnCode(CanvasTurn turn)
{
    // A mirror is 3 in the history but 2 in the document, while right and left are 0 and 1 in
    // both. The two codes must not be exchanged, even though quarter turns would still work.
    return turn == CanvasTurn::right ? 0 : turn == CanvasTurn::left ? 1 : 3;
}
constexpr int32_t documentTurnCode(CanvasTurn turn)
{
    return turn == CanvasTurn::right ? 0 : turn == CanvasTurn::left ? 1 : 2;
}

// Highest anchor resizeCanvas passes on: a request of 12 becomes 8, and -3 becomes 0.
constexpr int32_t lastAnchor = 8;

const char* const comicGuideUndoName = "Change ComicGuide";
const char* const backgroundUndoName = "Change Background Color";

// A new size of the page: the view starts over from its middle at the new extent.
void recentreView(CMangaView& view)
{
    view.markViewMoved(true);
    view.centerDocument();
}

} // namespace

RefreshFlags turnCanvas(CMangaCanvas& canvas, CanvasTurn turn, ProgressCallback progress)
{
    const CWaitCursorScope wait;
    CMangaDocument& document = *canvas.document;
    CMangaView& view = *canvas.view;
    double cx = 0.0;
    double cy = 0.0;
    // The centre has to be read before the turn, since cx and cy are points on the old page that
    // the switch below maps to the new one.
    view.getCenterOnCanvas(cx, cy);
    document.setModified();
    canvas.history->pushCanvasRotate(undoTurnCode(turn), std::string());
    document.rotateCanvas(documentTurnCode(turn), progress);
    // Read after the turn, so these are the new sides. A 100 x 200 page viewed at (30, 50) and
    // turned right becomes 200 x 100, and the view goes to (200 - 50, 30) = (150, 30). Turned left
    // it goes to (50, 100 - 30) = (50, 70), and mirrored, with the width still 100, to (70, 50).
    const double w = document.width;
    const double h = document.height;
    switch (turn) {
    case CanvasTurn::left:
        view.centerOn(cy, h - cx);
        break;
    case CanvasTurn::right:
        view.centerOn(w - cy, cx);
        break;
    case CanvasTurn::mirror:
        view.centerOn(w - cx, cy);
        break;
    }
    // A quarter turn swaps the sides: the view's extent changes with them.
    if (turn != CanvasTurn::mirror)
        view.markViewMoved(true);
    return CanvasRefresh::turned;
}

RefreshFlags resizeCanvas(CMangaCanvas& canvas, int32_t w, int32_t h, int32_t anchor, bool deleteOutside,
                          ProgressCallback progress)
{
    CMangaDocument& document = *canvas.document;
    // An unchanged size is still worked on when deleteOutside is set and some layer is not aligned
    // with the canvas. Otherwise the command ends before the document is marked modified or an
    // entry is pushed.
    const bool sizeChanged = w != document.width || h != document.height;
    if (!sizeChanged && !(deleteOutside && document.anyLayerNotCanvasAligned()))
        return RefreshFlag::NONE;
    document.setModified();
    canvas.history->pushLayerList(document, std::string());
    document.resizeCanvas(w, h, std::clamp(anchor, 0, lastAnchor), deleteOutside, progress);
    recentreView(*canvas.view);
    return CanvasRefresh::resized;
}

RefreshFlags changeResolution(CMangaCanvas& canvas, int32_t w, int32_t h, int32_t dpi, ProgressCallback progress)
{
    CMangaDocument& document = *canvas.document;
    const bool sameSize = w == document.width && h == document.height;
    if (sameSize && uint32_t(dpi) == document.getDpi())
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    document.setModified();
    // With the size kept, the image is not resampled and a small entry with both resolutions is
    // enough. The old value must be read before setDpi: going from 300 to 600 records 300 and 600.
    if (sameSize) {
        canvas.history->pushResolution(int32_t(document.getDpi()), dpi, std::string());
        document.setDpi(dpi);
        document.rebuildResolutionDependent();
        return CanvasRefresh::laidOut;
    }
    // Resampling changes the layers themselves, so the layer list is recorded rather than the two
    // resolutions. The rebuild comes last, when both the new size and the new resolution are in
    // place.
    canvas.history->pushLayerList(document, std::string());
    document.resizeImage(w, h, progress);
    document.setDpi(dpi);
    document.rebuildResolutionDependent();
    recentreView(*canvas.view);
    return CanvasRefresh::resized | CanvasRefresh::laidOut;
}

RefreshFlags trimCanvasToSelection(CMangaCanvas& canvas, bool deleteOutside, ProgressCallback progress)
{
    CMangaDocument& document = *canvas.document;
    const CMangaSelection* selection = document.activeSelectionMask();
    // A selection mask can exist with an outline that has no edges, so both cases are refused
    // before anything is recorded.
    if (!selection || selection->outline.edges.empty())
        return RefreshFlag::NONE;
    const CWaitCursorScope wait;
    document.setModified();
    canvas.history->pushLayerList(document, std::string());
    // The event handler does the cropping and reports its own flags, which are kept and joined
    // with those of the page change.
    const RefreshFlags trimmed = canvas.event->trimCanvasToSelection(deleteOutside, progress);
    canvas.view->centerDocument();
    return trimmed | CanvasRefresh::trimmed | CanvasRefresh::laidOut;
}

RefreshFlags toggleComicGuide(CMangaCanvas& canvas)
{
    TComicGuide& guide = canvas.document->comicGuide;
    // Any non-zero value counts as shown and becomes 0, and 0 becomes 1.
    guide.visible = guide.visible ? 0 : 1;
    return CanvasRefresh::laidOut;
}

RefreshFlags changeComicGuide(CMangaCanvas& canvas, const std::function<void(CMangaDocument&)>& apply)
{
    // The entry is pushed before apply runs and stays even if apply changes nothing. The caller
    // must hand in a callable function, as calling an empty std::function throws.
    canvas.history->pushLayerList(*canvas.document, comicGuideUndoName);
    apply(*canvas.document);
    return CanvasRefresh::laidOut;
}

RefreshFlags fitCanvasToComicGuide(CMangaCanvas& canvas, int32_t anchor)
{
    canvas.history->pushLayerList(*canvas.document, std::string());
    {
        // The inner block ends the wait cursor as soon as the fit is done. This command takes no
        // progress callback, so none is passed on.
        const CWaitCursorScope wait;
        canvas.document->fitCanvasToComicGuide(anchor, nullptr);
    }
    return CanvasRefresh::resized | CanvasRefresh::laidOut;
}

RefreshFlags toggleCheckerBackground(CMangaCanvas& canvas)
{
    CMangaDocument& document = *canvas.document;
    // Pushed before the flip, under the same name the background colour uses, so both show alike
    // in the history.
    canvas.history->pushBackground(document, backgroundUndoName);
    document.checkerBG = document.checkerBG ? 0 : 1;
    // The checkerboard is drawn under the composite the view keeps: its cache goes.
    canvas.view->clearCache();
    return RefreshFlag::NAVI_R | RefreshFlag::CHILD;
}

RefreshFlags setBackgroundColour(CMangaCanvas& canvas, uint32_t colour)
{
    CMangaDocument& document = *canvas.document;
    // The whole packed value is compared, so a change of alpha alone still counts as a new colour.
    if (colour == document.background.value())
        return RefreshFlag::NONE;
    canvas.history->pushBackground(document, backgroundUndoName);
    // Each cast keeps the low eight bits after the shift: 0xFF336699 gives b = 0x99, g = 0x66, r =
    // 0x33 and a = 0xFF.
    document.background.b = uint8_t(colour);
    document.background.g = uint8_t(colour >> 8);
    document.background.r = uint8_t(colour >> 16);
    document.background.a = uint8_t(colour >> 24);
    return CanvasRefresh::shown;
}

RefreshFlags toggleColourManagement(CMangaCanvas& canvas)
{
    CColorManagement& colours = canvas.document->getColorManagement();
    colours.setEnabled(!colours.isEnabled());
    return CanvasRefresh::colourShown;
}

RefreshFlags toggleCmykView(CMangaCanvas& canvas)
{
    CColorManagement& colours = canvas.document->getColorManagement();
    // Flips the CMYK view alone and leaves the enabled state as toggleColourManagement set it.
    colours.setCmykView(!colours.isCmykView());
    return CanvasRefresh::colourShown;
}

// The caller names the switch by a pointer to member, so one function serves any uint8_t flag of
// the animation.
RefreshFlags toggleOnionSwitch(CMangaCanvas& canvas, uint8_t CMangaAnimation::*flag)
{
    CMangaDocument& document = *canvas.document;
    uint8_t& value = document.animation.*flag;
    value = value ? 0 : 1;
    const CWaitCursorScope wait;
    // The index is the one already active, so the selection does not move. The layer is activated
    // again after the flag has changed, so that the call works with the new value.
    document.setActiveLayer(document.getActiveIndex());
    return CanvasRefresh::shown;
}

RefreshFlags setActiveFrameLayer(CMangaCanvas& canvas, int32_t layerIndex)
{
    const CWaitCursorScope wait;
    canvas.document->setActiveLayer(layerIndex);
    return CanvasRefresh::shown | RefreshFlag::LAYER;
}

RefreshFlags previewColourSettings(CMangaCanvas&)
{
    return CanvasRefresh::colourSettingsShown;
}

RefreshFlags finishColourSettings(CMangaCanvas& canvas, bool changed)
{
    // Without a change the document and history stay as they are, but the colour display is still
    // refreshed.
    if (changed) {
        canvas.document->setModifiedFlag();
        canvas.history->abandon();
    }
    return CanvasRefresh::colourShown;
}

RefreshFlags pasteAsLayers(CMangaCanvas& canvas, const std::string& name, const std::function<bool(CImage32&)>& next)
{
    // Begin and end must stay paired around the pastes. They are pushed even if next has no
    // picture to give, which leaves a group without pastes.
    canvas.history->pushGroupBegin(name);
    // One image object serves the whole loop, so next has to fill it anew on each call and return
    // false when it runs out. Three pictures mean four calls to next and three pastes.
    CImage32 image;
    while (next(image))
        canvas.event->pasteImage32(image, name);
    canvas.history->pushGroupEnd(name);
    return CanvasRefresh::pastedLayers;
}

void markDocumentRecovered(CMangaCanvas& canvas)
{
    CMangaDocument& document = *canvas.document;
    document.setModified();
    const int32_t dpi = int32_t(document.getDpi());
    // The same number stands as old and new value, for example 350 and 350, so stepping over this
    // entry leaves the resolution alone.
    canvas.history->pushResolution(dpi, dpi, std::string());
}

} // namespace tolv
