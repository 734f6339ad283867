/*
 * Builds a tool bar of layer commands and keeps its enabled state in step with the current
 * document. A click travels from the action to a small slot, which passes an action id to the main
 * window, so no layer is changed here. The constructor creates the actions first, then gives them
 * icons and texts, then sets their enabled state. That order matters because the later steps work
 * on the action pointers stored by the first. After that, updatePanel has to be called again
 * whenever the canvas or its layers change.
 */
#include "ui/panels/widget_layer_bottom.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_button_looks.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Used for the tool bar and again for the button looks, so both must come from this one value.
constexpr int layerBottomIconSize = 16;

// The catalog's texts of the buttons.
enum class LayerBottomText : int {
    // The numbers are positions in the catalog's text list, not the order of the buttons: remove
    // is 3 here but stands last in the bar. Renumbering would put wrong texts on the buttons.
    add = 0,
    duplicate = 1,
    merge = 2,
    remove = 3,
    add8 = 4,
    add1 = 5,
    addFolder = 6,
    addHalftone = 7,
    addOther = 8,
    addMask = 9,
    addStencil = 10,
};

constexpr auto layerBottomText = catalogText<&AppContext::layerBottomText, LayerBottomText>;

} // namespace

WidgetLayerBottom::WidgetLayerBottom(QWidget* parent) : QWidget(parent)
{
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(layerBottomIconSize, layerBottomIconSize));
    // The order of these calls is the order of the buttons from left to right.
    addAction = addPanelAction(toolBar, this, &WidgetLayerBottom::onAdd);
    add8Action = addPanelAction(toolBar, this, &WidgetLayerBottom::onAdd8);
    add1Action = addPanelAction(toolBar, this, &WidgetLayerBottom::onAdd1);
    // Hidden until setBitDepthButtonsVisible(true) is called, yet updatePanel keeps their enabled
    // state current, so they are right as soon as they appear.
    add8Action->setVisible(false);
    add1Action->setVisible(false);

    // The three special layer kinds go into a menu behind one button, which takes its place in the
    // bar between the plain add buttons and the folder button.
    auto* menu = new QMenu(this);
    addHalftoneAction = addPanelAction(menu, this, &WidgetLayerBottom::onAddHalftone);
    addMaskAction = addPanelAction(menu, this, &WidgetLayerBottom::onAddMask);
    addStencilAction = addPanelAction(menu, this, &WidgetLayerBottom::onAddStencil);
    addOtherButton = addPanelMenuButton(toolBar, menu);

    addFolderAction = addPanelAction(toolBar, this, &WidgetLayerBottom::onAddFolder);
    toolBar->addSeparator();
    duplicateAction = addPanelAction(toolBar, this, &WidgetLayerBottom::onDuplicate);
    mergeAction = addPanelAction(toolBar, this, &WidgetLayerBottom::onMerge);
    toolBar->addSeparator();
    removeAction = addPanelAction(toolBar, this, &WidgetLayerBottom::onRemove);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    // Has to run before the loop below, which copies the status tips into the menu entries' text.
    onUiPixelRatioChanged();
    // The menu's entries carry their text as well.
    for (QAction* action : {addHalftoneAction, addMaskAction, addStencilAction})
        action->setText(action->statusTip());
    // Gives the buttons a correct enabled state before the first refresh from outside.
    updatePanel();
}

// Can be repeated at will, since it only sets looks on existing actions. The texts of the menu
// entries are set once in the constructor and are not renewed here.
void WidgetLayerBottom::onUiPixelRatioChanged()
{
    setPanelButtonLooks(
        toolBar,
        {
            {addAction, ":/images/layer_add.png", layerBottomText(LayerBottomText::add)},
            {add8Action, ":/images/layer_add8.png", layerBottomText(LayerBottomText::add8)},
            {add1Action, ":/images/layer_add1.png", layerBottomText(LayerBottomText::add1)},
            {addHalftoneAction, ":/images/layer_add_halftone.png", layerBottomText(LayerBottomText::addHalftone)},
            {addMaskAction, ":/images/layer_add_mask.png", layerBottomText(LayerBottomText::addMask)},
            {addStencilAction, ":/images/layer_add_stencil.png", layerBottomText(LayerBottomText::addStencil)},
            {addFolderAction, ":/images/layer_folder.png", layerBottomText(LayerBottomText::addFolder)},
            {duplicateAction, ":/images/layer_duplicate.png", layerBottomText(LayerBottomText::duplicate)},
            {mergeAction, ":/images/layer_merge.png", layerBottomText(LayerBottomText::merge)},
            {removeAction, ":/images/layer_remove.png", layerBottomText(LayerBottomText::remove)},
            {addOtherButton, ":/images/layer_add_other.png", layerBottomText(LayerBottomText::addOther)},
        },
        layerBottomIconSize);
}

void WidgetLayerBottom::setBitDepthButtonsVisible(bool visible)
{
    add8Action->setVisible(visible);
    add1Action->setVisible(visible);
}

// A missing canvas gives a null document, and the && tests below then yield false before the
// document is touched.
void WidgetLayerBottom::updatePanel()
{
    const WidgetChild* child = panelCanvas();
    const tolv::CMangaDocument* document = child ? &child->document() : nullptr;
    // Asked once and shared by the seven add actions and the menu button, so they switch together.
    const bool add = document && document->canAddLayer();
    for (QAction* action :
         {addAction, add8Action, add1Action, addHalftoneAction, addMaskAction, addStencilAction, addFolderAction})
        action->setEnabled(add);
    addOtherButton->setEnabled(add);
    duplicateAction->setEnabled(document && document->canDuplicateLayers());
    mergeAction->setEnabled(document && document->canMergeDown());
    removeAction->setEnabled(document && document->canDeleteLayers());
}

// Plain add means the 32-bit command. Like the slots below, it leaves the enabled state alone;
// that changes with the next updatePanel.
void WidgetLayerBottom::onAdd()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAdd32);
}

void WidgetLayerBottom::onAdd8()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAdd8);
}

void WidgetLayerBottom::onAdd1()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAdd1);
}

void WidgetLayerBottom::onAddHalftone()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAddHalftone);
}

void WidgetLayerBottom::onAddMask()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAddMask);
}

void WidgetLayerBottom::onAddStencil()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAddStencil);
}

void WidgetLayerBottom::onAddFolder()
{
    runMainWindowCommand(panelServices(), ActionId::LayerAddFolder);
}

void WidgetLayerBottom::onDuplicate()
{
    runMainWindowCommand(panelServices(), ActionId::LayerDuplicate);
}

void WidgetLayerBottom::onMerge()
{
    runMainWindowCommand(panelServices(), ActionId::LayerMerge);
}

void WidgetLayerBottom::onRemove()
{
    runMainWindowCommand(panelServices(), ActionId::LayerRemove);
}
