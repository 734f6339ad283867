#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/image/rotate_scale.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/view_image_bands.h"

namespace tolv {

namespace {

// What the view shows where there is no document.
constexpr uint32_t renderBackdrop = 0xff4a4747u;
constexpr uint32_t renderTintColour = 0xff00ff00u;
constexpr uint8_t renderTintOpacity = 48;
// Fill op that blends the colour over each pixel and keeps its alpha.
constexpr FillOp renderTintFillOp = FillOp::normalKeepAlpha;
// A rectangle this large at the display level costs about as much as the whole view.
constexpr double renderFullArea = 4194304.0;
// The scroll image is reused while the view has moved less than this in both directions.
constexpr double renderScrollReach = 256.0;

bool renderIsWhole(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return x == 0 && y == 0 && w == 0 && h == 0;
}

int32_t renderEvenUp(int32_t v)
{
    return v + (v & 1);
}

// One cache tile composited by a parallel job into its own slot's image.
struct TRenderTileJob {
    CMangaViewComposite* compositor = nullptr;
    TRenderCachePending* pending = nullptr;
};

void renderTileJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto* job = static_cast<TRenderTileJob*>(param->get(slot, batch, id));
    const TRenderCachePending& p = *job->pending;
    job->compositor->composite(*p.slot->image, p.tile, p.level, p.scale, true, slot, 0);
}

// The compose image enlarged by the whole factor e into placed of the stretch image, as one
// stretch call would draw it, in bands of whole compose rows: each band samples the rows the one
// call would, since its first row lies a multiple of e below the placed top.
bool renderEnlargeInBands(CImage32& stretch, const CImage32& compose, const TRect& placed, int32_t e)
{
    TRect inside = placed;
    inside.clipToSize(stretch.width, stretch.height);
    if (e < 1 || inside.w <= 0 || inside.h <= 0)
        return stretch.stretch(placed.x, placed.y, placed.w, placed.h, compose);
    const int32_t first = (inside.y - placed.y) / e;
    const int32_t end = std::min((inside.y + inside.h - placed.y + e - 1) / e, compose.height);
    std::atomic<bool> drawn{false};
    runRowBands(end - first, [&](int32_t r0, int32_t r1) {
        if (stretch.stretchBlitRect(TLayerBlend(), placed.x, placed.y + (first + r0) * e, placed.w, (r1 - r0) * e,
                                    compose, 0, first + r0, compose.width, r1 - r0))
            drawn = true;
    });
    return drawn;
}

} // namespace

void CMangaView::update()
{
    TViewUpdateOptions options;
    invalidate(options);
}

void CMangaView::invalidate(TViewUpdateOptions& options)
{
    if (!document)
        return;
    if (document->isBusy()) {
        presentScreen();
        return;
    }
    // The render's worker threads convert colours only through transforms built here.
    document->getColorManagement().buildTransforms();
    redrawRect(0, 0, 0, 0, options);
    drawToolPreview();
}

void CMangaView::invalidateRotating()
{
    TViewUpdateOptions options;
    options.fast = 1;
    options.rotating = 1;
    invalidate(options);
}

void CMangaView::renderSilently()
{
    TViewUpdateOptions options;
    options.overlays = 0;
    options.present = 0;
    invalidate(options);
}

void CMangaView::redrawRect(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options)
{
    renderRect(x, y, w, h, options);
}

void CMangaView::clearCache()
{
    clearRenderCopies();
    levelCache.clear();
}

void CMangaView::clearRenderCopies()
{
    renderCache.clear();
    // The scroll image is a rendered copy too: the next scroll-mode render makes it afresh.
    resetScrollMemory();
}

void CMangaView::setRenderScale()
{
    const double zoom = transform.zoom;
    if (zoom > 1.0) {
        // Magnified views composite at document resolution and enlarge by a power of two, so
        // that only the last resampling step is by an uneven factor.
        double scale = 2.0;
        while (scale < zoom && scale < 128.0)
            scale *= 2.0;
        renderScale = scale;
        renderResidual = zoom / scale;
        return;
    }
    const TViewLevel level = transform.levelForZoom();
    renderScale = level.scale;
    renderResidual = level.residual;
}

