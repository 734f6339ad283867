/*
 * Decides which Layer menu entries are enabled and checked for the current canvas, and carries
 * each entry out on that canvas. A table pairs the form's action ids with handlers without
 * parameters. Many of these hand a small lambda to runLayerCommand, which asks the guard, finds
 * the canvas, applies the preamble and then calls the lambda; the adding handlers end in
 * onLayerAdd instead. The guard is given onLayerMenu as a callback, so the rules that grey out an
 * entry also serve when its command runs. No canvas or layer is kept between calls: each call
 * starts again from the window's current child.
 */
#include "ui/commandgroups/layer_commands.h"

#include <QAction>

#include <string>
#include <utility>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/material/manga_material.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"

namespace {

// The add kind of a 3D layer, and the Snap menu text that names it.
constexpr int commandAdd3D = -3;
constexpr int commandSnap3DText = 12;
// The Layer menu's two masking layers; the canvas's addLayer says what each refreshes.
enum class TMaskOrStencil { mask = 0, stencil = 1 };

} // namespace

// The rows tie an id to a text name and a member function, and the name need not match the member:
// "onSnapAdd3D" runs onLayerAdd3D. LayerAddHalftone, LayerMergeAll and LayerRotateDeg get their
// state in onLayerMenu but have no row here, because this class has no handler for them.
const std::vector<TGroupCommand<LayerCommands>>& LayerCommands::formCommands()
{
    // Built once, on the first call, and returned by reference, so callers may keep the reference
    // for the life of the program.
    static const std::vector<TGroupCommand<LayerCommands>> commands = {
        {ActionId::LayerAdd1, "onLayerAdd1", &LayerCommands::onLayerAdd1},
        {ActionId::LayerAdd8, "onLayerAdd8", &LayerCommands::onLayerAdd8},
        {ActionId::LayerAdd32, "onLayerAdd32", &LayerCommands::onLayerAdd32},
        {ActionId::LayerAddFolder, "onLayerAddFolder", &LayerCommands::onLayerAddFolder},
        {ActionId::LayerAddMask, "onLayerAddMask", &LayerCommands::onLayerAddMask},
        {ActionId::LayerAddStencil, "onLayerAddStencil", &LayerCommands::onLayerAddStencil},
        {ActionId::LayerDuplicate, "onLayerDuplicate", &LayerCommands::onLayerDuplicate},
        {ActionId::LayerMerge, "onLayerMerge", &LayerCommands::onLayerMerge},
        {ActionId::LayerMergeFolder, "onLayerMergeFolder", &LayerCommands::onLayerMergeFolder},
        {ActionId::LayerCombineInFolder, "onLayerCombineInFolder", &LayerCommands::onLayerCombineInFolder},
        {ActionId::LayerRemove, "onLayerRemove", &LayerCommands::onLayerRemove},
        {ActionId::LayerProtectAlpha, "onLayerProtectAlpha", &LayerCommands::onLayerProtectAlpha},
        {ActionId::LayerClipping, "onLayerClipping", &LayerCommands::onLayerClipping},
        {ActionId::LayerLock, "onLayerLock", &LayerCommands::onLayerLock},
        {ActionId::LayerConvertColor, "onLayerConvertColor", &LayerCommands::onLayerConvertColor},
        {ActionId::LayerConvertMask, "onLayerConvertMask", &LayerCommands::onLayerConvertMask},
        {ActionId::LayerConvertStencil, "onLayerConvertStencil", &LayerCommands::onLayerConvertStencil},
        {ActionId::LayerConvert8, "onLayerConvert8", &LayerCommands::onLayerConvert8},
        {ActionId::LayerConvert1, "onLayerConvert1", &LayerCommands::onLayerConvert1},
        {ActionId::LayerClear, "onLayerClear", &LayerCommands::onLayerClear},
        {ActionId::LayerAlign0, "onLayerAlign0", &LayerCommands::onLayerAlign0},
        {ActionId::LayerAlign1, "onLayerAlign1", &LayerCommands::onLayerAlign1},
        {ActionId::LayerAlign2, "onLayerAlign2", &LayerCommands::onLayerAlign2},
        {ActionId::LayerAlign3, "onLayerAlign3", &LayerCommands::onLayerAlign3},
        {ActionId::LayerAlign4, "onLayerAlign4", &LayerCommands::onLayerAlign4},
        {ActionId::LayerAlign5, "onLayerAlign5", &LayerCommands::onLayerAlign5},
        {ActionId::LayerAlign6, "onLayerAlign6", &LayerCommands::onLayerAlign6},
        {ActionId::LayerAlign7, "onLayerAlign7", &LayerCommands::onLayerAlign7},
        {ActionId::LayerAlign8, "onLayerAlign8", &LayerCommands::onLayerAlign8},
        {ActionId::SnapAdd3D, "onSnapAdd3D", &LayerCommands::onLayerAdd3D},
        {ActionId::LayerFill, "onLayerFill", &LayerCommands::onLayerFill},
        {ActionId::LayerVertically, "onLayerRotateV", &LayerCommands::onLayerRotateV},
        {ActionId::LayerHorizontally, "onLayerRotateH", &LayerCommands::onLayerRotateH},
        {ActionId::LayerRasterizeMaterial, "onLayerMaterialRasterize", &LayerCommands::onLayerMaterialRasterize},
    };
    return commands;
}

