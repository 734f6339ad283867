#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/curve/warp_geometry.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/erase_paint.h"
#include "engine/edit/mask_paint.h"
#include "engine/geometry/quad.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/resample_param.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tileops/stroke_transfer.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_warp.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "engine/view/transform_warp_input.h"

namespace tolv {

namespace {

constexpr int32_t transformMeshSteps = 40;

// The source a shrink by the ratio draws from: level i of the pyramid (its scales divided by
// q = 0.5^i) for the smallest i from 1 to 6 with ratio > 0.5^(i + 1), else the full source.
template <class Tiles, class Pyramid>
const Tiles& transformSourceLevel(const Tiles& full, const Pyramid* pyramid, double ratio, double& q)
{
    q = 1.0;
    // 1-bit sources have no levels of their own depth: always the full source.
    if constexpr (!std::is_same_v<typename Pyramid::Level, Tiles>) {
        return full;
    } else {
        if (ratio > 0.5 || !pyramid)
            return full;
        for (int32_t i = 1; i <= 6; ++i) {
            if (ratio > std::ldexp(1.0, -(i + 1))) {
                const Tiles* level = pyramid->levelAt(i);
                if (!level || level->width() <= 0)
                    return full;
                q = std::ldexp(1.0, -i);
                return *level;
            }
        }
        return full;
    }
}

// The lifted pixels drawn into the target by the transform's mode; pyramid null for 1-bit.
template <class TileImage, class Pyramid>
void transformDraw(CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const Pyramid* pyramid,
                   const CMangaTransform& transform, double cx, double cy, const TResampleParam& param)
{
    if (transform.isNormalMode()) {
        const double ratio = (transform.getScaleX() + transform.getScaleY()) / 2;
        double q = 1.0;
        const CImageTile<TileImage>& image = transformSourceLevel(source, pyramid, ratio, q);
        drawScaledRotated(target, cx, cy, transform.getAngle(), transform.getScaleX() / q, transform.getScaleY() / q,
                          transform.getFlip(), image, param);
    } else if (transform.isFreeMode()) {
        double q = 1.0;
        const CImageTile<TileImage>& image = transformSourceLevel(source, pyramid, transform.cornerScale(), q);
        TQuad quad;
        buildCornerQuad(quad, transform, image.width(), image.height());
        TWarpQuadParams warp;
        warp.cells = std::max(10, std::max(image.width() / 64, image.height() / 64));
        warp.levels = 6;
        warp.perspective = transform.perspective != 0;
        warp.warp(target, image, quad, param);
    } else {
        TMeshRows mesh;
        buildMeshVertices(mesh, transform, source.width(), source.height());
        warpMesh(transformMeshSteps, target, source, mesh, param);
    }
}

void transformMovePoints(CMangaTransform& transform, double dx, double dy)
{
    transform.offsetCorners(dx, dy);
    transform.offsetMesh(dx, dy);
}

// The layer's pixels under the selection (or, without one, the lifted rectangle) erased.
void transformEraseLifted(CMangaLayer& layer, const CImageTile<CImage8>* mask, const TRect& lifted)
{
    if (mask) {
        paintMaskIntoLayer(layer, const_cast<CImageTile<CImage8>&>(*mask), mask->getTileBounds(), nullptr,
                           erasePaint());
        return;
    }
    const TRect r(lifted.x - layer.attributes.ofsx, lifted.y - layer.attributes.ofsy, lifted.w, lifted.h);
    if (layer.kind == CMangaLayer::kind32)
        layer.image32.fillRect(r.x, r.y, r.w, r.h, 0u);
    else if (layer.kind == CMangaLayer::kind8)
        layer.image8.fillRect(r.x, r.y, r.w, r.h, uint8_t(0));
    else
        layer.image1.fillRect(r.x, r.y, r.w, r.h, uint8_t(0));
}

// Only the selected part of a folder member's copy stays: the keep rules of each depth.
template <class TileImage>
void transformKeepSelected(CImageTile<TileImage>& part, CImageTile<CImage8>& mask, int32_t x, int32_t y)
{
    if constexpr (CImageTile<TileImage>::isDepth32) {
        TLayerBlend blend;
        blend.op = PASTE_ERASE_ALPHA_OUTSIDE;
        blendImage8To32(blend, part, -x, -y, mask);
    } else {
        TBlendParam param;
        param.op = PASTE_ERASE_OUTSIDE;
        if constexpr (CImageTile<TileImage>::isDepth8)
            part.blendRect(param, -x, -y, mask, 0, 0, mask.width(), mask.height());
        else
            blendTiles8(param, part, -x, -y, mask, 0, 0, mask.width(), mask.height());
    }
}

// One folder member: its saved image cut to the lifted rectangle (and the selection), the
// member emptied there, the part drawn back transformed.
template <class TileImage, class Pyramid>
void transformFolderMember(CImageTile<TileImage>& image, CImageTile<TileImage>& saved, CMangaLayer& member,
                           CImageTile<CImage8>* mask, CMangaTransform& transform, double cx, double cy,
                           const TResampleParam& param)
{
    CImageTile<TileImage> part;
    if (!part.resize(transform.w, transform.h))
        return;
    part.copyRect(member.attributes.ofsx - transform.x, member.attributes.ofsy - transform.y, saved, 0, 0,
                  saved.width(), saved.height());
    if (mask) {
        paintMaskIntoLayer(member, *mask, mask->getTileBounds(), nullptr, erasePaint());
        transformKeepSelected(part, *mask, transform.x, transform.y);
    } else {
        image.clear();
    }
    if constexpr (std::is_same_v<Pyramid, void>) {
        transformDraw(image, part, static_cast<const CImagePyramid<CImage8>*>(nullptr), transform, cx, cy, param);
    } else {
        Pyramid levels{&part};
        levels.rebuildLevels();
        transformDraw(image, part, &levels, transform, cx, cy, param);
    }
}

} // namespace

// "Layer Transform": the free transform of the active pixel layer (or of the shown, unlocked
// pixel layers of the active folder) written into its pixels with the interpolation (0
// nearest, 1 bilinear, 2 bicubic; 1-bit layers nearest): the earlier pixels back, one entry,
// the lifted area erased, the lifted pixels drawn by the mode (scaled and turned from the
// reduced level the shrink allows, four-corner or mesh warp), the layer fitted to its
// content, the transform ended. 0x123; 0 for an unchanged transform (ended, nothing
// recorded) and for a hidden or locked layer (the transform stays).
RefreshFlags CMangaEvent::transformLayer(int32_t interpolation)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !impl->undo || !impl->view)
        return RefreshFlag::NONE;
    if (!layer->attributes.visible || layer->attributes.locked)
        return RefreshFlag::NONE;
    CMangaTransform& transform = impl->view->floatingTransform;
    const int32_t index = document->getActiveIndex();
    const TRect lifted(transform.x, transform.y, transform.w, transform.h);
    const double ox = transform.getOffsetX();
    const double oy = transform.getOffsetY();
    transform.restoreOriginal(layer);
    if (!transform.isChanged()) {
        transform.clear();
        return RefreshFlag::NONE;
    }
    TResampleParam param;
    param.interpolation = uint32_t(interpolation);
    CMangaSelection* selection = document->activeSelectionMask();
    CImageTile<CImage8>* mask = isSelectionInForce(selection) ? &selection->mask : nullptr;
    const char* name = "Layer Transform";
    if (layer->isPixelKind()) {
        const int32_t ofsx = layer->attributes.ofsx;
        const int32_t ofsy = layer->attributes.ofsy;
        transformMovePoints(transform, -ofsx, -ofsy);
        const double cx = ox + lifted.w / 2.0 + lifted.x - ofsx;
        const double cy = oy + lifted.h / 2.0 + lifted.y - ofsy;
        impl->undo->pushLayerImage(*layer, index, name);
        transformEraseLifted(*layer, mask, lifted);
        transform.prepareLevels();
        if (layer->kind == CMangaLayer::kind32) {
            transformDraw(layer->image32, transform.image32, &transform.pyramid32, transform, cx, cy, param);
        } else if (layer->kind == CMangaLayer::kind8) {
            transformDraw(layer->image8, transform.image8, &transform.pyramid8, transform, cx, cy, param);
        } else {
            // 1-bit layers keep hard edges: always the nearest pixel.
            param.interpolation = TResampleParam::nearest;
            transformDraw(layer->image1, transform.image1, static_cast<const CImagePyramid<CImage8>*>(nullptr),
                          transform, cx, cy, param);
        }
        layer->moveContent(0, 0);
    } else if (layer->isFolder()) {
        int32_t first = -1;
        int32_t last = index;
        if (document->getFolderRange(index, first, last) && first >= 0) {
            impl->undo->pushFolderContent(*document, first, last, name);
            for (int32_t i = first; i <= last; ++i) {
                CMangaLayer* member = document->getLayer(i);
                if (!member || !document->isLayerShown(i) || document->isLayerLocked(i))
                    continue;
                const int32_t ofsx = member->attributes.ofsx;
                const int32_t ofsy = member->attributes.ofsy;
                // The member's saved copy is found by its id; a member without one stays as it is.
                CMangaTransform::TFolderCopy* saved = nullptr;
                for (const std::unique_ptr<CMangaTransform::TFolderCopy>& copy : transform.folderCopies)
                    if (copy && copy->layerId == member->id && copy->kind == member->kind)
                        saved = copy.get();
                transformMovePoints(transform, -ofsx, -ofsy);
                const double cx = ox + lifted.w / 2.0 + lifted.x - ofsx;
                const double cy = oy + lifted.h / 2.0 + lifted.y - ofsy;
                if (saved && member->isPixelKind()) {
                    if (member->kind == CMangaLayer::kind32)
                        transformFolderMember<CImage32, CMipmapTile>(member->image32, saved->image32, *member, mask,
                                                                     transform, cx, cy, param);
                    else if (member->kind == CMangaLayer::kind8)
                        transformFolderMember<CImage8, CImagePyramid<CImage8>>(member->image8, saved->image8, *member,
                                                                               mask, transform, cx, cy, param);
                    else
                        transformFolderMember<CImage1, void>(member->image1, saved->image1, *member, mask, transform,
                                                             cx, cy, param);
                    member->moveContent(0, 0);
                    member->rebuildPyramid();
                }
                transformMovePoints(transform, ofsx, ofsy);
            }
        }
    }
    impl->view->notifyLayerReplaced(*layer);
    transform.clear();
    return RefreshFlag::afterContentEdit;
}

} // namespace tolv