bool CMangaView::useSmoothSampling(double residual, double angle, const TViewUpdateOptions& options) const
{
    const double degrees = angle * 180.0 / std::numbers::pi;
    bool offRight = angle != 0.0;
    for (double right : {90.0, 180.0, 270.0, 360.0})
        if (std::fabs(degrees - right) < 0.1)
            offRight = false;
    const bool base = options.fast ? residual != 1.0 && !offRight : residual != 1.0 || offRight;
    const TMangaSettings* settings = document ? document->settings : nullptr;
    const bool noSmooth = settings && settings->noSmoothView;
    const bool forceSmooth = settings && settings->forceSmoothView;
    return (!options.rotating && options.quality && !noSmooth && base)
        || ((options.rotating || options.fast) && forceSmooth);
}

void CMangaView::renderRect(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options)
{
    if (!document)
        return;
    const TMangaSettings* settings = document->settings;
    const bool partial = !renderIsWhole(x, y, w, h);
    // A rectangle redrawn is one that changed: the kept composite there is made afresh.
    if (partial)
        levelCache.invalidateRect(TRect(x, y, w, h));
    const TViewLevel level = transform.levelForZoom();
    setRenderScale();
    TRenderPass pass;
    pass.level = std::max(level.level, 0);
    pass.scale = level.scale;
    pass.full = !partial || (w * pass.scale) * (h * pass.scale) >= renderFullArea;

    CImage32* target = &screenImage;
    // Only whole-view renders go through the scroll image: a changed rectangle is placed in
    // view pixels, which the larger scroll image does not share.
    if (settings && settings->viewScrollBuffer && options.fast && !options.rotating && !partial) {
        const double dx = std::trunc(scrollPanX - transform.panX);
        const double dy = std::trunc(scrollPanY - transform.panY);
        const double c = std::cos(-transform.angle);
        const double s = std::sin(-transform.angle);
        const double b = dy * c + dx * s;
        double a = dx * c - dy * s;
        if (transform.isMirrored())
            a = -a;
        if (!options.refreshScrollBuffer && std::fabs(a) < renderScrollReach && std::fabs(b) < renderScrollReach) {
            screenImage.copy(int32_t(-((scrollImage.width - width) / 2) - a),
                             int32_t(-((scrollImage.height - height) / 2) - b), scrollImage);
            drawOverlayButtons();
            presentWithRulers();
            return;
        }
        // The scroll image is rendered afresh here; the next scroll-mode call shows it.
        scrollPanX = int32_t(transform.panX);
        scrollPanY = int32_t(transform.panY);
        target = &scrollImage;
    }

    if (pass.full)
        prepareStretchImage(*target);

    TRect span(x, y, w, h);
    if (pass.full)
        span = fullRenderBounds();
    if (!clipToDocument(span)) {
        if (pass.full) {
            fillStretchBackdrop(TRect());
            target->fill(renderBackdrop);
            presentWithRulers();
        } else if (brushCursorShown) {
            presentWithRulers();
        }
        return;
    }
    pass.region = span;
    pass.composeW = int32_t(pass.region.w * pass.scale);
    pass.composeH = int32_t(pass.region.h * pass.scale);
    if (transform.zoom < 1.0) {
        const int32_t step = alignToLevel(pass.region, pass.scale);
        pass.composeW = int32_t(pass.region.w * pass.scale);
        pass.composeH = int32_t(pass.region.h * pass.scale);
        if (pass.full && pass.scale < 1.0) {
            if (span.w % step != 0 && pass.composeW > 1)
                --pass.composeW;
            if (span.h % step != 0 && pass.composeH > 1)
                --pass.composeH;
        }
    }
    if (pass.composeW <= 0 || pass.composeH <= 0 || !composeImage.resize(pass.composeW, pass.composeH)) {
        if (pass.full)
            fillStretchBackdrop(TRect());
        return;
    }

    // Vector layers are composited from their display images, which follow zoom and pan.
    if (pass.full && !options.fast && options.quality)
        updateVectorLayers(-1);
    const double px = transform.panX / renderResidual;
    const double py = transform.panY / renderResidual;
    // A turned whole view reads a turned rectangle of the stretch image, and its corners not.
    TViewReadArea needed;
    if (pass.full && transform.angle != 0.0) {
        const double factors[2] = {transform.xFactor, transform.yFactor};
        needed = TViewReadArea::ofRotateScale(target->width, target->height, transform.angle, renderResidual, factors,
                                              int32_t(stretchImage.width * 0.5), int32_t(stretchImage.height * 0.5));
    }
    const bool placed = compositeInto(pass, options, composePlacement(px, py, pass), needed);
    placeIntoStretch(px, py, pass, options, placed);
    presentStretch(*target, x, y, w, h, options);
    finishRender(x, y, w, h, options, *target);
}

