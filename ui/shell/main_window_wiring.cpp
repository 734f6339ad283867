#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <iterator>

#include "ui/shell/main_window_ui.h"

namespace {

// A form action and the command its triggered() reaches, grouped by the top-level menu that holds it.
struct TWiredAction {
    const char* action;
    void (MainWindow::*slot)();
};

const TWiredAction wiredActions[] = {
    // File menu.
    {"action_FileNew", &MainWindow::onFileNew},
    {"action_FileOpen", &MainWindow::onFileOpen},
    {"action_FileOpenAsLayer", &MainWindow::onFileOpenAsLayer},
    {"action_FileNewClip", &MainWindow::onFileNewClip},
    {"action_FileSave", &MainWindow::onFileSave},
    {"action_FileSaveAs", &MainWindow::onFileSaveAs},
    {"action_FileExport", &MainWindow::onFileExport},
    {"action_FileExportCMYK", &MainWindow::onFileExportCMYK},
    {"action_FileRasterize", &MainWindow::onFileRasterize},
    {"action_FileClose", &MainWindow::onFileClose},
    {"action_FileCloseProject", &MainWindow::onFileCloseProject},
    {"action_FileShortcut", &MainWindow::onFileShortcut},
    {"action_FileEnv", &MainWindow::onFileEnv},
    {"action_FileEnvBrush", &MainWindow::onFileEnvBrush},
    {"action_FileSerial", &MainWindow::onFileSerial},
    {"action_FileSaveAsCloud", &MainWindow::onFileSaveAsCloud},
    {"action_FileOpenCloud", &MainWindow::onFileOpenCloud},
    {"action_FileNewProject", &MainWindow::onFileNewProject},
    {"action_FileNewProjectFromLocalImage", &MainWindow::onFileNewProjectFromLocalImage},
    {"action_FileExportToAnimationFile", &MainWindow::onFileExportToAnimationFile},
    {"action_ViewCMSSettings", &MainWindow::onViewCMSSettings},
    // Edit menu.
    {"action_EditUndo", &MainWindow::onEditUndo},
    {"action_EditRedo", &MainWindow::onEditRedo},
    {"action_EditCut", &MainWindow::onEditCut},
    {"action_EditCopy", &MainWindow::onEditCopy},
    {"action_EditPaste", &MainWindow::onEditPaste},
    {"action_EditTrimming", &MainWindow::onEditTrimming},
    {"action_EditResolution", &MainWindow::onEditResolution},
    {"action_EditResize", &MainWindow::onEditResize},
    {"action_EditRotateLeft", &MainWindow::onEditRotateLeft},
    {"action_EditRotateRight", &MainWindow::onEditRotateRight},
    {"action_EditMirror", &MainWindow::onEditMirror},
    // Layer menu.
    {"action_LayerAdd1", &MainWindow::onLayerAdd1},
    {"action_LayerAdd8", &MainWindow::onLayerAdd8},
    {"action_LayerAdd32", &MainWindow::onLayerAdd32},
    {"action_LayerAddFolder", &MainWindow::onLayerAddFolder},
    {"action_LayerAddHalftone", &MainWindow::onLayerAddHalftone},
    {"action_LayerAddMask", &MainWindow::onLayerAddMask},
    {"action_LayerAddStencil", &MainWindow::onLayerAddStencil},
    {"action_LayerDuplicate", &MainWindow::onLayerDuplicate},
    {"action_LayerMerge", &MainWindow::onLayerMerge},
    {"action_LayerMergeFolder", &MainWindow::onLayerMergeFolder},
    {"action_LayerCombineInFolder", &MainWindow::onLayerCombineInFolder},
    {"action_LayerRemove", &MainWindow::onLayerRemove},
    {"action_LayerProtectAlpha", &MainWindow::onLayerProtectAlpha},
    {"action_LayerClipping", &MainWindow::onLayerClipping},
    {"action_LayerLock", &MainWindow::onLayerLock},
    {"action_LayerConvertColor", &MainWindow::onLayerConvertColor},
    {"action_LayerConvertMask", &MainWindow::onLayerConvertMask},
    {"action_LayerConvertStencil", &MainWindow::onLayerConvertStencil},
    {"action_LayerConvert8", &MainWindow::onLayerConvert8},
    {"action_LayerConvert1", &MainWindow::onLayerConvert1},
    {"action_HelpOtherBrushWiden", &MainWindow::onActBrushWidenTriggered},
    {"action_HelpOtherBrushShrink", &MainWindow::onActBrushShrinkTriggered},
    {"action_LayerFill", &MainWindow::onLayerFill},
    {"action_LayerClear", &MainWindow::onLayerClear},
    {"action_LayerVertically", &MainWindow::onLayerRotateV},
    {"action_LayerRotateDeg", &MainWindow::onLayerRotateDegree},
    {"action_HelpAbout", &MainWindow::onHelpAbout},
    {"action_HelpOpenContactPage", &MainWindow::onActOpenContactPageTriggered},
    {"action_HelpOpenFAQPage", &MainWindow::onActOpenFAQPageTriggered},
    {"action_HelpOpenHowtoPage", &MainWindow::onActOpenHowtoPageTriggered},
    {"action_HelpOpenSupportSite", &MainWindow::onActOpenSupportSiteTriggered},
    {"action_HelpOpenTutorialPage", &MainWindow::onActOpenTutorialPageTriggered},
    {"action_FilePrint", &MainWindow::onFilePrint},
    {"action_LayerHorizontally", &MainWindow::onLayerRotateH},
    {"action_LayerAlign0", &MainWindow::onLayerAlign0},
    {"action_LayerAlign1", &MainWindow::onLayerAlign1},
    {"action_LayerAlign2", &MainWindow::onLayerAlign2},
    {"action_LayerAlign3", &MainWindow::onLayerAlign3},
    {"action_LayerAlign4", &MainWindow::onLayerAlign4},
    {"action_LayerAlign5", &MainWindow::onLayerAlign5},
    {"action_LayerAlign6", &MainWindow::onLayerAlign6},
    {"action_LayerAlign7", &MainWindow::onLayerAlign7},
    {"action_LayerAlign8", &MainWindow::onLayerAlign8},
    {"action_LayerRasterizeMaterial", &MainWindow::onLayerMaterialRasterize},
    {"action_LayerMaterialProperty", &MainWindow::onLayerMaterialProperty},
    {"action_LayerMaterial100", &MainWindow::onLayerMaterial100Per},
    {"action_LayerMaterial0", &MainWindow::onLayerMaterial0Degree},
    {"action_LayerMaterialDivide", &MainWindow::onLayerMaterialDivide},
    {"action_LayerAddKoma", &MainWindow::onLayerMaterialAddKoma},
    {"action_LayerMergeAll", &MainWindow::onLayerMergeAll},
    // Select menu.
    {"action_SelectAll", &MainWindow::onSelectAll},
    {"action_SelectDeselect", &MainWindow::onSelectDeselect},
    {"action_SelectInverse", &MainWindow::onSelectInverse},
    {"action_SelectExpand", &MainWindow::onSelectExpand},
    {"action_SelectContract", &MainWindow::onSelectContract},
    {"action_SelectFromOpacity", &MainWindow::onSelectFromLayerOpacity},
    {"action_SelectFromBrightness", &MainWindow::onSelectFromLayerBrightness},
    {"action_SelectHighlight", &MainWindow::onSelectHighlight},
    {"action_SelectTransform", &MainWindow::onSelectTransform},
    {"action_SelectMesh", &MainWindow::onSelectMesh},
    {"action_SelectBorder", &MainWindow::onSelectBorder},
    // Snap menu.
    {"action_SnapOff", &MainWindow::onSnapOff},
    {"action_SnapParallel", &MainWindow::onSnapParaShortcut},
    {"action_SnapCrisscross", &MainWindow::onSnapXY},
    {"action_SnapFour", &MainWindow::onSnapFour},
    {"action_SnapRadial", &MainWindow::onSnapRadial},
    {"action_SnapCircle", &MainWindow::onSnapCircle},
    {"action_SnapCurve", &MainWindow::onSnapCurve},
    {"action_SnapEllipse", &MainWindow::onSnapEllipse},
    {"action_Snap3D", &MainWindow::onSnap3D},
    {"action_SnapAdd3D", &MainWindow::onSnapAdd3D},
    {"action_SnapDraw", &MainWindow::onSnapDraw},
    {"action_SnapDrawFade", &MainWindow::onSnapDrawFade},
    {"action_SnapSave", &MainWindow::onSnapSave},
    {"action_Snap0", &MainWindow::onSnap0},
    {"action_Snap1", &MainWindow::onSnap1},
    {"action_Snap2", &MainWindow::onSnap2},
    {"action_Snap3", &MainWindow::onSnap3},
    {"action_Snap4", &MainWindow::onSnap4},
    {"action_Snap5", &MainWindow::onSnap5},
    {"action_Snap6", &MainWindow::onSnap6},
    {"action_Snap7", &MainWindow::onSnap7},
    {"action_Snap8", &MainWindow::onSnap8},
    {"action_Snap9", &MainWindow::onSnap9},
    // Color menu.
    {"action_ColorTrans", &MainWindow::onColorTrans},
    {"action_ColorSwap", &MainWindow::onColorSwap},
    {"action_ColorInitialize", &MainWindow::onColorInitialize},
    {"action_ColorLockPalette", &MainWindow::onColorLockPalette},
    {"action_ColorBar", &MainWindow::onColorBar},
    {"action_ColorWheel", &MainWindow::onColorWheel},
    {"action_ColorBar_Triangle", &MainWindow::onColorBarTriangle},
    {"action_ColorWheel_Triangle", &MainWindow::onColorWheelTriangle},
    // View menu.
    {"action_ViewZoomIn", &MainWindow::onViewZoomIn},
    {"action_ViewZoomOut", &MainWindow::onViewZoomOut},
    {"action_ViewZoomAdjust", &MainWindow::onViewZoomAdjust},
    {"action_ViewZoom100", &MainWindow::onViewZoom100},
    {"action_ViewZoom200", &MainWindow::onViewZoom200},
    {"action_ViewFlip", &MainWindow::onViewFlip},
    {"action_ViewFlipInit", &MainWindow::onViewFlipInit},
    {"action_ViewRight", &MainWindow::onViewRight},
    {"action_ViewLeft", &MainWindow::onViewLeft},
    {"action_ViewGrid", &MainWindow::onViewGrid},
    {"action_ViewGuides", &MainWindow::onViewGuides},
    {"action_ViewBrushSize", &MainWindow::onViewBrushSize},
    {"action_ViewPixelGrid", &MainWindow::onViewPixelGrid},
    {"action_ViewGridSettings", &MainWindow::onViewGridSettings},
    {"action_ViewComicShow", &MainWindow::onViewComicShow},
    {"action_ViewComicSettings", &MainWindow::onViewComicSettings},
    {"action_ViewTrans", &MainWindow::onViewTrans},
    {"action_ViewBG", &MainWindow::onViewBG},
    {"action_ViewCMS", &MainWindow::onViewCMS},
    {"action_ViewCMSProof", &MainWindow::onViewCMSProof},
    {"action_ViewOnion", &MainWindow::onViewOnion},
    {"action_ViewOnionBase", &MainWindow::onViewOnionBase},
    {"action_ViewOnionNextPrev", &MainWindow::onViewOnionNextPrev},
    {"action_ViewOnionUpper", &MainWindow::onViewOnionUpper},
    {"action_ViewOnionLower", &MainWindow::onViewOnionLower},
    {"action_ViewOnionPlay", &MainWindow::onViewOnionPlay},
    // Filter menu: the filters that run without a dialog.
    {"action_FilterCloud", &MainWindow::onFilterCloud},
    {"action_FilterSand", &MainWindow::onFilterSand},
    {"action_FilterTransparent", &MainWindow::onFilterTransparent},
    {"action_FilterOpaque", &MainWindow::onFilterOpaque},
    {"action_FilterInverse", &MainWindow::onFilterInverse},
    // Filter menu: the filters with a dialog, and the filter scripts.
    {"action_FilterLevel", &MainWindow::onFilterLevel},
    {"action_FilterExtract", &MainWindow::onFilterExtract},
    {"action_FilterHue", &MainWindow::onFilterHue},
    {"action_FilterColorBalance", &MainWindow::onFilterColorBalance},
    {"action_FilterChannelOp", &MainWindow::onFilterChannelOp},
    {"action_FilterChromaticAberration", &MainWindow::onFilterChromaticAberration},
    {"action_FilterGauss", &MainWindow::onFilterGauss},
    {"action_FilterMotionBlur", &MainWindow::onFilterMotionBlur},
    {"action_FilterRadialBlur", &MainWindow::onFilterRadialBlur},
    {"action_FilterMosaic", &MainWindow::onFilterMosaic},
    {"action_FilterToneCurve", &MainWindow::onFilterToneCurve},
    {"action_FilterUnsharpMask", &MainWindow::onFilterUnsharpMask},
    {"action_FilterLensBlur", &MainWindow::onFilterLensBlur},
    {"action_FilterBilateral", &MainWindow::onFilterBilateral},
    {"action_FilterLineConcent", &MainWindow::onFilterLineConcent},
    {"action_FilterLineRyusen", &MainWindow::onFilterLineRyusen},
    {"action_FilterLineUrchin", &MainWindow::onFilterLineUrchin},
    {"action_FilterScript", &MainWindow::onFilterScript},
    {"action_FilterGradMap", &MainWindow::onFilterGradMap},
    {"action_FilterPosterize", &MainWindow::onFilterPosterize},
    {"action_FilterOpacityGrading", &MainWindow::onFilterOpacityGrading},
    {"action_FilterOpacityLowCut", &MainWindow::onFilterOpacityLowCut},
    {"action_FilterOpacityUniform", &MainWindow::onFilterOpacityUniform},
    {"action_FilterPerlinNoise", &MainWindow::onFilterPerlinNoise},
    {"action_FilterWagara", &MainWindow::onFilterWagara},
    // Tool menu.
    {"action_ToolBrush", &MainWindow::setBrushTool},
    {"action_ToolDotBrush", &MainWindow::setDotTool},
    {"action_ToolEraser", &MainWindow::setEraserTool},
    {"action_ToolMove", &MainWindow::setMoveTool},
    {"action_ToolBucket", &MainWindow::setBucketTool},
    {"action_ToolGradient", &MainWindow::setGradTool},
    {"action_ToolFill", &MainWindow::setFillTool},
    {"action_ToolSelect", &MainWindow::setSelectTool},
    {"action_ToolLasso", &MainWindow::setLassoTool},
    {"action_ToolWand", &MainWindow::setWandTool},
    {"action_ToolSelectPen", &MainWindow::setSelectPenTool},
    {"action_ToolSelectErase", &MainWindow::setSelectEraseTool},
    {"action_ToolText", &MainWindow::setTextTool},
    {"action_ToolObject", &MainWindow::setPathTool},
    {"action_toolDivide", &MainWindow::setDivTool},
    {"action_ToolSpoit", &MainWindow::setSpoitTool},
    {"action_ToolHand", &MainWindow::setHandTool},
    {"action_ToolShapeBrush", &MainWindow::setShapeBrushTool},
    {"action_ToolLassoEraser", &MainWindow::setLassoEraserTool},
    // Window menu.
    {"action_WindowShowHide", &MainWindow::onWindowShowHide},
    {"action_WindowInitialize", &MainWindow::onWindowInitialize},
    {"action_WindowColor", &MainWindow::onWindowColor},
    {"action_WindowPalette", &MainWindow::onWindowPalette},
    {"action_WindowBrushPreview", &MainWindow::onWindowBrushPreview},
    {"action_WindowBrushControl", &MainWindow::onWindowBrushControl},
    {"action_WindowBrush", &MainWindow::onWindowBrush},
    {"action_WindowNavigator", &MainWindow::onWindowNavigator},
    {"action_WindowLayer", &MainWindow::onWindowLayer},
    {"action_WindowReference", &MainWindow::onWindowReference},
    {"action_WindowBrushSize", &MainWindow::onWindowBrushSize},
    {"action_WindowKeyboardSupport", &MainWindow::onWindowKeyboardSupport},
    {"action_WindowStatus", &MainWindow::onWindowStatus},
    {"action_CloudNetworkDialog", &MainWindow::onNetworkClicked},
    {"action_CloudMaterialDialog", &MainWindow::onShowMaterialDialog},
    {"action_CloudAnnotationMode", &MainWindow::onAnnotationMode},
    {"action_CloudProjectDialog", &MainWindow::onShowProjectDialog},
    {"action_CloudShowDetails", &MainWindow::onArtworkDetailClicked},
    {"action_CloudVersionsDialog", &MainWindow::onVersionsClicked},
    {"action_CloudSubmitToKestrova", &MainWindow::onPublishClicked},
    // Timelapse menu.
    {"action_TimelapseList", &MainWindow::onTimelapseList},
    {"action_TimelapseEnabled", &MainWindow::onTimelapseEnabled},
    {"action_TimelapseMovies", &MainWindow::onTimelapseMovies},
    // Help menu.
    {"action_HelpAuto", &MainWindow::onHelpLanguageChanged},
    {"action_HelpConfig", &MainWindow::onHelpConfig},
    {"action_HelpBS", &MainWindow::onHelpBS},
    {"action_HelpDialogDisplaySettings", &MainWindow::onActDialogDisplaySettingsTriggered},
    {"action_HelpRestoreBrushEL", &MainWindow::onHelpRestoreBrushEL},
    {"action_HelpRestoreBrush", &MainWindow::onHelpRestoreBrush},
    {"action_HelpRestorePalette", &MainWindow::onHelpRestorePalette},
    {"action_HelpRestoreMaterial", &MainWindow::onHelpRestoreMaterial},
    {"action_HelpSyncDownloadAll", &MainWindow::onHelpSyncDownloadAll},
    {"action_HelpSyncDownloadBrush", &MainWindow::onHelpSyncDownloadBrush},
    {"action_HelpSyncDownloadPalette", &MainWindow::onHelpSyncDownloadPalette},
    {"action_HelpSyncDownloadMaterial", &MainWindow::onHelpSyncDownloadMaterial},
    {"action_HelpSyncUploadAll", &MainWindow::onHelpSyncUploadAll},
};

// The top-level menus' state handlers, run as they open.
struct TWiredMenu {
    const char* menu;
    void (MainWindow::*handler)();
};

const TWiredMenu wiredMenus[] = {
    {"menu_File", &MainWindow::onFileMenu},     {"menu_Edit", &MainWindow::onEditMenu},
    {"menu_Layer", &MainWindow::onLayerMenu},   {"menu_Filter", &MainWindow::onFilterMenu},
    {"menu_Select", &MainWindow::onSelectMenu}, {"menu_Snap", &MainWindow::onSnapMenu},
    {"menu_Color", &MainWindow::onColorMenu},   {"menu_Tool", &MainWindow::onToolMenu},
    {"menu_View", &MainWindow::onViewMenu},     {"menu_Window", &MainWindow::onWindowMenu},
    {"menu_Help", &MainWindow::onHelpMenu},     {"menu_Timelapse", &MainWindow::onTimelapseMenu},
};

// Every top-level menu but Timelapse releases Alt as it closes.
const char* const wiredMenusReleasingAlt[] = {"menu_File",  "menu_Edit",   "menu_Layer", "menu_Filter",
                                              "menu_Select", "menu_Snap",  "menu_Color", "menu_View",
                                              "menu_Tool",  "menu_Window", "menu_Help"};

// The recent-file entries, newest first.
void (MainWindow::*const wiredRecentFiles[])() = {
    &MainWindow::onFileMRU0, &MainWindow::onFileMRU1, &MainWindow::onFileMRU2, &MainWindow::onFileMRU3,
    &MainWindow::onFileMRU4, &MainWindow::onFileMRU5, &MainWindow::onFileMRU6, &MainWindow::onFileMRU7,
};

} // namespace

