/*
 * Builds the mask that marks where a layer's pixels differ from the pixel under a seed point. Both
 * entry points choose the image by the layer's kind and pass it to markDifferentFromSeed; they
 * differ in whose coordinates the seed and mask use. The member works in the mask's coordinates
 * and first moves the layer's tiles there by its offset, while the free function reads the layer's
 * image where it lies. Materials are blended into a temporary copy, so the layer itself is not
 * changed.
 */
#include "engine/document/layer_boundary_mask.h"

#include <cstring>

#include "engine/document/manga_layer.h"
#include "engine/mask/mark_different_from_seed.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// The layer's tiles and fills moved by whole tiles into an image of the mask's size whose other
// tiles are empty with fill 0. A tile that cannot be allocated stays empty.
template <class TileImage>
void boundaryPlaceTiles(const CImageTile<TileImage>& source, CImageTile<TileImage>& placed, int32_t width,
                        int32_t height, int32_t shiftColumns, int32_t shiftRows)
{
    placed.resize(width, height);
    for (int32_t row = 0; row < source.tilesY(); ++row)
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            const int32_t toCol = col + shiftColumns;
            const int32_t toRow = row + shiftRows;
            // Tiles shifted outside the mask's area are dropped, so a layer larger than the mask
            // or partly beyond it is cut at tile borders.
            if (!placed.containsTile(toCol, toRow))
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            const TileImage* tile = source.tileAndFill(col, row, fill);
            // A missing tile stands for one uniform value, so its fill is carried over without
            // allocating pixels.
            if (!tile) {
                placed.setTileFill(toCol, toRow, fill);
                continue;
            }
            TileImage* target = placed.tileForWrite(toCol, toRow);
            if (target)
                std::memcpy(target->pixels, tile->pixels, size_t(tile->stride) * size_t(tileSide));
        }
}

// dx and dy move the materials from document coordinates into those of the target image.
void boundaryAddMaterials(CMangaLayer& layer, CImageTile<CImage32>& target, int32_t dx, int32_t dy)
{
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.opacity = 255;
    blendTileImage32(blend, target, dx, dy, layer.materials.image);
}

} // namespace

void CMangaLayer::buildBoundaryMask(CImageTile<CImage8>& mask, int32_t x, int32_t y, int32_t tolerance,
                                    const TRect* tiles)
{
    if (!isPixelKind())
        return;
    const int32_t ox = attributes.ofsx;
    const int32_t oy = attributes.ofsy;
    // A layer that coincides with the mask is read in place, without a copy.
    const bool direct = ox == 0 && oy == 0 && getWidth() == mask.width() && getHeight() == mask.height();
    // Shifts count whole tiles: an offset of minus two tile sides gives -2, moving column 2 to
    // column 0.
    const int32_t shiftColumns = ox / tileSide;
    const int32_t shiftRows = oy / tileSide;
    if (kind == kind32) {
        const bool withMaterials = materials.hasMaterials();
        // Materials force the copy even when the layer coincides with the mask, because blending
        // them writes into the image.
        if (direct && !withMaterials) {
            markDifferentFromSeed(image32, mask, x, y, tolerance, tiles);
            return;
        }
        CImageTile<CImage32> placed;
        boundaryPlaceTiles(image32, placed, mask.width(), mask.height(), shiftColumns, shiftRows);
        if (withMaterials)
            boundaryAddMaterials(*this, placed, 0, 0);
        markDifferentFromSeed(placed, mask, x, y, tolerance, tiles);
    } else if (kind == kind8) {
        if (direct) {
            markDifferentFromSeed(image8, mask, x, y, tolerance, tiles);
            return;
        }
        CImageTile<CImage8> placed;
        boundaryPlaceTiles(image8, placed, mask.width(), mask.height(), shiftColumns, shiftRows);
        markDifferentFromSeed(placed, mask, x, y, tolerance, tiles);
    } else {
        if (direct) {
            // One-bit pixels are either equal or different, so the tolerance is not used.
            markDifferentFromSeed(image1, mask, x, y, tiles);
            return;
        }
        CImageTile<CImage1> placed;
        boundaryPlaceTiles(image1, placed, mask.width(), mask.height(), shiftColumns, shiftRows);
        markDifferentFromSeed(placed, mask, x, y, tiles);
    }
}

void buildLayerBoundaryMask(CMangaLayer& layer, CImageTile<CImage8>& mask, int32_t x, int32_t y, int32_t tolerance)
{
    if (!layer.isPixelKind())
        return;
    if (layer.kind == CMangaLayer::kind32) {
        if (!layer.materials.hasMaterials()) {
            markDifferentFromSeed(layer.image32, mask, x, y, tolerance);
            return;
        }
        CImageTile<CImage32> withMaterials;
        withMaterials.copyFrom(layer.image32);
        // The copy stays in the layer's coordinates, so the offset is taken off: with ofsx 256, a
        // material pixel at document column 300 lands on column 44.
        boundaryAddMaterials(layer, withMaterials, -layer.attributes.ofsx, -layer.attributes.ofsy);
        markDifferentFromSeed(withMaterials, mask, x, y, tolerance);
    } else if (layer.kind == CMangaLayer::kind8) {
        markDifferentFromSeed(layer.image8, mask, x, y, tolerance);
    } else {
        markDifferentFromSeed(layer.image1, mask, x, y);
    }
}

} // namespace tolv
