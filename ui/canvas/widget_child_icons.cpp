/*
 * Loads the icons drawn over the canvas, the annotation marks and the material buttons, resampled
 * to the current scale, and puts them in the view's overlay. A change of the pixel ratio loads
 * both sets anew.
 */
#include "ui/canvas/annotation_mark_icons.h"
#include "ui/canvas/widget_child.h"

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "engine/image/qimage_convert.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace {

// The edge of an annotation mark icon at a pixel ratio of 1.
constexpr double annotationIconEdge = 16;

// The icon file in its best variant for the scale, smoothly resampled to side x side; false when
// it cannot be read.
bool loadCanvasIcon(const char* path, double scale, int32_t side, tolv::CImage32& icon)
{
    tolv::CImage32 source;
    if (!tolv::loadImageFile(highDpiImagePath(QLatin1String(path), scale), source) || !icon.resize(side, side))
        return false;
    return icon.stretchRectFrom(source, 0, 0, side, side, 1, nullptr);
}

} // namespace

// Replaces the whole set and returns the icon edge in pixels. An icon's index is its place in the
// file table.
int32_t loadAnnotationMarkIcons(tolv::CMangaAnnotation& marks, double pixelRatio)
{
    static const char* const annotationIconFiles[] = {
        ":/images/annotation_outside.png", ":/images/annotation_focus.png",     ":/images/annotation_inactive.png",
        ":/images/annotation_active.png",  ":/images/annotation_hasunread.png",
    };
    marks.icons.clear();
    // The edge is cut to whole pixels: a ratio of 1.25 gives 20, and 1.3 gives 20.8, so also 20.
    const auto side = int32_t(pixelRatio * annotationIconEdge);
    for (const char* file : annotationIconFiles) {
        auto icon = std::make_unique<tolv::CImage32>();
        // The result is not asked for: a file that fails still adds an entry, so the icons after
        // it keep their index.
        loadCanvasIcon(file, pixelRatio, side, *icon);
        marks.icons.push_back(std::move(icon));
    }
    return side;
}

void WidgetChild::onUiPixelRatioChanged()
{
    static const char* const materialIconFiles[tolv::CMangaViewOverlay::materialIconCount] = {
        ":/images/material_op_rot.png",  ":/images/material_op_flip.png",   ":/images/material_op_up.png",
        ":/images/material_op_down.png", ":/images/material_op_delete.png", ":/images/material_op_prop.png",
    };
    const double scale = tolv::uiScale();
    tolv::CMangaViewOverlay& overlay = *canvas.view->overlay;
    const int32_t materialSide = int32_t(scale * 30);
    for (int32_t i = 0; i < tolv::CMangaViewOverlay::materialIconCount; ++i) {
        tolv::CImage32 icon;
        // Here a failed load skips only its own slot, since each icon is set by index.
        if (loadCanvasIcon(materialIconFiles[i], scale, materialSide, icon))
            overlay.setMaterialIcon(i, icon);
    }
    loadAnnotationMarkIcons(*overlay.annotations, scale);
}