// Handlers that need the guard but do not go through runLayerCommand call this first. The callback
// captures this, so it reads the canvas that is current when the guard runs it, not the one
// current when the menu was last opened.
bool LayerCommands::allowed(ActionId action)
{
    return window_.commandAllowed(action, [this] { onLayerMenu(); });
}

// The order matters: the guard comes first, then the canvas, then the preamble, so a refused
// action or a window without a canvas leaves floating edits alone. Nothing runs after the command
// here, so any repainting is up to the canvas method that the lambda calls.
void LayerCommands::runLayerCommand(ActionId action, const std::function<void(WidgetChild&)>& command,
                                    TLayerPreamble preamble)
{
    if (!allowed(action))
        return;
    // Looked up only after the guard has answered. A missing canvas ends the command without a
    // message.
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    // A command from a shortcut during a stroke would change the layer under the pen.
    if (preamble == TLayerPreamble::full ? !::runEditPreamble(window_) : ::isMenuForbidden(window_))
        return;
    // The command runs before this method returns, so lambdas may use the reference during the
    // call but must not keep it.
    command(*child);
}

// Does not ask the action guard; onLayerAdd1, 8, 32 and onLayerAddFolder do that before calling.
// The tests stop at the first failure, so a document without room is refused before the edit
// preamble touches anything that floats over the canvas. As canAddLayer is tested here too,
// callers that skip the guard are held to the same limit.
void LayerCommands::onLayerAdd(int kind)
{
    WidgetChild* child = window_.currentChild();
    if (!child || !child->document().canAddLayer() || !::runEditPreamble(window_))
        return;
    // Only kind -3 looks up a name, Snap menu text 12; every other kind passes an empty one.
    child->layers().addLayer(kind,
                             kind == commandAdd3D ? AppContext::instance().menuSnapText(commandSnap3DText) : QString());
}

