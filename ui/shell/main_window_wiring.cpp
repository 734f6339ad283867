#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <iterator>

#include "ui/shell/main_window_ui.h"

namespace {

// A form action and the command its triggered() reaches, grouped by the top-level menu that holds it.
struct TWiredAction {
    ActionId action;
    void (MainWindow::*slot)();
};

const TWiredAction wiredActions[] = {
    // File menu.
    {ActionId::FileNew, &MainWindow::onFileNew},
    {ActionId::FileOpen, &MainWindow::onFileOpen},
    {ActionId::FileOpenAsLayer, &MainWindow::onFileOpenAsLayer},
    {ActionId::FileNewClip, &MainWindow::onFileNewClip},
    {ActionId::FileSave, &MainWindow::onFileSave},
    {ActionId::FileSaveAs, &MainWindow::onFileSaveAs},
    {ActionId::FileExport, &MainWindow::onFileExport},
    {ActionId::FileExportCMYK, &MainWindow::onFileExportCMYK},
    {ActionId::FileRasterize, &MainWindow::onFileRasterize},
    {ActionId::FileClose, &MainWindow::onFileClose},
    {ActionId::FileCloseProject, &MainWindow::onFileCloseProject},
    {ActionId::FileShortcut, &MainWindow::onFileShortcut},
    {ActionId::FileEnv, &MainWindow::onFileEnv},
    {ActionId::FileEnvBrush, &MainWindow::onFileEnvBrush},
    {ActionId::FileSerial, &MainWindow::onFileSerial},
    {ActionId::FileSaveAsCloud, &MainWindow::onFileSaveAsCloud},
    {ActionId::FileOpenCloud, &MainWindow::onFileOpenCloud},
    {ActionId::FileNewProject, &MainWindow::onFileNewProject},
    {ActionId::FileNewProjectFromLocalImage, &MainWindow::onFileNewProjectFromLocalImage},
    {ActionId::FileExportToAnimationFile, &MainWindow::onFileExportToAnimationFile},
    {ActionId::ViewCMSSettings, &MainWindow::onViewCMSSettings},
    // Edit menu.
    {ActionId::EditUndo, &MainWindow::onEditUndo},
    {ActionId::EditRedo, &MainWindow::onEditRedo},
    {ActionId::EditCut, &MainWindow::onEditCut},
    {ActionId::EditCopy, &MainWindow::onEditCopy},
    {ActionId::EditPaste, &MainWindow::onEditPaste},
    {ActionId::EditTrimming, &MainWindow::onEditTrimming},
    {ActionId::EditResolution, &MainWindow::onEditResolution},
    {ActionId::EditResize, &MainWindow::onEditResize},
    {ActionId::EditRotateLeft, &MainWindow::onEditRotateLeft},
    {ActionId::EditRotateRight, &MainWindow::onEditRotateRight},
    {ActionId::EditMirror, &MainWindow::onEditMirror},
    // Layer menu.
    {ActionId::LayerAdd1, &MainWindow::onLayerAdd1},
    {ActionId::LayerAdd8, &MainWindow::onLayerAdd8},
    {ActionId::LayerAdd32, &MainWindow::onLayerAdd32},
    {ActionId::LayerAddFolder, &MainWindow::onLayerAddFolder},
    {ActionId::LayerAddHalftone, &MainWindow::onLayerAddHalftone},
    {ActionId::LayerAddMask, &MainWindow::onLayerAddMask},
    {ActionId::LayerAddStencil, &MainWindow::onLayerAddStencil},
    {ActionId::LayerDuplicate, &MainWindow::onLayerDuplicate},
    {ActionId::LayerMerge, &MainWindow::onLayerMerge},
    {ActionId::LayerMergeFolder, &MainWindow::onLayerMergeFolder},
    {ActionId::LayerCombineInFolder, &MainWindow::onLayerCombineInFolder},
    {ActionId::LayerRemove, &MainWindow::onLayerRemove},
    {ActionId::LayerProtectAlpha, &MainWindow::onLayerProtectAlpha},
    {ActionId::LayerClipping, &MainWindow::onLayerClipping},
    {ActionId::LayerLock, &MainWindow::onLayerLock},
    {ActionId::LayerConvertColor, &MainWindow::onLayerConvertColor},
    {ActionId::LayerConvertMask, &MainWindow::onLayerConvertMask},
    {ActionId::LayerConvertStencil, &MainWindow::onLayerConvertStencil},
    {ActionId::LayerConvert8, &MainWindow::onLayerConvert8},
    {ActionId::LayerConvert1, &MainWindow::onLayerConvert1},
    {ActionId::HelpOtherBrushWiden, &MainWindow::onActBrushWidenTriggered},
    {ActionId::HelpOtherBrushShrink, &MainWindow::onActBrushShrinkTriggered},
    {ActionId::LayerFill, &MainWindow::onLayerFill},
    {ActionId::LayerClear, &MainWindow::onLayerClear},
    {ActionId::LayerVertically, &MainWindow::onLayerRotateV},
    {ActionId::LayerRotateDeg, &MainWindow::onLayerRotateDegree},
    {ActionId::HelpAbout, &MainWindow::onHelpAbout},
    {ActionId::HelpOpenContactPage, &MainWindow::onActOpenContactPageTriggered},
    {ActionId::HelpOpenFAQPage, &MainWindow::onActOpenFAQPageTriggered},
    {ActionId::HelpOpenHowtoPage, &MainWindow::onActOpenHowtoPageTriggered},
    {ActionId::HelpOpenSupportSite, &MainWindow::onActOpenSupportSiteTriggered},
    {ActionId::HelpOpenTutorialPage, &MainWindow::onActOpenTutorialPageTriggered},
    {ActionId::FilePrint, &MainWindow::onFilePrint},
    {ActionId::LayerHorizontally, &MainWindow::onLayerRotateH},
    {ActionId::LayerAlign0, &MainWindow::onLayerAlign0},
    {ActionId::LayerAlign1, &MainWindow::onLayerAlign1},
    {ActionId::LayerAlign2, &MainWindow::onLayerAlign2},
    {ActionId::LayerAlign3, &MainWindow::onLayerAlign3},
    {ActionId::LayerAlign4, &MainWindow::onLayerAlign4},
    {ActionId::LayerAlign5, &MainWindow::onLayerAlign5},
    {ActionId::LayerAlign6, &MainWindow::onLayerAlign6},
    {ActionId::LayerAlign7, &MainWindow::onLayerAlign7},
    {ActionId::LayerAlign8, &MainWindow::onLayerAlign8},
    {ActionId::LayerRasterizeMaterial, &MainWindow::onLayerMaterialRasterize},
    {ActionId::LayerMaterialProperty, &MainWindow::onLayerMaterialProperty},
    {ActionId::LayerMaterial100, &MainWindow::onLayerMaterial100Per},
    {ActionId::LayerMaterial0, &MainWindow::onLayerMaterial0Degree},
    {ActionId::LayerMaterialDivide, &MainWindow::onLayerMaterialDivide},
    {ActionId::LayerAddKoma, &MainWindow::onLayerMaterialAddKoma},
    {ActionId::LayerMergeAll, &MainWindow::onLayerMergeAll},
    // Select menu.
    {ActionId::SelectAll, &MainWindow::onSelectAll},
    {ActionId::SelectDeselect, &MainWindow::onSelectDeselect},
    {ActionId::SelectInverse, &MainWindow::onSelectInverse},
    {ActionId::SelectExpand, &MainWindow::onSelectExpand},
    {ActionId::SelectContract, &MainWindow::onSelectContract},
    {ActionId::SelectFromOpacity, &MainWindow::onSelectFromLayerOpacity},
    {ActionId::SelectFromBrightness, &MainWindow::onSelectFromLayerBrightness},
    {ActionId::SelectHighlight, &MainWindow::onSelectHighlight},
    {ActionId::SelectTransform, &MainWindow::onSelectTransform},
    {ActionId::SelectMesh, &MainWindow::onSelectMesh},
    {ActionId::SelectBorder, &MainWindow::onSelectBorder},
    // Snap menu.
    {ActionId::SnapOff, &MainWindow::onSnapOff},
    {ActionId::SnapParallel, &MainWindow::onSnapParaShortcut},
    {ActionId::SnapCrisscross, &MainWindow::onSnapXY},
    {ActionId::SnapFour, &MainWindow::onSnapFour},
    {ActionId::SnapRadial, &MainWindow::onSnapRadial},
    {ActionId::SnapCircle, &MainWindow::onSnapCircle},
    {ActionId::SnapCurve, &MainWindow::onSnapCurve},
    {ActionId::SnapEllipse, &MainWindow::onSnapEllipse},
    {ActionId::Snap3D, &MainWindow::onSnap3D},
    {ActionId::SnapAdd3D, &MainWindow::onSnapAdd3D},
    {ActionId::SnapDraw, &MainWindow::onSnapDraw},
    {ActionId::SnapDrawFade, &MainWindow::onSnapDrawFade},
    {ActionId::SnapSave, &MainWindow::onSnapSave},
    {ActionId::Snap0, &MainWindow::onSnap0},
    {ActionId::Snap1, &MainWindow::onSnap1},
    {ActionId::Snap2, &MainWindow::onSnap2},
    {ActionId::Snap3, &MainWindow::onSnap3},
    {ActionId::Snap4, &MainWindow::onSnap4},
    {ActionId::Snap5, &MainWindow::onSnap5},
    {ActionId::Snap6, &MainWindow::onSnap6},
    {ActionId::Snap7, &MainWindow::onSnap7},
    {ActionId::Snap8, &MainWindow::onSnap8},
    {ActionId::Snap9, &MainWindow::onSnap9},
    // Color menu.
    {ActionId::ColorTrans, &MainWindow::onColorTrans},
    {ActionId::ColorSwap, &MainWindow::onColorSwap},
    {ActionId::ColorInitialize, &MainWindow::onColorInitialize},
    {ActionId::ColorLockPalette, &MainWindow::onColorLockPalette},
    {ActionId::ColorBar, &MainWindow::onColorBar},
    {ActionId::ColorWheel, &MainWindow::onColorWheel},
    {ActionId::ColorBar_Triangle, &MainWindow::onColorBarTriangle},
    {ActionId::ColorWheel_Triangle, &MainWindow::onColorWheelTriangle},
    // View menu.
    {ActionId::ViewZoomIn, &MainWindow::onViewZoomIn},
    {ActionId::ViewZoomOut, &MainWindow::onViewZoomOut},
    {ActionId::ViewZoomAdjust, &MainWindow::onViewZoomAdjust},
    {ActionId::ViewZoom100, &MainWindow::onViewZoom100},
    {ActionId::ViewZoom200, &MainWindow::onViewZoom200},
    {ActionId::ViewFlip, &MainWindow::onViewFlip},
    {ActionId::ViewFlipInit, &MainWindow::onViewFlipInit},
    {ActionId::ViewRight, &MainWindow::onViewRight},
    {ActionId::ViewLeft, &MainWindow::onViewLeft},
    {ActionId::ViewGrid, &MainWindow::onViewGrid},
    {ActionId::ViewGuides, &MainWindow::onViewGuides},
    {ActionId::ViewBrushSize, &MainWindow::onViewBrushSize},
    {ActionId::ViewPixelGrid, &MainWindow::onViewPixelGrid},
    {ActionId::ViewGridSettings, &MainWindow::onViewGridSettings},
    {ActionId::ViewComicShow, &MainWindow::onViewComicShow},
    {ActionId::ViewComicSettings, &MainWindow::onViewComicSettings},
    {ActionId::ViewTrans, &MainWindow::onViewTrans},
    {ActionId::ViewBG, &MainWindow::onViewBG},
    {ActionId::ViewCMS, &MainWindow::onViewCMS},
    {ActionId::ViewCMSProof, &MainWindow::onViewCMSProof},
    {ActionId::ViewOnion, &MainWindow::onViewOnion},
    {ActionId::ViewOnionBase, &MainWindow::onViewOnionBase},
    {ActionId::ViewOnionNextPrev, &MainWindow::onViewOnionNextPrev},
    {ActionId::ViewOnionUpper, &MainWindow::onViewOnionUpper},
    {ActionId::ViewOnionLower, &MainWindow::onViewOnionLower},
    {ActionId::ViewOnionPlay, &MainWindow::onViewOnionPlay},
    // Filter menu: the filters that run without a dialog.
    {ActionId::FilterCloud, &MainWindow::onFilterCloud},
    {ActionId::FilterSand, &MainWindow::onFilterSand},
    {ActionId::FilterTransparent, &MainWindow::onFilterTransparent},
    {ActionId::FilterOpaque, &MainWindow::onFilterOpaque},
    {ActionId::FilterInverse, &MainWindow::onFilterInverse},
    // Filter menu: the filters with a dialog, and the filter scripts.
    {ActionId::FilterLevel, &MainWindow::onFilterLevel},
    {ActionId::FilterExtract, &MainWindow::onFilterExtract},
    {ActionId::FilterHue, &MainWindow::onFilterHue},
    {ActionId::FilterColorBalance, &MainWindow::onFilterColorBalance},
    {ActionId::FilterChannelOp, &MainWindow::onFilterChannelOp},
    {ActionId::FilterChromaticAberration, &MainWindow::onFilterChromaticAberration},
    {ActionId::FilterGauss, &MainWindow::onFilterGauss},
    {ActionId::FilterMotionBlur, &MainWindow::onFilterMotionBlur},
    {ActionId::FilterRadialBlur, &MainWindow::onFilterRadialBlur},
    {ActionId::FilterMosaic, &MainWindow::onFilterMosaic},
    {ActionId::FilterToneCurve, &MainWindow::onFilterToneCurve},
    {ActionId::FilterUnsharpMask, &MainWindow::onFilterUnsharpMask},
    {ActionId::FilterLensBlur, &MainWindow::onFilterLensBlur},
    {ActionId::FilterBilateral, &MainWindow::onFilterBilateral},
    {ActionId::FilterLineConcent, &MainWindow::onFilterLineConcent},
    {ActionId::FilterLineRyusen, &MainWindow::onFilterLineRyusen},
    {ActionId::FilterLineUrchin, &MainWindow::onFilterLineUrchin},
    {ActionId::FilterScript, &MainWindow::onFilterScript},
    {ActionId::FilterGradMap, &MainWindow::onFilterGradMap},
    {ActionId::FilterPosterize, &MainWindow::onFilterPosterize},
    {ActionId::FilterOpacityGrading, &MainWindow::onFilterOpacityGrading},
    {ActionId::FilterOpacityLowCut, &MainWindow::onFilterOpacityLowCut},
    {ActionId::FilterOpacityUniform, &MainWindow::onFilterOpacityUniform},
    {ActionId::FilterPerlinNoise, &MainWindow::onFilterPerlinNoise},
    {ActionId::FilterWagara, &MainWindow::onFilterWagara},
    // Tool menu.
    {ActionId::ToolBrush, &MainWindow::setBrushTool},
    {ActionId::ToolDotBrush, &MainWindow::setDotTool},
    {ActionId::ToolEraser, &MainWindow::setEraserTool},
    {ActionId::ToolMove, &MainWindow::setMoveTool},
    {ActionId::ToolBucket, &MainWindow::setBucketTool},
    {ActionId::ToolGradient, &MainWindow::setGradTool},
    {ActionId::ToolFill, &MainWindow::setFillTool},
    {ActionId::ToolSelect, &MainWindow::setSelectTool},
    {ActionId::ToolLasso, &MainWindow::setLassoTool},
    {ActionId::ToolWand, &MainWindow::setWandTool},
    {ActionId::ToolSelectPen, &MainWindow::setSelectPenTool},
    {ActionId::ToolSelectErase, &MainWindow::setSelectEraseTool},
    {ActionId::ToolText, &MainWindow::setTextTool},
    {ActionId::ToolObject, &MainWindow::setPathTool},
    {ActionId::toolDivide, &MainWindow::setDivTool},
    {ActionId::ToolSpoit, &MainWindow::setSpoitTool},
    {ActionId::ToolHand, &MainWindow::setHandTool},
    {ActionId::ToolShapeBrush, &MainWindow::setShapeBrushTool},
    {ActionId::ToolLassoEraser, &MainWindow::setLassoEraserTool},
    // Window menu.
    {ActionId::WindowShowHide, &MainWindow::onWindowShowHide},
    {ActionId::WindowInitialize, &MainWindow::onWindowInitialize},
    {ActionId::WindowColor, &MainWindow::onWindowColor},
    {ActionId::WindowPalette, &MainWindow::onWindowPalette},
    {ActionId::WindowBrushPreview, &MainWindow::onWindowBrushPreview},
    {ActionId::WindowBrushControl, &MainWindow::onWindowBrushControl},
    {ActionId::WindowBrush, &MainWindow::onWindowBrush},
    {ActionId::WindowNavigator, &MainWindow::onWindowNavigator},
    {ActionId::WindowLayer, &MainWindow::onWindowLayer},
    {ActionId::WindowReference, &MainWindow::onWindowReference},
    {ActionId::WindowBrushSize, &MainWindow::onWindowBrushSize},
    {ActionId::WindowKeyboardSupport, &MainWindow::onWindowKeyboardSupport},
    {ActionId::WindowStatus, &MainWindow::onWindowStatus},
    {ActionId::CloudNetworkDialog, &MainWindow::onNetworkClicked},
    {ActionId::CloudMaterialDialog, &MainWindow::onShowMaterialDialog},
    {ActionId::CloudAnnotationMode, &MainWindow::onAnnotationMode},
    {ActionId::CloudProjectDialog, &MainWindow::onShowProjectDialog},
    {ActionId::CloudShowDetails, &MainWindow::onArtworkDetailClicked},
    {ActionId::CloudVersionsDialog, &MainWindow::onVersionsClicked},
    {ActionId::CloudSubmitToKestrova, &MainWindow::onPublishClicked},
    // Timelapse menu.
    {ActionId::TimelapseList, &MainWindow::onTimelapseList},
    {ActionId::TimelapseEnabled, &MainWindow::onTimelapseEnabled},
    {ActionId::TimelapseMovies, &MainWindow::onTimelapseMovies},
    // Help menu.
    {ActionId::HelpAuto, &MainWindow::onHelpLanguageChanged},
    {ActionId::HelpConfig, &MainWindow::onHelpConfig},
    {ActionId::HelpBS, &MainWindow::onHelpBS},
    {ActionId::HelpDialogDisplaySettings, &MainWindow::onActDialogDisplaySettingsTriggered},
    {ActionId::HelpRestoreBrushEL, &MainWindow::onHelpRestoreBrushEL},
    {ActionId::HelpRestoreBrush, &MainWindow::onHelpRestoreBrush},
    {ActionId::HelpRestorePalette, &MainWindow::onHelpRestorePalette},
    {ActionId::HelpRestoreMaterial, &MainWindow::onHelpRestoreMaterial},
    {ActionId::HelpSyncDownloadAll, &MainWindow::onHelpSyncDownloadAll},
    {ActionId::HelpSyncDownloadBrush, &MainWindow::onHelpSyncDownloadBrush},
    {ActionId::HelpSyncDownloadPalette, &MainWindow::onHelpSyncDownloadPalette},
    {ActionId::HelpSyncDownloadMaterial, &MainWindow::onHelpSyncDownloadMaterial},
    {ActionId::HelpSyncUploadAll, &MainWindow::onHelpSyncUploadAll},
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
    QAction* aboutQt = ui->action(ActionId::HelpQt);
    aboutQt->setStatusTip(tr("Show the Qt library's About box"));
    for (const TWiredAction& wired : wiredActions)
        connect(ui->action(wired.action), &QAction::triggered, this, wired.slot);
    // The single uploads ask their question when the menu runs them.
    connect(ui->action(ActionId::HelpSyncUploadBrush), &QAction::triggered, this,
            [this] { onHelpSyncUploadBrush(); });
    connect(ui->action(ActionId::HelpSyncUploadPalette), &QAction::triggered, this,
            [this] { onHelpSyncUploadPalette(); });
    connect(ui->action(ActionId::HelpSyncUploadMaterial), &QAction::triggered, this,
            [this] { onHelpSyncUploadMaterial(); });
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    for (const TWiredMenu& wired : wiredMenus)
        connect(ui->menu(QString::fromLatin1(wired.menu)), &QMenu::aboutToShow, this, wired.handler);
    for (const char* menu : wiredMenusReleasingAlt)
        connect(ui->menu(QString::fromLatin1(menu)), &QMenu::aboutToHide, this, &MainWindow::onMenuHide);
    connectOptionBars();
    for (size_t i = 0; i < std::size(wiredRecentFiles); ++i)
        connect(ui->action(actionAfter(ActionId::File0, int(i))), &QAction::triggered, this, wiredRecentFiles[i]);
    // A language entry of the menu reaches the language command as its check mark changes.
    for (QAction* language : languageActions_)
        connect(language, &QAction::toggled, this, &MainWindow::onHelpLanguageChanged);
}
