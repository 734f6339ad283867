#include "ui/shell/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QToolButton>

#include <iterator>

#include "ui/kesv/kesv_annotation.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/widgets/slider_alpha.h"

namespace {

// The slots of the shared snap actions, in bar order.
void (MainWindow::*const barSnapSlots[])() = {
    &MainWindow::onSnapOff,    &MainWindow::onSnapParaButton, &MainWindow::onSnapXY,
    &MainWindow::onSnapFour,   &MainWindow::onSnapRadial,     &MainWindow::onSnapCircle,
    &MainWindow::onSnapCurve,  &MainWindow::onSnapEllipse,    &MainWindow::onSnap3D,
    &MainWindow::onSnapSettingButton,
};

static_assert(std::size(barSnapSlots) == OptionBars::snapActionCount);

} // namespace

void MainWindow::connectOptionBars()
{
    const OptionBars& b = optionBars;
    connect(b.brushSoftEdge, &QCheckBox::clicked, this, &MainWindow::updateBrushPreview);
    for (size_t i = 0; i < b.snapActions.size(); ++i)
        connect(b.snapActions[i], &QAction::triggered, this, barSnapSlots[i]);
    connect(b.fillShape, &QComboBox::currentIndexChanged, this, &MainWindow::setFillTool);
    connect(b.fillOpacity, &QSlider::valueChanged, this, &MainWindow::onBarFillAlphaChange);
    connect(b.selectShape, &QComboBox::currentIndexChanged, this, &MainWindow::setSelectTool);
    connect(b.bucketTolerance, &QSlider::valueChanged, this, &MainWindow::onBarBucketToleranceChange);
    connect(b.bucketLeak, &QCheckBox::clicked, this, &MainWindow::onBucketLeakChanged);
    connect(b.wandTolerance, &QSlider::valueChanged, this, &MainWindow::onBarWandToleranceChange);
    connect(b.wandLeak, &QCheckBox::clicked, this, &MainWindow::onWandLeakChanged);

    const CommandBars& c = commandBars;
    connect(c.undo, &QToolButton::clicked, this, &MainWindow::onEditUndo);
    connect(c.redo, &QToolButton::clicked, this, &MainWindow::onEditRedo);
    connect(c.clearLayer, &QToolButton::clicked, this, &MainWindow::onClearLayer);
    connect(c.network, &QToolButton::clicked, this, &MainWindow::onNetworkClicked);
    connect(c.publish, &QToolButton::clicked, this, &MainWindow::onPublishClicked);
    connect(c.material, &QToolButton::clicked, this, &MainWindow::onMaterialClicked);
    connect(c.annotations, &QToolButton::clicked, this, &MainWindow::onAnnotationClicked);
    connect(c.artworkDetail, &QToolButton::clicked, this, &MainWindow::onArtworkDetailClicked);
    connect(c.versions, &QToolButton::clicked, this, &MainWindow::onVersionsClicked);
    connect(c.project, &QToolButton::clicked, this, &MainWindow::onProjectClicked);
    connect(c.annotationReload, &QToolButton::clicked, this, &MainWindow::onAnnotationReloadClicked);
    connect(c.annotationMarkBulk, &QToolButton::clicked, this, &MainWindow::onAnnotationMarkBulkClicked);
    connect(c.annotationAdd, &QToolButton::clicked, this, &MainWindow::onAnnotationAddClicked);
    connect(c.annotationFilters, &QButtonGroup::buttonToggled, this, &MainWindow::OnAnnotationFilterChanged);

    connect(annotationDock, &QDockWidget::visibilityChanged, this, &MainWindow::OnAnnotationDetailClosed);
    connect(annotationPanel, &WidgetKesvAnnotationDetail::annotationChanged, this, &MainWindow::OnAnnotationChanged);
    connect(annotationPanel, &WidgetKesvAnnotationDetail::annotationDeleted, this, &MainWindow::OnAnnotationDeleted);
}