// Sets every entry on each call, also to false, since the actions belong to the window and would
// otherwise keep the state of the canvas shown before. It only reads the document, so it can run
// as often as the guard or the menu asks.
void LayerCommands::onLayerMenu()
{
    // Null passes down the chain: no canvas gives no document, and no document gives no active
    // layer. Each condition below tests its pointer first, so without a canvas every entry ends up
    // disabled and unchecked.
    const WidgetChild* child = window_.currentChild();
    const tolv::CMangaDocument* doc = child ? &child->document() : nullptr;
    const tolv::CMangaLayer* active = doc ? doc->getActiveLayer() : nullptr;
    const bool add = doc && doc->canAddLayer();
    for (ActionId name : {ActionId::LayerAdd1, ActionId::LayerAdd8, ActionId::LayerAdd32, ActionId::LayerAddFolder,
                          ActionId::LayerAddMask, ActionId::LayerAddStencil, ActionId::LayerAddHalftone})
        window_.action(name)->setEnabled(add);
    window_.action(ActionId::LayerDuplicate)->setEnabled(doc && doc->canDuplicateLayers());
    window_.action(ActionId::LayerRemove)->setEnabled(doc && doc->canDeleteLayers());
    window_.action(ActionId::LayerMerge)->setEnabled(doc && doc->canMergeDown());
    window_.action(ActionId::LayerMergeFolder)->setEnabled(doc && doc->canMergeFolder());
    // Combining puts the layer into a new folder, so it needs only room for one more layer.
    window_.action(ActionId::LayerCombineInFolder)->setEnabled(add);
    // Merging all also flattens an opaque background onto a single layer, so any canvas may.
    window_.action(ActionId::LayerMergeAll)->setEnabled(doc != nullptr);
    // True only with an active layer, so later conditions that begin with pixel may use active
    // without testing it again.
    const bool pixel = active && active->isPixelKind();
    // Protecting alpha means something only where a layer keeps its own alpha; a layer clips only onto
    // one below that does not clip itself; a lock may be set on any layer.
    window_.action(ActionId::LayerProtectAlpha)->setEnabled(active && active->kind == tolv::CMangaLayer::kind32);
    // Asked by index because the answer depends on the layer's place in the stack, not on the
    // layer alone.
    window_.action(ActionId::LayerClipping)->setEnabled(doc && doc->canToggleClipping(doc->getActiveIndex()));
    window_.action(ActionId::LayerLock)->setEnabled(active != nullptr);
    // The marks are copied from the layer's attributes. QAction::setChecked does not emit
    // triggered, so setting a mark cannot start the command it stands for.
    window_.action(ActionId::LayerProtectAlpha)->setChecked(active && active->attributes.protectAlpha);
    window_.action(ActionId::LayerClipping)->setChecked(active && active->attributes.clipping);
    window_.action(ActionId::LayerLock)->setChecked(active && active->attributes.locked);
    // A mask's pixels are coverage, not colour: it keeps its depth until it stops being a mask.
    const int32_t kind = active && !active->attributes.masking ? active->kind : -1;
    // Kind -1, used for no layer and for a masking one, is meant to match none of these tests.
    // Each conversion leaves out its own target: an 8-bit layer may become colour or 1-bit, but is
    // not offered 8-bit again. A text layer can only become colour.
    window_.action(ActionId::LayerConvertColor)
        ->setEnabled(kind == tolv::CMangaLayer::kind1 || kind == tolv::CMangaLayer::kind8
                     || kind == tolv::CMangaLayer::kindText);
    window_.action(ActionId::LayerConvert8)
        ->setEnabled(kind == tolv::CMangaLayer::kind1 || kind == tolv::CMangaLayer::kind32);
    window_.action(ActionId::LayerConvert1)
        ->setEnabled(kind == tolv::CMangaLayer::kind8 || kind == tolv::CMangaLayer::kind32);
    // The canvas answers for flipping and aligning, not the document, so both need a child and not
    // just a layer.
    const bool flip = child && child->layers().canFlipLayer();
    window_.action(ActionId::LayerVertically)->setEnabled(flip);
    window_.action(ActionId::LayerHorizontally)->setEnabled(flip);
    // A locked layer's pixels stay as they are.
    const bool paintable = pixel && !active->attributes.locked;
    window_.action(ActionId::LayerFill)->setEnabled(paintable);
    window_.action(ActionId::LayerClear)->setEnabled(paintable);
    // A turn by a chosen angle turns the whole layer: not while a selection holds pixels.
    const tolv::CMangaSelection* selection = doc ? doc->activeSelectionMask() : nullptr;
    // A selection object whose mask is empty does not count: the entry is disabled only when the
    // mask really has content.
    window_.action(ActionId::LayerRotateDeg)->setEnabled(pixel && !(selection && selection->mask.hasContent()));
    const bool align = child && child->layers().canAlignLayer();
    // Steps through the nine alignment ids from LayerAlign0, so i = 8 reaches LayerAlign8.
    // runLayerAlign uses the same stepping, so the ids must keep their order.
    for (int i = 0; i < 9; ++i)
        window_.action(actionAfter(ActionId::LayerAlign0, int(i)))->setEnabled(align);
    window_.action(ActionId::LayerRasterizeMaterial)->setEnabled(pixel && active->materials.hasMaterials());
    // Null for a layer that is not a pixel layer switches off all the material entries in one
    // call.
    enableMaterialActions(pixel ? active : nullptr);
    const bool eightBit = active && active->kind == tolv::CMangaLayer::kind8;
    const bool masked = eightBit && active->attributes.masking;
    // The number in each pair is the maskingType the entry stands for. An 8-bit masking layer of
    // type 1 has both entries enabled and only Stencil checked; an 8-bit layer that is not masking
    // has both enabled and neither checked.
    for (const auto& [name, type] :
         {std::pair{ActionId::LayerConvertMask, 0}, std::pair{ActionId::LayerConvertStencil, 1}}) {
        QAction* entry = window_.action(name);
        entry->setEnabled(eightBit);
        entry->setChecked(masked && active->attributes.maskingType == type);
    }
}

