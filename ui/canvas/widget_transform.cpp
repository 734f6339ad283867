/*
 * Builds the transform bar and turns its controls into changes on the floating transform of the
 * canvas that transformBarCanvas returns. The handlers look that canvas up anew on each call and
 * do nothing when there is none, so no canvas pointer is kept between events. Flip and perspective
 * write to the transform and then rebuild the view, while the free box switches its mode. State
 * flows the other way only in syncFreeTransform, which should run before the bar is shown, because
 * showing it applies the free box to the transform.
 */
#include "ui/canvas/widget_transform.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/canvascmd/layer_commands.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/transform_bar_parts.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/catalog_text.h"

namespace {

// The bar's buttons and choices in the transform catalog.
enum class TransformBarText {
    // The values are catalog text ids, so the gaps are intended and an entry cannot be renumbered.
    ok = 1,            // "OK"
    cancel = 2,        // "Cancel"
    perspective = 4,   // "Perspective"
    title = 8,         // "Transform Image"
    freeTransform = 9, // "Free Transform"
    flip = 14,         // "Flip"
    lockCentre = 15,   // "Lock Center"
    lockCorner = 16,   // "Lock Corner"
};

constexpr auto transformBarText = catalogText<&AppContext::transformText, TransformBarText>;

constexpr int transformBarMargin = 10;
constexpr int transformBarRowSpacing = 5;
constexpr int transformBarTopSpacing = 15;
constexpr int transformBarBottomSpacing = 10;
// These widths apply to the popup lists, not to the closed boxes.
constexpr int anchorListMinWidth = 120;
constexpr int filterListMinWidth = 240;

} // namespace

WidgetTransform::WidgetTransform(const TFloatingBarHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("WidgetTransform"));
    setBarStyleClass(this, barClassBlue);
    flipButton = makeBarButton(transformBarText(TransformBarText::flip), this);
    anchorBox = new QComboBox(this);
    // The order matters: onAnchorSelect takes index 0 as scaling about the centre.
    anchorBox->addItem(transformBarText(TransformBarText::lockCentre));
    anchorBox->addItem(transformBarText(TransformBarText::lockCorner));
    anchorBox->view()->setMinimumWidth(anchorListMinWidth);
    anchorBox->setFocusPolicy(Qt::NoFocus);
    setBarStyleClass(anchorBox, barClassGradient);
    perspectiveBox = makeBarCheckBox(transformBarText(TransformBarText::perspective), this);
    perspectiveBox->setChecked(true);
    filterBox = new QComboBox(this);
    fillInterpolationBox(filterBox);
    filterBox->view()->setMinimumWidth(filterListMinWidth);
    okButton = makeBarButton(transformBarText(TransformBarText::ok), this);
    cancelButton = makeBarButton(transformBarText(TransformBarText::cancel), this);
    freeBox = makeBarCheckBox(transformBarText(TransformBarText::freeTransform), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(transformBarMargin, transformBarMargin, transformBarMargin, transformBarMargin);
    layout->setSpacing(transformBarRowSpacing);
    auto* top = new QHBoxLayout;
    top->setSpacing(transformBarTopSpacing);
    auto* title = new QLabel(transformBarText(TransformBarText::title), this);
    setBarStyleClass(title, barClassBlue);
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(flipButton);
    top->addWidget(freeBox);
    top->addWidget(perspectiveBox);
    top->addWidget(filterBox);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(transformBarBottomSpacing);
    bottom->addStretch(1);
    bottom->addWidget(anchorBox);
    bottom->addWidget(okButton);
    bottom->addWidget(cancelButton);
    layout->addLayout(bottom);

    // The clicked and activated signals are not emitted by setChecked or setCurrentIndex, so code
    // can preset a control without running its handler.
    connect(flipButton, &QPushButton::clicked, this, &WidgetTransform::onFlip);
    connect(perspectiveBox, &QCheckBox::clicked, this, &WidgetTransform::onPersp);
    connectTransformBarButtons(okButton, cancelButton, this, host.canvases);
    connect(freeBox, &QCheckBox::clicked, this, &WidgetTransform::onFreeTransFormChanged);
    connect(filterBox, &QComboBox::activated, this, &WidgetTransform::onFilterSelect);
    connect(anchorBox, &QComboBox::activated, this, &WidgetTransform::onAnchorSelect);
}

void WidgetTransform::syncFreeTransform()
{
    // Only the box changes here: setChecked emits no clicked, so the mode just read is not written
    // back. Without a canvas the box keeps its last state.
    if (WidgetChild* child = transformBarCanvas(host_.canvases))
        freeBox->setChecked(canvasEngine(*child).view->floatingTransform.isFreeMode());
}

int WidgetTransform::interpolation() const
{
    // The list position is itself the interpolation code, so the entries fillInterpolationBox adds
    // must stay in that order.
    return filterBox->currentIndex();
}

void WidgetTransform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show event, including one for a restored window, applies the box as it stands. An
    // unchecked box therefore takes the leaveFreeTransformMode path even if the transform was in
    // free mode.
    onFreeTransFormChanged(freeBox->isChecked());
}

void WidgetTransform::paintEvent(QPaintEvent*)
{
    paintBarBackground(this);
}

void WidgetTransform::onFlip(bool)
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    // A mesh keeps its flip.
    canvasEngine(*child).view->floatingTransform.toggleFlip();
    child->rebuildView();
}

void WidgetTransform::onPersp()
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    // Copied from the box rather than toggled, so the flag and the check mark agree after each
    // click.
    canvasEngine(*child).view->floatingTransform.perspective = perspectiveBox->isChecked() ? 1 : 0;
    child->rebuildView();
}

void WidgetTransform::onFreeTransFormChanged(bool checked)
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    tolv::CMangaTransform& transform = canvasEngine(*child).view->floatingTransform;
    // Entering free mode only sets the mode, with no rebuild. Leaving it is an engine command, and
    // its result has to reach documentChanged.
    if (checked) {
        transform.mode = tolv::CMangaTransform::modeFree;
        return;
    }
    child->documentChanged(tolv::leaveFreeTransformMode(canvasEngine(*child)));
}

void WidgetTransform::onFilterSelect(int index)
{
    // The filter tag keeps this choice apart from the mesh bar's, which passes meshFilter.
    applyInterpolationChoice(host_, TransformChoice::filter, index);
}

void WidgetTransform::onAnchorSelect(int index)
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    // The choice is stored as well as applied, but only when a canvas is there. Index 0 gives
    // setCentreScaling(true), index 1 gives false.
    host_.docks->storeTransformChoice(TransformChoice::anchor, index);
    canvasEngine(*child).view->floatingTransform.setCentreScaling(index == 0);
}
