/*
 * Composites a document's layers into a work image of the view at one display level.
 * compositeLayersForView builds a drawer for the call, lets it draw the onion skins first so that
 * they lie underneath, and hands it to compositeLayerStack, which calls back through
 * ICompositeLayerDrawer. drawContent picks a layer's image by display depth, then adds vectors and
 * materials, and for the active layer ends with the floating move or transform. Document positions
 * become work image positions by subtracting the region's origin, multiplying by the scale and,
 * for y, adding the offset.
 */
#include <cmath>

#include "engine/composite/composite_stack.h"
#include "engine/composite/layer_stack.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/paste_op.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_composite.h"
#include "engine/view/quad_raster.h"
#include "engine/view/transform_warp_input.h"

namespace tolv {

namespace {

// Levels 0 to 7 are the ones levelOf accepts; reduced1 starts at 1.
constexpr int32_t viewDrawerLevels = 8;
constexpr int32_t viewDrawerMeshSubdivisions = 8;
constexpr int32_t viewDrawerWarpDepth = 3;

int32_t viewFloor(double v)
{
    // Rounds towards minus infinity, so that positions left of or above the region step evenly:
    // -0.5 becomes -1, where a plain cast would give 0 and make two neighbouring steps share a
    // pixel.
    return int32_t(std::floor(v));
}

// The display kind of a layer's pixels in the view: which of its images, and so which of a
// floating transform's, is shown.
enum class EViewDepth { none, depth32, depth8, depth1 };

// The view's pass over the stack: pixels of the display level at the region's scaled
// positions, the active layer's filter preview in place of its pixels, and the live move and
// transform of the active layer over them.
class CViewLayerDrawer : public ICompositeLayerDrawer {
public:
    CViewLayerDrawer(CMangaViewComposite& compositor, CMangaDocument& document, const TRect& region, int32_t level,
                     double scale, bool noVectors, int32_t slot, int32_t yOffset)
        : compositor_(compositor), view_(*compositor.view), document_(document), region_(region), level_(level),
          scale_(scale), noVectors_(noVectors), slot_(slot), yOffset_(yOffset), active_(document.getActiveLayer())
    {
    }

    bool isLayerDrawn(const TLayerStack&, int32_t, const TStackLayer& layer) override { return layer.inFrame; }

    // A mask being moved or transformed shows its content, so that the user sees what moves.
    PasteOp maskingOp(const TStackLayer& layer, PasteOp op) override
    {
        const CMangaTransform& t = view_.floatingTransform;
        // The exchange applies to the active layer's outside-erasing op alone; other ops and other
        // layers keep the op they came with.
        if (op == PASTE_ERASE_ALPHA_OUTSIDE && layer.layer == active_ && (t.isMoving() || t.isActive()))
            return PASTE_NORMAL_ALPHA;
        return op;
    }

    uint32_t paintColour(const TStackLayer& layer) override { return layer.attributes->color; }

    bool boundsClipGroups() const override { return true; }

    // The view draws previews of the layer object beyond what the record shows.
    void drawContent(const TStackLayer& entry, TLayerBlend& blend, CImage32& dst) override
    {
        CMangaLayer& layer = *entry.layer;
        int64_t x = 0;
        int64_t y = 0;
        layer.getDrawOrigin(x, y);
        // The difference is taken in document pixels and floored after scaling: a layer at 105 in
        // a region starting at 100 lands on 2 at scale 0.5.
        const int32_t dx = viewFloor(double(x - region_.x) * scale_);
        const int32_t dy = yOffset_ + viewFloor(double(y - region_.y) * scale_);
        // A whole-page composite, which sets pageVectors, shows the stored pixels instead of a
        // captured filter preview.
        const bool previewed = &layer == active_ && view_.preview.isCaptured() && !compositor_.pageVectors;
        const EViewDepth depth = displayDepth(layer);

        switch (depth) {
        case EViewDepth::depth32:
            // The preview image is drawn without a level lookup, so it must already hold pixels at
            // the display scale. A missing level draws nothing.
            if (CImageTile<CImage32>* image = previewed ? &view_.preview.image32 : layer.getLevel32(level_))
                blend.blendImage(dst, dx, dy, *image);
            break;
        case EViewDepth::depth8:
            if (CImageTile<CImage8>* image = previewed ? &view_.preview.image8 : levelOf(layer.pyramid8))
                blend.blendImage8(dst, dx, dy, *image);
            break;
        case EViewDepth::depth1:
            // Whether reduced coverage exists decides the pixel format for the preview too: with
            // it the preview's 8-bit image is used, without it the 1-bit one.
            if (CImageTile<CImage8>* coverage = reduced1(layer.pyramid1))
                blend.blendImage8(dst, dx, dy, previewed ? view_.preview.image8 : *coverage);
            else
                blend.blendImage1(dst, dx, dy, previewed ? view_.preview.image1 : layer.image1);
            break;
        case EViewDepth::none:
            break;
        }
        // The depth switch draws nothing for a vector layer; its pixels come from a finished
        // render. The ordinary view places that render at the view's vector origin, while a
        // whole-page composite looks up the layer's page render and places it at the document
        // origin.
        if (layer.kind == CMangaLayer::kindVector && !noVectors_) {
            if (!compositor_.pageVectors)
                dst.blitAll(blend, viewFloor((view_.vectorOriginX - region_.x) * scale_),
                            yOffset_ + viewFloor((view_.vectorOriginY - region_.y) * scale_), layer.vectorViewImage);
            else if (const CImage32* page = pageVectorImage(layer))
                dst.blitAll(blend, originX(), originY(), *page);
            touchAll(blend, dst);
        }
        if (layer.materials.hasMaterials())
            if (CImageTile<CImage32>* materials = layer.materials.pyramid.levelAt(level_))
                blend.blendImage(dst, originX(), originY(), *materials);

        // What follows belongs to the active layer and has to come last, so that the floating
        // pixels cover the layer's own.
        if (&layer != active_)
            return;
        const CMangaTransform& t = view_.floatingTransform;
        if (t.isMoving())
            drawMovePreview(layer, depth, blend, dst);
        if (t.isActive())
            drawTransformPreview(layer, depth, blend, dst);
    }

