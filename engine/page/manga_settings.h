#pragma once

#include "engine/geometry/grid_setting.h"
#include "engine/image/dither.h"

#include <cstdint>
#include <vector>

namespace tolv {

class CMangaDocument;

// The engine settings: one plain record of switches, colours, sizes and tables that the view, the tools,
// the edit operations and the main window read and write directly. The engine owns the one shared by the
// canvases; a window that loads a document of its own may construct a private one with the same defaults.
struct TMangaSettings {
    int32_t clipOffsetX = 0; // origin of the region last copied from a layer (0 from text layers)
    int32_t clipOffsetY = 0;
    uint32_t newCanvasDpi = 600;             // resolution of canvases made without a dialog; set by copies
    CMangaDocument* clipSource = nullptr;    // document of the last copy or paste, not owned
    uint8_t noSmoothView = 0;                // quality redraws are not resampled smoothly
    uint8_t debugRedrawTint = 0;             // partial redraws tint their rectangle green
    uint8_t selectionPenMode = 0;            // the selection pen or eraser is the current tool
    uint32_t selectionPenErase = 0;          // 1 selection eraser, 0 selection pen
    uint32_t selectionPenColor = 0xffff0000; // colour of the selection while selectionPenMode is on
    uint8_t selectionPenOpacity = 96;
    uint32_t selectionDisplay = 1; // bit 0 outline, bit 1 tint of the selected area
    uint32_t selectionHighlightColor = 0xff0000ff;
    uint8_t selectionHighlightOpacity = 96;
    uint8_t viewMarginBand = 1; // rulers in a 20-pixel band along the view's left and top
    TGridSetting grid;
    int32_t pixelGridMajor = 8;    // period of the emphasised pixel-grid lines
    double pixelGridMinZoom = 6.0; // the pixel grid is drawn from this zoom on
    uint8_t guidesVisible = 1;
    uint8_t showBrushSize = 0; // the pointer shows the brush outline
    uint8_t hideGridWhenSnapping = 0;
    uint8_t viewOverlayBuffer = 1; // the view keeps a clean copy of its screen image
    int32_t rotateStep = 30;       // degrees per view-rotation step, 1..90
    int32_t frameGapX = 2;         // gaps between comic frames, see frameGapUnit
    int32_t frameGapY = 6;
    int32_t frameGapUnit = 0;                     // 0 millimetres, 1 pixels
    int32_t thumbnailSize = defaultThumbnailSize; // edge of layer thumbnails in pixels
    uint8_t zoomAtViewCenter = 0;
    uint8_t invertWheelZoom = 0;
    int32_t zoomType = 0;
    int32_t zoomDirection = 0; // drag direction of the zoom gesture, 0 or 1
    uint8_t rightButtonEyedropper = 0;
    uint8_t forceSmoothView = 0;         // fast and rotating redraws are resampled smoothly
    uint8_t viewScrollBuffer = 0;        // the view keeps an enlarged back buffer for scrolling
    uint8_t viewTileCache = 0;           // the view caches composited tiles
    uint32_t checkerColor1 = 0xfff8f8f8; // transparency checkerboard
    uint32_t checkerColor2 = 0xffe8e8e8;
    int32_t checkerCellSize = 16;
    std::vector<double> zoomSteps;       // ascending zoom levels the view steps through and clamps to
    TDither dither;                      // used where grey values become 1-bit pixels
    uint8_t defaultLayerFolderBlend = 0; // new folders blend "normal" when set, "through" otherwise

    // Where a paste into the document lands: the last copy's origin in the document it came from,
    // (0, 0) in any other.
    void getPasteOrigin(const CMangaDocument* document, int32_t& x, int32_t& y) const
    {
        const bool source = document && document == clipSource;
        x = source ? clipOffsetX : 0;
        y = source ? clipOffsetY : 0;
    }
    // The resolution a copy records; 0 records 600.
    void setCopyDpi(uint32_t dpi) { newCanvasDpi = dpi ? dpi : 600; }

    // What the right button does on the canvas (the "Right Button" choice): its index is the
    // eyedropper switch, so 0 erases and 1 picks a colour.
    enum TRightButtonMode : int32_t { kRightButtonEraser = 0, kRightButtonEyedropper = 1 };
    TRightButtonMode rightButtonMode() const
    {
        return rightButtonEyedropper ? kRightButtonEyedropper : kRightButtonEraser;
    }

    static constexpr int32_t defaultThumbnailSize = 36;
    static constexpr int32_t kMinRotateStep = 1;
    static constexpr int32_t kMaxRotateStep = 90;

    TMangaSettings();

    // Refills zoomSteps with the 25 standard levels, 1/64 to 64.
    void resetZoomSteps();

    int32_t getThumbnailSize() const { return thumbnailSize; }
    void setThumbnailSize(int32_t size) { thumbnailSize = size; }

    TGridSetting& gridSettings() { return grid; }
    const TGridSetting& gridSettings() const { return grid; }

    // The emphasis period as the grid display divides by it: at least 1.
    int32_t validPixelGridMajor() const;

    // Stores the step limited to 1..90 and returns it.
    int32_t setRotateStep(int32_t degrees);

    // Keeps the resolution of the copied document for canvases made from the clipboard; 0 stands for 600.
    // Returns the stored value.
    uint32_t setClipboardDpi(uint32_t dpi);

    // Where pasted content goes: the kept position when it was copied from this document, else (0, 0).
    void getPastePosition(int32_t& x, int32_t& y, const CMangaDocument* document) const;
};

} // namespace tolv
