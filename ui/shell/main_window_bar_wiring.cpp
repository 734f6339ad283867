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

void MainWindow::connectOptionBars()
{
    const OptionBars& b = optionBars_;
    connect(b.brushSoftEdge, &QCheckBox::clicked, this,
            commands_.slot("updateBrushPreview", this, &MainWindow::updateBrushPreview));
    const auto& snapSlots = SnapCommands::barCommands();
    for (size_t i = 0; i < b.snapActions.size(); ++i)
        connect(b.snapActions[i], &QAction::triggered, this,
                commands_.slot(snapSlots[i].name, &snap_, snapSlots[i].run));
    connect(b.fillShape, &QComboBox::currentIndexChanged, this,
            commands_.slot("setFillTool", this, &MainWindow::setFillTool));
    connect(b.fillOpacity, &QSlider::valueChanged, this,
            commands_.slot("onBarFillAlphaChange", this, &MainWindow::onBarFillAlphaChange));
    connect(b.selectShape, &QComboBox::currentIndexChanged, this,
            commands_.slot("setSelectTool", this, &MainWindow::setSelectTool));
    connect(b.bucketTolerance, &QSlider::valueChanged, this,
            commands_.slot("onBarBucketToleranceChange", this, &MainWindow::onBarBucketToleranceChange));
    connect(b.bucketLeak, &QCheckBox::clicked, this,
            commands_.slot("onBucketLeakChanged", this, &MainWindow::onBucketLeakChanged));
    connect(b.wandTolerance, &QSlider::valueChanged, this,
            commands_.slot("onBarWandToleranceChange", this, &MainWindow::onBarWandToleranceChange));
    connect(b.wandLeak, &QCheckBox::clicked, this,
            commands_.slot("onWandLeakChanged", this, &MainWindow::onWandLeakChanged));

    const CommandBars& c = commandBars_;
    connect(c.undo, &QToolButton::clicked, this, commands_.slot("onEditUndo", &edit_, &EditCommands::onEditUndo));
    connect(c.redo, &QToolButton::clicked, this, commands_.slot("onEditRedo", &edit_, &EditCommands::onEditRedo));
    connect(c.clearLayer, &QToolButton::clicked, this,
            commands_.slot("onClearLayer", &layer_, &LayerCommands::onClearLayer));
    connect(c.network, &QToolButton::clicked, this,
            commands_.slot("onNetworkClicked", this, &MainWindow::onNetworkClicked));
    connect(c.publish, &QToolButton::clicked, this,
            commands_.slot("onPublishClicked", this, &MainWindow::onPublishClicked));
    connect(c.material, &QToolButton::clicked, this,
            commands_.slot("onMaterialClicked", &docks_, &WindowDocks::onMaterialClicked));
    connect(c.annotations, &QToolButton::clicked, this,
            commands_.slot("onAnnotationClicked", &annotations_, &AnnotationCommands::onAnnotationClicked));
    connect(c.artworkDetail, &QToolButton::clicked, this,
            commands_.slot("onArtworkDetailClicked", this, &MainWindow::onArtworkDetailClicked));
    connect(c.versions, &QToolButton::clicked, this,
            commands_.slot("onVersionsClicked", this, &MainWindow::onVersionsClicked));
    connect(c.project, &QToolButton::clicked, this,
            commands_.slot("onProjectClicked", this, &MainWindow::onProjectClicked));
    connect(c.annotationReload, &QToolButton::clicked, this,
            commands_.slot("onAnnotationReloadClicked", &annotations_, &AnnotationCommands::onAnnotationReloadClicked));
    connect(
        c.annotationMarkBulk, &QToolButton::clicked, this,
        commands_.slot("onAnnotationMarkBulkClicked", &annotations_, &AnnotationCommands::onAnnotationMarkBulkClicked));
    connect(c.annotationAdd, &QToolButton::clicked, this,
            commands_.slot("onAnnotationAddClicked", &annotations_, &AnnotationCommands::onAnnotationAddClicked));
    connect(c.annotationFilters, &QButtonGroup::buttonToggled, this,
            commands_.slot("OnAnnotationFilterChanged", &annotations_, &AnnotationCommands::OnAnnotationFilterChanged));

    connect(panels_.annotationDock, &QDockWidget::visibilityChanged, this,
            commands_.slot("OnAnnotationDetailClosed", &annotations_, &AnnotationCommands::OnAnnotationDetailClosed));
    connect(panels_.annotationPanel, &WidgetKesvAnnotationDetail::annotationChanged, this,
            commands_.slot("OnAnnotationChanged", &annotations_, &AnnotationCommands::OnAnnotationChanged));
    connect(panels_.annotationPanel, &WidgetKesvAnnotationDetail::annotationDeleted, this,
            commands_.slot("OnAnnotationDeleted", &annotations_, &AnnotationCommands::OnAnnotationDeleted));
}
