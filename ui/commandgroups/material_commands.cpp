/*
 * Adds, divides and edits the frame materials of the active layer, mostly by asking for values in
 * a dialog and passing them to the canvas's materials object. Dividing and the two resets run
 * inside LayerCommands::runLayerCommand; adding and the properties command do their own checks but
 * give the guard the same Layer menu state handler. The properties dialog can also be opened from
 * the canvas, so its shared method tests its own conditions. The last used frame width is kept in
 * the settings store between uses.
 */
#include "ui/commandgroups/material_commands.h"

#include <QComboBox>

#include <vector>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/material/manga_material.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/dialogs/dialog_material_divide.h"
#include "ui/dialogs/dialog_material_koma.h"
#include "ui/panels/dialog_material_prop.h"

namespace {

// Read before the new-frame dialog opens and written after it is accepted, so both places must use
// this one key.
const QString frameWidthKey = QStringLiteral("tool/frameWidth");
constexpr int frameWidthDefault = 10;
// The margin of a frame without a guide: the canvas width over this, on every side.
constexpr int32_t frameMarginDivisor = 30;
// A grid division asks for 1 mm gaps each way.
constexpr int32_t divideGapMillimetres = 1;
// The divide tool in the tool commands' numbering.
constexpr int divideToolIndex = 14;

// The frames a new panel command adds: the guide's inner frame (or its finished page) centred on
// the page, one on each page of a spread; without a guide position one frame inset by the width
// over 30 on every side. Each half is an integer division of its own term.
std::vector<tolv::TRect> newFrameRects(const tolv::CMangaDocument& document, int position)
{
    const int32_t W = document.width;
    const int32_t H = document.height;
    if (position == DialogMaterialKoma::positionUnspecified) {
        // The margin comes from the width alone and is used vertically too. A canvas 3000 wide
        // gets 100 on each side and a frame 2800 wide; below a width of 30 the margin is 0 and the
        // frame covers the canvas.
        const int32_t m = W / frameMarginDivisor;
        return {{m, m, W - 2 * m, H - 2 * m}};
    }
    const tolv::TComicGuide& guide = document.comicGuide;
    const int32_t dpi = int32_t(document.getDpi());
    // Any position other than inner takes the guide's outer size.
    const bool inner = position == DialogMaterialKoma::positionInner;
    const int32_t w = tolv::cmToPixelInt(inner ? guide.innerWidth : guide.outerWidth, dpi);
    const int32_t h = tolv::cmToPixelInt(inner ? guide.innerHeight : guide.outerHeight, dpi);
    // Halving each term separately can differ by a pixel from halving the difference: with H =
    // 1000 and h = 501 this gives 500 - 250 = 250, while (1000 - 501) / 2 would be 249.
    const int32_t y = H / 2 - h / 2;
    if (!guide.spread)
        return {{W / 2 - w / 2, y, w, h}};
    // The page is measured by the outer width even when the frame has the inner size, because the
    // frame is centred on the whole page.
    const int32_t page = tolv::cmToPixelInt(guide.outerWidth, dpi);
    const int32_t spine = tolv::cmToPixelInt(guide.spineWidth, dpi);
    // Goes from the middle of the canvas over half the spine to the left page's centre, then back
    // by half a frame. With W = 4000, spine 100, page 1800 and w = 1600, x1 is 2000 - 50 - 900 -
    // 800 = 250, and the right frame starts at 250 + 1800 + 100 = 2150.
    const int32_t x1 = W / 2 - spine / 2 - page / 2 - w / 2;
    return {{x1, y, w, h}, {x1 + page + spine, y, w, h}};
}

} // namespace

