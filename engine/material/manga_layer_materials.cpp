/*
 * Manages the ordered materials of a layer, pictures and frames, and composes them into one tiled
 * image with its smaller pyramid levels. The list order is the drawing order: render() goes from
 * first to last, so later materials cover earlier ones, and hit testing and colour picking walk
 * backwards to find the topmost. Changes to the list or to placements do not show until render()
 * has run. Methods that take a render flag let a caller make several changes and compose once at
 * the end.
 */
#include "engine/material/manga_layer_materials.h"

#include "engine/base/numeric.h"
#include "engine/geometry/canvas_size.h"
#include "engine/geometry/polygon_points.h"
#include "engine/material/material_draw.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/resample_param.h"
#include "engine/rows/blend_row32.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

CMangaMaterial* CMangaLayerMaterials::addMaterial(const TMaterialPlacement& placement, bool rectFrame, bool render)
{
    return insertMaterial(-1, placement, rectFrame, render);
}

CMangaMaterial* CMangaLayerMaterials::insertMaterial(int32_t index, const TMaterialPlacement& placement, bool rectFrame,
                                                     bool render)
{
    CMangaMaterial* material = list.insertAt(index);
    // A failed insertion returns null and skips rendering, so the composed image stays as it was.
    if (!material)
        return nullptr;
    material->placement = placement;
    material->type = rectFrame ? CMangaMaterial::typeRectFrame : CMangaMaterial::typePolygonFrame;
    // The parameter hides the method of the same name, hence the explicit this.
    if (render)
        this->render();
    return material;
}

// Shared by the plain and the tiled picture variants, which differ only in the callable that
// delivers row y. A row pointer is used up before the next row is requested, so the callable may
// reuse one buffer. The type is not assigned here, so a fresh list entry has to start out as
// typeImage for render() to draw it as a picture.
template <class RowSource>
CMangaMaterial* CMangaLayerMaterials::insertPicture(int32_t index, int32_t w, int32_t h, RowSource row,
                                                    const TMaterialPlacement& placement, bool render)
{
    CMangaMaterial* material = list.insertAt(index);
    if (!material)
        return nullptr;
    CImageTile<CImage32>& target = material->image;
    if (target.resize(w, h)) {
        target.clear();
        // OR onto a cleared row is a copy, and writing the row back leaves the tiles of
        // all-transparent spans unallocated.
        TLayerBlend blend;
        blend.op = PASTE_OR;
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* in = row(y);
            uint32_t* out = target.readRow(0, y, w);
            if (!in || !out)
                continue;
            blendRow32(blend, in, 0, out, 0, w);
            target.writeRow(0, y, w);
        }
    }
    // The levels are derived from the full-size pixels, so they are rebuilt once after the last
    // row and not during the copy.
    material->pyramid.rebuildLevels();
    material->placement = placement;
    if (render)
        this->render();
    return material;
}

CMangaMaterial* CMangaLayerMaterials::addImageMaterial(const CImage32& picture, const TMaterialPlacement& placement,
                                                       bool render)
{
    return insertImageMaterial(-1, picture, placement, render);
}

CMangaMaterial* CMangaLayerMaterials::insertImageMaterial(int32_t index, const CImage32& picture,
                                                          const TMaterialPlacement& placement, bool render)
{
    return insertPicture(
        index, picture.width, picture.height, [&picture](int32_t y) { return picture.rowRead(y); }, placement, render);
}

CMangaMaterial* CMangaLayerMaterials::addTiledImageMaterial(CImageTile<CImage32>& picture,
                                                            const TMaterialPlacement& placement, bool render)
{
    // Rows straight from the tiles: a full-size plain copy of a large picture is not needed.
    const int32_t w = picture.width();
    return insertPicture(
        -1, w, picture.height(), [&picture, w](int32_t y) { return picture.readRow(0, y, w); }, placement, render);
}

