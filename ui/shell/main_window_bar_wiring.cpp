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
            commandSlot("updateBrushPreview", &MainWindow::updateBrushPreview));
    const auto& snapSlots = SnapCommands::barCommands();
    for (size_t i = 0; i < b.snapActions.size(); ++i)
        connect(b.snapActions[i], &QAction::triggered, this, commandSlot(snapSlots[i].name, &snap_, snapSlots[i].run));
    connect(b.fillShape, &QComboBox::currentIndexChanged, this, commandSlot("setFillTool", &MainWindow::setFillTool));
    connect(b.fillOpacity, &QSlider::valueChanged, this,
            commandSlot("onBarFillAlphaChange", &MainWindow::onBarFillAlphaChange));
    connect(b.selectShape, &QComboBox::currentIndexChanged, this,
            commandSlot("setSelectTool", &MainWindow::setSelectTool));
    connect(b.bucketTolerance, &QSlider::valueChanged, this,
            commandSlot("onBarBucketToleranceChange", &MainWindow::onBarBucketToleranceChange));
    connect(b.bucketLeak, &QCheckBox::clicked, this,
            commandSlot("onBucketLeakChanged", &MainWindow::onBucketLeakChanged));
    connect(b.wandTolerance, &QSlider::valueChanged, this,
            commandSlot("onBarWandToleranceChange", &MainWindow::onBarWandToleranceChange));
    connect(b.wandLeak, &QCheckBox::clicked, this, commandSlot("onWandLeakChanged", &MainWindow::onWandLeakChanged));

    const CommandBars& c = commandBars_;
    connect(c.undo, &QToolButton::clicked, this, commandSlot("onEditUndo", &edit_, &EditCommands::onEditUndo));
    connect(c.redo, &QToolButton::clicked, this, commandSlot("onEditRedo", &edit_, &EditCommands::onEditRedo));
    connect(c.clearLayer, &QToolButton::clicked, this,
            commandSlot("onClearLayer", &layer_, &LayerCommands::onClearLayer));
    connect(c.network, &QToolButton::clicked, this, commandSlot("onNetworkClicked", &MainWindow::onNetworkClicked));
    connect(c.publish, &QToolButton::clicked, this, commandSlot("onPublishClicked", &MainWindow::onPublishClicked));
    connect(c.material, &QToolButton::clicked, this,
            commandSlot("onMaterialClicked", &docks_, &WindowDocks::onMaterialClicked));
    connect(c.annotations, &QToolButton::clicked, this,
            commandSlot("onAnnotationClicked", &annotations_, &AnnotationCommands::onAnnotationClicked));
    connect(c.artworkDetail, &QToolButton::clicked, this,
            commandSlot("onArtworkDetailClicked", &MainWindow::onArtworkDetailClicked));
    connect(c.versions, &QToolButton::clicked, this, commandSlot("onVersionsClicked", &MainWindow::onVersionsClicked));
    connect(c.project, &QToolButton::clicked, this, commandSlot("onProjectClicked", &MainWindow::onProjectClicked));
    connect(c.annotationReload, &QToolButton::clicked, this,
            commandSlot("onAnnotationReloadClicked", &annotations_, &AnnotationCommands::onAnnotationReloadClicked));
    connect(
        c.annotationMarkBulk, &QToolButton::clicked, this,
        commandSlot("onAnnotationMarkBulkClicked", &annotations_, &AnnotationCommands::onAnnotationMarkBulkClicked));
    connect(c.annotationAdd, &QToolButton::clicked, this,
            commandSlot("onAnnotationAddClicked", &annotations_, &AnnotationCommands::onAnnotationAddClicked));
    connect(c.annotationFilters, &QButtonGroup::buttonToggled, this,
            commandSlot("OnAnnotationFilterChanged", &annotations_, &AnnotationCommands::OnAnnotationFilterChanged));

    connect(panels_.annotationDock, &QDockWidget::visibilityChanged, this,
            commandSlot("OnAnnotationDetailClosed", &annotations_, &AnnotationCommands::OnAnnotationDetailClosed));
    connect(panels_.annotationPanel, &WidgetKesvAnnotationDetail::annotationChanged, this,
            commandSlot("OnAnnotationChanged", &annotations_, &AnnotationCommands::OnAnnotationChanged));
    connect(panels_.annotationPanel, &WidgetKesvAnnotationDetail::annotationDeleted, this,
            commandSlot("OnAnnotationDeleted", &annotations_, &AnnotationCommands::OnAnnotationDeleted));
}
