/*
 * Recolours the active layer through an edited gradient, first as a preview on the canvas and
 * then, on Apply, in the layer's own pixels. showEvent binds the bar to the current canvas,
 * remembers the layer's blend mode and opacity and draws the first preview. Gradient edits stay in
 * gradEdit until Apply, while opacity and blend mode go into the layer at once, so the saved
 * values are needed to undo them. Apply and Cancel finish through closeBar, which hides the bar
 * while the canvas is still bound and then drops the binding.
 */
#include "ui/canvas/widget_grad_map.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/canvascmd/filter_commands.h"
#include "engine/colour/gradient.h"
#include "engine/colour/gradient_anchor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/catalog_text.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/common/workaround_color_dialog.h"
#include "ui/gradation/gradient_clipboard.h"
#include "ui/gradation/widget_grad_edit.h"
#include "ui/gradation/widget_grad_map_list.h"

namespace {

constexpr int gradMapOpacityText = 34; // "Opacity"
constexpr int gradMapBlendText = 31;   // "Blend"
constexpr int gradMapHueText = 0;      // "Hue"

// The bar's buttons and groups in the cloud messages.
enum class GradMapText {
    apply = 9704,            // "Apply"
    cancel = 9710,           // "Cancel"
    anchorGroup = 11085,     // "Anchor settings"
    layerGroup = 11086,      // "Layer settings"
    colour = 11087,          // "Color"
    interpolate = 11088,     // "Interpolate"
    interpolateAll = 11089,  // "Interpolate all anchors"
    importClipboard = 11095, // "Import from clipboard"
    exportClipboard = 11096, // "Export to clipboard"
};

constexpr auto gradMapText = catalogText<&AppContext::messageText, GradMapText>;

constexpr int32_t gradMapPreviewMargin = 32;
constexpr int gradMapBlendListWidth = 180;
constexpr int gradMapMaxHue = 360;
constexpr int gradMapMaxOpacity = 100;
// Layer alpha units per percent of the opacity slider: alpha runs to 255 and the slider to 100.
// Reading the layer divides by it, writing the layer multiplies by it.
constexpr double gradMapOpacityStep = 2.55;
// Fallback for onBlendChanged when the box has no usable row; it is also the mode of the first
// row.
constexpr int32_t gradMapNormalBlend = 1;
constexpr int gradMapImportFailed = 11094;
const char* const gradMapUndoName = "WidgetGradMap accept";
const std::u16string gradMapNewPresetName = u"----";

// Interpolation choices: catalog id, mode.
constexpr struct {
    int text;
    int mode;
} gradMapInterpolations[] = {{11080, 0}, {11081, 1}, {11082, 3}, {11083, 4}, {11084, 2}};

// Blend choices: layer panel catalog id, blend mode; "through" and "inverse" are not offered.
constexpr struct {
    int text;
    int mode;
} gradMapBlends[] = {{10, 1},  {11, 2},  {12, 3},  {28, 5},  {13, 6},  {14, 7},  {16, 8},  {17, 9}, {18, 10},
                     {19, 11}, {20, 12}, {21, 13}, {22, 14}, {23, 15}, {24, 16}, {25, 17}, {26, 18}};

// Accepts a null canvas and then returns null, so a slot can pass the bound canvas unchecked and
// test just the layer it gets back.
tolv::CMangaLayer* gradMapTargetLayer(WidgetChild* canvas)
{
    return canvas ? canvasEngine(*canvas).document->getActiveLayer() : nullptr;
}

// The map is computed on 32-bit pixels, so both the preview and Apply ask this first. A null layer
// counts as not being a colour layer.
bool gradMapIsColourLayer(const tolv::CMangaLayer* layer)
{
    return layer && layer->kind == tolv::CMangaLayer::kind32;
}

// A tip of -1 means no tooltip; the test is for zero and up because 0 can be a catalog id.
QToolButton* gradMapButton(QWidget* parent, const QString& text, const char* icon = nullptr, int tip = -1)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    if (tip >= 0)
        button->setToolTip(AppContext::instance().messageText(tip));
    return button;
}

// A row of a group: the name label, then the controls it names.
QHBoxLayout* gradMapLabelledRow(const QString& text, QWidget* group, std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(text, group));
    for (QWidget* control : controls)
        row->addWidget(control);
    return row;
}