TRect CMangaView::fullRenderBounds() const
{
    const double g = renderScale;
    const double sw = stretchImage.width;
    const double sh = stretchImage.height;
    const double px = transform.panX / renderResidual;
    const double py = transform.panY / renderResidual;
    const int32_t x0 = int32_t(std::floor(documentWidth() * 0.5 - sw / g * 0.5 - px / g));
    const int32_t y0 = int32_t(std::floor(documentHeight() * 0.5 - sh / g * 0.5 - py / g));
    const int32_t x1 = int32_t(x0 + sw / g + 2);
    const int32_t y1 = int32_t(y0 + sh / g + 2);
    return TRect(x0, y0, x1 - x0, y1 - y0);
}

bool CMangaView::clipToDocument(TRect& r) const
{
    const double docW = documentWidth();
    const double docH = documentHeight();
    const int32_t x1 = r.x + r.w;
    const int32_t y1 = r.y + r.h;
    if (r.y >= docH || r.x >= docW || x1 < 0 || y1 < 0 || r.w <= 0 || r.h <= 0)
        return false;
    const int32_t x0 = std::max(r.x, 0);
    const int32_t y0 = std::max(r.y, 0);
    r = TRect(x0, y0, std::min(x1, int32_t(docW)) - x0, std::min(y1, int32_t(docH)) - y0);
    return true;
}

int32_t CMangaView::alignToLevel(TRect& r, double scale)
{
    // Whole pixels of the display level: the reduced levels are read block by block.
    const int32_t step = int32_t(1.0 / scale);
    r.alignOut(step);
    return step;
}

void CMangaView::prepareStretchImage(const CImage32& target)
{
    const int32_t sw = target.width;
    const int32_t sh = target.height;
    if (renderResidual != 1.0 || transform.angle != 0.0) {
        // Large enough that the turned and shrunk view still finds pixels at its corners.
        double rw = 0;
        double rh = 0;
        TRect(0, 0, sw + 4, sh + 4).rotatedSize(transform.angle, rw, rh);
        stretchImage.resize(renderEvenUp(int32_t(rw / renderResidual + 1)),
                            renderEvenUp(int32_t(rh / renderResidual + 1)));
    } else {
        stretchImage.resize(sw, sh);
    }
}

void CMangaView::fillStretchBackdrop(const TRect& placed)
{
    fillImageOutside(stretchImage, placed, renderBackdrop);
}

bool CMangaView::compositeInto(const TRenderPass& pass, const TViewUpdateOptions& options, const TRect& placed,
                               const TViewReadArea& needed)
{
    const TMangaSettings* settings = document->settings;
    const bool noVectors = !options.quality;
    // A stroke in progress leaves the reduced levels under its segments owed to whoever reads them.
    settleLayerLevels(*document, pass.level);
    if (options.fast && settings && settings->viewTileCache) {
        compositeCached(pass);
    } else if (pass.full && compositeIntoStretch(pass, placed, noVectors, needed)) {
        return true;
    } else if (!pass.full
               || !levelCache.composite(*this, compositor, composeImage,
                                        TRect(0, 0, composeImage.width, composeImage.height), pass.region, pass.level,
                                        pass.scale, noVectors)) {
        if (isMultiThreadEnabled() && pass.full)
            compositor.compositeParallel(composeImage, pass.region, pass.level, pass.scale, noVectors);
        else
            compositor.composite(composeImage, pass.region, pass.level, pass.scale, noVectors, -1, 0);
    }
    compositor.compositeOverlayImages(composeImage, pass.region, pass.level, pass.scale);
    return false;
}

bool CMangaView::compositeIntoStretch(const TRenderPass& pass, const TRect& placed, bool noVectors,
                                      const TViewReadArea& needed)
{
    // Above zoom 1 the composite is enlarged on its way into the stretch image, and overlay
    // images go over the whole composite before it is placed: both need the compose image.
    if (transform.zoom > 1.0 || document->overlays.size() != 0)
        return false;
    if (levelCache.composite(*this, compositor, stretchImage, placed, pass.region, pass.level, pass.scale, noVectors,
                             needed))
        return true;
    if (!isMultiThreadEnabled())
        return false;
    compositor.compositeParallel(stretchImage, placed, pass.region, pass.level, pass.scale, noVectors, needed);
    return true;
}

