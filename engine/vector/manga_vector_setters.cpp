/*
 * Gives an object its kind and content, copies it, and keeps what is derived from its pixels
 * current. The image setters store a deep copy, set bpp and end in rebuildLevels, which uses bpp
 * to pick the levels to build and then redraws the preview. renderText draws through the text
 * engine and hands the result to those same setters, so text and image objects share one path.
 */
#include "engine/vector/manga_vector.h"

#include <initializer_list>

#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

namespace {

int32_t vectorTruncate(double value)
{
    // Rounds toward zero: 2.7 gives 2 and -2.7 gives -2. The value must fit in an int32_t, as the
    // conversion is undefined otherwise.
    return int32_t(value);
}

void clearVectorLevels(CMangaVector& object)
{
    object.levels32.clearLevels();
    object.levels8.clearLevels();
    object.levels1.clearLevels();
}

// The levels of other's content depth copied, the others emptied, as rebuildLevels leaves them.
void copyVectorLevels(CMangaVector& target, const CMangaVector& other)
{
    clearVectorLevels(target);
    if (other.bpp == 32)
        copyLevels32(target.levels32, other.levels32);
    else if (other.bpp == 8)
        copyLevels8(target.levels8, other.levels8);
    else if (other.bpp == 1)
        copyLevels8(target.levels1, other.levels1);
}

} // namespace

void CMangaVector::copyFrom(const CMangaVector& other, const IVectorPage* owner)
{
    // The page is rebound even when an object is copied onto itself; the guard below then skips
    // the member copies.
    document = owner;
    if (this != &other) {
        prop = other.prop;
        rect = other.rect;
        rotation = other.rotation;
        pendingRotation = other.pendingRotation;
        points = other.points;
        strokePoints = other.strokePoints;
        textStyle = other.textStyle;
        bpp = other.bpp;
        image32.copyFrom(other.image32);
        image8.copyFrom(other.image8);
        image1.copyFrom(other.image1);
        copyVectorLevels(*this, other);
        preview.copyFrom(other.preview);
        previewMask.copyFrom(other.previewMask);
    }
    if (other.scene) {
        // The copy is complete before the old scene is released by the move, so this also works
        // when other is this object. The camera is copied along with a scene and otherwise stays
        // as it was.
        auto copy = std::make_unique<CMangaScene3D>();
        copy->copyFrom(other.scene.get());
        scene = std::move(copy);
        camera3D.copyFrom(other.camera3D);
    } else {
        scene.reset();
    }
}

void CMangaVector::setRect(double x, double y, double w, double h)
{
    prop.kind = kindRect;
    rect = TRect(vectorTruncate(x), vectorTruncate(y), vectorTruncate(w), vectorTruncate(h));
}

void CMangaVector::setEllipse(double x, double y, double w, double h)
{
    prop.kind = kindEllipse;
    rect = TRect(vectorTruncate(x), vectorTruncate(y), vectorTruncate(w), vectorTruncate(h));
}

void CMangaVector::setFrameRect(double x, double y, double w, double h, double width)
{
    prop.kind = kindFrameRect;
    // The sign is resolved before truncation, so the far edge is worked out from the exact values:
    // x 10.5 with w -3 becomes x 7.5 with w 3, stored as 7 and 3.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    rect = TRect(vectorTruncate(x), vectorTruncate(y), vectorTruncate(w), vectorTruncate(h));
    prop.lineWidth = vectorTruncate(width);
}

void CMangaVector::setPolygon(const TPointList& list, bool smooth, double rate)
{
    prop.kind = kindPolygon;
    points = list;
    prop.round = smooth ? 1 : 0;
    prop.roundRate = rate;
}

void CMangaVector::setFramePolygon(const TPointList& list, double width)
{
    prop.kind = kindFramePolygon;
    points = list;
    prop.lineWidth = vectorTruncate(width);
}

void CMangaVector::setLine(const TPointList& list, bool smooth, double rate, double width)
{
    prop.kind = kindLine;
    points = list;
    prop.round = smooth ? 1 : 0;
    prop.roundRate = rate;
    prop.lineWidth = vectorTruncate(width);
}

void CMangaVector::setStroke(const TVectorStrokePointList& list, double width, double m, int32_t flag)
{
    prop.kind = kindStroke;
    strokePoints = list;
    prop.lineWidth = vectorTruncate(width);
    prop.strokeM = m;
    prop.strokeFlag = uint8_t(flag);
}

void CMangaVector::setImage32(const CImageTile<CImage32>& image, uint32_t kind)
{
    prop.kind = kind;
    // bpp has to be set before rebuildLevels, which chooses the depth by it.
    bpp = 32;
    image32.copyFrom(image);
    // This puts the object at the origin; a caller that wants to keep its position has to restore
    // it afterwards, as renderText does.
    rect = TRect(0, 0, image32.width(), image32.height());
    rebuildLevels();
}

