/*
 * Moves the program's options between a TOptions record and the live window, engine, pen options
 * and bars, in both directions. readSettings reads the record once and hands it to the restore
 * steps, whose order matters because later ones build on what earlier ones set. writeSettings
 * reads the file again, lets the collect steps overwrite the fields they know, and writes the
 * whole record back. A restore step and its collect step mirror each other, so a field added to
 * one normally needs its counterpart in the other. The dock watchers, transform choices, pen
 * options and installation identifier are held here between the two runs.
 */
#include "ui/commandgroups/window_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "app/app_context.h"
#include "app/settings/data_folder.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_engine.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/dock_visibility.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/command_window.h"
#include "ui/commands/options_window.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"

namespace {

// The settings message: its text and its informative text (main window texts).
constexpr int optionsWriteFailedText = 272;
// The informative text takes one argument, the path of the file that could not be written.
constexpr int optionsWriteFailedDetail = 273;

} // namespace

// A value outside the three enumerators falls through the switch and gives 0.
int WindowOptions::transformChoice(TransformChoice which) const
{
    switch (which) {
    case TransformChoice::filter:
        return transformFilter_;
    case TransformChoice::meshFilter:
        return meshFilter_;
    case TransformChoice::anchor:
        return transformAnchor_;
    }
    return 0;
}

// The value is stored as given, with no range check. It changes only the member, and reaches
// Config.ini when collectToolBars copies it into the record.
void WindowOptions::storeTransformChoice(TransformChoice which, int value)
{
    switch (which) {
    case TransformChoice::filter:
        transformFilter_ = value;
        break;
    case TransformChoice::meshFilter:
        meshFilter_ = value;
        break;
    case TransformChoice::anchor:
        transformAnchor_ = value;
        break;
    }
}

// Needs the docks to be built already. The watchers made here are what collectLayout later asks
// for each dock's state, so a dock that is null now gets no watcher and its stored visibility is
// left as the file has it.
void WindowOptions::restoreLayout(const TOptions& o)
{
    QMainWindow& layout = options_.layoutWindow();
    // The docks count their own events only from the first show on.
    const std::array<QDockWidget*, optionDockCount> docks = panels_.optionDocks();
    // The test for an existing watcher keeps a dock from getting a second one.
    for (int i = 0; i < optionDockCount; ++i)
        if (docks[size_t(i)] && !dockStates_[size_t(i)])
            dockStates_[size_t(i)] = new DockVisibility(docks[size_t(i)]);
    // An empty windowState means that no layout has been stored yet, so there is nothing for Qt to
    // restore.
    if (o.windowState.isEmpty()) {
        // A first run fills the primary screen; un-maximised it keeps that screen's working area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            layout.setGeometry(screen->availableGeometry());
        layout.setWindowState(Qt::WindowMaximized);
    } else {
        // The version 0 has to equal the one collectLayout passes to saveState. Qt refuses a state
        // saved under another version and leaves the docks and toolbars where they are.
        layout.restoreState(o.windowState, 0);
        layout.restoreGeometry(o.geometry);
    }
    // This comes after restoreState, which also shows and hides docks, so that the separate
    // visibility keys have the last word.
    for (DockVisibility* state : dockStates_) {
        if (!state)
            continue;
        // The watcher's place is found through its dock, which gives the index in OptionDock order
        // that o.dockVisible uses as well.
        const auto index = size_t(std::find(docks.begin(), docks.end(), state->dock) - docks.begin());
        // The flag is set along with the dock because collectLayout saves the flag and not the
        // widget's own visibility.
        state->hidden = !o.dockVisible[index];
        state->dock->setVisible(o.dockVisible[index]);
    }
}