    // Onion skins of the frames before and after the active layer's, tinted under the layers.
    void drawOnionSkins(CImage32& dst)
    {
        const CMangaAnimation& animation = document_.animation;
        if (!animation.enabled || !animation.onionSkin)
            return;
        const int32_t activeIndex = document_.getActiveIndex();
        // One record serves both skins, with just the colour changed in between. The previous
        // frame is drawn first, so the next frame's skin lies over it where they overlap.
        TLayerBlend onion(slot_);
        onion.op = PASTE_NORMAL_ALPHA;
        onion.opacity = uint8_t(CMangaAnimation::onionOpacity());
        if (animation.hasPrevOnion(activeIndex))
            if (CImageTile<CImage8>* image = levelOf(animation.prevPyramid)) {
                onion.color = CMangaAnimation::prevOnionColor();
                onion.blendImage8(dst, originX(), originY(), *image);
            }
        if (animation.hasNextOnion(activeIndex))
            if (CImageTile<CImage8>* image = levelOf(animation.nextPyramid)) {
                onion.color = CMangaAnimation::nextOnionColor();
                onion.blendImage8(dst, originX(), originY(), *image);
            }
    }

private:
    // A document position into the work image of the region at the drawer's scale.
    void toView(double& x, double& y) const
    {
        x = (x - region_.x) * scale_;
        y = (y - region_.y) * scale_ + yOffset_;
    }

    // Where document x 0 falls in the work image: a region starting at 100 gives -25 at scale
    // 0.25. Images that cover the document from its corner are placed here.
    int32_t originX() const { return viewFloor(-region_.x * scale_); }

    // The layer's render of the whole page in a whole-page composite; null when it has none.
    const CImage32* pageVectorImage(const CMangaLayer& layer) const
    {
        // Outside a whole-page composite there is no list to search.
        if (!compositor_.pageVectors)
            return nullptr;
        for (const TPageVectorImage& entry : *compositor_.pageVectors)
            if (entry.layer == &layer)
                return entry.image;
        return nullptr;
    }
    int32_t originY() const { return yOffset_ + viewFloor(-region_.y * scale_); }

    // An 8-bit layer shows its gray levels while a filter preview or a transform needs them,
    // else its halftone dots when it has a screen.
    EViewDepth displayDepth(const CMangaLayer& layer) const
    {
        switch (layer.kind) {
        case CMangaLayer::kind32:
        case CMangaLayer::kindText:
            return EViewDepth::depth32;
        case CMangaLayer::kind8:
            // The preview and transform tests look at the view, not at this layer, so 8-bit layers
            // other than the active one switch to gray levels as well. A plain move is not among
            // the tests: a screened layer keeps its dots while it is moved.
            if (view_.preview.isCaptured() || view_.floatingTransform.isActive() || layer.attributes.halftoneType == 0)
                return EViewDepth::depth8;
            return EViewDepth::depth1;
        case CMangaLayer::kind1:
            return EViewDepth::depth1;
        // Folders and vector layers end up here. drawContent handles vectors on its own, and
        // drawTransformPreview replaces the depth for folders.
        default:
            return EViewDepth::none;
        }
    }