// Gives -1 when no row carries the value, which callers must check before selecting a row.
int gradMapIndexOfData(const QComboBox* box, int value)
{
    return box->findData(value);
}

} // namespace

// The explicit hide keeps the bar from appearing together with its parent. No canvas is touched
// here, because the binding is made in showEvent.
WidgetGradMap::WidgetGradMap(const TFloatingBarHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    buildForm();
    hide();
}

// The order matters: the layout steps use the widgets made by the two create steps, and the
// signals are connected last, so filling in the starting values does not run a slot.
void WidgetGradMap::buildForm()
{
    createButtons();
    createGroupControls();
    layoutLayerGroup();
    layoutAnchorGroup();

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(layerGroup);
    leftColumn->addWidget(gradEdit);
    auto* firstRow = new QHBoxLayout;
    firstRow->addLayout(leftColumn, 1);
    firstRow->addWidget(anchorGroup);
    QHBoxLayout* secondRow = buildButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(firstRow);
    layout->addLayout(secondRow);

    connectControls();
}

void WidgetGradMap::createButtons()
{
    gradEdit = new WidgetGradEdit(this);
    listButton = gradMapButton(this, QStringLiteral("List"), ":/images/icon_gradmap_list.png", 11102);
    flipButton = gradMapButton(this, QStringLiteral("Flip"), ":/images/icon_gradmap_flip.png", 11103);
    saveButton = gradMapButton(this, QStringLiteral("Save"), ":/images/icon_gradmap_save.png", 11105);
    saveNewButton = gradMapButton(this, QStringLiteral("Save as New"), ":/images/icon_gradmap_save_new.png", 11106);
    applyButton = gradMapButton(this, gradMapText(GradMapText::apply));
    cancelButton = gradMapButton(this, gradMapText(GradMapText::cancel));
    removeAnchorButton = gradMapButton(this, QStringLiteral("Remove"), ":/images/icon_gradmap_remove.png", 11104);
    interpolateAllButton = gradMapButton(this, gradMapText(GradMapText::interpolateAll));
    exportButton = gradMapButton(this, gradMapText(GradMapText::exportClipboard));
    importButton = gradMapButton(this, gradMapText(GradMapText::importClipboard));
}

// The controls are made as children of their group box, so disabling anchorGroup in UpdateControl
// disables its controls with it.
void WidgetGradMap::createGroupControls()
{
    const AppContext& texts = AppContext::instance();
    anchorGroup = new QGroupBox(gradMapText(GradMapText::anchorGroup), this);
    layerGroup = new QGroupBox(gradMapText(GradMapText::layerGroup), this);
    interpolationBox = new QComboBox(anchorGroup);
    for (const auto& item : gradMapInterpolations)
        interpolationBox->addItem(texts.messageText(item.text), item.mode);
    colorButton = new QToolButton(anchorGroup);
    hueSlider = new WidgetSpinSlider(0, 0, gradMapMaxHue, layerGroup);
    opacitySlider = new WidgetSpinSlider(gradMapMaxOpacity, 0, gradMapMaxOpacity, layerGroup);
    blendBox = new QComboBox(layerGroup);
    for (const auto& item : gradMapBlends)
        blendBox->addItem(texts.layerPanelText(item.text), item.mode);
    // Sets the width of the drop-down list alone, so long mode names can be read while the box in
    // the row stays narrow.
    blendBox->view()->setMinimumWidth(gradMapBlendListWidth);
    blendPrevButton = gradMapButton(layerGroup, QStringLiteral("prev"), ":/images/icon_gradmap_blend_prev.png");
    blendNextButton = gradMapButton(layerGroup, QStringLiteral("next"), ":/images/icon_gradmap_blend_next.png");
    updateColorButton(0xff000000u);
}

void WidgetGradMap::layoutLayerGroup()
{
    const AppContext& texts = AppContext::instance();
    auto* layerRow = new QHBoxLayout(layerGroup);
    layerRow->addWidget(new QLabel(texts.filterText(gradMapOpacityText), layerGroup));
    layerRow->addWidget(opacitySlider);
    layerRow->addWidget(new QLabel(texts.hueText(gradMapHueText), layerGroup));
    layerRow->addWidget(hueSlider);
    layerRow->addLayout(gradMapLabelledRow(texts.filterText(gradMapBlendText), layerGroup,
                                           {blendPrevButton, blendBox, blendNextButton}));
}