void CMangaView::compositeCached(const TRenderPass& pass)
{
    const int32_t side = CMangaRenderCache::tileSide;
    const TRect& r = pass.region;
    const int32_t cols = pass.composeW / side + 2;
    const int32_t rows = pass.composeH / side + 2;
    // Tiles sit on a grid of document positions, so that they are found again after a scroll.
    const int32_t step = std::max(int32_t(side / pass.scale), 1);
    const int32_t ax = r.x - r.x % step;
    const int32_t ay = r.y - r.y % step;
    const int32_t ox = int32_t((ax - r.x) * pass.scale);
    const int32_t oy = int32_t((ay - r.y) * pass.scale);
    int32_t hits = 0;
    // A tile no slot could take is composited on its own and not kept.
    CImage32 loose;
    const auto compositeLoose = [&](const TRect& tile, int32_t col, int32_t row) {
        if (!loose.resize(side, side))
            return;
        compositor.composite(loose, tile, pass.level, pass.scale, true, -1, 0);
        composeImage.copy(ox + col * side, oy + row * side, loose);
    };
    if (!isMultiThreadEnabled()) {
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t col = 0; col < cols; ++col) {
                const TRect tile(ax + col * step, ay + row * step, step, step);
                bool hit = false;
                TRenderCacheSlot* slot = renderCache.lookup(tile, pass.level, pass.scale, hit, false, col, row);
                if (!slot || !slot->image) {
                    compositeLoose(tile, col, row);
                    continue;
                }
                if (hit)
                    ++hits;
                else
                    compositor.composite(*slot->image, tile, pass.level, pass.scale, true, -1, 0);
                composeImage.copy(ox + col * side, oy + row * side, *slot->image);
            }
    } else {
        renderCache.beginPass();
        renderCache.pending.clear();
        renderCache.markAllUnused(0);
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t col = 0; col < cols; ++col) {
                bool hit = false;
                renderCache.lookup(TRect(ax + col * step, ay + row * step, step, step), pass.level, pass.scale, hit,
                                   true, col, row);
                if (hit)
                    ++hits;
            }
        std::vector<TRenderTileJob> jobs;
        for (TRenderCachePending& p : renderCache.pending)
            if (!p.hit && !p.uncached && p.slot && p.slot->image)
                jobs.push_back(TRenderTileJob{&compositor, &p});
        if (!jobs.empty()) {
            std::vector<void*> items;
            for (TRenderTileJob& job : jobs)
                items.push_back(&job);
            compositor.prepareJobSlots(pass.level);
            runParallelForEach(renderTileJob, items, nullptr);
        }
        for (const TRenderCachePending& p : renderCache.pending) {
            if (p.uncached || !p.slot || !p.slot->image)
                compositeLoose(p.tile, p.column, p.row);
            else
                composeImage.copy(ox + p.column * side, oy + p.row * side, *p.slot->image);
        }
    }
    renderCache.hitRate = hits * 100 / (cols * rows);
}

TRect CMangaView::composePlacement(double px, double py, const TRenderPass& pass) const
{
    const double e = renderScale;
    const double left = stretchImage.width * 0.5 - documentWidth() * 0.5 * e;
    const double top = stretchImage.height * 0.5 - documentHeight() * 0.5 * e;
    TRect placed(int32_t(std::floor(pass.region.x * e + left + px)), int32_t(std::floor(pass.region.y * e + top + py)),
                 pass.composeW, pass.composeH);
    if (transform.zoom > 1.0) {
        placed.w = int32_t(pass.composeW * e);
        placed.h = int32_t(pass.composeH * e);
    }
    return placed;
}