    template <class Pyramid>
    typename Pyramid::Level* levelOf(const Pyramid& pyramid) const
    {
        // The range test comes first, so a level such as -1 yields null and the callers skip the
        // image.
        return level_ >= 0 && level_ < viewDrawerLevels ? pyramid.levelAt(level_) : nullptr;
    }

    // A reduced level of 1-bit pixels (held as coverage); null at full resolution or when the
    // level is missing, where the 1-bit image itself is drawn.
    CImageTile<CImage8>* reduced1(const CImagePyramid<CImage1>& pyramid) const
    {
        return level_ >= 1 && level_ < viewDrawerLevels ? pyramid.levelAt(level_) : nullptr;
    }

    // Whole-image blits change what the record's blends would not report.
    static void touchAll(TLayerBlend& blend, const CImage32& dst)
    {
        blend.touchedRect.unite(TRect(0, 0, dst.width, dst.height));
    }

    // Only a layer in no clip group draws straight onto its target.
    bool normalRole(CMangaLayer& layer, const CImage32& dst) const
    {
        // The clip cache of this drawer's slot is compared by address: a target that is this image
        // is an intermediate one, even if the layer itself has no clipping flag.
        return !layer.attributes.masking && !layer.attributes.clipping && &dst != layer.getClipCacheImage(slot_);
    }

    CImage32& clearedWork(const CImage32& dst)
    {
        // The work image takes the target's size so that it can be blitted at (0, 0). It is kept
        // between calls and resized on a change of size, hence the fill, which removes what an
        // earlier preview left.
        if (work_.width != dst.width || work_.height != dst.height)
            work_.resize(dst.width, dst.height);
        work_.fill(0);
        return work_;
    }

    // Draws the floating pixels at the moved position. On a normal target they go straight in with
    // the layer's own blend; otherwise they are painted into the work image first and that is
    // blitted with the blend, so that the layer's op acts on the whole target and not just where
    // the floating tiles lie.
    void drawMovePreview(CMangaLayer& layer, EViewDepth depth, TLayerBlend& blend, CImage32& dst)
    {
        // Text layers show no floating pixels during a move.
        if (layer.kind == CMangaLayer::kindText)
            return;
        const CMangaTransform& t = view_.floatingTransform;
        double mx = 0.0;
        double my = 0.0;
        t.getMoveOffset(document_.isShiftHeld() != 0, mx, my);
        const TLayerAttributes& a = layer.attributes;
        // The move offset is rounded to whole document pixels before scaling, so the preview steps
        // as the document's pixels do: an offset of 2.6 counts as 3, and with 7 from the other
        // terms gives 5 at scale 0.5.
        const auto px = int32_t((t.moveOriginX - region_.x + std::floor(mx + 0.5) + a.ofsx) * scale_);
        const auto py = yOffset_ + int32_t((t.moveOriginY - region_.y + std::floor(my + 0.5) + a.ofsy) * scale_);

        const bool direct = normalRole(layer, dst);
        // This record paints plainly in the layer's colour; the layer's own op comes in later with
        // the blit.
        TLayerBlend paint(slot_);
        paint.op = PASTE_NORMAL_ALPHA;
        paint.color = a.color;
        TLayerBlend& record = direct ? blend : paint;
        CImage32& into = direct ? dst : clearedWork(dst);
        CMangaTransform& floating = view_.floatingTransform;
        switch (depth) {
        case EViewDepth::depth32:
            if (CImageTile<CImage32>* image = levelOf(floating.pyramid32))
                record.blendImage(into, px, py, *image);
            break;
        case EViewDepth::depth8:
            if (CImageTile<CImage8>* image = levelOf(floating.pyramid8))
                record.blendImage8(into, px, py, *image);
            break;
        case EViewDepth::depth1:
            if (CImageTile<CImage8>* coverage = reduced1(floating.pyramid1))
                record.blendImage8(into, px, py, *coverage);
            else
                record.blendImage1(into, px, py, floating.image1);
            break;
        case EViewDepth::none:
            // Leaves before the blit, since nothing was drawn.
            return;
        }
        // The blit covers the full target, pixels of the work image left transparent included.
        if (!direct) {
            dst.blitAll(blend, 0, 0, into);
            touchAll(blend, dst);
        }
    }