// Everything hangs on one material, the current one of the layer's list. With no pixel layer, no
// materials or no current material, the pointer is null and the entries that act on a material are
// disabled.
void LayerCommands::enableMaterialActions(const tolv::CMangaLayer* pixelLayer)
{
    // The list is indexed only when it has materials, and the result is still tested for null
    // below.
    const tolv::CMangaMaterial* material = pixelLayer && pixelLayer->materials.hasMaterials()
        ? pixelLayer->materials.list.at(pixelLayer->materials.list.currentIndex())
        : nullptr;
    // Each type other than an image counts as a frame here, while dividing further down asks for
    // the rectangular frame type alone.
    const bool frame = material && material->type != tolv::CMangaMaterial::typeImage;
    const bool picture = material && material->type == tolv::CMangaMaterial::typeImage;
    window_.action(ActionId::LayerMaterialProperty)->setEnabled(frame);
    window_.action(ActionId::LayerMaterialDivide)
        ->setEnabled(material && material->type == tolv::CMangaMaterial::typeRectFrame);
    // Offered only when there is something to reset: a picture scaled 1.0 by 0.5 enables it, one
    // scaled 1.0 by 1.0 does not. The comparison is exact, so even a tiny deviation enables the
    // entry.
    window_.action(ActionId::LayerMaterial100)
        ->setEnabled(picture && (material->placement.scaleX != 1.0 || material->placement.scaleY != 1.0));
    window_.action(ActionId::LayerMaterial0)->setEnabled(picture && material->placement.angle != 0.0);
    // Adding a frame needs no existing material, just an unlocked pixel layer.
    window_.action(ActionId::LayerAddKoma)->setEnabled(pixelLayer && !pixelLayer->attributes.locked);
}

// Asks the guard, then passes the bit depth as the add kind. The 8 and 32 bit handlers and the
// folder one, with kind 0, follow the same two steps.
void LayerCommands::onLayerAdd1()
{
    if (allowed(ActionId::LayerAdd1))
        onLayerAdd(1);
}

void LayerCommands::onLayerAdd8()
{
    if (allowed(ActionId::LayerAdd8))
        onLayerAdd(8);
}

void LayerCommands::onLayerAdd32()
{
    if (allowed(ActionId::LayerAdd32))
        onLayerAdd(32);
}

void LayerCommands::onLayerAddFolder()
{
    if (allowed(ActionId::LayerAddFolder))
        onLayerAdd(0);
}

// The 0 is the menu's own number for a mask, not an add kind; addMaskOrStencil translates it.
// Given straight to onLayerAdd it would add a folder.
void LayerCommands::onLayerAddMask()
{
    addMaskOrStencil(0);
}

void LayerCommands::onLayerAddStencil()
{
    addMaskOrStencil(1);
}

// Listed in the table under SnapAdd3D, not under a Layer id. The tests in onLayerAdd decide
// whether a layer is added.
void LayerCommands::onLayerAdd3D()
{
    onLayerAdd(commandAdd3D);
}

// Uses the default full preamble, as do merging, removing, clearing, filling, flipping and
// rasterizing, so whatever floats over the canvas is dealt with before the layer stack or its
// pixels change.
void LayerCommands::onLayerDuplicate()
{
    runLayerCommand(ActionId::LayerDuplicate, [](WidgetChild& c) { c.layers().duplicateLayers(); });
}

void LayerCommands::onLayerMerge()
{
    runLayerCommand(ActionId::LayerMerge, [](WidgetChild& c) { c.layers().mergeDown(); });
}

void LayerCommands::onLayerMergeFolder()
{
    runLayerCommand(ActionId::LayerMergeFolder, [](WidgetChild& c) { c.layers().mergeFolder(); });
}

void LayerCommands::onLayerCombineInFolder()
{
    runLayerCommand(ActionId::LayerCombineInFolder, [](WidgetChild& c) { c.layers().combineInFolder(); });
}

void LayerCommands::onLayerRemove()
{
    runLayerCommand(ActionId::LayerRemove, [](WidgetChild& c) { c.layers().deleteLayers(); });
}

// Runs without the edit preamble, like the clipping and lock toggles: the command still stops
// while the canvas is busy, but it does not first settle a floating edit.
void LayerCommands::onLayerProtectAlpha()
{
    runLayerCommand(
        ActionId::LayerProtectAlpha, [](WidgetChild& c) { c.layers().toggleLayerProtectAlpha(); },
        TLayerPreamble::none);
}

void LayerCommands::onLayerClipping()
{
    runLayerCommand(
        ActionId::LayerClipping, [](WidgetChild& c) { c.layers().toggleLayerClipping(); }, TLayerPreamble::none);
}

void LayerCommands::onLayerLock()
{
    runLayerCommand(
        ActionId::LayerLock, [](WidgetChild& c) { c.layers().toggleLayerLock(); }, TLayerPreamble::none);
}

