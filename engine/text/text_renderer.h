#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/rect.h"

namespace tolv {

class CFontFamilyBase;
class CImage1;
class CImage32;
class CImage8;
class CTextEngineBase;
struct TTextStyle;

// Something a renderer draws characters on.
class IFontDevice {
public:
    virtual ~IFontDevice() = default;
};

// The drawing state of one render, taken from a style, and the layout and compositing the
// built-in renderers share. A renderer lives for one call.
class CTextRendererBase {
public:
    explicit CTextRendererBase(CTextEngineBase* owner) : engine(owner) {}
    virtual ~CTextRendererBase() = default;
    CTextRendererBase(const CTextRendererBase&) = delete;
    CTextRendererBase& operator=(const CTextRendererBase&) = delete;

    // The text as a 1-bit mask (ink set) without colour, edge or turn; false when nothing was drawn.
    virtual bool renderMask(CImage1& out, const TTextStyle& style) = 0;
    // The text in colour with edge, columns and turn; false when nothing was drawn.
    virtual bool render(CImage32& out, const TTextStyle& style) = 0;
    // Draws one line on a device at (x, y), or only measures it when draw is off; the line's
    // rectangle goes to out.
    virtual void drawWithDevice(IFontDevice* device, const std::u16string& text, int32_t x, int32_t y, TRect* out,
                                bool draw) = 0;

    void setupFromStyle(const TTextStyle& style);
    // A canvas of black text on white as the text's colour, with the edge when there is one.
    void composeText(CImage32& out, const CImage32& canvas, const TTextStyle& style) const;
    // The same from the ink itself (255 minus the canvas's grey).
    void composeInk(CImage32& out, const CImage8& ink, const TTextStyle& style) const;
    // Turns the image a quarter clockwise when writing in columns.
    void applyVertical(CImage32& image) const;
    void applyVertical(CImage1& image) const;
    // Turns the image by the style's angle into an image of the turned size; an angle of exactly
    // 0 leaves it alone.
    static void applyRotation(CImage32& image, const TTextStyle& style);
    // One colour composited through a coverage image onto out at (0, 0): the normal blend with
    // alpha at full opacity.
    static void paintThrough(CImage32& out, const CImage8& coverage, uint32_t colour);
    // The coverage grown by the width, within a disc or a square.
    static void growCoverage(CImage8& coverage, int32_t width, bool round);

    CTextEngineBase* engine = nullptr;
    bool antiAlias = true;
    uint32_t backgroundColor = 0xFFFFFFFFu;
    bool bold = false;
    int32_t charSpacing = 0;
    int32_t charSize = 10;
    uint32_t textColor = 0xFF000000u;
    bool vertical = false;
    CFontFamilyBase* family = nullptr;
    bool italic = false;
    int32_t lineSpacing = 0;
    bool strikeOut = false;
    bool underline = false;

protected:
    // One line drawn (or measured) at (x, y), giving its rectangle.
    using LineDrawer = std::function<TRect(const std::u16string& text, int32_t x, int32_t y, bool draw)>;
    // The measured layout: the lines' widths and the canvas they need.
    struct TLayout {
        std::vector<int32_t> widths;
        int32_t width = 0;
        int32_t height = 0;
    };
    // Measures every line with draw off and sizes the text: the lines stacked with the line
    // spacing, the italic allowance added to the width and, for negative spacing, the height
    // given back. False when the text cannot fit an image.
    bool measure(const TTextStyle& style, const LineDrawer& drawLine, TLayout& layout) const;
    // Draws every line at its alignment, from (margin, margin) down.
    void drawLines(const TTextStyle& style, const TLayout& layout, int32_t margin, const LineDrawer& drawLine) const;
    // The spacing rule of one character of a line: its rectangle (x, y, w, h) joins the line's,
    // widened by non-negative spacing, and x moves on by w plus the spacing.
    void advanceCharacter(int32_t& x, int32_t y, int32_t w, int32_t h, TRect& lineRect) const;
};

// Gives an image whose alpha holds the coverage of text rendered elsewhere its colour, edge and
// turn; a transparent text colour keeps only the ring of the edge.
void finishRenderedText(CImage32& image, const TTextStyle& style);

} // namespace tolv
