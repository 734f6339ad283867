#include "ui/shell/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QToolButton>

#include "ui/common/slider_alpha.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/shell/window_groups.h"

void MainWindow::connectOptionBars()
{
    const OptionBars& b = groups_->optionBars;
    connect(b.brushSoftEdge, &QCheckBox::clicked, this,
            groups_->commands.slot("updateBrushPreview", this, &MainWindow::updateBrushPreview));
    const auto& snapSlots = SnapCommands::barCommands();
    for (size_t i = 0; i < b.snapActions.size(); ++i)
        connect(b.snapActions[i], &QAction::triggered, this,
                groups_->commands.slot(snapSlots[i].name, &groups_->snap, snapSlots[i].run));
    connect(b.fillShape, &QComboBox::currentIndexChanged, this,
            groups_->commands.slot("setFillTool", this, &MainWindow::setFillTool));
    connect(b.fillOpacity, &QSlider::valueChanged, this,
            groups_->commands.slot("onBarFillAlphaChange", this, &MainWindow::onBarFillAlphaChange));
    connect(b.selectShape, &QComboBox::currentIndexChanged, this,
            groups_->commands.slot("setSelectTool", this, &MainWindow::setSelectTool));
    connect(b.bucketTolerance, &QSlider::valueChanged, this,
            groups_->commands.slot("onBarBucketToleranceChange", this, &MainWindow::onBarBucketToleranceChange));
    connect(b.bucketLeak, &QCheckBox::clicked, this,
            groups_->commands.slot("onBucketLeakChanged", this, &MainWindow::onBucketLeakChanged));
    connect(b.wandTolerance, &QSlider::valueChanged, this,
            groups_->commands.slot("onBarWandToleranceChange", this, &MainWindow::onBarWandToleranceChange));
    connect(b.wandLeak, &QCheckBox::clicked, this,
            groups_->commands.slot("onWandLeakChanged", this, &MainWindow::onWandLeakChanged));

    const CommandBars& c = groups_->commandBars;
    connect(c.undo, &QToolButton::clicked, this,
            groups_->commands.slot("onEditUndo", &groups_->edit, &EditCommands::onEditUndo));
    connect(c.redo, &QToolButton::clicked, this,
            groups_->commands.slot("onEditRedo", &groups_->edit, &EditCommands::onEditRedo));
    connect(c.clearLayer, &QToolButton::clicked, this,
            groups_->commands.slot("onClearLayer", &groups_->layer, &LayerCommands::onClearLayer));
    connect(c.network, &QToolButton::clicked, this,
            groups_->commands.slot("onNetworkClicked", this, &MainWindow::onNetworkClicked));
    connect(c.publish, &QToolButton::clicked, this,
            groups_->commands.slot("onPublishClicked", this, &MainWindow::onPublishClicked));
    connect(c.material, &QToolButton::clicked, this,
            groups_->commands.slot("onMaterialClicked", &groups_->docks, &WindowDocks::onMaterialClicked));
    connect(
        c.annotations, &QToolButton::clicked, this,
        groups_->commands.slot("onAnnotationClicked", &groups_->annotations, &AnnotationCommands::onAnnotationClicked));
    connect(c.artworkDetail, &QToolButton::clicked, this,
            groups_->commands.slot("onArtworkDetailClicked", this, &MainWindow::onArtworkDetailClicked));
    connect(c.versions, &QToolButton::clicked, this,
            groups_->commands.slot("onVersionsClicked", this, &MainWindow::onVersionsClicked));
    connect(c.project, &QToolButton::clicked, this,
            groups_->commands.slot("onProjectClicked", this, &MainWindow::onProjectClicked));
    connect(c.annotationReload, &QToolButton::clicked, this,
            groups_->commands.slot("onAnnotationReloadClicked", &groups_->annotations,
                                   &AnnotationCommands::onAnnotationReloadClicked));
    connect(c.annotationMarkBulk, &QToolButton::clicked, this,
            groups_->commands.slot("onAnnotationMarkBulkClicked", &groups_->annotations,
                                   &AnnotationCommands::onAnnotationMarkBulkClicked));
    connect(c.annotationAdd, &QToolButton::clicked, this,
            groups_->commands.slot("onAnnotationAddClicked", &groups_->annotations,
                                   &AnnotationCommands::onAnnotationAddClicked));
    connect(c.annotationFilters, &QButtonGroup::buttonToggled, this,
            groups_->commands.slot("OnAnnotationFilterChanged", &groups_->annotations,
                                   &AnnotationCommands::OnAnnotationFilterChanged));

    connect(groups_->panels.annotationDock, &QDockWidget::visibilityChanged, this,
            groups_->commands.slot("OnAnnotationDetailClosed", &groups_->annotations,
                                   &AnnotationCommands::OnAnnotationDetailClosed));
    connect(
        groups_->panels.annotationPanel, &WidgetKesvAnnotationDetail::annotationChanged, this,
        groups_->commands.slot("OnAnnotationChanged", &groups_->annotations, &AnnotationCommands::OnAnnotationChanged));
    connect(
        groups_->panels.annotationPanel, &WidgetKesvAnnotationDetail::annotationDeleted, this,
        groups_->commands.slot("OnAnnotationDeleted", &groups_->annotations, &AnnotationCommands::OnAnnotationDeleted));
}
