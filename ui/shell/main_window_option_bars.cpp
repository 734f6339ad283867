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
#include "engine/document/manga_selection.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/slider_alpha.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/shell/option_bar_controls.h"

namespace {

// "Close Gaps" beside its level: the box leaves the level's focus to the toolkit, the container is as
// wide as the two were when made.
QWidget* barCloseGaps(MainWindow* window, QCheckBox*& leak, WidgetTrackbarStep*& gapLevel)
{
    auto* container = new QWidget(window);
    auto* layout = new QHBoxLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    leak = new QCheckBox(barText(BarText::closeGaps), container);
    gapLevel = new WidgetTrackbarStep(container);
    gapLevel->setRange(1, 5, 1);
    const int width = int(75 * tolv::uiScale());
    gapLevel->setMinimumWidth(width);
    gapLevel->setMaximumWidth(width);
    layout->addWidget(leak);
    layout->addWidget(gapLevel);
    container->setMaximumWidth(leak->sizeHint().width() + width);
    container->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return container;
}

} // namespace

void MainWindow::buildOptionBars()
{
    OptionBars& b = optionBars;
    static const char* const fillIcons[3] = {":/images/tool_fill.png", ":/images/tool_fill_ellipse.png",
                                             ":/images/tool_fill_polygon.png"};
    static const char* const selectIcons[3] = {":/images/tool_select.png", ":/images/tool_select_ellipse.png",
                                               ":/images/tool_select_polygon.png"};

    buildCommandBars();
    buildSnapActions();
    buildBrushBars();
    b.fillBar = barMake(this, "FillBar");
    b.fillShape = barShapeCombo(b.fillBar, fillIcons);
    b.fillBar->addSeparator();
    b.fillSnapToGrid = barCheckBox(b.fillBar, BarText::snapToGrid, false);
    b.fillAntiAlias = barCheckBox(b.fillBar, BarText::antiAlias, true);
    b.fillBar->addSeparator();
    b.fillRoundCorners = barCheckBox(b.fillBar, BarText::roundCorners, false);
    b.fillCornerRadius = barCornerRadius(b.fillBar);
    barLabel(b.fillBar, QStringLiteral("%"));
    b.fillBar->addSeparator();
    b.fillFromCentre = barCheckBox(b.fillBar, BarText::fromCentre, false);
    b.fillConstrain = barCheckBox(b.fillBar, BarText::constrainProportions, false);
    b.fillBar->addSeparator();
    barLabel(b.fillBar, barText(BarText::opacity));
    b.fillOpacity = barSlider(b.fillBar, 3, 255, 255);
    b.fillOpacityValue = barLabel(b.fillBar, QStringLiteral("100%"));
    auto* spacer = new QWidget(b.fillBar);
    spacer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    b.fillBar->addWidget(spacer);

    const auto buildFloodBar = [this](const char* name, QComboBox*& reference, QSliderAlpha*& tolerance, QLabel*& value,
                                      QCheckBox*& antiAlias, QSpinBox*& expand, QWidget*& closeGaps, QCheckBox*& leak,
                                      WidgetTrackbarStep*& gapLevel) {
        QToolBar* bar = barMake(this, name);
        barLabel(bar, barText(BarText::reference));
        reference = barCombo(bar, {barText(BarText::referenceCanvas), barText(BarText::referenceLayer)});
        bar->addSeparator();
        barLabel(bar, barText(BarText::tolerance));
        tolerance = barSlider(bar, 1, 254, 1);
        value = barLabel(bar, QStringLiteral("1"));
        bar->addSeparator();
        antiAlias = barCheckBox(bar, BarText::antiAlias, true);
        bar->addSeparator();
        barLabel(bar, barText(BarText::expand));
        expand = barExpand(bar);
        barLabel(bar, QStringLiteral("pixel"));
        bar->addSeparator();
        closeGaps = barCloseGaps(this, leak, gapLevel);
        bar->addWidget(closeGaps);
        return bar;
    };
    b.bucketBar = buildFloodBar("BucketBar", b.bucketReference, b.bucketTolerance, b.bucketToleranceValue,
                                b.bucketAntiAlias, b.bucketExpand, b.bucketCloseGaps, b.bucketLeak, b.bucketGapLevel);
    b.wandBar = buildFloodBar("WandBar", b.wandReference, b.wandTolerance, b.wandToleranceValue, b.wandAntiAlias,
                              b.wandExpand, b.wandCloseGaps, b.wandLeak, b.wandGapLevel);
    b.wandBar->addSeparator();
    b.wandDeselect = new QPushButton(barText(BarText::deselect), b.wandBar);
    b.wandDeselect->setFocusPolicy(Qt::NoFocus);
    b.wandBar->addWidget(b.wandDeselect);
    connect(b.wandDeselect, &QPushButton::pressed, this,
            commandSlot("onSelectDeselect", &select_, &SelectCommands::onSelectDeselect));

    b.lassoEraserBar = barMake(this, "LassoEraserBar");
    b.lassoEraserAllLayers = barCheckBox(b.lassoEraserBar, BarText::allLayers, false);

    b.gradBar = barMake(this, "GradBar");
    barLabel(b.gradBar, barText(BarText::gradColours));
    b.gradColours = barCombo(
        b.gradBar,
        {barText(BarText::gradForeBack), barText(BarText::gradForeTransparent), barText(BarText::gradTransparentFore)});
    connect(b.gradColours, &QComboBox::activated, this, &MainWindow::updateGradPreview);
    b.gradBar->addSeparator();
    barLabel(b.gradBar, barText(BarText::gradShape));
    b.gradShape = barCombo(b.gradBar, {barText(BarText::gradLinear), barText(BarText::gradCircular)});
    connect(b.gradShape, &QComboBox::activated, this, &MainWindow::updateGradPreview);
    b.gradBar->addSeparator();
    b.gradSnapToGrid = barCheckBox(b.gradBar, BarText::snapToGrid, false);
    b.gradEdge = new QComboBox(this);
    b.gradEdge->addItems({barText(BarText::edgeClamp), barText(BarText::edgeRepeat), barText(BarText::edgeMirror)});
    b.gradEdge->hide();
    connect(b.gradEdge, &QComboBox::activated, this, &MainWindow::updateGradPreview);
    b.gradEdgeLabel = new QLabel(barText(BarText::edgeTreatment), this);
    b.gradEdgeLabel->hide();

    b.moveBar = barMake(this, "MoveBar");
    b.movePicksLayer = barCheckBox(b.moveBar, BarText::pickLayer, false);

    buildDivideBar();

    b.selectBar = barMake(this, "SelectBar");
    b.selectShape = barShapeCombo(b.selectBar, selectIcons);
    b.selectBar->addSeparator();
    b.selectSnapToGrid = barCheckBox(b.selectBar, BarText::snapToGrid, false);
    b.selectAntiAlias = barCheckBox(b.selectBar, BarText::antiAlias, true);
    b.selectBar->addSeparator();
    b.selectRoundCorners = barCheckBox(b.selectBar, BarText::roundCorners, false);
    b.selectCornerRadius = barCornerRadius(b.selectBar);
    barLabel(b.selectBar, QStringLiteral("%"));
    b.selectBar->addSeparator();
    b.selectFromCentre = barCheckBox(b.selectBar, BarText::fromCentre, false);
    b.selectConstrain = barCheckBox(b.selectBar, BarText::constrainProportions, false);
    b.selectBar->addSeparator();
    b.selectDeselect = new QPushButton(barText(BarText::deselect), b.selectBar);
    b.selectDeselect->setFocusPolicy(Qt::NoFocus);
    b.selectBar->addWidget(b.selectDeselect);
    connect(b.selectDeselect, &QPushButton::pressed, this,
            commandSlot("onSelectDeselect", &select_, &SelectCommands::onSelectDeselect));

    buildSelectPenBar();

    b.textBar = barMake(this, "TextBar");
    b.textAntiAlias = barCheckBox(b.textBar, BarText::antiAlias, true);

    b.spoitBar = barMake(this, "SpoitBar");
    barLabel(b.spoitBar, barText(BarText::reference));
    b.spoitReference = barCombo(b.spoitBar, {barText(BarText::referenceCanvas), barText(BarText::referenceLayer)});

    b.nullBar = barMake(this, "NullBar");
    b.nullLabel = new QLabel(barText(BarText::noOption), b.nullBar);
    b.nullBar->addWidget(b.nullLabel);
    updateSelectionActions();
    onBucketLeakChanged(b.bucketLeak->isChecked());
    onWandLeakChanged(b.wandLeak->isChecked());
    updateSnapButton();
}

