#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_engine.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/dock_visibility.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The settings message: its text and its informative text (main window texts).
constexpr int optionsWriteFailedText = 272;
constexpr int optionsWriteFailedDetail = 273;

} // namespace

void MainWindow::readSettings()
{
    // The layout as built, for Window > Initialize; closed at once so that it is on disk.
    {
        QSettings initial(folderPaths.initializeIniPath, QSettings::IniFormat);
        initial.setValue(QStringLiteral("main/geometry"), saveGeometry());
        initial.setValue(QStringLiteral("main/windowState"), saveState(0));
    }
    const TOptions o = readOptions(*settings_);

    // Window layout. The docks count their own events only from the first show on.
    const std::array<QDockWidget*, optionDockCount> docks = {colorDock,        paletteDock,   brushPreviewDock,
                                                             brushControlDock, brushDock,     naviDock,
                                                             layerDock,        referenceDock, brushSizeDock};
    for (int i = 0; i < optionDockCount; ++i)
        if (docks[size_t(i)] && !dockStates[size_t(i)])
            dockStates[size_t(i)] = new DockVisibility(docks[size_t(i)]);
    if (o.windowState.isEmpty()) {
        // A first run fills the primary screen; un-maximised it keeps that screen's working area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(Qt::WindowMaximized);
    } else {
        restoreState(o.windowState, 0);
        restoreGeometry(o.geometry);
    }
    for (DockVisibility* state : dockStates) {
        if (!state)
            continue;
        const auto index = size_t(std::find(docks.begin(), docks.end(), state->dock) - docks.begin());
        state->hidden = !o.dockVisible[index];
        state->dock->setVisible(o.dockVisible[index]);
    }
    if (o.statusBarVisible)
        ui->statusBar->setVisible(*o.statusBarVisible);
    if (keyboardSupportBar) {
        keyboardSupportBar->setVisible(o.keyboardSupportBarVisible);
        keyboardSupportBar->setButtonTextVisible(o.keyboardSupportButtonText);
    }

    // Colours.
    tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    if (o.colorType && colorPanel)
        colorPanel->setSelectorMode(*o.colorType);
    if (o.foreColor)
        paint.setForeColor(*o.foreColor);
    if (o.backColor)
        paint.setBackColor(*o.backColor);
    if (colorPanel)
        colorPanel->rebuild();
    if (palettePanel)
        palettePanel->list->setLocked(o.lockPalette);

    // View: the canvases show no rulers.
    tolv::CMangaEngine::instance().resetViewAids();
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    engine.grid.enabled = o.grid ? 1 : 0;
    engine.grid.pixelGridVisible = o.gridPixel ? 1 : 0;
    engine.guidesVisible = o.guides ? 1 : 0;
    if (o.gridUnit)
        engine.grid.unit = *o.gridUnit;
    engine.grid.cmX = o.gridCmX;
    engine.grid.cmY = o.gridCmY;
    engine.grid.spacingX = o.gridPixelX;
    engine.grid.spacingY = o.gridPixelY;
    engine.grid.divisions = o.gridSub;
    view_.setOnionRateIndex(o.onionFpsIndex);
    engine.showBrushSize = o.brushSize ? 1 : 0;

    // Tool-option bars; their values reach the paint state below.
    const OptionBars& b = optionBars;
    if (b.brushBar) {
        b.brushAntiAlias->setChecked(o.brushAA);
        b.brushStabilization->setCurrentIndex(o.brushCorrection);
        b.brushSoftEdge->setChecked(o.eraserEdge);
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
    transformFilter = o.transformFilter;
    meshFilter = o.meshFilter;
    transformAnchor = o.transformAnchor;

    // Environment.
    engine.invertWheelZoom = o.wheel ? 1 : 0;
    engine.rotateStep = o.rotate;
    engine.zoomType = o.zoomType;
    engine.zoomDirection = o.zoomDir;
    brushCoordinateMode = o.brushCoord;
    ignoreTabletEvent = o.ignoreTabletEvent;
    penTailIgnored = o.huion;
    // The tablet-maker check turns off skipping the smoothing once a tablet gave sub-pixel positions.
    paint.tabletSmoothingAlways = o.huion ? 0 : 1;
    // The running program draws text with the native engine (FreeType and fontconfig here).
    tolv::useWindowsTextEngine();
    engine.rightButtonEyedropper = o.rightSpoit ? 1 : 0;
    paint.pressureGamma = o.brushPressureGamma;
    engine.defaultLayerFolderBlend = o.defaultLayerFolderBlend ? 1 : 0;
    if (o.initAA && b.brushBar) {
        for (QCheckBox* box : {b.brushAntiAlias, b.fillAntiAlias, b.selectAntiAlias, b.selectPenAntiAlias})
            box->setChecked(true);
    }
    recentFiles = o.recentFiles;
    if (b.bucketBar) {
        b.bucketLeak->setChecked(o.bucketLeak);
        b.bucketGapLevel->setRange(OptionLimits::leakLevelMin, OptionLimits::leakLevelMax, o.bucketLeakLevel);
        b.wandLeak->setChecked(o.wandLeak);
        b.wandGapLevel->setRange(OptionLimits::leakLevelMin, OptionLimits::leakLevelMax, o.wandLeakLevel);
        onBucketLeakChanged(o.bucketLeak);
        onWandLeakChanged(o.wandLeak);
    }
    installationUuid = o.uuid;

    // The values in range from now on, for everything that reads the file during the run; the layout
    // keys stay until the close sequence writes them.
    writeOptions(*settings_, o, true);
    if (naviPanel)
        naviPanel->updateRotationControl();
    applyToolOptions();
    setBrushTool();
    if (commandBars.annotationBar)
        commandBars.annotationBar->hide();
}

void MainWindow::writeSettings()
{
    writeLanguageName(*languageSettings, languageName);

    // What the window itself keeps in the file (qualities, switches of the environment) as it is now.
    TOptions o = readOptions(*settings_);
    o.geometry = saveGeometry();
    o.windowState = saveState(0);
    for (size_t i = 0; i < dockStates.size(); ++i)
        if (dockStates[i])
            o.dockVisible[i] = !dockStates[i]->hidden;
    o.statusBarVisible = !ui->statusBar->isHidden();
    if (keyboardSupportBar)
        o.keyboardSupportBarVisible = !keyboardSupportBar->isHidden();

    tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    if (colorPanel)
        o.colorType = colorPanel->selectorMode();
    o.foreColor = paint.getForeColor();
    o.backColor = paint.getBackColor();
    if (palettePanel)
        o.lockPalette = palettePanel->list->isLocked();

    const tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    o.grid = engine.grid.enabled != 0;
    o.gridPixel = engine.grid.pixelGridVisible != 0;
    o.guides = engine.guidesVisible != 0;
    o.gridUnit = engine.grid.unit == 1 ? 1 : 0;
    o.gridCmX = engine.grid.cmX;
    o.gridCmY = engine.grid.cmY;
    o.gridPixelX = engine.grid.spacingX;
    o.gridPixelY = engine.grid.spacingY;
    o.gridSub = engine.grid.divisions;
    o.onionFpsIndex = view_.onionRateIndex();
    o.brushSize = engine.showBrushSize != 0;

    const OptionBars& b = optionBars;
    if (b.brushBar) {
        // The stabiliser level is kept within what the bar offers, in the engine too.
        paint.strokeCorrection = std::clamp(paint.strokeCorrection, 0, OptionLimits::brushCorrectionMax);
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
    o.transformFilter = transformFilter;
    o.meshFilter = meshFilter;
    o.transformAnchor = transformAnchor;

    o.wheel = engine.invertWheelZoom != 0;
    o.rotate = engine.rotateStep;
    o.zoomType = engine.zoomType;
    o.zoomDir = engine.zoomDirection;
    o.brushCoord = brushCoordinateMode;
    o.ignoreTabletEvent = ignoreTabletEvent;
    o.huion = penTailIgnored;
    o.rightSpoit = engine.rightButtonEyedropper != 0;
    o.brushPressureGamma = paint.pressureGamma;
    o.defaultLayerFolderBlend = engine.defaultLayerFolderBlend != 0;
    o.recentFiles = recentFiles;
    o.uuid = installationUuid;
    writeOptions(*settings_, o, isMinimized());

    // QSettings writes beside the file and renames it over the old one, so a failed write leaves the
    // last good file; the user still hears that this run's settings are lost.
    settings_->sync();
    languageSettings->sync();
    if (settings_->status() != QSettings::NoError || languageSettings->status() != QSettings::NoError) {
        const AppContext& context = AppContext::instance();
        TCanvasBoxRequest box;
        box.parent = this;
        box.icon = QMessageBox::Warning;
        box.text = context.uiText(optionsWriteFailedText);
        box.informativeText =
            context.uiText(optionsWriteFailedDetail)
                .arg(QDir::toNativeSeparators(settings_->status() != QSettings::NoError ? folderPaths.configIniPath
                                                                                        : folderPaths.languageIniPath));
        showCanvasBox(box);
    }
}
