#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "engine/document/export_options.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;
struct TComicGuide;

// One page of a comic project exported as a flat image: the canvas grown to the comic guide, the
// standard paper for crop marks, the render onto the background, the page number's place and
// drawing, and the colour depth of the written file.

// Which side of the book a numbered page lies on.
enum class PageSide : int32_t { none = 0, left = 1, right = 2 };

// The place of the page number, in the order the user chooses it.
enum class PageNumberPosition : int32_t {
    lowerOutside = 0,
    lowerCenter = 1,
    lowerInside = 2,
    upperOutside = 3,
    upperCenter = 4,
    upperInside = 5,
};

// What the page number is measured from: the rendered image, its resolution and the comic guide's
// finished page (0 x 0 without a guide), with the distances from that frame in centimetres.
struct TPageNumberFrame {
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t dpi = 0;
    double outerWidthCm = 0.0;
    double outerHeightCm = 0.0;
    double horizontalCm = 0.0;
    double verticalCm = 0.0;
};

// A point of the image and how the number's box hangs on it on each axis: -1 the box ends there,
// 0 it is centred there, 1 it starts there.
struct TPageNumberAnchor {
    int32_t x = 0;
    int32_t y = 0;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
};

// Where the number goes. A blind number sits at the binding side, 0.5 mm inside the frame, above
// its bottom by the vertical distance; otherwise the position picks the edges, and a page without
// a side, or a centre position, centres it.
TPageNumberAnchor placePageNumber(const TPageNumberFrame& frame, PageNumberPosition position, bool blind,
                                  PageSide side);

// The top-left corner of a w x h box hung on the anchor.
void pageNumberTopLeft(const TPageNumberAnchor& anchor, int32_t w, int32_t h, int32_t& left, int32_t& top);

// The edge width chosen in millimetres as whole pixels.
int32_t pageNumberEdgePixels(double mm, int32_t dpi);

// How the number looks.
struct TPageNumberStyle {
    std::u16string family;
    double pointSize = 12.0;
    bool antialias = false;
    int32_t edgePixels = 0;
    uint32_t color = 0xFF000000u;
    uint32_t edgeColor = 0xFF000000u;
    bool blind = false;
};

// The number rendered as text (a blind one with one digit a line, read top to bottom) at 350 dpi
// whatever the page's resolution, and painted on the image at the anchor. -1 draws nothing.
// False when the text could not be rendered.
bool drawPageNumber(QImage& image, int32_t number, const TPageNumberStyle& style, const TPageNumberAnchor& anchor);

// The smallest of A6 … A0 and B6 … B0 (JIS) whose sides are both strictly longer than those of a
// w x h pixel content at dpi; landscape when w > h. False, nothing written, when none is large
// enough.
bool chooseStandardPaperSize(int32_t w, int32_t h, int32_t dpi, double& paperWidth, double& paperHeight);

// The comic guide's lengths times the factor, as when the document is scaled with it.
void scaleComicGuide(TComicGuide& guide, double factor);

struct TCanvasSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The canvas the guide needs: at least the finished page (or spread) plus both bleeds wide and the
// inner frame plus both bleeds high; each side grows only when the canvas is smaller.
TCanvasSize comicMinimumCanvas(const TComicGuide& guide, int32_t dpi, int32_t width, int32_t height);

// The colour depth a page is written in.
enum class PageColourDepth : int32_t { colour32 = 0, grey8 = 1, mono1 = 2 };

// The depth chosen for every page (colourForAll, by the options page's colour index 0 / 1 / 2), or
// the page's own finish colour mode (2 grayscale, 3 monochrome, anything else colour).
PageColourDepth pageColourDepth(bool colourForAll, int32_t colourIndex, int32_t pageColourMode);

// What happens to an 8-bit layer's halftone screen before the page is scaled.
enum class HalftoneExport : int32_t { bake = 0, release = 1, keep = 2 };

// Every pixel layer made ready to be scaled and written: a halftone screen baked into the pixels
// (the layer becomes 32-bit), dropped or kept, and placed materials merged into the layer's pixels
// and removed. Vector, text and folder layers are left alone.
void prepareLayersForExport(CMangaDocument& document, HalftoneExport halftone);

// Prepares the document for its page render: grows the canvas to the comic guide and, for the
// paper mode, picks the paper 4 cm larger than the canvas (falling back to the 4 cm margin with
// crop marks when no standard paper holds it). False when the canvas could not grow.
bool prepareComicPageCanvas(CMangaDocument& document, TExportOptions& options);

// The document rendered for the options onto the background colour 0xAARRGGBB (the render kept
// as it is when the background's alpha is 0).
void renderComicPage(CImageTile<CImage32>& result, CMangaDocument& document, const TExportOptions& options,
                     uint32_t background);

// The page in its depth as the image that is numbered and written: ARGB32, Grayscale8 (grey is
// 255 minus ink) or Mono (a set ink bit is colour index 0, black), at dpi. Null when the image
// cannot be allocated.
QImage pageImageForDepth(CImageTile<CImage32>& page, PageColourDepth depth, int32_t dpi);

// The numbered image back into the document that is written, as its single layer of the depth.
bool setPageImageLayer(CMangaDocument& output, const QImage& image, PageColourDepth depth);

} // namespace tolv