void CMangaLayerMaterials::copyFrom(CMangaLayerMaterials& other)
{
    // Clearing the list below would destroy the source if both were the same object.
    if (&other == this)
        return;
    list.clear();
    for (int32_t i = 0; i < other.list.count(); ++i) {
        CMangaMaterial* material = other.list.at(i);
        // Each material is recreated through the add methods, so the pixels are copied and nothing
        // is shared with the other object. Rendering is held back until all are in place.
        if (material->type == CMangaMaterial::typeImage)
            addTiledImageMaterial(material->image, material->placement, false);
        else if (material->type == CMangaMaterial::typeRectFrame)
            addMaterial(material->placement, true, false);
        else if (material->type == CMangaMaterial::typePolygonFrame)
            addMaterial(material->placement, false, false);
    }
    // The size must be taken over before render(), which draws into the image as it stands.
    resizeImage(other.image.width(), other.image.height());
    render();
}

void CMangaLayerMaterials::clear()
{
    list.clear();
    render();
}

bool CMangaLayerMaterials::hasFrames() const
{
    for (int32_t i = 0; i < list.count(); ++i) {
        const uint32_t type = list.at(i)->type;
        if (type == CMangaMaterial::typeRectFrame || type == CMangaMaterial::typePolygonFrame)
            return true;
    }
    return false;
}

bool CMangaLayerMaterials::isCurrentScaled() const
{
    // With no current material the answer is false, here and in isCurrentRotated.
    const CMangaMaterial* material = currentMaterial();
    return material && (material->placement.scaleX != 1.0 || material->placement.scaleY != 1.0);
}

bool CMangaLayerMaterials::isCurrentRotated() const
{
    const CMangaMaterial* material = currentMaterial();
    return material && material->placement.angle != 0.0;
}

bool CMangaLayerMaterials::render()
{
    // Composition always starts from an empty image, since the materials are blended over what is
    // there and a second pass would otherwise pile up on the first. The result reports only
    // whether the pyramid could be rebuilt.
    image.clear();
    for (int32_t i = 0; i < list.count(); ++i) {
        CMangaMaterial* material = list.at(i);
        if (material->type == CMangaMaterial::typeImage)
            drawImageMaterial(image, *material);
        else if (material->type == CMangaMaterial::typeRectFrame)
            drawRectFrame(image, material->placement);
        else if (material->type == CMangaMaterial::typePolygonFrame)
            drawPolygonFrame(image, material->placement);
    }
    return pyramid.rebuildLevels();
}

// A quicker substitute for render(): it draws pictures only, with nearest sampling, straight into
// the level chosen for the scale. That level, or the image itself for level 0, keeps the preview
// content until render() composes everything again. Returns 0.5 when the level is not available
// and 0.0 after drawing.
double CMangaLayerMaterials::renderPreview(double scale)
{
    double factor = 1.0;
    const int32_t level = materialLevelForScale(scale, factor);
    CImageTile<CImage32>* target = level == 0 ? &image : pyramid.levelAt(level);
    if (!target)
        return 0.5;
    target->clear();
    TResampleParam param;
    param.colour = 0xff000000u;
    param.opacity = 255;
    param.interpolation = TResampleParam::nearest;
    for (int32_t i = 0; i < list.count(); ++i) {
        const CMangaMaterial* material = list.at(i);
        if (material->type != CMangaMaterial::typeImage)
            continue;
        const TMaterialPlacement& p = material->placement;
        // Position and scale are both multiplied by factor to suit the target: with factor 0.5, a
        // picture at x = 100 with scaleX 2 is drawn at 50 with scale 1.
        drawScaledRotated(*target, saturateToInt32(factor * p.x), saturateToInt32(factor * p.y), p.angle,
                          p.scaleX * factor, p.scaleY * factor, false, material->image, param);
    }
    // Only the next level is named here, with the whole target as the changed area; levels larger
    // than the target are not touched.
    pyramid.updateLevelRect(level + 1, 0, 0, target->width(), target->height());
    return 0.0;
}

// Leaves the content undrawn: the callers here follow it with render().
void CMangaLayerMaterials::resizeImage(int32_t w, int32_t h)
{
    image.resize(w, h);
    pyramid.resetLevels();
}

