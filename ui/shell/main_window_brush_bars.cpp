/*
 * Builds the option bars for the brush, shape brush, dot, divide and select pen tools and keeps
 * the settings that the brush and shape bars share in step. Three bars show one set of snap
 * actions, so buildSnapActions has to run before buildBrushBars and buildSelectPenBar. The
 * controls are kept in optionBars, where the slots find them. A change on the brush bar goes to
 * the shape bar through brushToShapeBrush; one on the shape bar goes back through
 * shapeBrushToBrush, which also writes the engine's redud state.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include <iterator>

#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/shell/option_bar_controls.h"

namespace {

// The snap actions in bar order: icon and the main UI text of the tool tip.
struct TSnapActionRow {
    const char* icon;
    BarText tip;
};

const TSnapActionRow snapActionRows[] = {
    {":/images/snap_off.png", BarText::snapOff},       {":/images/snap_para.png", BarText::snapParallel},
    {":/images/snap_xy.png", BarText::snapGrid},       {":/images/snap_four.png", BarText::snapVanishingPoint},
    {":/images/snap_radial.png", BarText::snapRadial}, {":/images/snap_circle.png", BarText::snapCircle},
    {":/images/snap_curve.png", BarText::snapCurve},   {":/images/snap_ellipse.png", BarText::snapEllipse},
    {":/images/snap_3d.png", BarText::snap3D},         {":/images/snap_setting.png", BarText::snapSetting},
};

// A row too many or too few stops the build; with a row missing, buildSnapActions would read past
// the end of the table.
static_assert(std::size(snapActionRows) == OptionBars::snapActionCount);

// The shape actions in creation order (the engine's shape kind less one): icon and tool tip text.
struct TShapeActionRow {
    const char* icon;
    BarText tip;
};

// A row's place here is its place in optionBars.shapeActions, and other code counts on it:
// refreshAfterColorChange takes 1, 2 and 5 for polyline, polygon and curve. To change what the
// user sees, reorder shapeBarOrder instead.
const TShapeActionRow shapeActionRows[] = {
    {":/images/tool_shape_line.png", BarText::shapeLine},
    {":/images/tool_shape_polyline.png", BarText::shapePolyline},
    {":/images/tool_shape_polygon.png", BarText::shapePolygon},
    {":/images/tool_shape_rect.png", BarText::shapeRectangle},
    {":/images/tool_shape_ellipse.png", BarText::shapeEllipse},
    {":/images/tool_shape_curve.png", BarText::shapeCurve},
};

// The order the shape bar shows them in: line, polyline, curve, rectangle, ellipse, polygon.
const int shapeBarOrder[] = {0, 1, 5, 3, 4, 2};

// The brush-like bars: 16 x 16 icons and no focus of their own.
QToolBar* brushBarMake(MainWindow* window, const char* name)
{
    QToolBar* bar = barMake(window, name);
    bar->setIconSize(QSize(16, 16));
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// The stabilization level, "0" to "40", all 41 visible at once.
QComboBox* brushBarStabilization(QToolBar* bar)
{
    QStringList levels;
    for (int i = 0; i <= 40; ++i)
        levels << QString::number(i);
    // The levels start at 0 without gaps, so an item's index is its level: choosing "12" gives
    // index 12, which shapeBrushToBrush stores as strokeCorrection 12.
    QComboBox* combo = barCombo(bar, levels);
    combo->setMaxVisibleItems(41);
    return combo;
}

QSpinBox* divideBarGap(QToolBar* bar, int value)
{
    auto* spin = new QSpinBox(bar);
    // The range comes before the value, since a new QSpinBox allows 0 to 99 and would cut a value
    // of 100 to 99.
    spin->setRange(1, 100);
    spin->setSingleStep(1);
    spin->setValue(value);
    spin->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(spin);
    return spin;
}

QComboBox* divideBarUnit(QToolBar* bar)
{
    QComboBox* combo = barCombo(bar, {QStringLiteral("pixel"), QStringLiteral("mm")});
    // Index 1 is mm, so the gaps set in buildDivideBar start as 2 mm and 6 mm.
    combo->setCurrentIndex(1);
    return combo;
}

} // namespace

// Makes each snap action once with the window as its parent. The bars share these objects, so an
// action checked on one bar shows as checked on the others.
void MainWindow::buildSnapActions()
{
    for (int i = 0; i < OptionBars::snapActionCount; ++i) {
        auto* action = new QAction(QIcon(QString::fromLatin1(snapActionRows[i].icon)), QString(), this);
        // The settings entry has no on state; of the others, the first row, snap off, starts
        // checked.
        action->setCheckable(i != OptionBars::snapSettingsAction);
        action->setChecked(i == 0);
        action->setToolTip(barText(snapActionRows[i].tip));
        optionBars.snapActions[size_t(i)] = action;
    }
}

void MainWindow::addSnapActions(QToolBar* bar)
{
    barLabel(bar, barText(BarText::snap));
    for (QAction* action : optionBars.snapActions)
        bar->addAction(action);
    bar->addSeparator();
}

// Each connect comes after its control has its starting value, so no slot runs during the build.
// The slots use controls of both bars and would meet some that are not made yet.
void MainWindow::buildBrushBars()
{
    OptionBars& b = optionBars;
    b.brushBar = brushBarMake(this, "BrushBar");
    addSnapActions(b.brushBar);
    b.brushAntiAlias = barCheckBox(b.brushBar, BarText::antiAlias, true);
    connect(b.brushAntiAlias, &QCheckBox::toggled, this, &MainWindow::brushToShapeBrush);
    b.brushBar->addSeparator();
    barLabel(b.brushBar, barText(BarText::stabilization));
    b.brushStabilization = brushBarStabilization(b.brushBar);
    connect(b.brushStabilization, &QComboBox::currentIndexChanged, this, &MainWindow::brushToShapeBrush);
    b.brushBar->addSeparator();
    b.brushSoftEdge = barCheckBox(b.brushBar, BarText::softEdge, false);
    b.brushSoftEdge->setEnabled(false);
    b.brushBar->show();

    b.shapeBrushBar = brushBarMake(this, "ShapeBrushBar");
    b.shapeGroup = new QActionGroup(this);
    b.shapeGroup->setExclusive(true);
    for (size_t i = 0; i < b.shapeActions.size(); ++i) {
        auto* action = new QAction(QIcon(QString::fromLatin1(shapeActionRows[i].icon)), QString(), this);
        action->setCheckable(true);
        action->setToolTip(barText(shapeActionRows[i].tip));
        b.shapeGroup->addAction(action);
        b.shapeActions[i] = action;
    }
    b.shapeActions[0]->setChecked(true);
    for (int index : shapeBarOrder)
        b.shapeBrushBar->addAction(b.shapeActions[size_t(index)]);
    b.shapeBrushBar->addSeparator();
    b.shapeAntiAlias = barCheckBox(b.shapeBrushBar, BarText::antiAlias, true);
    connect(b.shapeAntiAlias, &QCheckBox::toggled, this, &MainWindow::shapeBrushToBrush);
    b.shapeBrushBar->addSeparator();
    barLabel(b.shapeBrushBar, barText(BarText::stabilization));
    b.shapeStabilization = brushBarStabilization(b.shapeBrushBar);
    connect(b.shapeStabilization, &QComboBox::currentIndexChanged, this, &MainWindow::shapeBrushToBrush);
    b.shapeBrushBar->addSeparator();
    b.shapeConnectEnds = barCheckBox(b.shapeBrushBar, BarText::connectEnds, true);
    b.shapeConnectEnds->setChecked(false);
    // The box was unchecked before its connect below, so no slot carries that to the engine, and
    // closedCurve is cleared by hand to match. With the connect first, shapeBrushToBrush would run
    // before shapeConstrain exists.
    tolv::CMangaEngine::instance().redudState()->closedCurve = 0;
    connect(b.shapeConnectEnds, &QCheckBox::toggled, this, &MainWindow::shapeBrushToBrush);
    b.shapeBrushBar->addSeparator();
    b.shapeConstrain = barCheckBox(b.shapeBrushBar, BarText::constrainProportions, false);
    connect(b.shapeConstrain, &QCheckBox::toggled, this, &MainWindow::shapeBrushToBrush);
    // Line is the shape at first: neither the curve's ends nor a rectangle's proportions apply.
    b.shapeConnectEnds->setEnabled(false);
    b.shapeConstrain->setEnabled(false);
    b.shapeBrushBar->show();

    b.dotBar = brushBarMake(this, "DotBar");
    addSnapActions(b.dotBar);
    b.dotSize = barCombo(b.dotBar, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    barLabel(b.dotBar, QStringLiteral("pixel"));
}

void MainWindow::buildDivideBar()
{
    OptionBars& b = optionBars;
    b.divideBar = barMake(this, "DivideBar");
    b.divideBar->addWidget(new QLabel(barText(BarText::divideHorizontalGap), b.divideBar));
    b.divideHorizontal = divideBarGap(b.divideBar, 2);
    b.divideHorizontalUnit = divideBarUnit(b.divideBar);
    b.divideBar->addSeparator();
    b.divideBar->addWidget(new QLabel(barText(BarText::divideVerticalGap), b.divideBar));
    b.divideVertical = divideBarGap(b.divideBar, 6);
    b.divideVerticalUnit = divideBarUnit(b.divideBar);
}

void MainWindow::buildSelectPenBar()
{
    OptionBars& b = optionBars;
    b.selectPenBar = brushBarMake(this, "SelectPenBar");
    addSnapActions(b.selectPenBar);
    b.selectPenAntiAlias = barCheckBox(b.selectPenBar, BarText::antiAlias, true);
    b.selectPenBar->addSeparator();
    b.selectPenDeselect = new QPushButton(barText(BarText::deselect), b.selectPenBar);
    b.selectPenDeselect->setFocusPolicy(Qt::NoFocus);
    b.selectPenBar->addWidget(b.selectPenDeselect);
    // The signal is pressed, not clicked, so the command runs as soon as the mouse button goes
    // down.
    connect(b.selectPenDeselect, &QPushButton::pressed, this,
            commandSlot("onSelectDeselect", &select_, &SelectCommands::onSelectDeselect));
}

// Copies the two shared settings to the shape bar. The blockers last until the function returns
// and hold back the shape controls' signals, which would otherwise start shapeBrushToBrush and
// copy the same values back.
void MainWindow::brushToShapeBrush()
{
    OptionBars& b = optionBars;
    const QSignalBlocker blockAntiAlias(b.shapeAntiAlias);
    const QSignalBlocker blockStabilization(b.shapeStabilization);
    b.shapeAntiAlias->setChecked(b.brushAntiAlias->isChecked());
    b.shapeStabilization->setCurrentIndex(b.brushStabilization->currentIndex());
}

void MainWindow::shapeBrushToBrush()
{
    OptionBars& b = optionBars;
    {
        // The blockers end with this inner block, so the brush controls are silent only while they
        // are being set.
        const QSignalBlocker blockAntiAlias(b.brushAntiAlias);
        const QSignalBlocker blockStabilization(b.brushStabilization);
        b.brushAntiAlias->setChecked(b.shapeAntiAlias->isChecked());
        b.brushStabilization->setCurrentIndex(b.shapeStabilization->currentIndex());
    }
    // All four settings are written on every call, whichever control changed. With connected ends
    // checked and proportions unchecked, closedCurve becomes 1 and shapeAspect 0.
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    s.brushAntialias = b.shapeAntiAlias->isChecked() ? 1 : 0;
    s.strokeCorrection = b.shapeStabilization->currentIndex();
    s.closedCurve = b.shapeConnectEnds->isChecked() ? 1 : 0;
    s.shapeAspect = b.shapeConstrain->isChecked() ? 1 : 0;
}

void MainWindow::updateBrushPreview()
{
    // The options are applied first, so that the refresh after it works with the new values.
    applyToolOptions();
    refreshViews(tolv::RefreshFlag::BRUSH_R);
}

void MainWindow::onBucketLeakChanged(bool on)
{
    // The gap level can be changed only while the leak option is on.
    optionBars.bucketGapLevel->setEnabled(on);
}

void MainWindow::onWandLeakChanged(bool on)
{
    optionBars.wandGapLevel->setEnabled(on);
}