MainWindow::TCommandScope::TCommandScope(MainWindow& window, const char* slot)
    : window_(window)
{
    if (window_.commandDepth_++ == 0 && window_.commandLog)
        window_.commandLog(slot);
}

MainWindow::TCommandScope::~TCommandScope()
{
    --window_.commandDepth_;
}

void MainWindow::connectActions()
{
    QAction* aboutQt = ui->action(QStringLiteral("action_HelpQt"));
    aboutQt->setStatusTip(tr("Show the Qt library's About box"));
    for (const TWiredAction& wired : wiredActions)
        connect(ui->action(QString::fromLatin1(wired.action)), &QAction::triggered, this, wired.slot);
    // The single uploads ask their question when the menu runs them.
    connect(ui->action(QStringLiteral("action_HelpSyncUploadBrush")), &QAction::triggered, this,
            [this] { onHelpSyncUploadBrush(); });
    connect(ui->action(QStringLiteral("action_HelpSyncUploadPalette")), &QAction::triggered, this,
            [this] { onHelpSyncUploadPalette(); });
    connect(ui->action(QStringLiteral("action_HelpSyncUploadMaterial")), &QAction::triggered, this,
            [this] { onHelpSyncUploadMaterial(); });
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    for (const TWiredMenu& wired : wiredMenus)
        connect(ui->menu(QString::fromLatin1(wired.menu)), &QMenu::aboutToShow, this, wired.handler);
    for (const char* menu : wiredMenusReleasingAlt)
        connect(ui->menu(QString::fromLatin1(menu)), &QMenu::aboutToHide, this, &MainWindow::onMenuHide);
    connectOptionBars();
    for (size_t i = 0; i < std::size(wiredRecentFiles); ++i)
        connect(ui->action(QStringLiteral("action_File%1").arg(i)), &QAction::triggered, this, wiredRecentFiles[i]);
    // A language entry of the menu reaches the language command as its check mark changes.
    for (QAction* language : languageActions_)
        connect(language, &QAction::toggled, this, &MainWindow::onHelpLanguageChanged);
}
