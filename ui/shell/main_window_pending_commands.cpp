#include "ui/shell/main_window.h"

// Commands whose work comes with their own features. Each is wired and runs its guard, which refreshes
// its menu's state, and does nothing yet.

void MainWindow::onFileNewClip()
{
    runPendingCommand(__func__, "action_FileNewClip", &MainWindow::onFileMenu);
}

void MainWindow::onFileNewProject()
{
    runPendingCommand(__func__, "action_FileNewProject", &MainWindow::onFileMenu);
}

void MainWindow::onFileNewProjectFromLocalImage()
{
    runPendingCommand(__func__, "action_FileNewProjectFromLocalImage", &MainWindow::onFileMenu);
}

void MainWindow::onFileOpenAsLayer()
{
    runPendingCommand(__func__, "action_FileOpenAsLayer", &MainWindow::onFileMenu);
}

void MainWindow::onFileOpenCloud()
{
    runPendingCommand(__func__, "action_FileOpenCloud", &MainWindow::onFileMenu);
}

void MainWindow::onFileSaveAsCloud()
{
    runPendingCommand(__func__, "action_FileSaveAsCloud", &MainWindow::onFileMenu);
}

void MainWindow::onFileExport()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onFileExportCMYK()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onFileRasterize()
{
    runPendingCommand(__func__, "action_FileRasterize", &MainWindow::onFileMenu);
}

void MainWindow::onFileSerial()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onFileExportToAnimationFile()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onFilePrint()
{
    runPendingCommand(__func__, "action_FilePrint", &MainWindow::onFileMenu);
}

void MainWindow::onFileEnv()
{
    runPendingCommand(__func__, "action_FileEnv", &MainWindow::onFileMenu);
}

void MainWindow::onFileEnvBrush()
{
    runPendingCommand(__func__, "action_FileEnvBrush", &MainWindow::onFileMenu);
}

void MainWindow::onFileShortcut()
{
    runPendingCommand(__func__, "action_FileShortcut", &MainWindow::onFileMenu);
}

void MainWindow::onHelpConfig()
{
    runPendingCommand(__func__, "action_HelpConfig", &MainWindow::onFileMenu);
}

void MainWindow::onHelpBS()
{
    runPendingCommand(__func__, "action_HelpBS", &MainWindow::onFileMenu);
}

void MainWindow::onHelpRestoreBrush()
{
    runPendingCommand(__func__, "action_HelpRestoreBrush", &MainWindow::onFileMenu);
}

void MainWindow::onHelpRestorePalette()
{
    runPendingCommand(__func__, "action_HelpRestorePalette", &MainWindow::onFileMenu);
}