void CMangaVector::setImage8(const CImageTile<CImage8>& image, uint32_t kind)
{
    prop.kind = kind;
    bpp = 8;
    image8.copyFrom(image);
    rect = TRect(0, 0, image8.width(), image8.height());
    rebuildLevels();
}

void CMangaVector::setImage1(const CImageTile<CImage1>& image, uint32_t kind)
{
    prop.kind = kind;
    bpp = 1;
    image1.copyFrom(image);
    rect = TRect(0, 0, image1.width(), image1.height());
    rebuildLevels();
}

void CMangaVector::setText(const std::u16string& name)
{
    prop.kind = kindText;
    prop.name = name;
    // No pixels are made here and the rectangle is left alone; renderText later sets the depth
    // that the drawn text really has.
    bpp = 32;
}

void CMangaVector::setComicFrame(const std::u16string& name)
{
    prop.kind = kindFrameSet;
    prop.name = name;
    rebuildLevels();
}

void CMangaVector::setScene3D(const std::u16string& name)
{
    prop.kind = kindScene3D;
    prop.name = name;
    rect = TRect(0, 0, scene3DViewportWidth, scene3DViewportHeight);
    // An earlier scene of this object is deleted by the assignment.
    scene = std::make_unique<CMangaScene3D>();
}

bool CMangaVector::setPosition(int32_t x, int32_t y)
{
    if (!hasRect())
        return false;
    rect.x = x;
    rect.y = y;
    return true;
}

bool CMangaVector::hasPoints() const
{
    return prop.kind == kindPolygon || prop.kind == kindFramePolygon || prop.kind == kindLine;
}

bool CMangaVector::hasRect() const
{
    switch (prop.kind) {
    case kindRect:
    case kindEllipse:
    case kindFrameRect:
    case kindImage:
    case kindText:
    case kindScene3D:
        return true;
    default:
        return false;
    }
}

int64_t CMangaVector::memorySize() const
{
    int64_t bytes = int64_t(image32.memorySize() + image8.memorySize() + image1.memorySize());
    // Level 0 is the image itself, already counted above, so the sum starts at 1. A level that
    // does not exist comes back as null and adds nothing.
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k) {
        if (const auto* level = levels32.levelAt(k))
            bytes += int64_t(level->memorySize());
        for (const auto* level : {levels8.levelAt(k), levels1.levelAt(k)})
            if (level)
                bytes += int64_t(level->memorySize());
    }
    return bytes;
}

bool CMangaVector::renderText(const TTextStyle& style)
{
    // Saved because setImage1 and setImage32 reset the rectangle to the origin.
    const int32_t x = rect.x;
    const int32_t y = rect.y;
    const int32_t dpi = document ? int32_t(document->pageDpi()) : int32_t(IVectorPage::defaultDpi);
    // A copy, so that the object's colour and anti-aliasing replace those of the style without
    // changing the caller's.
    TTextStyle coloured = style;
    coloured.color = prop.color;
    coloured.aa = prop.aa;
    // All three conditions must hold: aa 0 with no edge and rot 0 gives a 1-bit mask, while the
    // same text at rot 0.1 goes to the 32-bit branch.
    if (!prop.aa && style.edgePixel == 0 && style.rot == 0.0) {
        // Hard-edged text without edge or turn is the engine's 1-bit mask of the glyphs.
        CImage1 mask;
        if (!coloured.renderMask(mask, uint32_t(dpi)))
            return false;
        CImageTile<CImage1> bits;
        bits.resize(mask.width, mask.height);
        bits.pasteImage(CImageTile<CImage1>::Params(), 0, 0, mask);
        setImage1(bits, kindText);
    } else {
        CImage32 picture;
        // Drawing goes into a local picture first, so a failure returns before any member has
        // changed.
        if (!coloured.render(picture, uint32_t(dpi)))
            return false;
        CImageTile<CImage32> tiled;
        tiled.setFromImage(picture);
        setImage32(tiled, kindText);
    }
    // The image setter already made a preview with the rectangle at the origin, so it is made
    // again once the position is back.
    rect.x = x;
    rect.y = y;
    updateThumbnailSize();
    renderThumbnail();
    return true;
}

void CMangaVector::rebuildLevels()
{
    // Only the content's own depth is drawn; the levels of the others are emptied.
    clearVectorLevels(*this);
    // With a bpp of 0 no branch runs: the levels stay empty and just the preview is refreshed.
    if (bpp == 32)
        levels32.rebuildLevels();
    else if (bpp == 8)
        levels8.rebuildLevels();
    else if (bpp == 1)
        levels1.rebuildLevels();
    // The preview comes last, after the levels match the new content, and its size is settled
    // before it is drawn.
    updateThumbnailSize();
    renderThumbnail();
}

} // namespace tolv
