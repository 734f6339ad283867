#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/slider_alpha.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/shell/window_groups.h"

void MainWindow::updateSelectionActions()
{
    const OptionBars& b = groups_->optionBars;
    const WidgetChild* child = currentChild();
    const tolv::CMangaSelection* selection = child ? child->document().activeSelectionMask() : nullptr;
    // A whole-canvas selection is held as fill values without tiles: any tile or fill counts.
    const bool selected = selection && selection->mask.hasContent();
    for (QPushButton* deselect : {b.selectDeselect, b.wandDeselect, b.selectPenDeselect})
        deselect->setEnabled(selected);
    const bool grid = child && tolv::CMangaEngine::instance().settings()->grid.enabled != 0;
    for (QCheckBox* snapToGrid : {b.fillSnapToGrid, b.gradSnapToGrid, b.selectSnapToGrid})
        snapToGrid->setEnabled(grid);
}

void MainWindow::onBarFillAlphaChange(int value)
{
    groups_->optionBars.fillOpacityValue->setText(AppContext::opacityPercentText(value));
}

void MainWindow::onBarBucketToleranceChange(int value)
{
    groups_->optionBars.bucketToleranceValue->setText(QString::number(value));
}

void MainWindow::onBarWandToleranceChange(int value)
{
    groups_->optionBars.wandToleranceValue->setText(QString::number(value));
}

void MainWindow::applyToolOptions()
{
    const OptionBars& b = groups_->optionBars;
    if (!b.fillBar)
        return;
    // The corner radius is typed percent; a text that is no number is no radius.
    const auto cornerRatio = [](const QComboBox* combo) {
        bool number = false;
        const int percent = combo->currentText().toInt(&number);
        return number ? percent / 100.0 : 0.0;
    };
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    groups_->tools.applyShapeKind();
    s.strokeCorrection = b.brushStabilization->currentIndex();
    s.brushAntialias = b.brushAntiAlias->isChecked() ? 1 : 0;
    s.dotSize = b.dotSize->currentIndex() + 1;
    s.eraserBrush.softEdge = b.brushSoftEdge->isChecked() ? 1 : 0;
    s.softEdgeAmount = b.brushSoftEdge->isChecked() ? 0.5 : 0.0;
    s.selectPenAntialias = b.selectPenAntiAlias->isChecked() ? 1 : 0;
    // The gap level counts only while "Close Gaps" is on.
    s.bucketGapLevel = b.bucketLeak->isChecked() ? uint32_t(b.bucketGapLevel->value()) : 0;
    s.wandGapLevel = b.wandLeak->isChecked() ? uint32_t(b.wandGapLevel->value()) : 0;
    s.divideX = b.divideHorizontal->value();
    s.divideUnitX = uint32_t(b.divideHorizontalUnit->currentIndex());
    s.divideY = b.divideVertical->value();
    s.divideUnitY = uint32_t(b.divideVerticalUnit->currentIndex());
    s.shapeAntialias = b.fillAntiAlias->isChecked() ? 1 : 0;
    s.shapeRoundCorners = b.fillRoundCorners->isChecked() ? 1 : 0;
    s.shapeCornerRatio = cornerRatio(b.fillCornerRadius);
    s.fillFromCenter = b.fillFromCentre->isChecked() ? 1 : 0;
    s.fillSquare = b.fillConstrain->isChecked() ? 1 : 0;
    s.shapeOpacity = uint32_t(b.fillOpacity->value());
    s.bucketReference = uint32_t(b.bucketReference->currentIndex());
    s.bucketTolerance = uint32_t(b.bucketTolerance->value());
    s.bucketAntialias = b.bucketAntiAlias->isChecked() ? 1 : 0;
    s.bucketExtend = b.bucketExpand->value();
    s.wandReference = uint32_t(b.wandReference->currentIndex());
    s.wandTolerance = uint32_t(b.wandTolerance->value());
    s.wandAntialias = b.wandAntiAlias->isChecked() ? 1 : 0;
    s.wandExtend = b.wandExpand->value();
    s.selectionAntialias = b.selectAntiAlias->isChecked() ? 1 : 0;
    s.selectionRoundCorners = b.selectRoundCorners->isChecked() ? 1 : 0;
    s.selectionCornerRatio = cornerRatio(b.selectCornerRadius);
    s.selectFromCenter = b.selectFromCentre->isChecked() ? 1 : 0;
    s.selectSquare = b.selectConstrain->isChecked() ? 1 : 0;
    s.lassoEraseAllLayers = b.lassoEraserAllLayers->isChecked() ? 1 : 0;
    s.movePicksLayer = b.movePicksLayer->isChecked() ? 1 : 0;
    updateGradPreview(0);
    s.spoitTarget = uint32_t(b.spoitReference->currentIndex());
    // Snap to grid belongs to the bar of the current tool: fill, select or gradient.
    const int tool = currentToolIndex();
    const bool gridSnap = (tool == 6 && b.fillSnapToGrid->isChecked()) || (tool == 7 && b.selectSnapToGrid->isChecked())
        || (tool == 5 && b.gradSnapToGrid->isChecked());
    tolv::CMangaEngine::instance().snap()->setGridSnap(gridSnap ? 1 : 0);
}

void MainWindow::updateBrushPreview()
{
    applyToolOptions();
    groups_->commandHost.refreshEditorState(tolv::RefreshFlag::BRUSH_R);
}

void MainWindow::onBucketLeakChanged(bool on)
{
    groups_->optionBars.bucketGapLevel->setEnabled(on);
}

void MainWindow::onWandLeakChanged(bool on)
{
    groups_->optionBars.wandGapLevel->setEnabled(on);
}
