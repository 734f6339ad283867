#include "ui/panels/widget_layer_list.h"

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/panels/dialog_layer_prop.h"
#include "ui/panels/panel_canvas.h"
#include "ui/perspective3d/edit_scene3d_layer.h"

namespace {

constexpr int layerPropPreviewSide = 200;
constexpr uint32_t folderPreviewColour = 0xffffffffu;

// The layer's picture fitted into the preview square: a folder shows white, everything else its
// pixels over the transparency checkerboard.
tolv::CImage32 layerPropPreview(const tolv::CMangaLayer& layer, const tolv::CMangaDocument& document, double ratio)
{
    const int32_t side = int32_t(layerPropPreviewSide * ratio);
    tolv::TRect fitted;
    tolv::fitAspect(side, side, layer.getWidth(), layer.getHeight(), fitted);
    tolv::CImage32 preview(std::max(fitted.w, 1), std::max(fitted.h, 1));
    tolv::CImage8 coverage(preview.width, preview.height);
    layer.drawThumbnail(preview, coverage);
    if (layer.kind == tolv::CMangaLayer::kindFolder) {
        preview.fillRect(0, 0, preview.width, preview.height, folderPreviewColour);
    } else if (const tolv::TMangaSettings* settings = document.settings) {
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
    tolv::CMangaDocument& document = *child->canvas.document;
    tolv::CMangaLayer* layer = document.getLayer(layerIndex);
    if (!layer)
        return;
    if (layer->kind == tolv::CMangaLayer::kindText) {
        editTextLayer(layerIndex);
        return;
    }
    // A 3D layer's scene has an editor of its own; other vector layers have none.
    if (layer->kind == tolv::CMangaLayer::kindVector) {
        if (scene3DContent(*layer)) {
            editScene3DLayer(document, *child->canvas.history, layerIndex);
            child->clearCacheAndRepaint();
            update();
            panelRefreshViews(tolv::RefreshFlag::NAVI_R);
        }
        return;
    }
    const tolv::TLayerAttributes saved = layer->attributes;
    auto* dialog = new DialogLayerProp(layerPropPreview(*layer, document, devicePixelRatioF()), layer->kind,
                                       layer->attributes.masking != 0, this);
    dialog->nameEdit->setText(QString::fromStdU16String(layer->attributes.name));
    dialog->draftBox->setChecked(layer->attributes.draft != 0);
    dialog->setFromLayer(saved);
    dialog->syncColorToLayer();
    if (dialog->exec() == QDialog::Accepted) {
        // The previews go first, so that the entry holds the attributes from before the dialog.
        layer->attributes = saved;
        child->canvas.history->pushLayerAttributes(layerIndex, saved, std::string());
        if (!dialog->nameEdit->text().isEmpty())
            layer->setName(dialog->nameEdit->text().toStdU16String());
        layer->attributes.draft = dialog->draftBox->isChecked() ? 1 : 0;
        layer->attributes.color = dialog->layerColor();
        if (layer->kind == tolv::CMangaLayer::kind32) {
            layer->attributes.effect = dialog->edgeEffect();
            layer->attributes.wcEdgePx = dialog->edgeWidth();
            layer->attributes.wcEdgeAlpha = dialog->edgeAlpha();
        } else if (layer->kind == tolv::CMangaLayer::kind8) {
            dialog->halftone->applyToLayer(*layer);
        }
    } else {
        tolv::CWaitCursorScope wait;
        layer->attributes = saved;
        layer->rebuildHalftone(true);
        layer->rebuildPyramid();
    }
    delete dialog;
    child->clearCacheAndRepaint();
    update();
    panelRefreshViews(tolv::RefreshFlag::NAVI_R);
}