// For example, take a working area of 1920 x 1040 at (0, 0), a frame of 1 pixel at the left, right
// and bottom and 30 at the top, and a wanted rectangle equal to the whole area. The content
// shrinks to 1918 x 1009, the outer corner is clamped from (-1, -30) to (0, 0), and the target
// becomes (1, 30) with that size.
bool WindowOptions::fitRestoredWindow(const QRect& earlier)
{
    QMainWindow& layout = options_.layoutWindow();
    // In these states the geometry is not that of a normal window, so there is nothing to fit yet.
    if (layout.windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    const QRect present = layout.geometry();
    const QRect wanted = earlier.isValid() ? earlier : present;
    // The centre decides which screen counts when the rectangle spans two. It can lie on no
    // screen, for instance after a monitor was unplugged, and then the window's present screen is
    // used.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = layout.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Covers a missing screen too, since the default QRect is empty.
    if (area.isEmpty())
        return false;
    const QRect frame = layout.frameGeometry();
    // geometry() leaves out the title bar and borders while frameGeometry() includes them, so the
    // differences on the four sides are the frame's thickness.
    const QMargins margins(present.left() - frame.left(), present.top() - frame.top(), frame.right() - present.right(),
                           frame.bottom() - present.bottom());
    const QSize frameSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Only the content can be resized, so the frame's share is taken off the area first. A size
    // that already fits stays as it is.
    const QSize fitted = wanted.size().boundedTo(area.size() - frameSize);
    const QSize outer = fitted + frameSize;
    // The outer corner is clamped, not the content's. QRect::right() is left + width - 1, hence
    // the + 1. Because the outer size was bounded by the area, the upper limit is not below the
    // lower one, which std::clamp requires.
    const QPoint corner(std::clamp(wanted.left() - margins.left(), area.left(), area.right() + 1 - outer.width()),
                        std::clamp(wanted.top() - margins.top(), area.top(), area.bottom() + 1 - outer.height()));
    // Back from the outer corner to the content's corner, since setGeometry takes the rectangle
    // without the frame.
    const QRect target(corner + QPoint(margins.left(), margins.top()), fitted);
    if (target == present)
        return false;
    layout.setGeometry(target);
    return true;
}

// The layout as built must be saved before restoreLayout changes it. The tool bars come before the
// environment, whose start-up anti-aliasing overrides some of their check boxes, and
// settleAfterReading comes last because it applies what the bars then show.
void WindowOptions::readSettings()
{
    storeInitialLayout();
    QSettings& config = window_.settings();
    const TOptions o = readOptions(config);

    restoreLayout(o);
    restoreWindowBars(o);
    restoreColours(o);
    restoreView(o);
    restoreToolBars(o);
    restoreEnvironment(o);
    options_.recentFileList() = o.recentFiles;
    restoreLeakOptions(o);
    installationUuid_ = o.uuid;

    // The values in range from now on, for everything that reads the file during the run; the layout
    // keys stay until the close sequence writes them.
    writeOptions(config, o, true);
    settleAfterReading();
}

// Has to run before any stored layout is applied, otherwise the user's layout would be saved as
// the initial one. The local QSettings object writes its file when it is destroyed at the end of
// the method.
void WindowOptions::storeInitialLayout()
{
    QMainWindow& layout = options_.layoutWindow();
    // The layout as built, for Window > Initialize; closed at once so that it is on disk.
    QSettings initial(options_.dataPaths().initializeIniPath, QSettings::IniFormat);
    initial.setValue(QStringLiteral("main/geometry"), layout.saveGeometry());
    initial.setValue(QStringLiteral("main/windowState"), layout.saveState(0));
}

void WindowOptions::restoreWindowBars(const TOptions& o)
{
    // Without a stored value the status bar keeps the visibility it was built with.
    if (o.statusBarVisible)
        options_.layoutWindow().statusBar()->setVisible(*o.statusBarVisible);
    ToolBarKeyboardlessSupport* keyboardSupportBar = input_.surroundings().keyboardlessBar;
    if (keyboardSupportBar) {
        keyboardSupportBar->setVisible(o.keyboardSupportBarVisible);
        keyboardSupportBar->setButtonTextVisible(o.keyboardSupportButtonText);
    }
}

// The colours go to the paint state even when there is no colour panel. The panel's rebuild waits
// until its selector mode and both colours are set, so that it is done once with the final values.
void WindowOptions::restoreColours(const TOptions& o)
{
    tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    WidgetColor* colorPanel = panels_.colourSelector();
    if (o.colorType && colorPanel)
        colorPanel->setSelectorMode(*o.colorType);
    if (o.foreColor)
        paint.setForeColor(*o.foreColor);
    if (o.backColor)
        paint.setBackColor(*o.backColor);
    if (colorPanel)
        colorPanel->rebuild();
    if (WidgetPalette* palettePanel = panels_.colourPalette())
        palettePanel->list->setLocked(o.lockPalette);
}

void WindowOptions::restoreView(const TOptions& o)
{
    // The canvases show no rulers.
    tolv::CMangaEngine::instance().resetViewAids();
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    // The engine holds its switches as integers. They are written here as 1 or 0, and collectView
    // takes anything other than 0 as on.
    engine.grid.enabled = o.grid ? 1 : 0;
    engine.grid.pixelGridVisible = o.gridPixel ? 1 : 0;
    engine.guidesVisible = o.guides ? 1 : 0;
    // Without a stored unit the engine keeps the one it has.
    if (o.gridUnit)
        engine.grid.unit = *o.gridUnit;
    engine.grid.cmX = o.gridCmX;
    engine.grid.cmY = o.gridCmY;
    engine.grid.spacingX = o.gridPixelX;
    engine.grid.spacingY = o.gridPixelY;
    engine.grid.divisions = o.gridSub;
    view_.setOnionRateIndex(o.onionFpsIndex);
    engine.showBrushSize = o.brushSize ? 1 : 0;
}

void WindowOptions::restoreToolBars(const TOptions& o)
{
    // Their values reach the paint state when settleAfterReading applies the tool options.
    const OptionBars& b = bars_;
    // The brush bar stands for all the controls in this block: when it is missing none of them is
    // touched. The transform choices below need no bar and are taken either way.
    if (b.brushBar) {
        b.brushAntiAlias->setChecked(o.brushAA);
        b.brushStabilization->setCurrentIndex(o.brushCorrection);
        b.brushSoftEdge->setChecked(o.eraserEdge);
        // The record counts dot sizes from 1 and the combo box from 0, so a stored 3 selects index
        // 2. collectToolBars adds the 1 again.
        b.dotSize->setCurrentIndex(o.dotPixel - 1);
        b.shapeConstrain->setChecked(o.shapeAspect);
        b.fillAntiAlias->setChecked(o.fillAA);
        b.selectAntiAlias->setChecked(o.selectAA);
        b.selectPenAntiAlias->setChecked(o.selectPenAA);
        b.bucketAntiAlias->setChecked(o.bucketAA);
        b.bucketExpand->setValue(o.bucketExtend);
        b.wandAntiAlias->setChecked(o.wandAA);
        b.wandExpand->setValue(o.wandExtend);
        b.lassoEraserAllLayers->setChecked(o.lassoEraserAllLayers);
        b.divideHorizontal->setValue(o.divideX);
        b.divideVertical->setValue(o.divideY);
        b.divideHorizontalUnit->setCurrentIndex(o.divideUnitX);
        b.divideVerticalUnit->setCurrentIndex(o.divideUnitY);
        b.textAntiAlias->setChecked(o.textAA);
        b.spoitReference->setCurrentIndex(o.spoitTarget);
    }
    transformFilter_ = o.transformFilter;
    meshFilter_ = o.meshFilter;
    transformAnchor_ = o.transformAnchor;
}

void WindowOptions::restoreEnvironment(const TOptions& o)
{
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    engine.invertWheelZoom = o.wheel ? 1 : 0;
    engine.rotateStep = o.rotate;
    engine.zoomType = o.zoomType;
    engine.zoomDirection = o.zoomDir;
    pen_.brushCoordinateMode = o.brushCoord;
    pen_.ignoreTabletEvent = o.ignoreTabletEvent;
    pen_.penTailIgnored = o.huion;
    // The tablet-maker check turns off skipping the smoothing once a tablet gave sub-pixel positions.
    paint.tabletSmoothingAlways = o.huion ? 0 : 1;
    // The running program draws text with the native engine (FreeType and fontconfig here).
    tolv::useWindowsTextEngine();
    engine.rightButtonEyedropper = o.rightSpoit ? 1 : 0;
    paint.pressureGamma = o.brushPressureGamma;
    engine.defaultLayerFolderBlend = o.defaultLayerFolderBlend ? 1 : 0;
    const OptionBars& b = bars_;
    // This overrides the states restoreToolBars has just set, for these four boxes only. The
    // bucket, wand and text boxes keep their stored states.
    if (o.initAA && b.brushBar) {
        for (QCheckBox* box : {b.brushAntiAlias, b.fillAntiAlias, b.selectAntiAlias, b.selectPenAntiAlias})
            box->setChecked(true);
    }
}

void WindowOptions::restoreLeakOptions(const TOptions& o)
{
    const OptionBars& b = bars_;
    if (!b.bucketBar)
        return;
    b.bucketLeak->setChecked(o.bucketLeak);
    // The range is set together with the value, so the stored level is placed within the limits in
    // one call.
    b.bucketGapLevel->setRange(OptionLimits::leakLevelMin, OptionLimits::leakLevelMax, o.bucketLeakLevel);
    b.wandLeak->setChecked(o.wandLeak);
    b.wandGapLevel->setRange(OptionLimits::leakLevelMin, OptionLimits::leakLevelMax, o.wandLeakLevel);
    // Called directly so that the window hears of the state in any case: Qt sends a check box's
    // toggled signal only when the state really changes.
    options_.onBucketLeakChanged(o.bucketLeak);
    options_.onWandLeakChanged(o.wandLeak);
}

// The tool options are applied after the start-up anti-aliasing has been set in the boxes, so that
// those states count too, and before the first tool is chosen.
void WindowOptions::settleAfterReading()
{
    if (WidgetNavi* naviPanel = panels_.naviPanel)
        naviPanel->updateRotationControl();
    options_.applyToolOptions();
    tools_.setTool(0);
    if (commandBars_.annotationBar)
        commandBars_.annotationBar->hide();
}

// Starting from the file's present content keeps the fields no collect step fills, such as initAA
// and the keyboard support bar's button text. With an empty record they would be lost to defaults.
void WindowOptions::writeSettings()
{
    QSettings& config = window_.settings();
    QSettings& language = options_.languageFile();
    writeLanguageName(language, options_.storedLanguageName());

    // What the window itself keeps in the file (qualities, switches of the environment) as it is now.
    TOptions o = readOptions(config);
    collectLayout(o);
    collectColours(o);
    collectView(o);
    collectToolBars(o);
    collectEnvironment(o);
    o.recentFiles = options_.recentFileList();
    o.uuid = installationUuid_;
    // The last argument leaves the layout keys in the file untouched, so closing a minimised
    // window keeps the layout stored before.
    writeOptions(config, o, options_.layoutWindow().isMinimized());

    // QSettings writes beside the file and renames it over the old one, so a failed write leaves the
    // last good file; the user still hears that this run's settings are lost.
    config.sync();
    language.sync();
    if (config.status() != QSettings::NoError || language.status() != QSettings::NoError)
        reportWriteFailure();
}

// A dock without a watcher keeps the visibility read from the file.
void WindowOptions::collectLayout(TOptions& o) const
{
    const QMainWindow& layout = options_.layoutWindow();
    o.geometry = layout.saveGeometry();
    o.windowState = layout.saveState(0);
    for (size_t i = 0; i < dockStates_.size(); ++i)
        if (dockStates_[i])
            o.dockVisible[i] = !dockStates_[i]->hidden;
    // isHidden() is true only for a widget that was itself hidden, whereas isVisible() would also
    // be false whenever the window around it is not shown.
    o.statusBarVisible = !layout.statusBar()->isHidden();
    const ToolBarKeyboardlessSupport* keyboardSupportBar = input_.surroundings().keyboardlessBar;
    if (keyboardSupportBar)
        o.keyboardSupportBarVisible = !keyboardSupportBar->isHidden();
}

void WindowOptions::collectColours(TOptions& o) const
{
    const tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    if (const WidgetColor* colorPanel = panels_.colourSelector())
        o.colorType = colorPanel->selectorMode();
    o.foreColor = paint.getForeColor();
    o.backColor = paint.getBackColor();
    if (const WidgetPalette* palettePanel = panels_.colourPalette())
        o.lockPalette = palettePanel->list->isLocked();
}

void WindowOptions::collectView(TOptions& o) const
{
    const tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    o.grid = engine.grid.enabled != 0;
    o.gridPixel = engine.grid.pixelGridVisible != 0;
    o.guides = engine.guidesVisible != 0;
    // Any unit other than 1 is stored as 0.
    o.gridUnit = engine.grid.unit == 1 ? 1 : 0;
    o.gridCmX = engine.grid.cmX;
    o.gridCmY = engine.grid.cmY;
    o.gridPixelX = engine.grid.spacingX;
    o.gridPixelY = engine.grid.spacingY;
    o.gridSub = engine.grid.divisions;
    o.onionFpsIndex = view_.onionRateIndex();
    o.brushSize = engine.showBrushSize != 0;
}

void WindowOptions::collectToolBars(TOptions& o)
{
    const OptionBars& b = bars_;
    if (b.brushBar) {
        // The stabiliser level is kept within what the bar offers, in the engine too.
        tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
        paint.strokeCorrection = std::clamp(paint.strokeCorrection, 0, OptionLimits::brushCorrectionMax);
        // The level is taken from the engine, not from the bar's combo box. A level of -1, for
        // example, is first raised to 0 and stored as 0.
        o.brushCorrection = paint.strokeCorrection;
        o.brushAA = b.brushAntiAlias->isChecked();
        o.eraserEdge = b.brushSoftEdge->isChecked();
        o.dotPixel = b.dotSize->currentIndex() + 1;
        o.shapeAspect = b.shapeConstrain->isChecked();
        o.fillAA = b.fillAntiAlias->isChecked();
        o.selectAA = b.selectAntiAlias->isChecked();
        o.selectPenAA = b.selectPenAntiAlias->isChecked();
        o.bucketAA = b.bucketAntiAlias->isChecked();
        o.bucketExtend = b.bucketExpand->value();
        o.wandAA = b.wandAntiAlias->isChecked();
        o.wandExtend = b.wandExpand->value();
        o.lassoEraserAllLayers = b.lassoEraserAllLayers->isChecked();
        o.divideX = b.divideHorizontal->value();
        o.divideY = b.divideVertical->value();
        o.divideUnitX = b.divideHorizontalUnit->currentIndex();
        o.divideUnitY = b.divideVerticalUnit->currentIndex();
        o.textAA = b.textAntiAlias->isChecked();
        o.spoitTarget = b.spoitReference->currentIndex();
        o.bucketLeak = b.bucketLeak->isChecked();
        o.bucketLeakLevel = b.bucketGapLevel->value();
        o.wandLeak = b.wandLeak->isChecked();
        o.wandLeakLevel = b.wandGapLevel->value();
    }
    o.transformFilter = transformFilter_;
    o.meshFilter = meshFilter_;
    o.transformAnchor = transformAnchor_;
}

void WindowOptions::collectEnvironment(TOptions& o) const
{
    const tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    const tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    o.wheel = engine.invertWheelZoom != 0;
    o.rotate = engine.rotateStep;
    o.zoomType = engine.zoomType;
    o.zoomDir = engine.zoomDirection;
    o.brushCoord = pen_.brushCoordinateMode;
    o.ignoreTabletEvent = pen_.ignoreTabletEvent;
    o.huion = pen_.penTailIgnored;
    o.rightSpoit = engine.rightButtonEyedropper != 0;
    o.brushPressureGamma = paint.pressureGamma;
    o.defaultLayerFolderBlend = engine.defaultLayerFolderBlend != 0;
}

// One message covers both files. If both failed, the path named is that of Config.ini, as its
// status is looked at first.
void WindowOptions::reportWriteFailure()
{
    const TDataFolderPaths& paths = options_.dataPaths();
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest box;
    box.parent = window_.commandParent();
    box.icon = QMessageBox::Warning;
    box.text = context.uiText(optionsWriteFailedText);
    box.informativeText =
        context.uiText(optionsWriteFailedDetail)
            .arg(QDir::toNativeSeparators(window_.settings().status() != QSettings::NoError ? paths.configIniPath
                                                                                            : paths.languageIniPath));
    showCanvasBox(box);
}