void CMangaView::placeIntoStretch(double px, double py, const TRenderPass& pass, const TViewUpdateOptions& options,
                                  bool placedAlready)
{
    const double e = renderScale;
    originX = stretchImage.width * 0.5 - documentWidth() * 0.5 * e + px;
    originY = stretchImage.height * 0.5 - documentHeight() * 0.5 * e + py;
    overlayOffsetX = 0;
    overlayOffsetY = 0;
    TRect placed = composePlacement(px, py, pass);
    bool drawn = placedAlready;
    if (!drawn && transform.zoom <= 1.0)
        drawn = stretchImage.copy(placed.x, placed.y, composeImage);
    else if (!drawn)
        drawn = renderEnlargeInBands(stretchImage, composeImage, placed, int32_t(e));
    placed.clipToSize(stretchImage.width, stretchImage.height);
    // A copy or enlargement that drew nothing leaves its whole part to the backdrop as well.
    if (pass.full)
        fillStretchBackdrop(drawn ? placed : TRect());
    if (placed.w <= 0 || placed.h <= 0)
        return;
    const bool fast = options.fast != 0;
    // Lines drawn straight onto the stretch image: where the part is the whole image, they could
    // reach nothing the render did not place anyway.
    if ((transform.zoom <= 1.0 && pass.full) || placed.equalsSize(stretchImage.width, stretchImage.height)) {
        overlay->drawGrid(stretchImage, placed);
        overlay->drawSnapGuides(stretchImage, placed, fast);
        return;
    }
    // The passes draw on a copy of the placed part, with the origin moved along, so that lines
    // from outside the part cannot reach pixels this render did not place.
    CImage32 part;
    if (!part.resize(placed.w, placed.h))
        return;
    part.copyRect(0, 0, stretchImage, placed.x, placed.y, placed.w, placed.h);
    originX -= placed.x;
    originY -= placed.y;
    overlayOffsetX = placed.x;
    overlayOffsetY = placed.y;
    const TRect clip(0, 0, placed.w, placed.h);
    overlay->drawGrid(part, clip);
    overlay->drawSnapGuides(part, clip, fast);
    stretchImage.copy(placed.x, placed.y, part);
}

void CMangaView::presentStretch(CImage32& target, int32_t x, int32_t y, int32_t w, int32_t h,
                                const TViewUpdateOptions& options)
{
    const bool smooth = useSmoothSampling(renderResidual, transform.angle, options);
    const int32_t hx = int32_t(stretchImage.width * 0.5);
    const int32_t hy = int32_t(stretchImage.height * 0.5);
    const double factors[2] = {transform.xFactor, transform.yFactor};
    TRect area(0, 0, target.width, target.height);
    if (renderIsWhole(x, y, w, h)) {
        if (options.fast && !smooth && transform.angle == 0.0 && !transform.isMirrored()) {
            const int32_t px = int32_t(std::floor(target.width * 0.5 - stretchImage.width * 0.5 * renderResidual));
            const int32_t py = int32_t(std::floor(target.height * 0.5 - stretchImage.height * 0.5 * renderResidual));
            if (renderResidual == 1.0)
                copyImageBands(target, px, py, stretchImage);
            else
                target.stretch(px, py, int32_t(stretchImage.width * renderResidual),
                               int32_t(stretchImage.height * renderResidual), stretchImage);
            return;
        }
    } else {
        area = screenRectOfCanvasRect(x, y, w, h, transform.isRotatedOrMirrored(), renderScale);
    }
    if (isMultiThreadEnabled())
        rotateScaleRectParallel(target, stretchImage, transform.angle, renderResidual, smooth, factors, area.x, area.y,
                                area.w, area.h, hx, hy);
    else
        rotateScaleRect(target, stretchImage, transform.angle, renderResidual, smooth, factors, area.x, area.y, area.w,
                        area.h, hx, hy);
    if (!options.overlays)
        return;
    overlay->drawCurveRuler(target, area, options.fast != 0);
    overlay->drawGuides(target, area, options.fast != 0);
}