    // Warps the floating image into the work image and blits that with the layer's blend. Unlike a
    // move it has no direct path, because the warp functions take a TQuadRedud and not a blend
    // record.
    void drawTransformPreview(CMangaLayer& layer, EViewDepth depth, TLayerBlend& blend, CImage32& dst)
    {
        CMangaTransform& t = view_.floatingTransform;
        TQuadRedud paint;
        paint.colour = layer.attributes.color;
        // Full opacity here, as the blend is applied once, at the blit.
        paint.opacity = 255;
        paint.interpolation = uint32_t(compositor_.samplingMode);
        // displayDepth gives none for a folder, but its floating image is a 32-bit one. Text is
        // turned the other way, from 32-bit to none, and shows no transform.
        if (layer.kind == CMangaLayer::kindFolder)
            depth = EViewDepth::depth32;
        else if (layer.kind == CMangaLayer::kindText)
            depth = EViewDepth::none;
        bool drawn = false;
        switch (depth) {
        case EViewDepth::depth32:
            if (CImageTile<CImage32>* image = levelOf(t.pyramid32))
                drawn = warp(*image, paint, dst);
            break;
        case EViewDepth::depth8:
            if (CImageTile<CImage8>* image = levelOf(t.pyramid8))
                drawn = warp(*image, paint, dst);
            break;
        case EViewDepth::depth1:
            if (CImageTile<CImage8>* coverage = reduced1(t.pyramid1))
                drawn = warp(*coverage, paint, dst);
            else
                drawn = warp(t.image1, paint, dst);
            break;
        case EViewDepth::none:
            break;
        }
        // Without this test a missing level or an unhandled mode would blit a work image that
        // holds no warped pixels of this layer.
        if (drawn) {
            dst.blitAll(blend, 0, 0, work_);
            touchAll(blend, dst);
        }
    }

    // The floating image drawn into the cleared work image the way the transform's mode puts
    // it on the canvas.
    template <class TileImage>
    bool warp(const CImageTile<TileImage>& source, const TQuadRedud& paint, const CImage32& dst)
    {
        const CMangaTransform& t = view_.floatingTransform;
        CImage32& work = clearedWork(dst);
        // The size of the level image, not of the full source: source positions have to be in the
        // pixels that are sampled.
        const double w = source.width();
        const double h = source.height();
        if (t.isNormalMode()) {
            double tx = 0.0;
            double ty = 0.0;
            t.getTranslation(tx, ty);
            // The centre of the floating box goes through the view mapping: w 200, x 50 and a
            // translation of 10 in a region at 100 give 60, so 30 at scale 0.5. The transform's
            // own scale factors pass unchanged because the level image is already reduced.
            drawTransformed(work, (t.w / 2.0 + t.x + tx - region_.x) * scale_,
                            (t.h / 2.0 + t.y + ty - region_.y) * scale_ + yOffset_, t.getAngle(), t.scaleX, t.scaleY,
                            t.getFlip(), source, paint);
        } else if (t.isFreeMode()) {
            TQuad quad;
            buildCornerQuad(quad, t, w, h);
            // Only the target positions are mapped; the source positions stay in level pixels.
            for (TQuad::TVertex& v : quad.vertices)
                toView(v.x, v.y);
            TQuadWarp settings;
            settings.depth = viewDrawerWarpDepth;
            settings.perspective = t.perspective;
            // A mesh needs two columns and two rows to enclose a single cell.
            settings.draw(work, source, quad, paint);
        } else if (t.isMeshMode() && t.meshColumns >= 2 && t.meshRows >= 2) {
            TMeshRows mesh;
            buildMeshVertices(mesh, t, w, h);
            for (std::vector<TMeshVertex>& row : mesh)
                for (TMeshVertex& v : row)
                    toView(v.x, v.y);
            drawMesh(work, viewDrawerMeshSubdivisions, source, mesh, paint);
        } else {
            // The work image is cleared but empty, and false keeps the caller from blitting it.
            return false;
        }
        return true;
    }

    CMangaViewComposite& compositor_;
    // Bound from the compositor's view pointer, which therefore must not be null when the drawer
    // is made.
    CMangaView& view_;
    CMangaDocument& document_;
    TRect region_;
    int32_t level_;
    double scale_;
    bool noVectors_;
    // Picks the clip cache image and is handed to the blend records made here.
    int32_t slot_;
    int32_t yOffset_;
    // Taken once at construction, so the active layer must not change during the pass.
    const CMangaLayer* active_;
    // Shared by the move and transform previews; its pixels last until the next clearedWork.
    CImage32 work_;
};

} // namespace

void compositeLayersForView(CMangaViewComposite& compositor, CImage32& destination, const TRect& region, int32_t level,
                            double scale, bool noVectors, int32_t slot, int32_t yOffset, bool outputOpaque)
{
    // With no view or no document the destination stays as it was.
    CMangaDocument* document = compositor.view ? compositor.view->document : nullptr;
    if (!document)
        return;
    // The drawer is local to the call, so composites running in parallel jobs each have a work
    // image of their own.
    CViewLayerDrawer drawer(compositor, *document, region, level, scale, noVectors, slot, yOffset);
    // The onion skins' op keeps an opaque output opaque.
    drawer.drawOnionSkins(destination);
    compositeLayerStack(document->layerStack(), destination, slot, drawer, outputOpaque);
}

} // namespace tolv
