/*
 * Lists Qt's font families and draws styled text with QPainter, as a coloured image or a 1-bit
 * mask. Both take one path: the style is copied into the renderer's fields, the lines are
 * measured, and the same line drawer then paints them on a white canvas. The colour path turns
 * that canvas into ink and composites it; the mask path holds each pixel against a threshold. Font
 * and spacing are read from the fields, so these must be set before the canvas is drawn.
 */
#include "engine/text/text_engine_qt.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "engine/image/image1.h"
#include "engine/image/image_view.h"
#include "engine/pixel/pixel_value.h"
#include "engine/text/text_limits.h"
#include "engine/text/text_style.h"

namespace tolv {

namespace {

// Qt's canvas is this many rows higher than the layout: room for descenders its boxes leave out.
constexpr int32_t qtCanvasExtraRows = 3;
// The text whose box height an empty line takes.
const QString qtEmptyLineProbe = QStringLiteral("ABDF");
// A mask pixel is ink where the unsmoothed drawing is darker than mid grey.
constexpr int qtMaskThreshold = 128;

std::u16string qtToU16(const QString& text)
{
    // The length comes from the QString itself, so the copy does not depend on a terminator.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

CFontFamilyQt::CFontFamilyQt(const QString& familyName) : CFontFamilyBase(qtToU16(familyName))
{
}

CTextEngineQt* CTextEngineQt::instance()
{
    // The families are listed before the pointer is stored, so no caller gets an engine without a
    // default family. The static's initialiser runs once even when first calls race.
    static CTextEngineQt* engine = [] {
        auto* made = new CTextEngineQt;
        made->enumerateFamilies();
        return made;
    }();
    return engine;
}

void CTextEngineQt::enumerateFamilies()
{
    const QStringList names = QFontDatabase::families(QFontDatabase::Any);
    const QString defaultName = QFont().defaultFamily();
    clearFamilies();
    CFontFamilyBase* remembered = nullptr;
    for (const QString& name : names) {
        // The family list takes raw pointers; each object sits behind its own unique_ptr, so it
        // stays in place when made_ grows.
        made_.push_back(std::make_unique<CFontFamilyQt>(name));
        appendFamily(made_.back().get());
        if (name == defaultName)
            remembered = made_.back().get();
    }
    // The default name may be absent from the listed names. A family is then made for it that
    // serves as the default but is not appended to the list.
    if (!remembered) {
        made_.push_back(std::make_unique<CFontFamilyQt>(defaultName));
        remembered = made_.back().get();
    }
    setDefaultFamily(remembered);
}

CTextRendererBase* CTextEngineQt::createRenderer()
{
    return new CTextRendererQt(this);
}

void CTextRendererQt::applyFont(QPainter& painter) const
{
    // A family made by another engine fails the cast, and this engine's default stands in for it.
    const CFontFamilyBase* chosen = dynamic_cast<const CFontFamilyQt*>(family);
    if (!chosen && engine)
        chosen = engine->defaultFamily();
    const QString name = chosen ? QString::fromStdU16String(chosen->name) : QString();
    QFont font(name, -1, -1, false);
    // QFont accepts only pixel sizes above 0, while charSize can be 0: a size of 0.6 pixels is cut
    // to 0 and drawn at 1.
    font.setPixelSize(std::max(1, charSize));
    if (bold)
        font.setWeight(QFont::Bold);
    if (italic)
        font.setStyle(QFont::StyleItalic);
    if (strikeOut)
        font.setStrikeOut(true);
    if (underline)
        font.setUnderline(true);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, antiAlias);
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    if (!antiAlias) {
        // Qt smooths text by default even without the hint; the font says no as well.
        QFont hard = painter.font();
        hard.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(hard);
    }
}

TRect CTextRendererQt::drawCharacter(QPainter& painter, const std::u16string& text, size_t position, int32_t x,
                                     int32_t y, bool draw) const
{
    const QString s{QChar(text[position])};
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box = metrics.boundingRect(s);
    // drawText takes the baseline, while y is the top of the line. With y = 0 and a box top of -18
    // the baseline lands at 18.
    if (draw)
        painter.drawText(x, y - box.top(), s);
    return TRect(x, y, metrics.horizontalAdvance(s), box.height());
}

TRect CTextRendererQt::drawLine(QPainter& painter, const std::u16string& text, int32_t x, int32_t y, bool draw) const
{
    // The font is set before any metrics are read, because the painter may be a new one for each
    // line.
    applyFont(painter);
    if (text.empty())
        return TRect(x, y, 1, painter.fontMetrics().boundingRect(qtEmptyLineProbe).height());
    TRect line;
    for (size_t i = 0; i < text.size(); ++i) {
        const TRect r = drawCharacter(painter, text, i, x, y, draw);
        advanceCharacter(x, y, r.w, r.h, line);
    }
    return line;
}

void CTextRendererQt::drawWithDevice(IFontDevice* device, const std::u16string& text, int32_t x, int32_t y, TRect* out,
                                     bool draw)
{
    auto* qt = dynamic_cast<CFontDeviceQt*>(device);
    if (!qt || !qt->painter)
        return;
    const TRect r = drawLine(*qt->painter, text, x, y, draw);
    if (out)
        *out = r;
}

bool CTextRendererQt::drawCanvas(const TTextStyle& style, int32_t margin, int32_t extraRows, CImage32& result)
{
    CImageView canvas;
    // Measuring goes through a painter on this image too, so the image is needed before the layout
    // size is known.
    if (!canvas.image())
        return false;
    const LineDrawer drawer = [this, &canvas](const std::u16string& text, int32_t x, int32_t y, bool draw) {
        // The painter lives for one line only, so none is active on the image when it is resized,
        // filled or copied.
        QPainter painter(canvas.image());
        CFontDeviceQt device(&painter);
        TRect r;
        drawWithDevice(&device, text, x, y, &r, draw);
        return r;
    };
    TLayout layout;
    if (!measure(style, drawer, layout))
        return false;
    canvas.setDevicePixelRatio(1.0);
    // A layout of 100 by 20 with margin 4 and 3 extra rows gives 108 by 31. The lower bound of 1
    // keeps a text without lines from asking for an empty image.
    if (!canvas.resize(std::max(1, layout.width + 2 * margin), std::max(1, layout.height + extraRows + 2 * margin))
        || !canvas.image())
        return false;
    canvas.fill(0xFFFFFFFFu);
    drawLines(style, layout, margin, drawer);
    return result.copyFrom(canvas);
}

bool CTextRendererQt::render(CImage32& out, const TTextStyle& style)
{
    setupFromStyle(style);
    textColor = 0xFF000000u;
    CImage32 canvas;
    if (!drawCanvas(style, textEdgeWidth(style.edgePixel), qtCanvasExtraRows, canvas))
        return false;
    composeText(out, canvas, style);
    // The quarter turn comes before the free rotation, so the style's angle acts on the already
    // turned picture.
    applyVertical(out);
    applyRotation(out, style);
    return true;
}

bool CTextRendererQt::renderMask(CImage1& out, const TTextStyle& style)
{
    // The mask is the same layout drawn unsmoothed, without margins, colour, edge or turn.
    setupFromStyle(style);
    // This has to follow setupFromStyle, which overwrites antiAlias with the style's own choice.
    antiAlias = false;
    CImage32 canvas;
    if (!drawCanvas(style, 0, 0, canvas) || !out.resize(canvas.width, canvas.height))
        return false;
    out.fill(0);
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            const uint32_t p = canvas.getPixel(x, y);
            if (luminance(&p) < qtMaskThreshold)
                out.setPixel(x, y, 1);
        }
    applyVertical(out);
    return true;
}

} // namespace tolv