void WidgetGradMap::layoutAnchorGroup()
{
    auto* anchorColumn = new QVBoxLayout(anchorGroup);
    QHBoxLayout* colourRow = gradMapLabelledRow(gradMapText(GradMapText::colour), anchorGroup, {colorButton});
    // The stretch takes up the spare width, which keeps the colour button next to its label.
    colourRow->addStretch();
    QHBoxLayout* interpolationRow =
        gradMapLabelledRow(gradMapText(GradMapText::interpolate), anchorGroup, {interpolationBox});
    anchorColumn->addLayout(colourRow);
    anchorColumn->addLayout(interpolationRow);
    // This button was created as a child of the bar; adding it to this layout moves it under
    // anchorGroup, so it is greyed out with the group when no anchor is active.
    anchorColumn->addWidget(interpolateAllButton);
}

// Returns a row without a parent, which buildForm hands to the main layout. The stretch in the
// middle pushes Cancel and Apply to the right edge.
QHBoxLayout* WidgetGradMap::buildButtonRow()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout;
    // The casts are needed because a loop over a braced list wants one common element type, and
    // QToolButton and QFrame pointers differ.
    for (QWidget* widget : {static_cast<QWidget*>(listButton), static_cast<QWidget*>(flipButton),
                            static_cast<QWidget*>(removeAnchorButton), static_cast<QWidget*>(saveButton),
                            static_cast<QWidget*>(saveNewButton), static_cast<QWidget*>(line),
                            static_cast<QWidget*>(exportButton), static_cast<QWidget*>(importButton)})
        row->addWidget(widget);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(applyButton);
    return row;
}

void WidgetGradMap::connectControls()
{
    connect(gradEdit, &WidgetGradEdit::anchorChanged, this, &WidgetGradMap::onAnchorChanged);
    connect(gradEdit, &WidgetGradEdit::activeAnchorChanged, this, &WidgetGradMap::onActiveAnchorChanged);
    // The slots take no arguments, so the checked flag that clicked carries is dropped.
    const std::pair<QToolButton*, void (WidgetGradMap::*)()> clicks[] = {
        {listButton, &WidgetGradMap::onButtonListClicked},
        {flipButton, &WidgetGradMap::onButtonFlipClicked},
        {saveButton, &WidgetGradMap::onButtonSaveClicked},
        {saveNewButton, &WidgetGradMap::onButtonSaveNewClicked},
        {applyButton, &WidgetGradMap::onButtonApplyClicked},
        {cancelButton, &WidgetGradMap::onButtonCancelClicked},
        {removeAnchorButton, &WidgetGradMap::onButtonRemoveAnchorClicked},
        {interpolateAllButton, &WidgetGradMap::onButtonApplyInterpolateAllAnchorsClicked},
        {exportButton, &WidgetGradMap::onButtonExportToClipboardClicked},
        {importButton, &WidgetGradMap::onButtonImportFromClipboardClicked},
        {colorButton, &WidgetGradMap::onButtonAnchorColorClicked},
        {blendPrevButton, &WidgetGradMap::onBlendPrevClicked},
        {blendNextButton, &WidgetGradMap::onBlendNextClicked},
    };
    for (const auto& [button, slot] : clicks)
        connect(button, &QToolButton::clicked, this, slot);
    // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so
    // UpdateControl can move the box without writing back into the anchor. The blend box below
    // relies on the same rule.
    connect(interpolationBox, &QComboBox::activated, this, &WidgetGradMap::onComboAnchorInterpolateChanged);
    connect(hueSlider, &WidgetSpinSlider::valueChanging, this, &WidgetGradMap::onHueChanged);
    connect(opacitySlider, &WidgetSpinSlider::valueChanged, this, &WidgetGradMap::onLayerAlphaChanged);
    connect(blendBox, &QComboBox::activated, this, &WidgetGradMap::onBlendChanged);
    // Esc anywhere in the window cancels, as the bar's Cancel does, and Return (or Enter) applies, as a
    // dialog's default button would; the shortcuts live only while the bar shows.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &WidgetGradMap::onButtonCancelClicked);
    // Qt reports the main Return key and the keypad's Enter as two different keys, so each needs
    // its own shortcut.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* apply = new QShortcut(QKeySequence(key), this);
        apply->setContext(Qt::WindowShortcut);
        connect(apply, &QShortcut::activated, this, &WidgetGradMap::onButtonApplyClicked);
    }
}