void MainWindow::updateSelectionActions()
{
    const OptionBars& b = optionBars;
    const WidgetChild* child = currentChild();
    const tolv::CMangaSelection* selection = child ? child->canvas.document->activeSelectionMask() : nullptr;
    // A whole-canvas selection is held as fill values without tiles: any tile or fill counts.
    const bool selected = selection && selection->mask.hasContent();
    for (QPushButton* deselect : {b.selectDeselect, b.wandDeselect, b.selectPenDeselect})
        deselect->setEnabled(selected);
    const bool grid = child && tolv::CMangaEngine::instance().settings()->grid.enabled != 0;
    for (QCheckBox* snapToGrid : {b.fillSnapToGrid, b.gradSnapToGrid, b.selectSnapToGrid})
        snapToGrid->setEnabled(grid);
}

void MainWindow::updateGradPreview(int)
{
    const OptionBars& b = optionBars;
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    s.gradientColorMode = b.gradColours->currentIndex();
    s.gradientShape = b.gradShape->currentIndex();
    s.gradientEdgeMode = b.gradEdge->currentIndex();
}

void MainWindow::onBarFillAlphaChange(int value)
{
    optionBars.fillOpacityValue->setText(AppContext::opacityPercentText(value));
}

void MainWindow::onBarBucketToleranceChange(int value)
{
    optionBars.bucketToleranceValue->setText(QString::number(value));
}

void MainWindow::onBarWandToleranceChange(int value)
{
    optionBars.wandToleranceValue->setText(QString::number(value));
}

void MainWindow::applyToolOptions()
{
    const OptionBars& b = optionBars;
    if (!b.fillBar)
        return;
    // The corner radius is typed percent; a text that is no number is no radius.
    const auto cornerRatio = [](const QComboBox* combo) {
        bool number = false;
        const int percent = combo->currentText().toInt(&number);
        return number ? percent / 100.0 : 0.0;
    };
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    tools_.applyShapeKind();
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
