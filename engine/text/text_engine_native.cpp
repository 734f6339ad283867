#include "engine/text/text_engine_native.h"

#include <algorithm>
#include <set>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/text/font_enumerator.h"
#include "engine/text/text_limits.h"
#include "engine/text/text_style.h"

namespace tolv {

namespace {

// The face fontconfig gives the stock fonts.
constexpr const char16_t* nativeStockFace = u"sans-serif";

// The part of a run of count pixels from x inside [0, width): its first index in the run and
// its end; nothing when first >= end.
void nativeRunInside(int32_t x, int32_t count, int32_t width, int32_t& first, int32_t& end)
{
    first = std::max(0, -x);
    end = int32_t(std::clamp<int64_t>(int64_t(width) - x, 0, count));
}

// The ink of the text: a pixel keeps the strongest coverage drawn on it (the grey of black text
// drawn on white, as 255 minus that grey).
CNativeFont::Plot nativeInkPlot(CImage8& ink)
{
    return [&ink](int32_t x, int32_t y, const uint8_t* coverage, int32_t count) {
        uint8_t* row = ink.rowWrite(y);
        if (!row)
            return;
        int32_t first = 0;
        int32_t end = 0;
        nativeRunInside(x, count, ink.width, first, end);
        for (int32_t i = first; i < end; ++i)
            row[x + i] = std::max(row[x + i], coverage[i]);
    };
}

// Coverage of at least half sets the bit; unsmoothed glyphs come only as 0 and 255.
CNativeFont::Plot nativeBitPlot(CImage1& bits)
{
    return [&bits](int32_t x, int32_t y, const uint8_t* coverage, int32_t count) {
        int32_t first = 0;
        int32_t end = 0;
        nativeRunInside(x, count, bits.width, first, end);
        for (int32_t i = first; i < end; ++i)
            if (coverage[i] >= 128)
                bits.setPixel(x + i, y, 1);
    };
}

} // namespace

CTextEngineWin* CTextEngineWin::instance()
{
    static CTextEngineWin* engine = [] {
        auto* made = new CTextEngineWin;
        made->enumerateFamilies();
        return made;
    }();
    return engine;
}

void CTextEngineWin::enumerateFamilies()
{
    reloadNativeFonts();
    CFontEnumerator fonts;
    fonts.enumerate(true);
    clearFamilies();
    std::set<std::u16string> seen;
    CFontFamilyBase* preferred = nullptr;
    for (const TFontDescription& font : fonts.descriptions()) {
        made_.push_back(std::make_unique<CFontFamilyWin>(font.family, int(font.charset)));
        CFontFamilyBase* family = made_.back().get();
        if (family->name == preferredDefaultFamily)
            preferred = family;
        if (seen.insert(family->name).second)
            appendFamily(family);
    }
    if (!preferred && !families().empty()) {
        // Without the preferred family: the face fontconfig matches for Japanese sans-serif text
        // when it is listed, else the first family.
        const std::u16string japanese = fonts.japaneseSansSerif();
        preferred = japanese.empty() ? nullptr : findFamily(japanese);
        if (!preferred)
            preferred = families().front();
    }
    setDefaultFamily(preferred);
}

CTextRendererBase* CTextEngineWin::createRenderer()
{
    return new CTextRendererWin(this);
}

bool CDibSection::createMono(int32_t w, int32_t h)
{
    release();
    if (w <= 0 || h <= 0 || !bits_.resize(w, h))
        return false;
    bits_.fill(0);
    exists_ = true;
    return true;
}

void CDibSection::release()
{
    exists_ = false;
}

void CDibSection::toImage1(CImage1& image) const
{
    if (!exists_)
        return;
    image.resize(bits_.width, bits_.height);
    for (int32_t y = 0; y < bits_.height; ++y)
        for (int32_t x = 0; x < bits_.width; ++x)
            image.setPixel(x, y, bits_.getPixel(x, y));
}

std::u16string CTextRendererWin::faceName() const
{
    if (const auto* native = dynamic_cast<const CFontFamilyWin*>(family))
        return native->kind == CFontFamilyWin::kindNamed && !native->name.empty() ? native->name : nativeStockFace;
    // A family of another kind (read from a stored style, or the service's) names a font that may
    // be installed here; fontconfig substitutes the nearest face when it is not.
    if (family && !family->name.empty())
        return family->name;
    const CFontFamilyBase* fallback = engine ? engine->defaultFamily() : nullptr;
    return fallback ? fallback->name : std::u16string();
}

bool CTextRendererWin::selectFont()
{
    if (!family)
        return false;
    return font_.select(faceName(), charSize, bold, italic, underline, strikeOut, antiAlias);
}

TRect CTextRendererWin::drawCharacter(const std::u16string& text, size_t position, int32_t x, int32_t y,
                                      const CNativeFont::Plot* plot)
{
    const TRect r(x, y, font_.advance(text, position), font_.lineHeight());
    if (plot)
        font_.draw(text, position, x, y, *plot);
    return r;
}

TRect CTextRendererWin::drawLine(const std::u16string& text, int32_t x, int32_t y, const CNativeFont::Plot* plot)
{
    TRect line;
    if (text.empty())
        return TRect(x, y, 1, font_.lineHeight());
    for (size_t i = 0; i < text.size(); ++i) {
        const TRect r = drawCharacter(text, i, x, y, plot);
        advanceCharacter(x, y, r.w, r.h, line);
    }
    return line;
}

CTextRendererBase::LineDrawer CTextRendererWin::monoDrawer(CDibSection& section)
{
    return [this, &section](const std::u16string& text, int32_t x, int32_t y, bool draw) {
        const CNativeFont::Plot plot = nativeBitPlot(section.bits());
        return drawLine(text, x, y, draw ? &plot : nullptr);
    };
}

bool CTextRendererWin::render(CImage32& out, const TTextStyle& style)
{
    setupFromStyle(style);
    if (!selectFont())
        return false;
    const int32_t edge = textEdgeWidth(style.edgePixel);
    TLayout layout;
    if (antiAlias) {
        textColor = 0xFF000000u;
        // The glyphs go straight into the ink: no white canvas to fill and read back.
        CImage8 ink;
        const LineDrawer drawer = [this, &ink](const std::u16string& text, int32_t x, int32_t y, bool draw) {
            const CNativeFont::Plot plot = nativeInkPlot(ink);
            return drawLine(text, x, y, draw ? &plot : nullptr);
        };
        if (!measure(style, drawer, layout)
            || !ink.resize(std::max(1, layout.width + 2 * edge), std::max(1, layout.height + 2 * edge)))
            return false;
        ink.fill(0);
        drawLines(style, layout, edge, drawer);
        composeInk(out, ink, style);
    } else {
        textColor = 0xFFFFFFFFu;
        backgroundColor = 0xFF000000u;
        CDibSection section;
        if (!measure(style, monoDrawer(section), layout)
            || !section.createMono(std::max(1, layout.width + 2 * edge), std::max(1, layout.height + 2 * edge)))
            return false;
        drawLines(style, layout, edge, monoDrawer(section));
        CImage1 bits;
        section.toImage1(bits);
        section.release();
        CImage8 ink(bits.width, bits.height);
        for (int32_t y = 0; y < bits.height; ++y)
            for (int32_t x = 0; x < bits.width; ++x)
                ink.setPixel(x, y, bits.getPixel(x, y) ? 255 : 0);
        // Unlike the smoothed text the edge is composited even at width 0, through the ink itself.
        CImage8 grown;
        grown.copyFrom(ink);
        if (edge > 0)
            growCoverage(grown, edge, style.edgeRound);
        out.resize(ink.width, ink.height);
        out.fill(0);
        paintThrough(out, grown, style.edgeColor);
        paintThrough(out, ink, style.color);
    }
    applyVertical(out);
    applyRotation(out, style);
    return true;
}

bool CTextRendererWin::renderMask(CImage1& out, const TTextStyle& style)
{
    setupFromStyle(style);
    textColor = 0xFFFFFFFFu;
    backgroundColor = 0xFF000000u;
    if (!selectFont())
        return false;
    CDibSection section;
    TLayout layout;
    if (!measure(style, monoDrawer(section), layout)
        || !section.createMono(std::max(1, layout.width), std::max(1, layout.height)))
        return false;
    drawLines(style, layout, 0, monoDrawer(section));
    CImage1 bits;
    section.toImage1(bits);
    applyVertical(bits);
    out.resize(bits.width, bits.height);
    out.copyFrom(bits);
    return true;
}

} // namespace tolv