// The alpha byte is ignored. For example, 0xff589dd0 gives rgb(88,157,208).
QString WidgetGradMap::colorButtonStyle(uint32_t colour)
{
    return QStringLiteral("QToolButton{border: 1px solid #CCCCCC;background-color: rgb(%1,%2,%3)}"
                          "QToolButton:hover {border: 1px solid #589DD0;}")
        .arg((colour >> 16) & 0xffu)
        .arg((colour >> 8) & 0xffu)
        .arg(colour & 0xffu);
}

void WidgetGradMap::updateColorButton(uint32_t colour)
{
    colorButton->setStyleSheet(colorButtonStyle(colour));
}

// Binds the bar to the canvas that is current now and loads the layer's settings into the
// controls. Qt already counts the widget as visible at this point, so the UpdateChild call below
// passes its isVisible test.
void WidgetGradMap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    canvas = host_.canvases->currentChild();
    tolv::CMangaLayer* layer = gradMapTargetLayer(canvas);
    if (!layer) {
        // Cleared before hide(), because hide() runs hideEvent at once and that must find no
        // canvas to disconnect or clean up.
        canvas = nullptr;
        hide();
        return;
    }
    // A mode without a row, such as 4, leaves the box on the row it had. The layer keeps its real
    // mode, and savedBlendMode records that one rather than what the box shows.
    if (const int index = gradMapIndexOfData(blendBox, layer->attributes.mode); index >= 0)
        blendBox->setCurrentIndex(index);
    // The division is cut to a whole percent: alpha 128 gives 50.2 and shows as 50.
    opacitySlider->setValue(int(layer->attributes.alpha / gradMapOpacityStep));
    savedBlendMode = layer->attributes.mode;
    savedOpacity = layer->attributes.alpha;
    // The unique connection keeps a repeated show event on the same canvas from connecting
    // UpdateChild twice and doing the preview work twice for each change of the view.
    connect(canvas, &WidgetChild::canvasDisplayAreaChange, this, &WidgetGradMap::UpdateChild, Qt::UniqueConnection);
    canvasEngine(*canvas).view->preview.capture(gradMapPreviewMargin);
    UpdateChild();
    UpdateControl();
    canvas->updateCursor();
}

// Undoes what showEvent set up on the canvas. With no canvas bound, as after a show that found no
// layer, there is nothing to undo.
void WidgetGradMap::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!canvas)
        return;
    disconnect(canvas, &WidgetChild::canvasDisplayAreaChange, this, &WidgetGradMap::UpdateChild);
    canvasEngine(*canvas).view->preview.clear();
}

// Rebuilds the preview from scratch, so it may be called after any change of gradient or view. It
// does nothing while the bar is unbound or hidden, or while the gradient has no anchors to map
// through.
void WidgetGradMap::UpdateChild()
{
    if (!canvas || !isVisible() || gradEdit->gradient()->anchorCount() == 0)
        return;
    tolv::CMangaPreview& preview = canvasEngine(*canvas).view->preview;
    // Every preview starts from the layer's own pixels.
    preview.capture(gradMapPreviewMargin);
    const tolv::CMangaLayer* layer = gradMapTargetLayer(canvas);
    // Layers of another kind skip the map and show their captured pixels unchanged.
    if (gradMapIsColourLayer(layer)) {
        const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        const uint32_t fore = state.getForeColor();
        const uint32_t back = state.getBackColor();
        // The map's steps do not commute with the view's reduction: below full size the layer's
        // own pixels are mapped, as Apply maps them, and reduced, so the preview is the result.
        tolv::CMangaSelection* selection = canvas->filters().filterSelection();
        const bool reduced =
            preview.filterAtFullSize([&](tolv::CImageTile<tolv::CImage32>& image, tolv::CImageTile<tolv::CImage8>&,
                                         tolv::CImageTile<tolv::CImage1>&) {
                tolv::CFilterApplier applier;
                applier.setup(image, layer->attributes.ofsx, layer->attributes.ofsy,
                              selection ? &selection->mask : nullptr, nullptr);
                applier.gradationMap(image, *gradEdit->gradient(), fore, back);
            });
        // A false result means the map was not run at full size, so the preview's own image is
        // mapped directly here.
        if (!reduced) {
            tolv::CFilterApplier applier;
            canvas->edit().fillPreviewApplier(applier);
            applier.gradationMap(preview.image32, *gradEdit->gradient(), fore, back);
        }
    }
    canvas->repaintAll();
}

