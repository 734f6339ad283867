/*
 * Turns the current document into a new canvas with a single layer. Once the guards and the dialog
 * are passed, the source is rendered into one 32-bit tiled image covering the chosen rectangle,
 * and that image is converted to the chosen depth. The result fills a fresh canvas, which joins
 * the window only after its pixels, dpi and guide are in place.
 */
#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/export_options.h"
#include "engine/render/export_render.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/history/manga_undo.h"
#include "engine/pixel/blend_params.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_raster.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// Rasterizing a cloud image asks for the writer role on it.
constexpr int rasterizeWriterRole = 2;
constexpr int rasterizeEditedText = 2035;
constexpr int rasterizeEditedDetail = 2036;

// Which part of the document the new canvas holds: a selection crops to its content; else, while
// the comic guide shows, the frame the area box names; else the whole canvas.
int32_t rasterizeMode(const tolv::CMangaDocument& document, int area)
{
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    if (selection && selection->isPresent())
        return tolv::TExportOptions::modeSelection;
    // With the guide hidden the area index is ignored, so even areaTrimMarks gives modeAuto here.
    if (!document.comicGuide.visible)
        return tolv::TExportOptions::modeAuto;
    switch (area) {
    case DialogRaster::areaFinishLine:
        return tolv::TExportOptions::modeFinishedPage;
    case DialogRaster::areaTrimMarks:
        return tolv::TExportOptions::modeCropMarks;
    default:
        return tolv::TExportOptions::modeDocument;
    }
}

// The new canvas's one layer from the flattened image, at the depth the output box chose.
bool fillRasterDocument(tolv::CMangaDocument& target, tolv::CImageTile<tolv::CImage32>& flat, int output)
{
    // Colour takes the 32-bit tiles directly; the other two depths first blend them into an image
    // of the same size.
    if (output == DialogRaster::outputColor)
        return target.initFromImage32(flat);
    tolv::TBlendParam param;
    if (output == DialogRaster::outputGray) {
        tolv::CImageTile<tolv::CImage8> gray;
        param.op = tolv::PASTE_NORMAL_ALPHA;
        // The chain stops at the first step that fails, so the target is filled only from an image
        // that was both resized and blended.
        return gray.resize(flat.width(), flat.height()) && tolv::blendTileImage32To8(param, gray, 0, 0, flat)
            && target.initFromImage8(gray);
    }
    // Any output other than colour or gray ends here as 1-bit.
    tolv::CImageTile<tolv::CImage1> mono;
    param.op = tolv::PASTE_NORMAL;
    return mono.resize(flat.width(), flat.height()) && tolv::blendTileImage32To1(param, mono, 0, 0, flat)
        && target.initFromImage1(mono);
}

} // namespace

void MainWindow::onFileRasterize()
{
    if (!isCommandAllowed(ActionId::FileRasterize, &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child || isMenuForbidden())
        return;
    if (child->cloudImage && !child->cloudImage->checkPermission(rasterizeWriterRole))
        return;
    tolv::CMangaDocument& source = *child->canvas.document;
    const AppContext& texts = AppContext::instance();
    // Artwork ids from 0 up count as set. Cancel is the default button, and anything but Yes
    // leaves before the options dialog opens.
    if (source.artworkId >= 0 && child->hasUnsavedChanges()) {
        TCanvasBoxRequest box;
        box.parent = this;
        box.icon = QMessageBox::Information;
        box.text = texts.artworkInfoText(rasterizeEditedText);
        box.informativeText = texts.artworkInfoText(rasterizeEditedDetail);
        box.buttons = QMessageBox::Yes | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Cancel;
        if (showCanvasBox(box) != QMessageBox::Yes)
            return;
    }
    DialogRaster dialog(this);
    dialog.setAreaEnabled(*child->canvas.view);
    if (!runCommandDialog(dialog))
        return;

    tolv::TExportOptions options;
    options.monochromeColors = dialog.blackOrWhiteBox->isChecked() ? 1 : 0;
    options.excludeText = dialog.excludeTextBox->isChecked() ? 1 : 0;
    tolv::getExportBackground(options, source);
    options.mode = rasterizeMode(source, dialog.areaBox->currentIndex());
    // resolveRect can fail for the chosen mode. The document mode is then tried once, and only a
    // second failure ends the command.
    if (!options.resolveRect(source)) {
        options.mode = tolv::TExportOptions::modeDocument;
        if (!options.resolveRect(source))
            return;
    }
    tolv::CImageTile<tolv::CImage32> flat;
    tolv::renderDocument(flat, source, options);

    const tolv::CWaitCursorScope wait;
    // Held by a plain pointer until addCanvas, so the failure path has to delete it itself.
    auto* canvas = new WidgetChild(this, this);
    tolv::CMangaDocument& target = *canvas->canvas.document;
    if (!fillRasterDocument(target, flat, dialog.outputBox->currentIndex())) {
        delete canvas;
        return;
    }
    // Keeps the source's resolution, which printing reads from the document to work out the size
    // on paper.
    target.setDpi(int32_t(source.getDpi()));
    // The guide comes along for a later export, hidden like a new page's.
    target.comicGuide = source.comicGuide;
    target.comicGuide.visible = 0;
    canvas->bindEngine();
    // Comes after all the setup above, so that the new canvas starts out as saved rather than as
    // edited.
    canvas->canvas.history->markSaved();
    addCanvas(canvas, QStringLiteral("Untitled"));
}
