#include "ui/shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <iterator>

#include "ui/shell/slider_alpha.h"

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
}