// Copies the active anchor into the controls and changes nothing in the gradient. With no active
// anchor it disables the group and returns, leaving the remove button and the swatch as they were.
void WidgetGradMap::UpdateControl()
{
    tolv::TGradientAnchor* anchor = gradEdit->activeAnchor();
    anchorGroup->setEnabled(anchor != nullptr);
    if (!anchor)
        return;
    // Row 0 is chosen first so that a type without a row falls back to it instead of keeping the
    // previous anchor's choice.
    interpolationBox->setCurrentIndex(0);
    if (const int index = gradMapIndexOfData(interpolationBox, anchor->type); index >= 0)
        interpolationBox->setCurrentIndex(index);
    const tolv::TGradient& gradient = *gradEdit->gradient();
    // The first and last anchors cannot be removed, so the gradient keeps both its ends.
    removeAnchorButton->setEnabled(anchor != gradient.firstAnchor() && anchor != gradient.lastAnchor());
    updateColorButton(anchor->color);
}

void WidgetGradMap::onAnchorChanged()
{
    if (!gradEdit->activeAnchor())
        return;
    UpdateChild();
    UpdateControl();
    gradEdit->update();
}

// Choosing another anchor leaves the gradient as it is, so the controls are refreshed but the
// preview is not redone.
void WidgetGradMap::onActiveAnchorChanged()
{
    UpdateControl();
}

void WidgetGradMap::onButtonFlipClicked()
{
    gradEdit->flip();
    UpdateChild();
    // Which anchor is first or last may differ after the flip, and the remove button depends on
    // that.
    UpdateControl();
    gradEdit->update();
}

void WidgetGradMap::onButtonRemoveAnchorClicked()
{
    tolv::TGradient& gradient = *gradEdit->gradient();
    tolv::TGradientAnchor* anchor = gradEdit->activeAnchor();
    // Checked again here because UpdateControl does not touch the button when no anchor is active,
    // so a click can arrive in that state.
    if (!anchor || anchor == gradient.firstAnchor() || anchor == gradient.lastAnchor())
        return;
    gradient.removeAnchor(anchor);
    // The gradient handed the anchor back: it goes, and the bar forgets it.
    delete anchor;
    // Must come before UpdateControl, which asks gradEdit for the active anchor and would
    // otherwise be given the deleted one.
    gradEdit->bar.forgetAnchors();
    UpdateControl();
    UpdateChild();
    gradEdit->update();
}

void WidgetGradMap::onComboAnchorInterpolateChanged(int index)
{
    // The index is a row, and the mode is taken from its data: row 2 passes mode 3.
    gradEdit->setActiveAnchorInterpolation(interpolationBox->itemData(index).toInt());
    gradEdit->update();
}

// Writes the mode shown in the box to each anchor, both ends included. It needs no active anchor,
// and the box already shows the result, so UpdateControl is not called.
void WidgetGradMap::onButtonApplyInterpolateAllAnchorsClicked()
{
    tolv::TGradient& gradient = *gradEdit->gradient();
    const int mode = interpolationBox->currentData().toInt();
    for (int32_t i = 0; i < gradient.anchorCount(); ++i)
        gradient.anchorAt(i)->type = mode;
    UpdateChild();
    gradEdit->update();
}

void WidgetGradMap::onHueChanged()
{
    gradEdit->gradient()->setHue(hueSlider->value());
    UpdateChild();
    gradEdit->update();
}

// Runs for each colour tried in the open dialog, so the canvas follows the choice live. The change
// is provisional: onButtonAnchorColorClicked settles the final colour when the dialog closes.
void WidgetGradMap::onAnchorColorChanged(const QColor& colour)
{
    tolv::TGradientAnchor* anchor = gradEdit->activeAnchor();
    if (!anchor)
        return;
    // The anchor keeps its own alpha and takes just the RGB part: 0x80112233 with the pick
    // 0xFF4455 becomes 0x80FF4455.
    anchor->color = (anchor->color & 0xff000000u) | (colour.rgb() & 0xffffffu);
    UpdateChild();
    gradEdit->update();
}