void CMangaView::finishRender(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options, CImage32& target)
{
    const TMangaSettings* settings = document->settings;
    const bool whole = renderIsWhole(x, y, w, h);
    const TRect s = whole ? TRect() : screenRectOfCanvasRect(x, y, w, h, transform.isRotatedOrMirrored(), renderScale);
    CMangaLayer* active = document->getActiveLayer();
    if ((whole || (settings && settings->selectionPenMode)) && !options.fast) {
        if (active && document->isLayerShown(document->getActiveIndex()))
            overlay->drawSelectedVectorPaths(active);
        if (floatingTransform.isActive())
            drawTransformFrame();
    }
    overlay->drawMaterialFrames(active);
    if (!options.fast) {
        if (document->comicGuide.visible) {
            overlay->setClipRect(s);
            overlay->drawComicGuide(target);
        }
        if (!options.rotating)
            overlay->drawAnnotations();
    }
    if (whole) {
        updateRulers();
        if (options.present)
            present(&screenImage);
        options.updatedRect = TRect(0, 0, width, height);
        copyImageBands(cleanImage, 0, 0, screenImage);
    } else {
        if (settings && settings->viewMarginBand) {
            // The rulers stay on top of the redrawn pixels.
            TRect band;
            intersectRect(band, s, TRect(0, 0, width, CMangaViewOverlay::rulerSize));
            screenImage.copyRect(band, *overlay->horizontalRuler);
            intersectRect(band, s, TRect(0, 0, CMangaViewOverlay::rulerSize, height));
            screenImage.copyRect(band, *overlay->verticalRuler);
        }
        if (settings && settings->debugRedrawTint)
            screenImage.fillRect(TRowFill{renderTintFillOp, renderTintOpacity, renderTintColour}, s.x, s.y, s.w, s.h);
        if (options.present)
            presentRect(&screenImage, s.x, s.y, s.w, s.h);
        options.updatedRect = s;
        cleanImage.copyRect(s.x, s.y, screenImage, s.x, s.y, s.w, s.h);
    }
    drawOverlayButtons();
}

void CMangaView::drawTransformFrame()
{
    CMangaViewOverlay& painter = *overlay;
    CMangaTransform& t = floatingTransform;
    // The corners follow the offset, scale and angle of a scale-rotate-move at every drawing, so
    // that its frame stands where the image is (and a switch to four corners starts from there).
    if (t.isNormalMode())
        t.cornersFromRect();
    if (t.isMeshMode()) {
        TPointList line;
        for (int32_t row = 0; row < t.meshRows; ++row) {
            line.clear();
            for (int32_t column = 0; column < t.meshColumns; ++column)
                line.push_back(t.getMeshPoint(column, row));
            painter.drawHandleCurve(screenImage, line);
        }
        for (int32_t column = 0; column < t.meshColumns; ++column) {
            line.clear();
            for (int32_t row = 0; row < t.meshRows; ++row)
                line.push_back(t.getMeshPoint(column, row));
            painter.drawHandleCurve(screenImage, line);
        }
        for (int32_t row = 0; row < t.meshRows; ++row)
            for (int32_t column = 0; column < t.meshColumns; ++column) {
                const TPoint2 p = t.getMeshPoint(column, row);
                painter.drawAnchor(screenImage, p.x, p.y, false);
            }
        return;
    }
    // Both other modes show a closed ring of eight points with an anchor on each: the frame
    // points of a scale-rotate-move, the corners and edge middles of a four-corner transform.
    // Only the ring differs: four-corner edges run straight from corner to corner.
    TPointList frame;
    t.getFramePoints(frame);
    const size_t step = t.isFreeMode() ? 2 : 1;
    for (size_t i = 0; i < frame.size(); i += step) {
        const TPoint2& a = frame[i];
        const TPoint2& b = frame[(i + step) % frame.size()];
        painter.drawHandleLine(screenImage, a.x, a.y, b.x, b.y);
    }
    for (const TPoint2& p : frame)
        painter.drawAnchor(screenImage, p.x, p.y, false);
}

bool CMangaView::prepareRulers()
{
    if (!document || !document->settings || !document->settings->viewMarginBand)
        return false;
    overlay->drawRulers();
    return true;
}

void CMangaView::updateRulers()
{
    if (!prepareRulers())
        return;
    screenImage.copy(0, 0, *overlay->horizontalRuler);
    screenImage.copy(0, 0, *overlay->verticalRuler);
}

void CMangaView::redudRulers(QPainter* painter)
{
    if (!painter || !prepareRulers())
        return;
    const int32_t band = CMangaViewOverlay::rulerSize;
    overlay->horizontalRuler->drawRect(painter, band, 0, band, 0, width - band, band);
    overlay->verticalRuler->drawRect(painter, 0, band, 0, band, band, height - band);
}

void CMangaView::presentWithRulers()
{
    updateRulers();
    presentScreen();
}

void CMangaView::restoreClean()
{
    screenImage.copy(0, 0, cleanImage);
    overlay->drawCurveRuler(screenImage, TRect(0, 0, screenImage.width, screenImage.height), false);
    presentScreen();
}

} // namespace tolv
