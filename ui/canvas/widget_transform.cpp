#include "ui/canvas/widget_transform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/transform_bar_parts.h"

WidgetTransform::WidgetTransform(ICanvasHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("WidgetTransform"));
    const AppContext& context = AppContext::instance();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(context.transformText(9), this));
    layout->addWidget(new QLabel(context.transformText(3), this));
    filterBox = new QComboBox(this);
    fillInterpolationBox(filterBox);
    layout->addWidget(filterBox);
    anchorBox = new QComboBox(this);
    anchorBox->addItem(context.transformText(15));
    anchorBox->addItem(context.transformText(16));
    anchorBox->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(anchorBox);
    flipBox = new QCheckBox(context.transformText(14), this);
    flipBox->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(flipBox);
    layout->addStretch(1);
    addTransformBarButtons(this, layout, host);
    connect(filterBox, &QComboBox::currentIndexChanged, this, &WidgetTransform::onFilterChanged);
    connect(anchorBox, &QComboBox::currentIndexChanged, this, &WidgetTransform::onAnchorChanged);
    connect(flipBox, &QCheckBox::toggled, this, &WidgetTransform::onFlipToggled);
}

void WidgetTransform::refresh(const tolv::CMangaTransform& transform)
{
    const QSignalBlocker flipBlock(flipBox);
    const QSignalBlocker anchorBlock(anchorBox);
    flipBox->setChecked(transform.getFlip());
    anchorBox->setCurrentIndex(transform.isCentreScaling() ? 0 : 1);
}

int WidgetTransform::interpolation() const
{
    return filterBox->currentIndex();
}

void WidgetTransform::onFilterChanged(int index)
{
    if (WidgetChild* child = transformBarCanvas(host_)) {
        child->canvas.view->compositor.samplingMode = index;
        child->rebuildView();
    }
}

void WidgetTransform::onAnchorChanged(int index)
{
    if (WidgetChild* child = transformBarCanvas(host_))
        child->canvas.view->floatingTransform.setCentreScaling(index == 0);
}

void WidgetTransform::onFlipToggled(bool checked)
{
    WidgetChild* child = transformBarCanvas(host_);
    if (!child)
        return;
    tolv::CMangaTransform& transform = child->canvas.view->floatingTransform;
    if (transform.getFlip() != checked)
        transform.toggleFlip();
    // A mesh keeps its flip: the box shows what the transform holds.
    refresh(transform);
    child->rebuildView();
}