void WidgetGradMap::onButtonAnchorColorClicked()
{
    tolv::TGradientAnchor* anchor = gradEdit->activeAnchor();
    if (!anchor)
        return;
    // Taken before the dialog opens, because the live changes overwrite the anchor's colour while
    // it runs. Cancelling puts this value back, and accepting takes the alpha from it.
    const uint32_t kept = anchor->color;
    // The dialog is given an opaque version of the colour. It has no parent to delete it, hence
    // the deleteLater at the end.
    auto* dialog = new workaroundColorDialog(QColor::fromRgb(kept | 0xff000000u), nullptr);
    connect(dialog, &workaroundColorDialog::currentColorChanged, this, &WidgetGradMap::onAnchorColorChanged);
    if (dialog->exec() == QDialog::Accepted)
        anchor->color = (kept & 0xff000000u) | (dialog->selectedColor().rgb() & 0xffffffu);
    else
        anchor->color = kept;
    updateColorButton(anchor->color);
    UpdateChild();
    gradEdit->update();
    disconnect(dialog, nullptr, this, nullptr);
    dialog->deleteLater();
}

// The row is not used; the list is asked for its current gradient. Without a list or a current
// gradient the bar keeps the one being edited.
void WidgetGradMap::gradMakerSelected(int)
{
    WidgetGradMapList* list = host_.docks->gradMapList();
    if (!list || !list->currentGradient())
        return;
    gradEdit->setGradient(*list->currentGradient());
    UpdateChild();
    UpdateControl();
    gradEdit->update();
}

// Opacity and blend mode are written to the layer itself, not to the preview, so the canvas cache
// is cleared as well, where UpdateChild just repaints.
void WidgetGradMap::afterLayerAttributes()
{
    if (canvas) {
        canvas->documentChanged(tolv::FilterRefresh::barPreview);
        canvas->clearCacheAndRepaint();
    }
}

void WidgetGradMap::onLayerAlphaChanged()
{
    if (tolv::CMangaLayer* layer = gradMapTargetLayer(canvas)) {
        // The cast drops the fraction: 50 percent comes to about 127.5 and is stored as 127.
        layer->attributes.alpha = uint8_t(opacitySlider->value() * gradMapOpacityStep);
        afterLayerAttributes();
    }
}

void WidgetGradMap::onBlendChanged()
{
    if (tolv::CMangaLayer* layer = gradMapTargetLayer(canvas)) {
        bool number = false;
        // With no current row the data is empty, the conversion reports failure and normal
        // blending is used.
        const int mode = blendBox->currentData().toInt(&number);
        layer->attributes.mode = number ? mode : gradMapNormalBlend;
        afterLayerAttributes();
    }
}

void WidgetGradMap::onBlendNextClicked()
{
    // Wraps from the last row to the first: with 17 rows, row 16 goes to (16 + 1) % 17 = 0.
    // Changing the row in code sends no activated signal, so the slot is called by hand.
    blendBox->setCurrentIndex((blendBox->currentIndex() + 1) % blendBox->count());
    onBlendChanged();
}

void WidgetGradMap::onBlendPrevClicked()
{
    const int index = blendBox->currentIndex();
    // Row 0 wraps to the last row, and so does -1, the index of a box with nothing selected.
    blendBox->setCurrentIndex(index > 0 ? index - 1 : blendBox->count() - 1);
    onBlendChanged();
}

void WidgetGradMap::onButtonListClicked()
{
    host_.docks->showGradMapListDock(true);
}

// The caller must have checked that the list exists. Saving comes before reloading, so that the
// reload picks up the change just made.
void WidgetGradMap::saveList()
{
    WidgetGradMapList* list = host_.docks->gradMapList();
    list->save();
    list->reload();
}

void WidgetGradMap::onButtonSaveClicked()
{
    if (WidgetGradMapList* list = host_.docks->gradMapList()) {
        list->overwriteCurrent(*gradEdit->gradient());
        saveList();
    }
}

