/*
 * Opens the editor that fits a layer's kind: text and vector layers are handed on to editors of
 * their own, the others get the properties dialog with a preview picture made here. The attributes
 * are copied before the dialog can preview into the layer, and that copy serves both ways out: a
 * cancel puts it back, an accept passes it along as the state before the change.
 */
#include "ui/panels/widget_layer_list.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/draw/coverage_paint.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/manga_settings.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/panels/dialog_layer_prop.h"
#include "ui/panels/panel_canvas.h"
#include "ui/perspective3d/edit_scene3d_layer.h"

namespace {

constexpr int layerPropPreviewSide = 200;
constexpr uint32_t folderPreviewColour = 0xffffffffu;
constexpr uint32_t coverageInk = 0xff000000u;

// The layer's picture fitted into the preview square: a folder shows white, everything else its
// pixels over the transparency checkerboard. An 8-bit layer is drawn as the canvas shows it (its
// screen's dots in its colour); a 1-bit layer draws its thumbnail as coverage only, so its colour
// picture starts as the checkerboard with that coverage laid on in black.
tolv::CImage32 layerPropPreview(WidgetChild& child, int layerIndex, double ratio)
{
    const tolv::CMangaDocument& document = child.document();
    const tolv::CMangaLayer& layer = *document.getLayer(layerIndex);
    // Sized in device pixels: a ratio of 1.5 gives a square of 300, and a fraction is cut off.
    const int32_t side = int32_t(layerPropPreviewSide * ratio);
    tolv::TRect fitted;
    tolv::fitAspect(side, side, layer.getWidth(), layer.getHeight(), fitted);
    // A very narrow layer still needs a picture: 10000 x 20 fitted into a square of 200 would be
    // only 0.4 high, so each side is held to at least 1.
    tolv::CImage32 preview(std::max(fitted.w, 1), std::max(fitted.h, 1));
    // When the canvas cannot draw the 8-bit layer the picture is untouched, and the layer goes
    // through the coverage route below instead.
    if (layer.kind == tolv::CMangaLayer::kind8 && drawLayer8Preview(child, layerIndex, preview))
        return preview;
    tolv::CImage8 coverage(preview.width, preview.height);
    // Both start at zero, so what the thumbnail leaves undrawn stays transparent in the picture
    // and empty in the coverage.
    preview.fill(0);
    coverage.fill(0);
    layer.drawThumbnail(preview, coverage);
    const tolv::TMangaSettings* settings = document.settings;
    if (layer.kind == tolv::CMangaLayer::kindFolder) {
        preview.fillRect(0, 0, preview.width, preview.height, folderPreviewColour);
    } else if (layer.kind == tolv::CMangaLayer::kind1 || layer.kind == tolv::CMangaLayer::kind8) {
        // The checker replaces whatever the thumbnail drew into the colour picture. Without
        // settings there are no checker colours, and the ink goes straight onto that picture.
        if (settings)
            preview.fillChecker(settings->checkerColor1, settings->checkerColor2, settings->checkerCellSize / 2);
        tolv::paintCoverage(preview, 0, 0, coverage, coverageInk);
    } else if (settings) {
        preview.flattenOnChecker(settings->checkerColor1, settings->checkerColor2, settings->checkerCellSize / 2);
    }
    return preview;
}

} // namespace

void WidgetLayerList::openLayerProperties(int layerIndex)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    const tolv::CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer)
        return;
    if (layer->kind == tolv::CMangaLayer::kindText) {
        editTextLayer(layerIndex);
        return;
    }
    // A 3D layer's scene has an editor of its own; other vector layers have none.
    if (layer->kind == tolv::CMangaLayer::kindVector) {
        child->layerList().editLayerScene3D(layerIndex);
        return;
    }
    // A copy and not a reference, since the previews change the layer's attributes while the
    // dialog runs.
    const tolv::TLayerAttributes saved = layer->attributes;
    DialogLayerProp dialog(layerPropPreview(*child, layerIndex, devicePixelRatioF()), layer->kind,
                           layer->attributes.masking != 0, this);
    // Services and canvas are handed over before the rows are filled, as syncColorToLayer works
    // from the active layer.
    dialog.takeServicesFrom(*this);
    dialog.setPanelCanvas(child);
    dialog.nameEdit->setText(QString::fromStdU16String(layer->attributes.name));
    dialog.draftBox->setChecked(layer->attributes.draft != 0);
    dialog.setFromLayer(saved);
    dialog.syncColorToLayer();
    if (dialog.exec() != QDialog::Accepted) {
        child->layerList().revertLayerAttributes(layerIndex, saved);
        return;
    }
    // The layer may still carry preview values here, so its present attributes cannot stand for
    // the state before the edit; saved does.
    child->layerList().changeLayerAttributes(layerIndex, saved, [&dialog](tolv::CMangaLayer& changed) {
        // An emptied name field keeps the old name.
        if (!dialog.nameEdit->text().isEmpty())
            changed.setName(dialog.nameEdit->text().toStdU16String());
        changed.attributes.draft = dialog.draftBox->isChecked() ? 1 : 0;
        changed.attributes.color = dialog.layerColor();
        // Kinds without edge or halftone rows keep those settings as they were.
        if (changed.kind == tolv::CMangaLayer::kind32) {
            changed.attributes.effect = dialog.edgeEffect();
            changed.attributes.wcEdgePx = dialog.edgeWidth();
            changed.attributes.wcEdgeAlpha = dialog.edgeAlpha();
        } else if (changed.kind == tolv::CMangaLayer::kind8) {
            dialog.halftone->applyToLayer(changed);
        }
    });
}
