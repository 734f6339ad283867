/*
 * Turns a stored text style into something drawable: it settles which engine and font family
 * apply, converts sizes between points and pixels, and runs renders. The engine falls back to the
 * default one, and a cached family is used before any look-up by name. Both kinds of render go
 * through one helper, which draws a copy of the style with a renderer made for that call.
 */
#include "engine/text/text_style.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"

namespace tolv {

void TTextStyle::setFontName(std::u16string name, int fontCharset)
{
    fontName = std::move(name);
    charset = fontCharset;
    // family() returns this pointer before it looks at fontName, so a stale one would keep the
    // previous font in use.
    fontFamily = nullptr;
}

void TTextStyle::setFamily(CFontFamilyBase* family)
{
    fontFamily = family;
    // Null only drops the cached family; the name and charset stay, and family() looks the name up
    // again.
    if (!family)
        return;
    fontName = family->name;
    charset = family->charset;
    if (family->forceColumn)
        vertical = true;
}

CFontFamilyBase* TTextStyle::family() const
{
    if (fontFamily)
        return fontFamily;
    const CTextEngineBase* engine = textEngine();
    if (!engine)
        return nullptr;
    if (!fontName.empty())
        if (CFontFamilyBase* found = engine->findFamily(fontName))
            return found;
    return engine->defaultFamily();
}

CTextEngineBase* TTextStyle::textEngine() const
{
    return engine ? engine : defaultTextEngine();
}

std::u16string TTextStyle::joinedText(const std::u16string& separator) const
{
    std::u16string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += lines[i];
    }
    return joined;
}

double TTextStyle::toPixels(double value, double atDpi) const
{
    if (sizeUnit != unitPoints)
        return value;
    // A point is 1/72 inch: 12 points at 300 give 50 pixels, while 200 points at 350 would give
    // 972 and are held to 512. Negative margins have no lower bound here.
    return std::min(value / 72.0 * atDpi, maxPointPixels);
}

double TTextStyle::toPoints(double value, double atDpi) const
{
    if (sizeUnit != unitPixels)
        return value;
    return atDpi == 0.0 ? 0.0 : value / atDpi * 72.0;
}

namespace {

// Runs one render on a copy of the style at the given resolution through a renderer of the
// style's engine, which is destroyed afterwards.
template <class Image, class Draw>
bool textStyleRenderWith(const TTextStyle& style, uint32_t atDpi, Image& out, Draw draw)
{
    CTextEngineBase* engine = style.textEngine();
    CTextRendererBase* renderer = engine ? engine->createRenderer() : nullptr;
    if (!renderer)
        return false;
    // The resolution is swapped in a copy, so the caller's dpi stays as stored.
    TTextStyle copy = style;
    copy.dpi = atDpi;
    const bool drawn = draw(*renderer, out, copy);
    delete renderer;
    return drawn;
}

} // namespace

bool TTextStyle::render(CImage32& out, uint32_t atDpi) const
{
    const bool drawn =
        textStyleRenderWith(*this, atDpi, out, [](CTextRendererBase& r, CImage32& image, const TTextStyle& s) {
            return r.render(image, s);
        });
    if (!drawn) {
        // Layers ignore a single transparent pixel, so a failed render leaves nothing behind.
        out.resize(1, 1);
        out.fill(0);
    }
    return drawn;
}

bool TTextStyle::renderMask(CImage1& out, uint32_t atDpi) const
{
    return textStyleRenderWith(*this, atDpi, out, [](CTextRendererBase& r, CImage1& image, const TTextStyle& s) {
        return r.renderMask(image, s);
    });
}

} // namespace tolv