void WidgetGradMap::onButtonSaveNewClicked()
{
    if (WidgetGradMapList* list = host_.docks->gradMapList()) {
        // The name is set on the gradient being edited, so the bar's own gradient carries it from
        // here on too.
        gradEdit->gradient()->setName(gradMapNewPresetName);
        list->appendGradient(*gradEdit->gradient());
        saveList();
    }
}

void WidgetGradMap::onButtonExportToClipboardClicked()
{
    QApplication::clipboard()->setText(gradientClipboardText(*gradEdit->gradient()));
}

// Imported presets go into the list; the gradient being edited is not replaced here. An empty
// result means the clipboard text held no usable gradient, and the user gets a warning instead.
void WidgetGradMap::onButtonImportFromClipboardClicked()
{
    const QByteArray json = gradientClipboardJson(QApplication::clipboard()->text());
    if (json.isEmpty()) {
        TCanvasBoxRequest request;
        request.icon = QMessageBox::Warning;
        request.text = AppContext::instance().messageText(gradMapImportFailed);
        request.buttons = QMessageBox::Close;
        showCanvasBox(request);
        return;
    }
    if (WidgetGradMapList* list = host_.docks->gradMapList())
        list->importJsonText(json);
}

void WidgetGradMap::onButtonApplyClicked()
{
    // Apply acts just on the canvas the bar is bound to; if another one is current, nothing
    // happens and the bar stays open.
    if (!canvas || canvas != host_.canvases->currentChild())
        return;
    // A copy is needed because closeBar clears canvas, while the canvas is still used after it.
    WidgetChild* bound = canvas;
    const tolv::CMangaLayer* layer = bound->filters().filterLayer();
    tolv::RefreshFlags applied;
    if (gradMapIsColourLayer(layer)) {
        // The settings the bar changed and the mapped pixels undo as one step.
        tolv::TLayerAttributes before = layer->attributes;
        const bool settingsChanged = before.mode != savedBlendMode || before.alpha != savedOpacity;
        before.mode = savedBlendMode;
        before.alpha = savedOpacity;
        tolv::RefreshFlags mapped;
        applied = bound->filters().applyFilterGroup(gradMapUndoName, settingsChanged ? &before : nullptr, [&] {
            const tolv::CWaitCursorScope wait;
            // The flags come back inside the callback, so they are kept in a variable outside it
            // and merged with the group's own flags afterwards.
            mapped = bound->filters().applyLayerFilter(std::string(), [this, bound](tolv::CMangaLayer& target) {
                tolv::CMangaSelection* selection = bound->filters().filterSelection();
                tolv::CFilterApplier applier;
                applier.setup(target.image32, target.attributes.ofsx, target.attributes.ofsy,
                              selection ? &selection->mask : nullptr, nullptr);
                const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
                applier.gradationMap(target.image32, *gradEdit->gradient(), state.getForeColor(), state.getBackColor());
            });
        });
        applied |= mapped;
    }
    bound->edit().repaintCanvas();
    canvasEngine(*bound).view->preview.clear();
    closeBar();
    // The layer list and the navigator show the mapped canvas, as after any edit, with what the step reports.
    bound->documentChanged(applied | tolv::FilterRefresh::barApplied);
    bound->updateCursor();
}

// Also works with no canvas bound: the layer is then null, nothing is restored and the bar still
// closes.
void WidgetGradMap::onButtonCancelClicked()
{
    WidgetChild* bound = canvas;
    if (tolv::CMangaLayer* layer = gradMapTargetLayer(bound)) {
        canvasEngine(*bound).view->preview.clear();
        // Pixels need no restoring, because until Apply the map exists just in the preview.
        layer->attributes.mode = savedBlendMode;
        layer->attributes.alpha = savedOpacity;
        bound->documentChanged(tolv::FilterRefresh::barPreview);
        bound->clearCacheAndRepaint();
    }
    closeBar();
    if (bound)
        bound->updateCursor();
}

void WidgetGradMap::closeBar()
{
    // Must come before canvas is cleared: hide() runs hideEvent straight away, and that needs the
    // canvas to disconnect from it and clear its preview.
    hide();
    canvas = nullptr;
    host_.docks->showGradMapListDock(false);
    // The view may have been zoomed while the bar held the canvas: the status line says so again.
    host_.views->updateStatusBar();
}
