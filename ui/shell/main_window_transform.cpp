/*
 * Runs the free and mesh transforms from start to end. One command serves both ends:
 * beginTransformCommand starts a transform when none is floating and closes the floating one
 * otherwise. The transform itself lives in the canvas child, while the option bar shown for it
 * belongs to the central widget. Saved choices flow from the option group into the bar, and from
 * the bar into the transform.
 */
#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/canvas/canvas_command_families.h"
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

// Returns false when there is no canvas or the document refuses a transform. While one floats,
// mode is ignored and the result is true, even if finishTransform found nothing to apply.
bool MainWindow::beginTransformCommand(int mode)
{
    WidgetChild* child = currentChild();
    if (!child || !child->document().canTransformActive())
        return false;
    tolv::CWaitCursorScope wait;
    if (child->transform().isTransformFloating())
        finishTransform();
    else
        startTransform(mode);
    return true;
}

// Mode 0 is the free transform, and other values start the mesh. The filter and meshFilter choices
// are kept apart, so one bar does not change the other's preset.
bool MainWindow::startTransform(int mode)
{
    WidgetChild* child = currentChild();
    if (!child)
        return false;
    tolv::CWaitCursorScope wait;
    const bool offered = transformOffersInterpolation(child->document().getActiveLayer());
    QComboBox* filterBox = nullptr;
    if (mode == 0) {
        child->transform().beginFreeTransform();
        WidgetTransform* bar = central_->transformBar;
        bar->filterBox->setEnabled(offered);
        bar->filterBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::filter));
        bar->anchorBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::anchor));
        // Read after beginFreeTransform, so the box shows the state of the transform just begun.
        bar->perspectiveBox->setChecked(child->transform().isTransformPerspective());
        bar->show();
        // Choice 0 in the anchor box means scaling about the centre.
        child->transform().setTransformCentreScaling(groups_->options.transformChoice(TransformChoice::anchor) == 0);
        filterBox = bar->filterBox;
    } else {
        WidgetTransformMesh* bar = central_->meshBar;
        bar->setDivisionsEnabled(true);
        // The mesh takes its divisions from the bar, so the bar's current columns and rows decide
        // the grid.
        child->transform().beginMeshTransform(bar->columns(), bar->rows());
        bar->filterBox->setEnabled(offered);
        bar->filterBox->setCurrentIndex(groups_->options.transformChoice(TransformChoice::meshFilter));
        bar->show();
        filterBox = bar->filterBox;
    }
    // Comes last, once the saved choice is in the box. The index is passed even when the box is
    // disabled for the layer's kind.
    child->transform().setTransformSampling(filterBox->currentIndex());
    return true;
}

// True means changed pixels were applied. An untouched transform is closed without applyTransform
// and gives false, as does having nothing afloat.
bool MainWindow::finishTransform()
{
    WidgetChild* child = currentChild();
    if (!child || !child->transform().isTransformFloating())
        return false;
    if (child->transform().isFloatingTransformChanged()) {
        child->transform().applyTransform();
        return true;
    }
    child->transform().finishTransform(false);
    return false;
}