// Pictures keep their pixels and only their placement is scaled, so repeated scaling does not
// resample them again and again. Frames have no scale of their own, so their corners or points are
// multiplied instead. The canvas follows with the same factors.
void CMangaLayerMaterials::scaleAll(double fx, double fy)
{
    for (int32_t i = 0; i < list.count(); ++i) {
        TMaterialPlacement& p = list.at(i)->placement;
        switch (list.at(i)->type) {
        case CMangaMaterial::typeImage:
            p.scaleX *= fx;
            p.x *= fx;
            p.scaleY *= fy;
            p.y *= fy;
            break;
        case CMangaMaterial::typeRectFrame:
            p.x0 *= fx;
            p.x1 *= fx;
            p.y0 *= fy;
            p.y1 *= fy;
            break;
        case CMangaMaterial::typePolygonFrame:
            transformPoints(p.points, 0, 0, fx, fy);
            break;
        default:
            break;
        }
    }
    // Rounded, not truncated: a width of 101 at factor 0.5 gives 50.5 and becomes 51. The clamp
    // adjusts both values in place, so the canvas may end up smaller or larger than the factors
    // alone would make it.
    int32_t w = saturateToInt32(roundHalfAwayFromZero(image.width() * fx));
    int32_t h = saturateToInt32(roundHalfAwayFromZero(image.height() * fy));
    clampCanvasSize(w, h);
    resizeImage(w, h);
    render();
}

// Moves every material and gives the canvas a new size in one step, as a crop or an extension
// needs: cutting 20 columns from the left takes dx = -20 and a width smaller by 20.
void CMangaLayerMaterials::offsetAll(double dx, double dy, int32_t w, int32_t h)
{
    for (int32_t i = 0; i < list.count(); ++i) {
        TMaterialPlacement& p = list.at(i)->placement;
        switch (list.at(i)->type) {
        case CMangaMaterial::typeImage:
            p.x += dx;
            p.y += dy;
            break;
        case CMangaMaterial::typeRectFrame:
            p.x0 += dx;
            p.x1 += dx;
            p.y0 += dy;
            p.y1 += dy;
            break;
        case CMangaMaterial::typePolygonFrame:
            transformPoints(p.points, dx, dy, 1, 1);
            break;
        default:
            break;
        }
    }
    resizeImage(w, h);
    render();
}

// Changes the pictures' own pixels for good, and their pyramids with them, but does not compose
// the layer; the caller has to call render() for the change to show. The return value is the
// length of the list, frames included.
int32_t CMangaLayerMaterials::makeImagesGray()
{
    // CImage32::bitOp kind: B, G and R set to the luminance, alpha kept.
    constexpr int32_t greyByLuminance = 6;
    for (int32_t i = 0; i < list.count(); ++i) {
        CMangaMaterial* material = list.at(i);
        if (material->type != CMangaMaterial::typeImage)
            continue;
        bitOpAllTiles(material->image, greyByLuminance, 0);
        const CImageTile<CImage32>* above = &material->image;
        // Level k is refreshed from level k - 1, so the order matters, and above holds the size of
        // that source level. The loop ends early when an update fails or a level is missing.
        for (int32_t k = 1; k < CMipmapTile::levelCount && above; ++k) {
            if (!material->pyramid.updateLevelRect(k, 0, 0, above->width(), above->height()))
                break;
            above = material->pyramid.levelAt(k);
        }
    }
    return list.count();
}

int64_t CMangaLayerMaterials::memoryUse() const
{
    int64_t bytes = 0;
    for (int32_t i = 0; i < list.count(); ++i)
        bytes += list.at(i)->tileMemory();
    return bytes;
}

bool CMangaLayerMaterials::hitTest(int32_t x, int32_t y, int32_t& index) const
{
    // Runs from the end because the last material is drawn on top. A miss sets index to -1.
    for (int32_t i = list.count() - 1; i >= 0; --i) {
        if (list.at(i)->hitTest(x, y)) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

uint32_t CMangaLayerMaterials::pickColor(int32_t x, int32_t y, int32_t& index) const
{
    index = -1;
    uint32_t colour = 0;
    for (int32_t i = list.count() - 1; i >= 0; --i) {
        colour = list.at(i)->pickColor(x, y);
        // Colours carry alpha in the top byte, so this means alpha of at least 1: 0x00ffffff is
        // passed over and 0x01000000 is accepted. If nothing qualifies, index stays -1 and the
        // colour is the one read from the first material in the list, or 0 for an empty list.
        if (colour >= 0x1000000u) {
            index = i;
            return colour;
        }
    }
    return colour;
}

} // namespace tolv
