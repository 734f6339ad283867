#include "ui/canvas/widget_transform_mesh.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/transform_bar_parts.h"
#include "ui/canvas/widget_child.h"

namespace {

QComboBox* meshDivisionBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int n = 2; n <= WidgetTransformMesh::maxDivisions; ++n)
        box->addItem(QString::number(n));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

WidgetTransformMesh::WidgetTransformMesh(ICanvasHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("WidgetTransformMesh"));
    const AppContext& context = AppContext::instance();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(context.transformText(8), this));
    layout->addWidget(new QLabel(context.transformText(3), this));
    filterBox = new QComboBox(this);
    fillInterpolationBox(filterBox);
    layout->addWidget(filterBox);
    layout->addWidget(new QLabel(context.transformText(10), this));
    columnBox = meshDivisionBox(this);
    layout->addWidget(columnBox);
    layout->addWidget(new QLabel(context.transformText(11), this));
    rowBox = meshDivisionBox(this);
    layout->addWidget(rowBox);
    layout->addStretch(1);
    addTransformBarButtons(this, layout, host);
    connect(filterBox, &QComboBox::currentIndexChanged, this, &WidgetTransformMesh::onFilterChanged);
    connect(columnBox, &QComboBox::currentIndexChanged, this, &WidgetTransformMesh::onDivisionChanged);
    connect(rowBox, &QComboBox::currentIndexChanged, this, &WidgetTransformMesh::onDivisionChanged);
}

int WidgetTransformMesh::interpolation() const
{
    return filterBox->currentIndex();
}

int WidgetTransformMesh::columns() const
{
    return columnBox->currentIndex() + 2;
}

int WidgetTransformMesh::rows() const
{
    return rowBox->currentIndex() + 2;
}

void WidgetTransformMesh::setDivisionsEnabled(bool enabled)
{
    columnBox->setEnabled(enabled);
    rowBox->setEnabled(enabled);
}

void WidgetTransformMesh::onDivisionChanged()
{
    WidgetChild* child = transformBarCanvas(host_);
    if (!child || !columnBox->isEnabled() || !child->canvas.view->floatingTransform.isMeshMode())
        return;
    tolv::CMangaTransform& transform = child->canvas.view->floatingTransform;
    transform.setMeshSize(columns(), rows());
    child->rebuildView();
}

void WidgetTransformMesh::onFilterChanged(int index)
{
    if (WidgetChild* child = transformBarCanvas(host_)) {
        child->canvas.view->compositor.samplingMode = index;
        child->rebuildView();
    }
}