void MainWindow::onHelpRestoreMaterial()
{
    runPendingCommand(__func__, "action_HelpRestoreMaterial", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncUploadAll()
{
    runPendingCommand(__func__, "action_HelpSyncUploadAll", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncUploadBrush()
{
    runPendingCommand(__func__, "action_HelpSyncUploadBrush", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncUploadPalette()
{
    runPendingCommand(__func__, "action_HelpSyncUploadPalette", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncUploadMaterial()
{
    runPendingCommand(__func__, "action_HelpSyncUploadMaterial", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncDownloadAll()
{
    runPendingCommand(__func__, "action_HelpSyncDownloadAll", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncDownloadBrush()
{
    runPendingCommand(__func__, "action_HelpSyncDownloadBrush", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncDownloadPalette()
{
    runPendingCommand(__func__, "action_HelpSyncDownloadPalette", &MainWindow::onFileMenu);
}

void MainWindow::onHelpSyncDownloadMaterial()
{
    runPendingCommand(__func__, "action_HelpSyncDownloadMaterial", &MainWindow::onFileMenu);
}

void MainWindow::onActDialogDisplaySettingsTriggered()
{
    runPendingCommand(__func__, "action_HelpDialogDisplaySettings", &MainWindow::onFileMenu);
}

void MainWindow::onEditCut()
{
    runPendingCommand(__func__, "action_EditCut", &MainWindow::onEditMenu);
}

void MainWindow::onEditCopy()
{
    runPendingCommand(__func__, "action_EditCopy", &MainWindow::onEditMenu);
}

void MainWindow::onEditPaste()
{
    runPendingCommand(__func__, "action_EditPaste", &MainWindow::onEditMenu);
}

void MainWindow::onEditTrimming()
{
    runPendingCommand(__func__, "action_EditTrimming", &MainWindow::onEditMenu);
}

void MainWindow::onEditResolution()
{
    runPendingCommand(__func__, "action_EditResolution", &MainWindow::onEditMenu);
}

void MainWindow::onEditResize()
{
    runPendingCommand(__func__, "action_EditResize", &MainWindow::onEditMenu);
}

void MainWindow::onEditRotateLeft()
{
    runPendingCommand(__func__, "action_EditRotateLeft", &MainWindow::onEditMenu);
}

void MainWindow::onEditRotateRight()
{
    runPendingCommand(__func__, "action_EditRotateRight", &MainWindow::onEditMenu);
}

void MainWindow::onEditMirror()
{
    runPendingCommand(__func__, "action_EditMirror", &MainWindow::onEditMenu);
}

void MainWindow::onActBrushWidenTriggered()
{
    runPendingCommand(__func__, "action_HelpOtherBrushWiden", &MainWindow::onEditMenu);
}

void MainWindow::onActBrushShrinkTriggered()
{
    runPendingCommand(__func__, "action_HelpOtherBrushShrink", &MainWindow::onEditMenu);
}

void MainWindow::onLayerAddHalftone()
{
    runPendingCommand(__func__, "action_LayerAddHalftone", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMergeAll()
{
    runPendingCommand(__func__, "action_LayerMergeAll", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerConvertMask()
{
    runPendingCommand(__func__, "action_LayerConvertMask", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerConvertStencil()
{
    runPendingCommand(__func__, "action_LayerConvertStencil", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerRotateDegree()
{
    runPendingCommand(__func__, "action_LayerRotateDeg", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMaterialProperty()
{
    runPendingCommand(__func__, "action_LayerMaterialProperty", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMaterial100Per()
{
    runPendingCommand(__func__, "action_LayerMaterial100", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMaterial0Degree()
{
    runPendingCommand(__func__, "action_LayerMaterial0", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMaterialDivide()
{
    runPendingCommand(__func__, "action_LayerMaterialDivide", &MainWindow::onLayerMenu);
}

void MainWindow::onLayerMaterialAddKoma()
{
    runPendingCommand(__func__, "action_LayerAddKoma", &MainWindow::onLayerMenu);
}

void MainWindow::onFilterLevel()
{
    runPendingCommand(__func__, "action_FilterLevel", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterHue()
{
    runPendingCommand(__func__, "action_FilterHue", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterToneCurve()
{
    runPendingCommand(__func__, "action_FilterToneCurve", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterColorBalance()
{
    runPendingCommand(__func__, "action_FilterColorBalance", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterChannelOp()
{
    runPendingCommand(__func__, "action_FilterChannelOp", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterChromaticAberration()
{
    runPendingCommand(__func__, "action_FilterChromaticAberration", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterGradMap()
{
    runPendingCommand(__func__, "action_FilterGradMap", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterPosterize()
{
    runPendingCommand(__func__, "action_FilterPosterize", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterInverse()
{
    runPendingCommand(__func__, "action_FilterInverse", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterOpacityUniform()
{
    runPendingCommand(__func__, "action_FilterOpacityUniform", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterOpacityGrading()
{
    runPendingCommand(__func__, "action_FilterOpacityGrading", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterOpacityLowCut()
{
    runPendingCommand(__func__, "action_FilterOpacityLowCut", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterTransparent()
{
    runPendingCommand(__func__, "action_FilterTransparent", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterOpaque()
{
    runPendingCommand(__func__, "action_FilterOpaque", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterUnsharpMask()
{
    runPendingCommand(__func__, "action_FilterUnsharpMask", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterGauss()
{
    runPendingCommand(__func__, "action_FilterGauss", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterMotionBlur()
{
    runPendingCommand(__func__, "action_FilterMotionBlur", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterRadialBlur()
{
    runPendingCommand(__func__, "action_FilterRadialBlur", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterLensBlur()
{
    runPendingCommand(__func__, "action_FilterLensBlur", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterBilateral()
{
    runPendingCommand(__func__, "action_FilterBilateral", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterMosaic()
{
    runPendingCommand(__func__, "action_FilterMosaic", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterExtract()
{
    runPendingCommand(__func__, "action_FilterExtract", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterPerlinNoise()
{
    runPendingCommand(__func__, "action_FilterPerlinNoise", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterCloud()
{
    runPendingCommand(__func__, "action_FilterCloud", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterSand()
{
    runPendingCommand(__func__, "action_FilterSand", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterWagara()
{
    runPendingCommand(__func__, "action_FilterWagara", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterLineConcent()
{
    runPendingCommand(__func__, "action_FilterLineConcent", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterLineRyusen()
{
    runPendingCommand(__func__, "action_FilterLineRyusen", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterLineUrchin()
{
    runPendingCommand(__func__, "action_FilterLineUrchin", &MainWindow::onFilterMenu);
}

void MainWindow::onFilterScript()
{
    runPendingCommand(__func__, "action_FilterScript", &MainWindow::onFilterMenu);
}

void MainWindow::onSnapAdd3D()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onSnapDraw()
{
    runPendingCommand(__func__, "action_SnapDraw", &MainWindow::onSnapMenu);
}

void MainWindow::onSnapDrawFade()
{
    runPendingCommand(__func__, "action_SnapDrawFade", &MainWindow::onSnapMenu);
}

void MainWindow::onSnapSave()
{
    runPendingCommand(__func__, "action_SnapSave", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap0()
{
    runPendingCommand(__func__, "action_Snap0", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap1()
{
    runPendingCommand(__func__, "action_Snap1", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap2()
{
    runPendingCommand(__func__, "action_Snap2", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap3()
{
    runPendingCommand(__func__, "action_Snap3", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap4()
{
    runPendingCommand(__func__, "action_Snap4", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap5()
{
    runPendingCommand(__func__, "action_Snap5", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap6()
{
    runPendingCommand(__func__, "action_Snap6", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap7()
{
    runPendingCommand(__func__, "action_Snap7", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap8()
{
    runPendingCommand(__func__, "action_Snap8", &MainWindow::onSnapMenu);
}

void MainWindow::onSnap9()
{
    runPendingCommand(__func__, "action_Snap9", &MainWindow::onSnapMenu);
}

void MainWindow::onColorLockPalette()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onViewCMS()
{
    runPendingCommand(__func__, "action_ViewCMS", &MainWindow::onViewMenu);
}

void MainWindow::onViewCMSProof()
{
    runPendingCommand(__func__, "action_ViewCMSProof", &MainWindow::onViewMenu);
}

void MainWindow::onViewCMSSettings()
{
    runPendingCommand(__func__, "action_ViewCMSSettings", &MainWindow::onViewMenu);
}

void MainWindow::onViewGridSettings()
{
    runPendingCommand(__func__, "action_ViewGridSettings", &MainWindow::onViewMenu);
}

void MainWindow::onViewPixelGrid()
{
    runPendingCommand(__func__, "action_ViewPixelGrid", &MainWindow::onViewMenu);
}

void MainWindow::onViewComicShow()
{
    runPendingCommand(__func__, "action_ViewComicShow", &MainWindow::onViewMenu);
}

void MainWindow::onViewComicSettings()
{
    runPendingCommand(__func__, "action_ViewComicSettings", &MainWindow::onViewMenu);
}

void MainWindow::onViewTrans()
{
    runPendingCommand(__func__, "action_ViewTrans", &MainWindow::onViewMenu);
}

void MainWindow::onViewBG()
{
    runPendingCommand(__func__, "action_ViewBG", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnion()
{
    runPendingCommand(__func__, "action_ViewOnion", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnionNextPrev()
{
    runPendingCommand(__func__, "action_ViewOnionNextPrev", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnionBase()
{
    runPendingCommand(__func__, "action_ViewOnionBase", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnionPlay()
{
    runPendingCommand(__func__, "action_ViewOnionPlay", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnionUpper()
{
    runPendingCommand(__func__, "action_ViewOnionUpper", &MainWindow::onViewMenu);
}

void MainWindow::onViewOnionLower()
{
    runPendingCommand(__func__, "action_ViewOnionLower", &MainWindow::onViewMenu);
}

void MainWindow::onWindowInitialize()
{
    runPendingCommand(__func__, "action_WindowInitialize", &MainWindow::onWindowMenu);
}

void MainWindow::onAnnotationMode()
{
    runPendingCommand(__func__, "action_CloudAnnotationMode", &MainWindow::onWindowMenu);
}

void MainWindow::onArtworkDetailClicked()
{
    runPendingCommand(__func__, "action_CloudShowDetails", &MainWindow::onWindowMenu);
}

void MainWindow::onVersionsClicked()
{
    runPendingCommand(__func__, "action_CloudVersionsDialog", &MainWindow::onWindowMenu);
}

void MainWindow::onTimelapseList()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onTimelapseMovies()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onHelpAbout()
{
    runPendingCommand(__func__, "action_HelpAbout", &MainWindow::onHelpMenu);
}

void MainWindow::onHelpRestoreBrushEL()
{
    runPendingCommand(__func__, "action_HelpRestoreBrushEL", &MainWindow::onHelpMenu);
}

void MainWindow::onActOpenSupportSiteTriggered()
{
    runPendingCommand(__func__, "action_HelpOpenSupportSite", &MainWindow::onHelpMenu);
}

void MainWindow::onActOpenHowtoPageTriggered()
{
    runPendingCommand(__func__, "action_HelpOpenHowtoPage", &MainWindow::onHelpMenu);
}

void MainWindow::onActOpenContactPageTriggered()
{
    runPendingCommand(__func__, "action_HelpOpenContactPage", &MainWindow::onHelpMenu);
}

void MainWindow::onActOpenFAQPageTriggered()
{
    runPendingCommand(__func__, "action_HelpOpenFAQPage", &MainWindow::onHelpMenu);
}

void MainWindow::onActOpenTutorialPageTriggered()
{
    runPendingCommand(__func__, "action_HelpOpenTutorialPage", &MainWindow::onHelpMenu);
}

void MainWindow::onPublishClicked()
{
    runPendingCommand(__func__, "action_CloudSubmitToKestrova", nullptr);
}

void MainWindow::onAnnotationClicked(bool)
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onAnnotationReloadClicked()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onAnnotationMarkBulkClicked()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::onAnnotationAddClicked(bool)
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::OnAnnotationFilterChanged()
{
    const TCommandScope command(*this, __func__);
}

void MainWindow::OnAnnotationDetailClosed()
{
    const TCommandScope command(*this, __func__);
}
