/*
 * Creates the option bars of the tools and stores their controls in the shared OptionBars object.
 * buildOptionBars runs the builders in order: the snap actions come before the bars that display
 * them, and the states that depend on finished controls are set last. Small helpers make the parts
 * that several bars have in common and return controls through references to pointers. The brush
 * and shape bars also signal each other's settings across, so within their builder the order of
 * setting a value and connecting its signal matters.
 */
#include "ui/commandgroups/window_bars.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include <iterator>

#include "engine/document/manga_engine.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/redud_state.h"
#include "ui/commandgroups/option_bar_controls.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/select_commands.h"
#include "ui/commands/command_window.h"
#include "ui/common/slider_alpha.h"
#include "ui/dialogs/widget_trackbar_step.h"

// The option bars of the tools and the snap actions they share.

namespace {

// "Close Gaps" beside its level: the box leaves the level's focus to the toolkit, the container is as
// wide as the two were when made.
QWidget* barCloseGaps(QMainWindow& window, QCheckBox*& leak, WidgetTrackbarStep*& gapLevel)
{
    // The window is only the first parent: QToolBar::addWidget takes the container over when
    // floodBarMake puts it in the bar. The check box and the level belong to the container.
    auto* container = new QWidget(&window);
    auto* layout = new QHBoxLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    leak = new QCheckBox(barText(BarText::closeGaps), container);
    gapLevel = new WidgetTrackbarStep(container);
    gapLevel->setRange(1, 5, 1);
    // Minimum and maximum are set to the same value, which fixes the width. The result is cut to a
    // whole number: 75 at scale 1, 93 at scale 1.25.
    const int width = int(75 * tolv::uiScale());
    gapLevel->setMinimumWidth(width);
    gapLevel->setMaximumWidth(width);
    layout->addWidget(leak);
    layout->addWidget(gapLevel);
    // The check box's size hint is read here once, with its text already set. A hint of 90 at
    // scale 1 caps the container at 165.
    container->setMaximumWidth(leak->sizeHint().width() + width);
    // With the Maximum policy the size hint is the upper limit, so spare room in the bar does not
    // pull the box and its level apart.
    container->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return container;
}

// The snap actions in bar order: icon and the main UI text of the tool tip.
struct TSnapActionRow {
    const char* icon;
    BarText tip;
};

// A row's position is the action's index in snapActions. The first row starts checked, and the
// settings row has to stand at OptionBars::snapSettingsAction, the one index that is made not
// checkable.
const TSnapActionRow snapActionRows[] = {
    {":/images/snap_off.png", BarText::snapOff},       {":/images/snap_para.png", BarText::snapParallel},
    {":/images/snap_xy.png", BarText::snapGrid},       {":/images/snap_four.png", BarText::snapVanishingPoint},
    {":/images/snap_radial.png", BarText::snapRadial}, {":/images/snap_circle.png", BarText::snapCircle},
    {":/images/snap_curve.png", BarText::snapCurve},   {":/images/snap_ellipse.png", BarText::snapEllipse},
    {":/images/snap_3d.png", BarText::snap3D},         {":/images/snap_setting.png", BarText::snapSetting},
};

// buildSnapActions reads snapActionCount rows, so a missing row would be read past the end. The
// check covers the number of rows, not their order.
static_assert(std::size(snapActionRows) == OptionBars::snapActionCount);

// The shape actions in creation order (the engine's shape kind less one): icon and tool tip text.
struct TShapeActionRow {
    const char* icon;
    BarText tip;
};

// Indexed by the loop over shapeActions, so there must be at least one row for each action. The
// positions are also the numbers used in shapeBarOrder; moving a row means changing that list too.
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
QToolBar* brushBarMake(QMainWindow& window, const char* name)
{
    QToolBar* bar = barMake(window, name);
    bar->setIconSize(QSize(16, 16));
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// The stabilization level, "0" to "40", all 41 visible at once.
QComboBox* brushBarStabilization(QToolBar* bar)
{
    // The loop includes both ends, giving 41 entries, and an entry's index equals its level: index
    // 0 is "0" and index 40 is "40".
    QStringList levels;
    for (int i = 0; i <= 40; ++i)
        levels << QString::number(i);
    QComboBox* combo = barCombo(bar, levels);
    combo->setMaxVisibleItems(41);
    return combo;
}

QSpinBox* divideBarGap(QToolBar* bar, int value)
{
    auto* spin = new QSpinBox(bar);
    // The range is set before the value because QSpinBox limits a value to the range in force at
    // that moment.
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
    // Index 1 is mm, so the number placed beside this box is first taken as millimetres, not
    // pixels.
    combo->setCurrentIndex(1);
    return combo;
}

// The head the fill and select bars share, each control in its own field: the shape, grid snap and
// anti-aliasing, round corners with their radius in percent, from-centre and constrained proportions.
void barRectShapeOptions(QToolBar* bar, const char* const icons[3], QComboBox*& shape, QCheckBox*& snapToGrid,
                         QCheckBox*& antiAlias, QCheckBox*& roundCorners, QComboBox*& cornerRadius,
                         QCheckBox*& fromCentre, QCheckBox*& constrain)
{
    // The order of these calls is the order on the bar. The references receive the new controls,
    // so each bar keeps its own set although both are built by the same lines.
    shape = barShapeCombo(bar, icons);
    bar->addSeparator();
    snapToGrid = barCheckBox(bar, BarText::snapToGrid, false);
    antiAlias = barCheckBox(bar, BarText::antiAlias, true);
    bar->addSeparator();
    roundCorners = barCheckBox(bar, BarText::roundCorners, false);
    cornerRadius = barCornerRadius(bar);
    barLabel(bar, QStringLiteral("%"));
    bar->addSeparator();
    fromCentre = barCheckBox(bar, BarText::fromCentre, false);
    constrain = barCheckBox(bar, BarText::constrainProportions, false);
    bar->addSeparator();
}

// The bucket and wand bars: reference, tolerance, anti-aliasing, expansion and "Close Gaps".
QToolBar* floodBarMake(QMainWindow& window, const char* name, QComboBox*& reference, QSliderAlpha*& tolerance,
                       QLabel*& value, QCheckBox*& antiAlias, QSpinBox*& expand, QWidget*& closeGaps, QCheckBox*& leak,
                       WidgetTrackbarStep*& gapLevel)
{
    QToolBar* bar = barMake(window, name);
    barLabel(bar, barText(BarText::reference));
    reference = barCombo(bar, {barText(BarText::referenceCanvas), barText(BarText::referenceLayer)});
    bar->addSeparator();
    barLabel(bar, barText(BarText::tolerance));
    // The slider and the label next to it both start at 1. Nothing here connects them, so a new
    // start value has to be changed in both lines.
    tolerance = barSlider(bar, 1, 254, 1);
    value = barLabel(bar, QStringLiteral("1"));
    bar->addSeparator();
    antiAlias = barCheckBox(bar, BarText::antiAlias, true);
    bar->addSeparator();
    barLabel(bar, barText(BarText::expand));
    expand = barExpand(bar);
    barLabel(bar, QStringLiteral("pixel"));
    bar->addSeparator();
    // This one call fills three of the caller's fields: the container is returned, while the check
    // box and the level come back through their references.
    closeGaps = barCloseGaps(window, leak, gapLevel);
    bar->addWidget(closeGaps);
    return bar;
}

} // namespace

void WindowBars::buildSnapActions()
{
    for (int i = 0; i < OptionBars::snapActionCount; ++i) {
        // The window owns the actions, not a bar, because the same actions are added to several
        // bars.
        auto* action = new QAction(QIcon(QString::fromLatin1(snapActionRows[i].icon)), QString(), &window_);
        // The settings entry holds no on or off state, unlike the snap kinds around it. No action
        // group is made here, so checking one action does not by itself uncheck the others.
        action->setCheckable(i != OptionBars::snapSettingsAction);
        action->setChecked(i == 0);
        action->setToolTip(barText(snapActionRows[i].tip));
        bars_.snapActions[size_t(i)] = action;
    }
}

// Adds the shared actions, not copies, so a snap kind checked on one bar shows as checked on the
// others. buildSnapActions must have filled the array before this runs.
void WindowBars::addSnapActions(QToolBar* bar)
{
    barLabel(bar, barText(BarText::snap));
    for (QAction* action : bars_.snapActions)
        bar->addAction(action);
    bar->addSeparator();
}

// Builds the brush, shape and dot bars. The first two each have anti-aliasing and stabilization
// controls; a change on one calls brushToShapeBrush, a change on the other shapeBrushToBrush.
void WindowBars::buildBrushBars()
{
    OptionBars& b = bars_;
    b.brushBar = brushBarMake(window_, "BrushBar");
    addSnapActions(b.brushBar);
    b.brushAntiAlias = barCheckBox(b.brushBar, BarText::antiAlias, true);
    // Connected after the box has its starting state, and nothing in this builder changes the box
    // later. That keeps brushToShapeBrush from being called while the shape bar's controls do not
    // exist yet.
    QObject::connect(b.brushAntiAlias, &QCheckBox::toggled, &window_, [this] { brushToShapeBrush(); });
    b.brushBar->addSeparator();
    barLabel(b.brushBar, barText(BarText::stabilization));
    b.brushStabilization = brushBarStabilization(b.brushBar);
    // The signal currentIndexChanged is also sent when code changes the index, not just when the
    // user does.
    QObject::connect(b.brushStabilization, &QComboBox::currentIndexChanged, &window_, [this] { brushToShapeBrush(); });
    b.brushBar->addSeparator();
    b.brushSoftEdge = barCheckBox(b.brushBar, BarText::softEdge, false);
    // Starts greyed out; nothing in this builder enables it.
    b.brushSoftEdge->setEnabled(false);
    b.brushBar->show();

    b.shapeBrushBar = brushBarMake(window_, "ShapeBrushBar");
    b.shapeGroup = new QActionGroup(&window_);
    b.shapeGroup->setExclusive(true);
    // Actions are created in table order so that their index stays the shape's number, and are
    // added to the bar in a second loop with its own order.
    for (size_t i = 0; i < b.shapeActions.size(); ++i) {
        auto* action = new QAction(QIcon(QString::fromLatin1(shapeActionRows[i].icon)), QString(), &window_);
        action->setCheckable(true);
        action->setToolTip(barText(shapeActionRows[i].tip));
        b.shapeGroup->addAction(action);
        b.shapeActions[i] = action;
    }
    // The group is exclusive, so choosing another shape later unchecks this one.
    b.shapeActions[0]->setChecked(true);
    // The third button, for instance, takes index 5, the curve, while the polygon at index 2 comes
    // last. Only the display order changes; shapeActions keeps its indices.
    for (int index : shapeBarOrder)
        b.shapeBrushBar->addAction(b.shapeActions[size_t(index)]);
    b.shapeBrushBar->addSeparator();
    b.shapeAntiAlias = barCheckBox(b.shapeBrushBar, BarText::antiAlias, true);
    QObject::connect(b.shapeAntiAlias, &QCheckBox::toggled, &window_, [this] { shapeBrushToBrush(); });
    b.shapeBrushBar->addSeparator();
    barLabel(b.shapeBrushBar, barText(BarText::stabilization));
    b.shapeStabilization = brushBarStabilization(b.shapeBrushBar);
    QObject::connect(b.shapeStabilization, &QComboBox::currentIndexChanged, &window_, [this] { shapeBrushToBrush(); });
    b.shapeBrushBar->addSeparator();
    b.shapeConnectEnds = barCheckBox(b.shapeBrushBar, BarText::connectEnds, true);
    // Cleared before the signal is connected, so shapeBrushToBrush does not run for it. The
    // engine's flag is therefore set by hand on the next line, to keep the two in agreement.
    b.shapeConnectEnds->setChecked(false);
    tolv::CMangaEngine::instance().redudState()->closedCurve = 0;
    QObject::connect(b.shapeConnectEnds, &QCheckBox::toggled, &window_, [this] { shapeBrushToBrush(); });
    b.shapeBrushBar->addSeparator();
    b.shapeConstrain = barCheckBox(b.shapeBrushBar, BarText::constrainProportions, false);
    QObject::connect(b.shapeConstrain, &QCheckBox::toggled, &window_, [this] { shapeBrushToBrush(); });
    // Line is the shape at first: neither the curve's ends nor a rectangle's proportions apply.
    b.shapeConnectEnds->setEnabled(false);
    // Both boxes keep their check state while disabled; this only blocks the user from changing
    // them.
    b.shapeConstrain->setEnabled(false);
    b.shapeBrushBar->show();

    b.dotBar = brushBarMake(window_, "DotBar");
    addSnapActions(b.dotBar);
    // The entries start at 1 while indices start at 0, so index 2 means 3 pixels.
    b.dotSize = barCombo(b.dotBar, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    barLabel(b.dotBar, QStringLiteral("pixel"));
}

// Two gaps, each with its own unit. As the unit boxes start on mm, the starting gaps are 2 mm
// horizontally and 6 mm vertically.
void WindowBars::buildDivideBar()
{
    OptionBars& b = bars_;
    b.divideBar = barMake(window_, "DivideBar");
    b.divideBar->addWidget(new QLabel(barText(BarText::divideHorizontalGap), b.divideBar));
    b.divideHorizontal = divideBarGap(b.divideBar, 2);
    b.divideHorizontalUnit = divideBarUnit(b.divideBar);
    b.divideBar->addSeparator();
    b.divideBar->addWidget(new QLabel(barText(BarText::divideVerticalGap), b.divideBar));
    b.divideVertical = divideBarGap(b.divideBar, 6);
    b.divideVerticalUnit = divideBarUnit(b.divideBar);
}

// Has the snap actions of the brush bar but its own anti-aliasing box, which is not connected to
// the brush's here.
void WindowBars::buildSelectPenBar()
{
    OptionBars& b = bars_;
    b.selectPenBar = brushBarMake(window_, "SelectPenBar");
    addSnapActions(b.selectPenBar);
    b.selectPenAntiAlias = barCheckBox(b.selectPenBar, BarText::antiAlias, true);
    b.selectPenBar->addSeparator();
    addDeselectButton(b.selectPenBar, b.selectPenDeselect);
}

void WindowBars::buildOptionBars()
{
    buildCommandBars();
    // Has to come before the brush, dot and select pen bars, which add these actions while they
    // are being built.
    buildSnapActions();
    buildBrushBars();
    buildFillBar();
    buildBucketBar();
    buildWandBar();
    buildLassoEraserBar();
    buildGradBar();
    buildMoveBar();
    buildDivideBar();
    buildSelectBar();
    buildSelectPenBar();
    buildTextBar();
    buildSpoitBar();
    buildNullBar();
    // Called once all bars exist, so the deselect buttons and selection controls it may need have
    // been created.
    commands_.updateSelectionActions();
    // The gap levels count only while "Close Gaps" is on.
    bars_.bucketGapLevel->setEnabled(bars_.bucketLeak->isChecked());
    bars_.wandGapLevel->setEnabled(bars_.wandLeak->isChecked());
    // Comes last, after the snap actions and every bar that shows them are in place.
    commands_.updateSnapButton();
}

void WindowBars::buildFillBar()
{
    OptionBars& b = bars_;
    // The order of the icons is the order of the shapes in the combo box: rectangle, ellipse,
    // polygon. The select bar lists its icons in the same order.
    static const char* const fillIcons[3] = {":/images/tool_fill.png", ":/images/tool_fill_ellipse.png",
                                             ":/images/tool_fill_polygon.png"};
    b.fillBar = barMake(window_, "FillBar");
    barRectShapeOptions(b.fillBar, fillIcons, b.fillShape, b.fillSnapToGrid, b.fillAntiAlias, b.fillRoundCorners,
                        b.fillCornerRadius, b.fillFromCentre, b.fillConstrain);
    barLabel(b.fillBar, barText(BarText::opacity));
    // The range starts at 3, so the slider cannot reach zero opacity. The start value 255 is the
    // full end, which the label beside it gives as 100%.
    b.fillOpacity = barSlider(b.fillBar, 3, 255, 255);
    b.fillOpacityValue = barLabel(b.fillBar, QStringLiteral("100%"));
    auto* spacer = new QWidget(b.fillBar);
    // The empty widget takes up the remaining width, which keeps the controls before it together
    // at the start of the bar.
    spacer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    b.fillBar->addWidget(spacer);
}

void WindowBars::buildBucketBar()
{
    OptionBars& b = bars_;
    b.bucketBar = floodBarMake(window_, "BucketBar", b.bucketReference, b.bucketTolerance, b.bucketToleranceValue,
                               b.bucketAntiAlias, b.bucketExpand, b.bucketCloseGaps, b.bucketLeak, b.bucketGapLevel);
}

// The bucket's controls in fields of their own, so the two tools keep separate settings, followed
// by a deselect button.
void WindowBars::buildWandBar()
{
    OptionBars& b = bars_;
    b.wandBar = floodBarMake(window_, "WandBar", b.wandReference, b.wandTolerance, b.wandToleranceValue,
                             b.wandAntiAlias, b.wandExpand, b.wandCloseGaps, b.wandLeak, b.wandGapLevel);
    b.wandBar->addSeparator();
    addDeselectButton(b.wandBar, b.wandDeselect);
}

void WindowBars::buildLassoEraserBar()
{
    OptionBars& b = bars_;
    b.lassoEraserBar = barMake(window_, "LassoEraserBar");
    b.lassoEraserAllLayers = barCheckBox(b.lassoEraserBar, BarText::allLayers, false);
}

void WindowBars::buildGradBar()
{
    OptionBars& b = bars_;
    b.gradBar = barMake(window_, "GradBar");
    barLabel(b.gradBar, barText(BarText::gradColours));
    b.gradColours = barCombo(
        b.gradBar,
        {barText(BarText::gradForeBack), barText(BarText::gradForeTransparent), barText(BarText::gradTransparentFore)});
    // The activated signal is sent only when the user picks an entry. Code that sets one of these
    // boxes has to refresh the preview itself.
    QObject::connect(b.gradColours, &QComboBox::activated, &window_, [this] { updateGradPreview(); });
    b.gradBar->addSeparator();
    barLabel(b.gradBar, barText(BarText::gradShape));
    b.gradShape = barCombo(b.gradBar, {barText(BarText::gradLinear), barText(BarText::gradCircular)});
    QObject::connect(b.gradShape, &QComboBox::activated, &window_, [this] { updateGradPreview(); });
    b.gradBar->addSeparator();
    b.gradSnapToGrid = barCheckBox(b.gradBar, BarText::snapToGrid, false);
    // The edge box and its label are children of the window and are not added to the bar. They are
    // hidden explicitly, as they would otherwise appear at the window's corner when it is shown;
    // the box still holds a usable choice.
    b.gradEdge = new QComboBox(&window_);
    b.gradEdge->addItems({barText(BarText::edgeClamp), barText(BarText::edgeRepeat), barText(BarText::edgeMirror)});
    b.gradEdge->hide();
    QObject::connect(b.gradEdge, &QComboBox::activated, &window_, [this] { updateGradPreview(); });
    b.gradEdgeLabel = new QLabel(barText(BarText::edgeTreatment), &window_);
    b.gradEdgeLabel->hide();
}

void WindowBars::buildMoveBar()
{
    OptionBars& b = bars_;
    b.moveBar = barMake(window_, "MoveBar");
    b.movePicksLayer = barCheckBox(b.moveBar, BarText::pickLayer, false);
}

// Shares its controls with the fill bar through barRectShapeOptions, which ends with a separator,
// so the deselect button can follow directly.
void WindowBars::buildSelectBar()
{
    OptionBars& b = bars_;
    static const char* const selectIcons[3] = {":/images/tool_select.png", ":/images/tool_select_ellipse.png",
                                               ":/images/tool_select_polygon.png"};
    b.selectBar = barMake(window_, "SelectBar");
    barRectShapeOptions(b.selectBar, selectIcons, b.selectShape, b.selectSnapToGrid, b.selectAntiAlias,
                        b.selectRoundCorners, b.selectCornerRadius, b.selectFromCentre, b.selectConstrain);
    addDeselectButton(b.selectBar, b.selectDeselect);
}

void WindowBars::buildTextBar()
{
    OptionBars& b = bars_;
    b.textBar = barMake(window_, "TextBar");
    b.textAntiAlias = barCheckBox(b.textBar, BarText::antiAlias, true);
}

void WindowBars::buildSpoitBar()
{
    OptionBars& b = bars_;
    b.spoitBar = barMake(window_, "SpoitBar");
    barLabel(b.spoitBar, barText(BarText::reference));
    // Canvas comes first and layer second, the same order as in the bucket and wand bars, so an
    // index means the same in all three.
    b.spoitReference = barCombo(b.spoitBar, {barText(BarText::referenceCanvas), barText(BarText::referenceLayer)});
}

void WindowBars::buildNullBar()
{
    OptionBars& b = bars_;
    b.nullBar = barMake(window_, "NullBar");
    b.nullLabel = new QLabel(barText(BarText::noOption), b.nullBar);
    b.nullBar->addWidget(b.nullLabel);
}

// Each bar gets its own button, returned through the reference, and all of them run the same
// deselect command under one name.
void WindowBars::addDeselectButton(QToolBar* bar, QPushButton*& button)
{
    button = new QPushButton(barText(BarText::deselect), bar);
    // Without this, a click would take the keyboard focus away from whatever had it.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    // Connected to pressed, not clicked, so the selection is dropped as the button goes down and
    // moving off it before release does not cancel the command.
    QObject::connect(button, &QPushButton::pressed, &window_,
                     bind_("onSelectDeselect", [this] { select_.onSelectDeselect(); }));
}