// The three depth conversions also skip the edit preamble. Which source kinds are accepted is
// decided by the conversion entries in onLayerMenu.
void LayerCommands::onLayerConvertColor()
{
    runLayerCommand(
        ActionId::LayerConvertColor, [](WidgetChild& c) { c.layers().convertLayerToColour(); }, TLayerPreamble::none);
}

void LayerCommands::onLayerConvert8()
{
    runLayerCommand(
        ActionId::LayerConvert8, [](WidgetChild& c) { c.layers().convertLayerToGrey(); }, TLayerPreamble::none);
}

void LayerCommands::onLayerConvert1()
{
    runLayerCommand(
        ActionId::LayerConvert1, [](WidgetChild& c) { c.layers().convertLayerToMono(); }, TLayerPreamble::none);
}

// The table stores member functions without parameters, so each of the nine positions needs its
// own handler that passes its number on.
void LayerCommands::onLayerAlign0()
{
    runLayerAlign(0);
}
void LayerCommands::onLayerAlign1()
{
    runLayerAlign(1);
}
void LayerCommands::onLayerAlign2()
{
    runLayerAlign(2);
}
void LayerCommands::onLayerAlign3()
{
    runLayerAlign(3);
}
void LayerCommands::onLayerAlign4()
{
    runLayerAlign(4);
}
void LayerCommands::onLayerAlign5()
{
    runLayerAlign(5);
}
void LayerCommands::onLayerAlign6()
{
    runLayerAlign(6);
}
void LayerCommands::onLayerAlign7()
{
    runLayerAlign(7);
}
void LayerCommands::onLayerAlign8()
{
    runLayerAlign(8);
}

// One number picks both the action to be guarded and the place on the canvas: 4 checks LayerAlign4
// and calls alignLayer(4). It must lie between 0 and 8, the range for which onLayerMenu sets a
// state.
void LayerCommands::runLayerAlign(int position)
{
    runLayerCommand(
        actionAfter(ActionId::LayerAlign0, position), [position](WidgetChild& c) { c.layers().alignLayer(position); },
        TLayerPreamble::none);
}

void LayerCommands::onLayerClear()
{
    runLayerCommand(ActionId::LayerClear, [](WidgetChild& c) { c.layers().clearSelected(); });
}

// A second entry point with the same effect, so it too passes the guard of LayerClear.
void LayerCommands::onClearLayer()
{
    onLayerClear();
}

void LayerCommands::onLayerConvertMask()
{
    toggleMaskType(ActionId::LayerConvertMask, 0);
}

void LayerCommands::onLayerConvertStencil()
{
    toggleMaskType(ActionId::LayerConvertStencil, 1);
}

// Applies the same gates as runLayerCommand without a preamble: the guard, a canvas that is not
// busy, and a current child. The type has to agree with the one compared in onLayerMenu, or the
// check mark would appear on the other entry.
void LayerCommands::toggleMaskType(ActionId action, int type)
{
    if (!allowed(action) || ::isMenuForbidden(window_))
        return;
    if (WidgetChild* child = window_.currentChild())
        child->layers().toggleMaskType(type);
}

// Translates the menu's numbering into add kinds, 0 to -4 and 1 to -5. The step is needed because
// onLayerAdd reads 0 as a folder and 1 as a 1-bit layer.
void LayerCommands::addMaskOrStencil(int kind)
{
    if (kind == int(TMaskOrStencil::mask))
        onLayerAdd(-4);
    else if (kind == int(TMaskOrStencil::stencil))
        onLayerAdd(-5);
    else
        // No layer is added, but the views are brought up to date as after the other two kinds, whose
        // add hands this and more through the canvas.
        window_.refreshEditorState(tolv::RefreshFlag::afterStructure);
}

void LayerCommands::onLayerFill()
{
    // Read before the guard and the preamble run and captured by value, so the fill uses the
    // foreground colour as it was when the command was called.
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor();
    runLayerCommand(ActionId::LayerFill, [colour](WidgetChild& c) { c.layers().fillSelected(colour); });
}

void LayerCommands::onLayerRotateV()
{
    runLayerCommand(ActionId::LayerVertically, [](WidgetChild& c) { c.layers().flipLayerVertically(); });
}

void LayerCommands::onLayerRotateH()
{
    runLayerCommand(ActionId::LayerHorizontally, [](WidgetChild& c) { c.layers().flipLayerHorizontally(); });
}

// onLayerMenu enables this only for a pixel layer that has materials, so the guard's callback
// covers the case with nothing to merge.
void LayerCommands::onLayerMaterialRasterize()
{
    runLayerCommand(ActionId::LayerRasterizeMaterial, [](WidgetChild& c) { c.layers().mergeMaterials(); });
}
