#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"
#include "ui/shell/window_groups.h"

namespace {

// The interpolation choice applies to layers whose pixels are resampled smoothly: 8-bit,
// 32-bit and folders.
bool transformOffersInterpolation(const tolv::CMangaLayer* layer)
{
    return layer
        && (layer->kind == tolv::CMangaLayer::kind8 || layer->kind == tolv::CMangaLayer::kind32
            || layer->kind == tolv::CMangaLayer::kindFolder);
}

} // namespace

bool MainWindow::beginTransformCommand(int mode)
{
    WidgetChild* child = currentChild();
    if (!child || !child->canvas.document->canTransformActive())
        return false;
    tolv::CWaitCursorScope wait;
    if (child->canvas.view->floatingTransform.isActive())
        finishTransform();
    else
        startTransform(mode);
    return true;
}

bool MainWindow::startTransform(int mode)
{
    WidgetChild* child = currentChild();
    if (!child)
        return false;
    tolv::CWaitCursorScope wait;
    const bool offered = transformOffersInterpolation(child->canvas.document->getActiveLayer());
    tolv::CMangaTransform& transform = child->canvas.view->floatingTransform;
    QComboBox* filterBox = nullptr;
    if (mode == 0) {
        transform.beginTransform();
        WidgetTransform* bar = central_->transformBar;
        bar->filterBox->setEnabled(offered);
        bar->filterBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::filter));
        bar->anchorBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::anchor));
        bar->perspectiveBox->setChecked(transform.perspective != 0);
        bar->show();
        transform.setCentreScaling(groups_->options.transformChoice(TransformChoice::anchor) == 0);
        filterBox = bar->filterBox;
    } else {
        WidgetTransformMesh* bar = central_->meshBar;
        bar->setDivisionsEnabled(true);
        transform.beginMesh();
        transform.setMeshSize(bar->columns(), bar->rows());
        bar->filterBox->setEnabled(offered);
        bar->filterBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::meshFilter));
        bar->show();
        filterBox = bar->filterBox;
    }
    child->canvas.view->compositor.samplingMode = filterBox->currentIndex();
    child->rebuildView();
    return true;
}

bool MainWindow::finishTransform()
{
    WidgetChild* child = currentChild();
    if (!child || !child->canvas.view->floatingTransform.isActive())
        return false;
    if (child->canvas.view->floatingTransform.isChanged()) {
        child->applyTransform();
        return true;
    }
    child->finishTransform(false);
    return false;
}
