/*
 * Shows the active layer's properties and passes the user's changes on to the current canvas.
 * updatePanel copies the layer's attributes into the widgets. Each handler asks layerPanelTarget
 * for the canvas, gets null when the layer must not be changed, and otherwise calls one of the
 * canvas's layer operations. The combo and the boxes are connected to signals that Qt raises for
 * user actions only, so a refresh does not start an edit. Blend modes pass through one table,
 * which turns combo indexes into blend codes and back.
 */
#include "ui/panels/widget_layer_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_trackbar_simple.h"

WidgetLayerPanel* WidgetLayerPanel::instance = nullptr;

namespace {

// A blend code and the layer-panel text that names it, in the combo's order for a folder; other
// layers get the same list without its first entry.
struct TBlendEntry {
    // The value compared with attributes.mode of a layer; it is not the position in the table.
    int code;
    int textId;
};

// Entry 0 is for folders only and entry 1 is the fallback of blendCodeAt, so both must keep their
// places. The codes skip 4, so position and code part from there on: entry 4 holds code 5.
constexpr TBlendEntry layerBlendEntries[] = {
    {0, 15},  {1, 10},  {2, 11},  {3, 12},  {5, 28},  {6, 13},  {7, 14},  {8, 16},  {9, 17},
    {10, 18}, {11, 19}, {12, 20}, {13, 21}, {14, 22}, {15, 23}, {16, 24}, {17, 25}, {18, 26},
};
constexpr int layerBlendCount = int(std::size(layerBlendEntries));

// The bar works in the units of the layer's attributes.alpha, not in percent; the label beside it
// shows the percentage.
constexpr int layerOpacityMinimum = 3;
constexpr int layerOpacityMaximum = 255;
constexpr int layerComboVisibleItems = 20;
constexpr int layerPassThroughWarning = 27;
// What a change of clipping leaves to repaint: the layer list with this bar, the navigator.

enum class TLayerPanelText { opacity = 0, blending = 1, alphaLock = 2, clipping = 3, lock = 4 };

constexpr auto layerPanelText = catalogText<&AppContext::layerPanelText, TLayerPanelText>;

// The first entry of the list a layer gets.
int layerBlendFirst(bool folder)
{
    // Combo index plus this offset gives the table entry: index 0 means entry 0 for a folder and
    // entry 1 for another layer.
    return folder ? 0 : 1;
}

// Finishes the current canvas's floating edit and returns the canvas, or null when there is none
// or the gradation-map bar holds the layer; then the bar shows the layer as it is.
WidgetChild* layerPanelTarget(WidgetLayerPanel& panel)
{
    WidgetChild* child = panel.panelCanvas();
    if (!child)
        return nullptr;
    // This comes before the gradation-map check, so a floating edit is finished even when the
    // function then returns null.
    child->transform().applyTransform();
    if (IHostDocks* host = panel.panelHost<IHostDocks>(); host && host->isGradMapBarVisible()) {
        // Qt has already switched the clicked box or combo entry by now; the refresh puts the
        // layer's own values back.
        panel.updatePanel();
        return nullptr;
    }
    return child;
}

} // namespace