void MaterialCommands::onLayerMaterialAddKoma()
{
    if (!window_.commandAllowed(ActionId::LayerAddKoma, [this] { layers_.onLayerMenu(); }))
        return;
    // A pending material paste is dropped before the canvas is tested and the dialog opens, so it
    // stays dropped even if the dialog is cancelled.
    window_.cancelMaterialPaste();
    WidgetChild* child = window_.currentChild();
    if (!child || isMenuForbidden(window_))
        return;
    const tolv::CMangaDocument& document = child->document();
    const tolv::TComicGuide& guide = document.comicGuide;
    // A hidden guide, or one without a positive inner size, counts as none: the position choice is
    // disabled and the inset frame is used.
    const bool hasGuide = guide.visible && guide.innerWidth > 0.0 && guide.innerHeight > 0.0;
    DialogMaterialKoma dialog(window_.commandParent());
    dialog.setDocumentDpi(int(document.getDpi()));
    dialog.setPositionEnabled(hasGuide);
    dialog.setLineWidth(hostSettings_.settingsStore().value(frameWidthKey, frameWidthDefault).toInt());
    if (!window_.runCommandDialog(dialog))
        return;
    const int width = dialog.lineWidth();
    // The combo box index is used directly as the position value, so its entries must stay in the
    // order of the dialog's position constants.
    const int position = hasGuide ? dialog.positionBox->currentIndex() : DialogMaterialKoma::positionUnspecified;
    child->materials().addFrameMaterials(newFrameRects(document, position), width, dialog.usesForegroundColor());
    tools_.setTool(divideToolIndex);
    hostSettings_.settingsStore().setValue(frameWidthKey, width);
}

void MaterialCommands::onLayerMaterialDivide()
{
    // The dialog opens inside the command, after the guard and the full preamble, so a refused
    // command shows no dialog and cancelling leaves the frame undivided.
    layers_.runLayerCommand(ActionId::LayerMaterialDivide, [this](WidgetChild& child) {
        DialogMaterialDivide dialog(window_.commandParent());
        if (!window_.runCommandDialog(dialog))
            return;
        const auto [rows, columns] = dialog.counts();
        // One row and one column would leave the frame as it is.
        if (rows + columns > 2)
            child.materials().divideFrame(rows, columns, divideGapMillimetres);
    });
}

void MaterialCommands::onLayerMaterialProperty()
{
    if (!window_.commandAllowed(ActionId::LayerMaterialProperty, [this] { layers_.onLayerMenu(); })
        || !window_.currentChild() || !runEditPreamble(window_))
        return;
    editMaterialProperty();
}

void MaterialCommands::onLayerMaterial100Per()
{
    layers_.runLayerCommand(ActionId::LayerMaterial100, [](WidgetChild& c) { c.materials().resetMaterialScale(); });
}

void MaterialCommands::onLayerMaterial0Degree()
{
    layers_.runLayerCommand(ActionId::LayerMaterial0, [](WidgetChild& c) { c.materials().resetMaterialAngle(); });
}

// Asks no guard and repeats the layer and material tests, because editMaterialFromCanvas calls it
// directly. Picture materials are turned away, since width and colour here describe a frame's
// line.
void MaterialCommands::editMaterialProperty()
{
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    const tolv::CMangaLayer* layer = document.getActiveLayer();
    if (!layer || !layer->isPixelKind() || !layer->materials.hasMaterials())
        return;
    const tolv::CMangaMaterial* material = layer->materials.list.at(layer->materials.list.currentIndex());
    if (!material || material->type == tolv::CMangaMaterial::typeImage)
        return;
    DialogMaterialProp dialog;
    dialog.setPanelServices(&panelServices_);
    dialog.setPanelCanvas(child);
    dialog.setDocumentDpi(int(document.getDpi()));
    // The dialog starts from the material's present line, so accepting it unchanged writes the
    // same width and colour back.
    dialog.setLineWidth(material->placement.width);
    dialog.setColor(material->placement.colour);
    if (!window_.runCommandDialog(dialog))
        return;
    child->materials().setMaterialLine(dialog.lineWidth(), dialog.color());
}

void MaterialCommands::editMaterialFromCanvas()
{
    editMaterialProperty();
    // Reached whether the dialog was accepted, cancelled or never opened, so the gesture that led
    // here does not stay open. The child is looked up again, after the dialog has closed.
    if (WidgetChild* child = window_.currentChild())
        child->input().endPointerGesture();
}