WidgetLayerPanel::WidgetLayerPanel(QWidget* parent) : QWidget(parent)
{
    instance = this;
    blendCombo = new QComboBox(this);
    blendCombo->setObjectName(QStringLiteral("layerBlendCombo"));
    blendCombo->setFocusPolicy(Qt::NoFocus);
    blendCombo->setMaxVisibleItems(layerComboVisibleItems);
    opacityBar = new WidgetTrackbarSimple(this);
    opacityBar->setObjectName(QStringLiteral("layerOpacityBar"));
    opacityBar->view.setRange(layerOpacityMinimum, layerOpacityMaximum, layerOpacityMaximum);
    opacityBar->view.setEnabled(false);
    // The callback captures nothing and looks the panel up when it fires; once the destructor has
    // cleared the pointer, a release does nothing.
    opacityBar->onRelease = [] {
        if (instance)
            instance->onOpacityReleased();
    };
    opacityLabel = new QLabel(QStringLiteral("100%"), this);
    opacityLabel->setObjectName(QStringLiteral("layerOpacityLabel"));
    const auto makeCheck = [this](TLayerPanelText text, const char* name) {
        auto* box = new QCheckBox(layerPanelText(text), this);
        box->setObjectName(QLatin1String(name));
        box->setCheckable(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    clipCheck = makeCheck(TLayerPanelText::clipping, "layerClipCheck");
    protectCheck = makeCheck(TLayerPanelText::alphaLock, "layerProtectCheck");
    lockCheck = makeCheck(TLayerPanelText::lock, "layerLockCheck");

    // The stretches 2 + 5 + 1 here and 2 + 6 in the blend row both add up to 8, so the two
    // captions get the same share and the bar and the combo line up.
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(layerPanelText(TLayerPanelText::opacity), this), 2);
    opacityRow->addWidget(opacityBar, 5);
    opacityRow->addWidget(opacityLabel, 1);
    auto* blendRow = new QHBoxLayout;
    blendRow->addWidget(new QLabel(layerPanelText(TLayerPanelText::blending), this), 2);
    blendRow->addWidget(blendCombo, 6);
    // With plain set the active layer does not count, so the combo starts with the 17 entries of
    // an ordinary layer. updatePanel below changes to the 18 of a folder if one is active.
    fillBlendModes(true);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(protectCheck);
    checkRow->addWidget(clipCheck);
    checkRow->addWidget(lockCheck);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(opacityRow);
    layout->addLayout(blendRow);
    layout->addLayout(checkRow);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    // clicked and activated are not raised by setChecked or setCurrentIndex, so updatePanel can
    // set these widgets without calling the slots. Signals such as toggled or currentIndexChanged
    // would turn a refresh into an edit.
    connect(protectCheck, &QCheckBox::clicked, this, &WidgetLayerPanel::onProtect);
    connect(clipCheck, &QCheckBox::clicked, this, &WidgetLayerPanel::onClip);
    connect(lockCheck, &QCheckBox::clicked, this, &WidgetLayerPanel::onLock);
    connect(blendCombo, &QComboBox::activated, this, &WidgetLayerPanel::modeChange);
    updatePanel();
}

WidgetLayerPanel::~WidgetLayerPanel()
{
    // A newer panel may have taken the pointer over; it must then stay as it is.
    if (instance == this)
        instance = nullptr;
}

// Index 3 is entry 3, code 3, for a folder, but entry 4, code 5, for another layer. An index
// outside the list, such as -1, gives the code of entry 1.
int WidgetLayerPanel::blendCodeAt(int index, bool folder)
{
    const int entry = index + layerBlendFirst(folder);
    return entry >= layerBlendFirst(folder) && entry < layerBlendCount ? layerBlendEntries[entry].code
                                                                       : layerBlendEntries[1].code;
}

// Code 5 is at index 4 for a folder and at 3 for another layer. The search starts at the first
// entry of the wanted list, so code 0 on a layer that is no folder is not found and gives 0.
int WidgetLayerPanel::blendIndexOf(int code, bool folder)
{
    for (int entry = layerBlendFirst(folder); entry < layerBlendCount; ++entry)
        if (layerBlendEntries[entry].code == code)
            return entry - layerBlendFirst(folder);
    return 0;
}

void WidgetLayerPanel::fillBlendModes(bool plain)
{
    const WidgetChild* child = panelCanvas();
    const tolv::CMangaLayer* layer = child ? child->document().getActiveLayer() : nullptr;
    const bool folder = !plain && layer && layer->kind == tolv::CMangaLayer::kindFolder;
    // Every refresh asks; the list is rebuilt only when the other list (with or without
    // "through") is wanted.
    const int first = layerBlendFirst(folder);
    // The count, 18 or 17, already tells the two lists apart. Comparing the first text also
    // rebuilds the list when the catalog gives another text for that entry.
    if (blendCombo->count() == layerBlendCount - first
        && blendCombo->itemText(0) == AppContext::instance().layerPanelText(layerBlendEntries[first].textId))
        return;
    // Clearing loses the current index and the first added item becomes current, so the caller has
    // to select the layer's mode again.
    blendCombo->clear();
    for (int entry = layerBlendFirst(folder); entry < layerBlendCount; ++entry)
        blendCombo->addItem(AppContext::instance().layerPanelText(layerBlendEntries[entry].textId));
}

void WidgetLayerPanel::updatePanel()
{
    const WidgetChild* child = panelCanvas();
    const tolv::CMangaDocument* document = child ? &child->document() : nullptr;
    const tolv::CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer) {
        blendCombo->setCurrentIndex(0);
        blendCombo->setEnabled(false);
        opacityBar->view.setEnabled(false);
        opacityEnabled_ = false;
        for (QCheckBox* box : {protectCheck, clipCheck, lockCheck}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        opacityLabel->setEnabled(false);
        opacityLabel->setText(tr("---"));
        repaint();
        return;
    }
    // The list must be the right one before the index is compared below, because the same index
    // names different modes in the two lists.
    fillBlendModes(false);
    const bool folder = layer->kind == tolv::CMangaLayer::kindFolder;
    // With several layers selected the combo still shows the active layer's mode but cannot be
    // changed.
    const bool blendEnabled = document->layers.countSelected() == 1;
    const int blendIndex = blendIndexOf(layer->attributes.mode, folder);
    const bool protectEnabled = layer->kind == tolv::CMangaLayer::kind32;
    const bool clipEnabled = document->canToggleClipping(document->getActiveIndex());
    const QString opacityText = AppContext::opacityPercentText(layer->attributes.alpha);
    // The dispatcher asks after every pointer event: a bar that already shows the layer is not
    // drawn again.
    const bool shown = blendCombo->isEnabled() == blendEnabled && blendCombo->currentIndex() == blendIndex
        && opacityEnabled_ && opacityBar->view.value(0) == layer->attributes.alpha
        && protectCheck->isEnabled() == protectEnabled
        && protectCheck->isChecked() == (layer->attributes.protectAlpha != 0) && clipCheck->isEnabled() == clipEnabled
        && clipCheck->isChecked() == (layer->attributes.clipping != 0) && lockCheck->isEnabled()
        && lockCheck->isChecked() == (layer->attributes.locked != 0) && opacityLabel->isEnabled()
        && opacityLabel->text() == opacityText;
    if (shown)
        return;
    blendCombo->setEnabled(blendEnabled);
    blendCombo->setCurrentIndex(blendIndex);
    opacityBar->view.setEnabled(true);
    opacityEnabled_ = true;
    opacityBar->view.setValue(0, layer->attributes.alpha);
    protectCheck->setEnabled(protectEnabled);
    protectCheck->setChecked(layer->attributes.protectAlpha != 0);
    clipCheck->setEnabled(clipEnabled);
    clipCheck->setChecked(layer->attributes.clipping != 0);
    lockCheck->setEnabled(true);
    lockCheck->setChecked(layer->attributes.locked != 0);
    opacityLabel->setEnabled(true);
    opacityLabel->setText(opacityText);
    repaint();
}

void WidgetLayerPanel::modeChange(int index)
{
    WidgetChild* child = layerPanelTarget(*this);
    const tolv::CMangaLayer* layer = child ? child->document().getActiveLayer() : nullptr;
    if (!layer)
        return;
    // The index is read against the list for the layer's kind, the same test that fillBlendModes
    // uses to fill the combo.
    child->layers().setLayerBlendMode(blendCodeAt(index, layer->kind == tolv::CMangaLayer::kindFolder));
    updatePanel();
}

void WidgetLayerPanel::onOpacityReleased()
{
    WidgetChild* child = layerPanelTarget(*this);
    if (!child)
        return;
    const tolv::CWaitCursorScope cursor;
    // The bar still holds the released value here: layerPanelTarget resets it only when it returns
    // null.
    child->layers().setLayerOpacity(int(opacityBar->view.value(0)));
    updatePanel();
}

void WidgetLayerPanel::onClip()
{
    // Qt flips the box before it raises clicked, so isChecked is already the state the user asked
    // for.
    toggleClip(clipCheck->isChecked());
}

void WidgetLayerPanel::onLock()
{
    toggleLock(lockCheck->isChecked());
}

void WidgetLayerPanel::onProtect()
{
    toggleProtect(protectCheck->isChecked());
}

void WidgetLayerPanel::toggleClip(bool on)
{
    WidgetChild* child = layerPanelTarget(*this);
    const tolv::CMangaLayer* layer = child ? child->document().getActiveLayer() : nullptr;
    if (!layer)
        return;
    const tolv::CWaitCursorScope cursor;
    // Only switching clipping on for a folder whose mode is 0, the pass-through entry, brings the
    // warning; switching it off does not.
    if (on && layer->kind == tolv::CMangaLayer::kindFolder && layer->attributes.mode == 0) {
        // Clipping goes ahead after the warning.
        showCanvasWarning(this, AppContext::instance().layerPanelText(layerPassThroughWarning));
    }
    child->layers().toggleLayerClipping();
}

// The parameter has no name because the operation flips the layer's own flag and takes no target
// state. toggleProtect works the same way.
void WidgetLayerPanel::toggleLock(bool)
{
    if (WidgetChild* child = layerPanelTarget(*this))
        child->layers().toggleLayerLock();
}

void WidgetLayerPanel::toggleProtect(bool)
{
    if (WidgetChild* child = layerPanelTarget(*this))
        child->layers().toggleLayerProtectAlpha();
}
