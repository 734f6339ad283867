/*
 * Drives the main window's actions, menus, bars and docks and checks what each one leads to. The
 * fixture builds a real window for each test, answers its dialogs at once and has every command
 * write its slot name to a log. One table pairs actions with slots and serves both the direct
 * signal test and the keyboard test; two more hold the expected enabled letters, compared after a
 * menu has opened, because opening runs the handler that refreshes its entries. Other tests look
 * past the log at pixels, docks and stored settings. The engine is shared between tests, so its
 * state is saved and put back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/service_endpoints.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/commandgroups/help_commands.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/slider_alpha.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_form_table.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// The command surface's connections: each sender is driven by its own signal, and the command log must
// show exactly the one slot the connection names. The commands run for real on a fresh window with one
// canvas; their boxes and file dialogs are answered at once.
class CommandTableTest : public ::testing::Test {
protected:
    // The order matters: the data folder is emptied before the window is built, so no settings of
    // an earlier run are read, and the boxes and file dialogs are hooked before the window can ask
    // for one. The hooks that live on the window follow its construction.
    void SetUp() override
    {
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir(data).removeRecursively();
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        // Without a configured service a cloud command says so in a box: answered at once here.
        setCloudBoxRunner([](QMessageBox&) { return int(QMessageBox::Ok); });
        // An empty string is what a cancelled file dialog returns, so one hook serves open, save
        // and folder choice, and the commands run up to that point and stop.
        const TFileDialogHook cancel = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        setOpenFileDialog(cancel);
        setSaveFileDialog(cancel);
        setChooseFolderDialog(cancel);
        // The engine is one instance for the whole program and outlives the window. Its settings
        // are copied by value here, before the window can change them, so TearDown can write the
        // same values back.
        tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
        kept = *engine.settings();
        keptSnapMode = engine.snap()->getMode();
        keptForm = engine.snap()->curveForm;
        window = std::make_unique<MainWindow>();
        window->hooks().dialogRunner = [](QDialog&) { return false; };
        window->groups().file.layerFilesChooser = [](const QString&, const QString&) { return QStringList(); };
        // No browser or file manager opens under the tests.
        window->hooks().folderOpener = [](const QUrl&) { return true; };
        keptOpener = setExternalUrlOpener([](const QUrl&) { return true; });
        // Commands that run from here on are logged, those of the start-up included. Tests
        // therefore clear the log before they drive anything, either through run() or by hand.
        window->hooks().commandLog = [this](const char* slot) { log.emplace_back(slot); };
        window->show();
        // The start-up work is called directly instead of waiting for its timer, and it is what
        // opens the default canvas. The assertion after it matters because many tests dereference
        // the current canvas; when it fails, the test body is skipped while TearDown still runs.
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    // The window is destroyed first, while the dialog hooks still answer, and the data folder is
    // removed last, after the window can no longer write to it. The engine is restored in between,
    // so nothing the window does on its way out can change the restored values.
    void TearDown() override
    {
        window.reset();
        setExternalUrlOpener(keptOpener);
        tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
        *engine.settings() = kept;
        engine.snap()->setMode(keptSnapMode);
        engine.snap()->curveForm = keptForm;
        // The tests run tool, snap and colour commands for real, and these are not part of the
        // settings copy. They are set to fixed values instead: no snap editing, the brush tool
        // with shape 0, the initial colours and no transparent colour.
        engine.snap()->editing = 0;
        engine.tool()->setBrushTool();
        engine.tool()->setShapeBrush(0);
        engine.redudState()->resetColors();
        engine.redudState()->transparentColorSelected = 0;
        setCanvasBox({});
        setCloudBoxRunner({});
        setOpenFileDialog({});
        setSaveFileDialog({});
        setChooseFolderDialog({});
        QDir(data).removeRecursively();
    }
    // Drives the sender and returns the slots the log saw.
    std::vector<std::string> run(const std::function<void()>& drive)
    {
        // Drops whatever earlier calls logged, so the result holds just the slots reached by this
        // one drive. An empty result means that the signal reached no logged command.
        log.clear();
        drive();
        return log;
    }
    QAction* action(const char* name) { return window->ui->action(QString::fromLatin1(name)); }
    QMenu* menu(const char* name) { return window->ui->menu(QString::fromLatin1(name)); }

    QString data;
    // A full copy of the engine's settings, not a pointer, since the original is changed in place
    // during the test.
    tolv::TMangaSettings kept;
    int32_t keptSnapMode = 0;
    uint8_t keptForm = 0;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> log;
    TExternalUrlOpener keptOpener;
};

using Slots = std::vector<std::string>;

// Every form action and the one command slot it reaches.
struct TFormCommand {
    const char* action;
    const char* slot;
};
// Slot names cannot be derived from action names: "action_LayerVertically" reaches onLayerRotateV
// and "action_ToolObject" reaches setPathTool. The comparison is exact, so a renamed slot needs
// its row changed too. slotOf() searches the same rows, which means that an action missing here is
// also left out of the keyboard test.
const TFormCommand formCommands[] = {
    {"action_FileNew", "onFileNew"},
    {"action_FileNewClip", "onFileNewClip"},
    {"action_FileNewProject", "onFileNewProject"},
    {"action_FileNewProjectFromLocalImage", "onFileNewProjectFromLocalImage"},
    {"action_FileOpen", "onFileOpen"},
    {"action_FileOpenAsLayer", "onFileOpenAsLayer"},
    {"action_FileOpenCloud", "onFileOpenCloud"},
    {"action_FileSave", "onFileSave"},
    {"action_FileSaveAs", "onFileSaveAs"},
    {"action_FileSaveAsCloud", "onFileSaveAsCloud"},
    {"action_FileExport", "onFileExport"},
    {"action_FileExportCMYK", "onFileExportCMYK"},
    {"action_FileRasterize", "onFileRasterize"},
    {"action_FileSerial", "onFileSerial"},
    {"action_FileExportToAnimationFile", "onFileExportToAnimationFile"},
    {"action_FilePrint", "onFilePrint"},
    {"action_FileEnv", "onFileEnv"},
    {"action_FileEnvBrush", "onFileEnvBrush"},
    {"action_FileShortcut", "onFileShortcut"},
    {"action_FileClose", "onFileClose"},
    {"action_FileCloseProject", "onFileCloseProject"},
    {"action_HelpConfig", "onHelpConfig"},
    {"action_HelpBS", "onHelpBS"},
    {"action_HelpRestoreBrush", "onHelpRestoreBrush"},
    {"action_HelpRestorePalette", "onHelpRestorePalette"},
    {"action_HelpRestoreMaterial", "onHelpRestoreMaterial"},
    {"action_HelpSyncUploadAll", "onHelpSyncUploadAll"},
    {"action_HelpSyncUploadBrush", "onHelpSyncUploadBrush"},
    {"action_HelpSyncUploadPalette", "onHelpSyncUploadPalette"},
    {"action_HelpSyncUploadMaterial", "onHelpSyncUploadMaterial"},
    {"action_HelpSyncDownloadAll", "onHelpSyncDownloadAll"},
    {"action_HelpSyncDownloadBrush", "onHelpSyncDownloadBrush"},
    {"action_HelpSyncDownloadPalette", "onHelpSyncDownloadPalette"},
    {"action_HelpSyncDownloadMaterial", "onHelpSyncDownloadMaterial"},
    {"action_HelpDialogDisplaySettings", "onActDialogDisplaySettingsTriggered"},
    {"action_EditUndo", "onEditUndo"},
    {"action_EditRedo", "onEditRedo"},
    {"action_EditCut", "onEditCut"},
    {"action_EditCopy", "onEditCopy"},
    {"action_EditPaste", "onEditPaste"},
    {"action_EditTrimming", "onEditTrimming"},
    {"action_EditResolution", "onEditResolution"},
    {"action_EditResize", "onEditResize"},
    {"action_EditRotateLeft", "onEditRotateLeft"},
    {"action_EditRotateRight", "onEditRotateRight"},
    {"action_EditMirror", "onEditMirror"},
    {"action_HelpOtherBrushWiden", "onActBrushWidenTriggered"},
    {"action_HelpOtherBrushShrink", "onActBrushShrinkTriggered"},
    {"action_LayerAdd1", "onLayerAdd1"},
    {"action_LayerAdd8", "onLayerAdd8"},
    {"action_LayerAdd32", "onLayerAdd32"},
    {"action_LayerAddHalftone", "onLayerAddHalftone"},
    {"action_LayerAddFolder", "onLayerAddFolder"},
    {"action_LayerAddMask", "onLayerAddMask"},
    {"action_LayerAddStencil", "onLayerAddStencil"},
    {"action_LayerDuplicate", "onLayerDuplicate"},
    {"action_LayerMerge", "onLayerMerge"},
    {"action_LayerMergeAll", "onLayerMergeAll"},
    {"action_LayerMergeFolder", "onLayerMergeFolder"},
    {"action_LayerCombineInFolder", "onLayerCombineInFolder"},
    {"action_LayerRemove", "onLayerRemove"},
    {"action_LayerProtectAlpha", "onLayerProtectAlpha"},
    {"action_LayerClipping", "onLayerClipping"},
    {"action_LayerLock", "onLayerLock"},
    {"action_LayerConvertColor", "onLayerConvertColor"},
    {"action_LayerConvert8", "onLayerConvert8"},
    {"action_LayerConvert1", "onLayerConvert1"},
    {"action_LayerConvertMask", "onLayerConvertMask"},
    {"action_LayerConvertStencil", "onLayerConvertStencil"},
    {"action_LayerFill", "onLayerFill"},
    {"action_LayerClear", "onLayerClear"},
    {"action_LayerVertically", "onLayerRotateV"},
    {"action_LayerHorizontally", "onLayerRotateH"},
    {"action_LayerAlign0", "onLayerAlign0"},
    {"action_LayerAlign1", "onLayerAlign1"},
    {"action_LayerAlign2", "onLayerAlign2"},
    {"action_LayerAlign3", "onLayerAlign3"},
    {"action_LayerAlign4", "onLayerAlign4"},
    {"action_LayerAlign5", "onLayerAlign5"},
    {"action_LayerAlign6", "onLayerAlign6"},
    {"action_LayerAlign7", "onLayerAlign7"},
    {"action_LayerAlign8", "onLayerAlign8"},
    {"action_LayerRotateDeg", "onLayerRotateDegree"},
    {"action_LayerMaterialProperty", "onLayerMaterialProperty"},
    {"action_LayerMaterial100", "onLayerMaterial100Per"},
    {"action_LayerMaterial0", "onLayerMaterial0Degree"},
    {"action_LayerMaterialDivide", "onLayerMaterialDivide"},
    {"action_LayerAddKoma", "onLayerMaterialAddKoma"},
    {"action_LayerRasterizeMaterial", "onLayerMaterialRasterize"},
    {"action_FilterLevel", "onFilterLevel"},
    {"action_FilterHue", "onFilterHue"},
    {"action_FilterToneCurve", "onFilterToneCurve"},
    {"action_FilterColorBalance", "onFilterColorBalance"},
    {"action_FilterChannelOp", "onFilterChannelOp"},
    {"action_FilterChromaticAberration", "onFilterChromaticAberration"},
    {"action_FilterGradMap", "onFilterGradMap"},
    {"action_FilterPosterize", "onFilterPosterize"},
    {"action_FilterInverse", "onFilterInverse"},
    {"action_FilterOpacityUniform", "onFilterOpacityUniform"},
    {"action_FilterOpacityGrading", "onFilterOpacityGrading"},
    {"action_FilterOpacityLowCut", "onFilterOpacityLowCut"},
    {"action_FilterTransparent", "onFilterTransparent"},
    {"action_FilterOpaque", "onFilterOpaque"},
    {"action_FilterUnsharpMask", "onFilterUnsharpMask"},
    {"action_FilterGauss", "onFilterGauss"},
    {"action_FilterMotionBlur", "onFilterMotionBlur"},
    {"action_FilterRadialBlur", "onFilterRadialBlur"},
    {"action_FilterLensBlur", "onFilterLensBlur"},
    {"action_FilterBilateral", "onFilterBilateral"},
    {"action_FilterMosaic", "onFilterMosaic"},
    {"action_FilterExtract", "onFilterExtract"},
    {"action_FilterPerlinNoise", "onFilterPerlinNoise"},
    {"action_FilterCloud", "onFilterCloud"},
    {"action_FilterSand", "onFilterSand"},
    {"action_FilterWagara", "onFilterWagara"},
    {"action_FilterLineConcent", "onFilterLineConcent"},
    {"action_FilterLineRyusen", "onFilterLineRyusen"},
    {"action_FilterLineUrchin", "onFilterLineUrchin"},
    {"action_FilterScript", "onFilterScript"},
    {"action_SelectAll", "onSelectAll"},
    {"action_SelectDeselect", "onSelectDeselect"},
    {"action_SelectInverse", "onSelectInverse"},
    {"action_SelectExpand", "onSelectExpand"},
    {"action_SelectContract", "onSelectContract"},
    {"action_SelectFromOpacity", "onSelectFromLayerOpacity"},
    {"action_SelectFromBrightness", "onSelectFromLayerBrightness"},
    {"action_SelectHighlight", "onSelectHighlight"},
    {"action_SelectTransform", "onSelectTransform"},
    {"action_SelectMesh", "onSelectMesh"},
    {"action_SelectBorder", "onSelectBorder"},
    {"action_SnapOff", "onSnapOff"},
    {"action_SnapParallel", "onSnapParaShortcut"},
    {"action_SnapCrisscross", "onSnapXY"},
    {"action_SnapFour", "onSnapFour"},
    {"action_SnapRadial", "onSnapRadial"},
    {"action_SnapCircle", "onSnapCircle"},
    {"action_SnapCurve", "onSnapCurve"},
    {"action_SnapEllipse", "onSnapEllipse"},
    {"action_Snap3D", "onSnap3D"},
    {"action_SnapAdd3D", "onSnapAdd3D"},
    {"action_SnapDraw", "onSnapDraw"},
    {"action_SnapDrawFade", "onSnapDrawFade"},
    {"action_SnapSave", "onSnapSave"},
    {"action_Snap0", "onSnap0"},
    {"action_Snap1", "onSnap1"},
    {"action_Snap2", "onSnap2"},
    {"action_Snap3", "onSnap3"},
    {"action_Snap4", "onSnap4"},
    {"action_Snap5", "onSnap5"},
    {"action_Snap6", "onSnap6"},
    {"action_Snap7", "onSnap7"},
    {"action_Snap8", "onSnap8"},
    {"action_Snap9", "onSnap9"},
    {"action_ColorTrans", "onColorTrans"},
    {"action_ColorSwap", "onColorSwap"},
    {"action_ColorInitialize", "onColorInitialize"},
    {"action_ColorBar", "onColorBar"},
    {"action_ColorWheel", "onColorWheel"},
    {"action_ColorBar_Triangle", "onColorBarTriangle"},
    {"action_ColorWheel_Triangle", "onColorWheelTriangle"},
    {"action_ColorLockPalette", "onColorLockPalette"},
    {"action_ViewZoomIn", "onViewZoomIn"},
    {"action_ViewZoomOut", "onViewZoomOut"},
    {"action_ViewZoomAdjust", "onViewZoomAdjust"},
    {"action_ViewZoom100", "onViewZoom100"},
    {"action_ViewZoom200", "onViewZoom200"},
    {"action_ViewFlip", "onViewFlip"},
    {"action_ViewFlipInit", "onViewFlipInit"},
    {"action_ViewRight", "onViewRight"},
    {"action_ViewLeft", "onViewLeft"},
    {"action_ViewCMS", "onViewCMS"},
    {"action_ViewCMSProof", "onViewCMSProof"},
    {"action_ViewCMSSettings", "onViewCMSSettings"},
    {"action_ViewGrid", "onViewGrid"},
    {"action_ViewGridSettings", "onViewGridSettings"},
    {"action_ViewPixelGrid", "onViewPixelGrid"},
    {"action_ViewGuides", "onViewGuides"},
    {"action_ViewBrushSize", "onViewBrushSize"},
    {"action_ViewComicShow", "onViewComicShow"},
    {"action_ViewComicSettings", "onViewComicSettings"},
    {"action_ViewTrans", "onViewTrans"},
    {"action_ViewBG", "onViewBG"},
    {"action_ViewOnion", "onViewOnion"},
    {"action_ViewOnionNextPrev", "onViewOnionNextPrev"},
    {"action_ViewOnionBase", "onViewOnionBase"},
    {"action_ViewOnionPlay", "onViewOnionPlay"},
    {"action_ViewOnionUpper", "onViewOnionUpper"},
    {"action_ViewOnionLower", "onViewOnionLower"},
    {"action_ToolBrush", "setBrushTool"},
    {"action_ToolDotBrush", "setDotTool"},
    {"action_ToolEraser", "setEraserTool"},
    {"action_ToolMove", "setMoveTool"},
    {"action_ToolBucket", "setBucketTool"},
    {"action_ToolGradient", "setGradTool"},
    {"action_ToolFill", "setFillTool"},
    {"action_ToolSelect", "setSelectTool"},
    {"action_ToolLasso", "setLassoTool"},
    {"action_ToolWand", "setWandTool"},
    {"action_ToolSelectPen", "setSelectPenTool"},
    {"action_ToolSelectErase", "setSelectEraseTool"},
    {"action_ToolText", "setTextTool"},
    {"action_ToolObject", "setPathTool"},
    {"action_toolDivide", "setDivTool"},
    {"action_ToolSpoit", "setSpoitTool"},
    {"action_ToolHand", "setHandTool"},
    {"action_ToolShapeBrush", "setShapeBrushTool"},
    {"action_ToolLassoEraser", "setLassoEraserTool"},
    {"action_WindowInitialize", "onWindowInitialize"},
    {"action_WindowShowHide", "onWindowShowHide"},
    {"action_WindowColor", "onWindowColor"},
    {"action_WindowPalette", "onWindowPalette"},
    {"action_WindowBrushPreview", "onWindowBrushPreview"},
    {"action_WindowBrushControl", "onWindowBrushControl"},
    {"action_WindowBrush", "onWindowBrush"},
    {"action_WindowNavigator", "onWindowNavigator"},
    {"action_WindowLayer", "onWindowLayer"},
    {"action_WindowReference", "onWindowReference"},
    {"action_WindowBrushSize", "onWindowBrushSize"},
    {"action_WindowKeyboardSupport", "onWindowKeyboardSupport"},
    {"action_WindowStatus", "onWindowStatus"},
    {"action_CloudNetworkDialog", "onNetworkClicked"},
    {"action_CloudMaterialDialog", "onShowMaterialDialog"},
    {"action_CloudAnnotationMode", "onAnnotationMode"},
    {"action_CloudShowDetails", "onArtworkDetailClicked"},
    {"action_CloudVersionsDialog", "onVersionsClicked"},
    {"action_CloudProjectDialog", "onShowProjectDialog"},
    {"action_TimelapseList", "onTimelapseList"},
    {"action_TimelapseEnabled", "onTimelapseEnabled"},
    {"action_TimelapseMovies", "onTimelapseMovies"},
    {"action_HelpAbout", "onHelpAbout"},
    {"action_HelpRestoreBrushEL", "onHelpRestoreBrushEL"},
    {"action_HelpAuto", "onHelpLanguageChanged"},
    {"action_HelpOpenSupportSite", "onActOpenSupportSiteTriggered"},
    {"action_HelpOpenHowtoPage", "onActOpenHowtoPageTriggered"},
    {"action_HelpOpenContactPage", "onActOpenContactPageTriggered"},
    {"action_HelpOpenFAQPage", "onActOpenFAQPageTriggered"},
    {"action_HelpOpenTutorialPage", "onActOpenTutorialPageTriggered"},
    {"action_CloudSubmitToKestrova", "onPublishClicked"},
};

// The form's texts are the menus' own words: no name of the code's (a flag's scope, say) reaches one.
TEST(CommandFormTest, NoFormTextHoldsACodeName)
{
    // Walks the half-open range from the table's start to its end pointer. It needs no window, so
    // it is a plain test outside the fixture. Entries without a text carry a null pointer, which
    // must be skipped before a string is built from it.
    for (const TFormEntry* e = mainWindowFormTable; e != mainWindowFormEnd; ++e) {
        if (e->text) {
            EXPECT_EQ(std::string(e->text).find("::"), std::string::npos) << e->name << ": " << e->text;
        }
    }
}

TEST_F(CommandTableTest, EveryFormActionReachesItsCommand)
{
    // The commands really run, one after another on the same window, so each row meets whatever
    // state the rows before it left. The hooked dialogs keep any of them from waiting for an
    // answer.
    for (const TFormCommand& row : formCommands) {
        QAction* sender = action(row.action);
        // A fatal check, because the next step emits through the pointer; a name the form does not
        // know would otherwise crash instead of being reported.
        ASSERT_NE(sender, nullptr) << row.action;
        // Hidden and disabled entries stay connected: the signal is sent whatever the entry's state.
        EXPECT_EQ(run([sender] { emit sender->triggered(); }), Slots{row.slot}) << row.action;
    }
    // The two parallel entries: the menu's and the bars' reach slots of their own.
    EXPECT_EQ(run([this] { emit action("action_SnapParallel")->triggered(); }), Slots{"onSnapParaShortcut"});
    EXPECT_EQ(run([this] { emit window->groups().optionBars.snapActions[1]->triggered(true); }),
              Slots{"onSnapParaButton"});
}

// How each menu entry stands as its menu opens, in three fixed states: no canvas; the start-up canvas
// with its one empty 32-bit raster layer; that canvas with everything selected. One letter a state in
// that order: y enabled, n greyed, - not read. Entries not listed are enabled in every state. Submenus are listed under
// their menu's name. Hidden entries (the empty recent-file and saved-snap slots, the UI language
// menu) are not read.
struct TMenuEntryState {
    const char* entry;
    // Three letters indexed by state number. With "nyn" for "action_LayerRotateDeg", index 0 is
    // greyed without a canvas, index 1 enabled on the plain layer and index 2 greyed once a
    // selection exists.
    const char* enabled;
};
// Rows are matched by object name alone. A misspelt name matches nothing, and the entry it was
// meant for is then expected to be enabled in all three states, so a typing slip usually shows as
// that entry being reported greyed.
const TMenuEntryState menuEntryStates[] = {
    // File: the document commands need a canvas; nothing on the clipboard, no project, no animation,
    // no recent file, nobody signed in.
    {"action_FileNewClip", "nnn"},
    {"action_FileOpenAsLayer", "nyy"},
    {"action_FileSave", "nyy"},
    {"action_FileSaveAs", "nyy"},
    {"action_FileSaveAsCloud", "nyy"},
    {"action_FileExport", "nyy"},
    {"action_FileExportCMYK", "nyy"},
    {"action_FileRasterize", "nyy"},
    {"action_FileSerial", "nnn"},
    {"action_FileExportToAnimationFile", "nnn"},
    {"action_FilePrint", "nyy"},
    {"action_FileClose", "nyy"},
    {"action_FileCloseProject", "nnn"},
    {"menu_FileRecent", "nnn"},
    {"menu_HelpSync", "nnn"},
    // Edit: nothing to undo or redo, nothing on the clipboard; Cut and Trimming need a selection.
    // Selecting everything is a step that can be undone.
    {"action_EditUndo", "nny"},
    {"action_EditRedo", "nnn"},
    {"action_EditCut", "nny"},
    {"action_EditCopy", "nyy"},
    {"action_EditPaste", "nnn"},
    {"action_EditTrimming", "nny"},
    {"action_EditRotateLeft", "nyy"},
    {"action_EditRotateRight", "nyy"},
    {"action_EditMirror", "nyy"},
    {"action_EditResolution", "nyy"},
    {"action_EditResize", "nyy"},
    // Layer: one unlocked 32-bit layer without materials.
    {"action_LayerAdd32", "nyy"},
    {"action_LayerAdd8", "nyy"},
    {"action_LayerAdd1", "nyy"},
    {"action_LayerAddHalftone", "nyy"},
    {"action_LayerAddFolder", "nyy"},
    {"action_LayerAddMask", "nyy"},
    {"action_LayerAddStencil", "nyy"},
    {"action_LayerDuplicate", "nyy"},
    {"action_LayerMerge", "nnn"},
    {"action_LayerMergeFolder", "nnn"},
    {"action_LayerCombineInFolder", "nyy"},
    {"action_LayerRemove", "nnn"},
    {"action_LayerMergeAll", "nyy"},
    {"action_LayerAddKoma", "nyy"},
    {"action_LayerRasterizeMaterial", "nnn"},
    {"action_LayerFill", "nyy"},
    {"action_LayerClear", "nyy"},
    {"action_LayerProtectAlpha", "nyy"},
    // Whether a layer with none below may clip is left to the layer panel's own tests.
    {"action_LayerClipping", "n--"},
    {"action_LayerLock", "nyy"},
    {"action_LayerConvertColor", "nnn"},
    {"action_LayerConvert8", "nyy"},
    {"action_LayerConvert1", "nyy"},
    {"action_LayerConvertMask", "nnn"},
    {"action_LayerConvertStencil", "nnn"},
    {"action_LayerMaterialProperty", "nnn"},
    {"action_LayerMaterial100", "nnn"},
    {"action_LayerMaterial0", "nnn"},
    {"action_LayerMaterialDivide", "nnn"},
    {"action_LayerVertically", "nyy"},
    {"action_LayerHorizontally", "nyy"},
    // A turn by a chosen angle is for the whole layer, not while a selection holds pixels.
    {"action_LayerRotateDeg", "nyn"},
    {"action_LayerAlign0", "nyy"},
    {"action_LayerAlign1", "nyy"},
    {"action_LayerAlign2", "nyy"},
    {"action_LayerAlign3", "nyy"},
    {"action_LayerAlign4", "nyy"},
    {"action_LayerAlign5", "nyy"},
    {"action_LayerAlign6", "nyy"},
    {"action_LayerAlign7", "nyy"},
    {"action_LayerAlign8", "nyy"},
    // Filter: every filter takes a 32-bit layer; the channel operation only without a selection.
    {"action_FilterLevel", "nyy"},
    {"action_FilterHue", "nyy"},
    {"action_FilterToneCurve", "nyy"},
    {"action_FilterColorBalance", "nyy"},
    {"action_FilterGradMap", "nyy"},
    {"action_FilterChannelOp", "nyn"},
    {"action_FilterChromaticAberration", "nyy"},
    {"action_FilterPosterize", "nyy"},
    {"action_FilterInverse", "nyy"},
    {"action_FilterOpacityUniform", "nyy"},
    {"action_FilterOpacityGrading", "nyy"},
    {"action_FilterOpacityLowCut", "nyy"},
    {"action_FilterTransparent", "nyy"},
    {"action_FilterOpaque", "nyy"},
    {"action_FilterUnsharpMask", "nyy"},
    {"action_FilterGauss", "nyy"},
    {"action_FilterMotionBlur", "nyy"},
    {"action_FilterRadialBlur", "nyy"},
    {"action_FilterLensBlur", "nyy"},
    {"action_FilterBilateral", "nyy"},
    {"action_FilterMosaic", "nyy"},
    {"action_FilterExtract", "nyy"},
    {"action_FilterPerlinNoise", "nyy"},
    {"action_FilterCloud", "nyy"},
    {"action_FilterSand", "nyy"},
    {"action_FilterWagara", "nyy"},
    {"action_FilterScript", "nyy"},
    {"action_FilterLineConcent", "nyy"},
    {"action_FilterLineRyusen", "nyy"},
    {"action_FilterLineUrchin", "nyy"},
    // Select: the selection commands need a selection; the empty start-up layer has nothing to select
    // from or to transform.
    {"action_SelectAll", "nyy"},
    {"action_SelectDeselect", "nny"},
    {"action_SelectInverse", "nny"},
    {"action_SelectExpand", "nny"},
    {"action_SelectContract", "nny"},
    {"action_SelectFromOpacity", "nnn"},
    {"action_SelectFromBrightness", "nnn"},
    {"action_SelectTransform", "nnn"},
    {"action_SelectMesh", "nnn"},
    {"action_SelectBorder", "nny"},
    // Snap: snapping is off and no curve is drawn.
    {"action_SnapAdd3D", "nyy"},
    {"action_SnapDraw", "nnn"},
    {"action_SnapDrawFade", "nnn"},
    {"action_SnapSave", "nnn"},
    // View: a fresh view, neither rotated nor mirrored, without guides or onion skin.
    {"action_ViewZoomIn", "nyy"},
    {"action_ViewZoomOut", "nyy"},
    {"action_ViewZoomAdjust", "nyy"},
    {"action_ViewZoom100", "nyy"},
    {"action_ViewZoom200", "nyy"},
    {"action_ViewLeft", "nyy"},
    {"action_ViewFlipInit", "nnn"},
    {"action_ViewRight", "nyy"},
    {"action_ViewFlip", "nyy"},
    // Colour management needs a monitor transform, which the machine's profiles decide.
    {"action_ViewCMS", "n--"},
    {"action_ViewCMSProof", "nnn"},
    {"action_ViewCMSSettings", "nyy"},
    {"action_ViewGuides", "nnn"},
    {"action_ViewComicShow", "nnn"},
    {"action_ViewComicSettings", "nyy"},
    {"action_ViewTrans", "nyy"},
    {"action_ViewBG", "nyy"},
    {"action_ViewOnion", "nyy"},
    {"action_ViewOnionNextPrev", "nnn"},
    {"action_ViewOnionBase", "nnn"},
    {"action_ViewOnionPlay", "nnn"},
    {"action_ViewOnionUpper", "nnn"},
    {"action_ViewOnionLower", "nnn"},
    // Timelapse recording belongs to a canvas; the interface language changes only without one.
    {"action_TimelapseEnabled", "nyy"},
    {"menu_HelpKesvLanguage", "ynn"},
};

// The entry's expected letter in state s (0 no canvas, 1 one layer, 2 a selection).
char expectedEnabled(const QString& name, int s)
{
    // The first row with the name wins. An entry without a row counts as enabled, so a new menu
    // entry that is greyed in some state fails the test until it gets a row of its own.
    for (const TMenuEntryState& row : menuEntryStates) {
        if (name == QLatin1String(row.entry))
            return row.enabled[s];
    }
    return 'y';
}

// Returns null for a name that is not in the table. The keyboard test relies on this to leave out
// entries without a listed command before it builds a string from the result.
const char* slotOf(const QString& actionName)
{
    for (const TFormCommand& row : formCommands) {
        if (actionName == QLatin1String(row.action))
            return row.slot;
    }
    return nullptr;
}

// Opens each menu of the menu bar in three states of the window and compares every visible entry,
// submenus included, with its letter. Mismatches are gathered per state, so one run reports all
// the wrong entries instead of stopping at the first.
TEST_F(CommandTableTest, EveryMenuEntryIsEnabledAsTheStateAllows)
{
    // The clipboard belongs to the desktop, not to the test; text or a picture left there could
    // enable Paste and New from Clipboard, which the table expects greyed.
    QGuiApplication::clipboard()->clear();
    const char* const states[] = {"no canvas", "one layer", "a selection"};
    // The states are visited in an order in which each can be reached from the one before: SetUp
    // leaves one canvas, then everything on it is selected, and closing the canvas comes last
    // because nothing here opens another.
    const int order[] = {1, 2, 0};
    for (const int s : order) {
        SCOPED_TRACE(states[s]);
        if (s == 2) {
            action("action_SelectAll")->trigger();
            // Checked before the menus are read, so that a failed Select All is reported as such
            // and not as a long list of wrong entries.
            const tolv::CMangaSelection* selection =
                canvasEngine(*window->currentChild()).document->activeSelectionMask();
            ASSERT_TRUE(selection && selection->isPresent());
        } else if (s == 0) {
            window->canvasArea()->mdiArea->closeAllSubWindows();
            // Closed canvases are deleted through posted events, which would otherwise wait for
            // the event loop. Sending them now makes the canvas really gone before the assertion
            // and before the menus read the state.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(window->currentChild(), nullptr);
        }
        std::vector<std::string> wrong;
        for (const char* menuName : mainWindowMenuBarOrder) {
            QMenu* top = menu(menuName);
            // Opening the menu runs its handler, as the user sees it.
            top->popup(window->mapToGlobal(QPoint(20, 20)));
            // A stack of menus still to read, starting with the top one. Submenus found on the way
            // are pushed and read later without being opened: the top menu's handler has already
            // set their entries.
            std::vector<QMenu*> open = {top};
            while (!open.empty()) {
                QMenu* shown = open.back();
                open.pop_back();
                for (QAction* entry : shown->actions()) {
                    if (entry->isSeparator() || !entry->isVisible())
                        continue;
                    // A submenu appears in its parent as an action, but the table lists it by its
                    // menu's name, such as "menu_FileRecent", so the name is taken from the menu
                    // when there is one.
                    const QString name = entry->menu() ? entry->menu()->objectName() : entry->objectName();
                    const char expected = expectedEnabled(name, s);
                    // A dash means that the state is not judged, as for "action_ViewCMS", where
                    // "n--" checks the greyed entry without a canvas and leaves both other states
                    // open.
                    if (expected != '-' && entry->isEnabled() != (expected == 'y'))
                        wrong.push_back(name.toStdString() + (entry->isEnabled() ? " enabled" : " greyed"));
                    if (entry->menu())
                        open.push_back(entry->menu());
                }
            }
            top->hide();
        }
        EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    }
}

// The Layer menu's entries that follow the active layer, in four states built one after another on the
// start-up canvas: its 32-bit layer locked; an 8-bit layer added above it; that layer made a mask; a
// 1-bit layer added above. One letter a state: y enabled and unchecked, c enabled and checked, n greyed.
struct TLayerEntryState {
    const char* entry;
    // Four letters, one for each step of the test. "nycn" for "action_LayerConvertMask" reads:
    // greyed while locked, offered on the 8-bit layer, checked once that layer is a mask, greyed
    // on the 1-bit layer.
    const char* states;
};
const TLayerEntryState layerEntryStates[] = {
    // Only a 32-bit layer keeps an alpha of its own to protect.
    {"action_LayerProtectAlpha", "ynnn"},
    // A layer clips onto an unclipped one below it, and a mask never clips.
    {"action_LayerClipping", "nyny"},
    {"action_LayerLock", "cyyy"},
    // A mask keeps its depth; each other layer converts to the two depths it is not.
    {"action_LayerConvertColor", "nyny"},
    {"action_LayerConvert8", "ynny"},
    {"action_LayerConvert1", "yynn"},
    {"action_LayerConvertMask", "nycn"},
    {"action_LayerConvertStencil", "nyyn"},
    // A locked layer's pixels and place stay as they are.
    {"action_LayerFill", "nyyy"},
    {"action_LayerClear", "nyyy"},
    {"action_LayerAddKoma", "nyyy"},
    {"action_LayerAlign4", "nyyy"},
    // Nothing merges onto a locked layer; a 1-bit layer merges onto an 8-bit one of its mode.
    {"action_LayerMerge", "nnny"},
    {"action_LayerRemove", "nyyy"},
};

// The steps build on one another, so a step cannot be moved or left out without changing the
// columns after it. For every state the menu is opened once before the step and once after it, and
// the second opening is the one that is read.
TEST_F(CommandTableTest, LayerEntriesFollowTheActiveLayersKindAndLock)
{
    const std::function<void()> steps[] = {
        [this] { action("action_LayerLock")->trigger(); },
        [this] { action("action_LayerAdd8")->trigger(); },
        [this] { action("action_LayerConvertMask")->trigger(); },
        [this] { action("action_LayerAdd1")->trigger(); },
    };
    const char* const names[] = {"locked 32-bit", "8-bit", "8-bit mask", "1-bit"};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(names[s]);
        // Each step is taken as the user takes it, from the open menu's state.
        menu("menu_Layer")->popup(window->mapToGlobal(QPoint(20, 20)));
        // This first opening runs the menu's handler for the state the previous step left, so the
        // action triggered next is enabled or greyed as a user would find it.
        menu("menu_Layer")->hide();
        steps[s]();
        // Opened again so that the handler sees the layer the step has just made or changed; the
        // letters compared below would otherwise describe the previous state.
        menu("menu_Layer")->popup(window->mapToGlobal(QPoint(20, 20)));
        std::vector<std::string> wrong;
        for (const TLayerEntryState& row : layerEntryStates) {
            const QAction* entry = action(row.entry);
            // Greyed is tested first, so an entry that is greyed and checked reads as n. After the
            // first step the lock entry is enabled and checked and gives c, which matches the
            // first letter of its "cyyy".
            const char seen = !entry->isEnabled() ? 'n' : (entry->isCheckable() && entry->isChecked() ? 'c' : 'y');
            if (seen != row.states[s])
                wrong.push_back(std::string(row.entry) + " " + seen);
        }
        menu("menu_Layer")->hide();
        EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    }
    // The start-up layer, the 8-bit layer and the 1-bit layer make three: turning the 8-bit layer
    // into a mask changes it in place and adds none.
    EXPECT_EQ(canvasEngine(*window->currentChild()).document->layers.count(), 3);
}

// Chosen from its open menu with the keyboard, every enabled entry reaches its own command; closing
// the canvas and hiding the panels come last, since they change what the other entries may do.
TEST_F(CommandTableTest, EveryEnabledMenuEntryReachesItsCommandThroughTheMenu)
{
    // With nothing on the clipboard, the set of enabled entries does not depend on what the
    // desktop held before the test.
    QGuiApplication::clipboard()->clear();
    // The position in this list is the order in which the two run. Hiding the panels precedes
    // closing the canvas, because the entries that need a canvas are greyed after that.
    const QStringList last = {QStringLiteral("action_WindowShowHide"), QStringLiteral("action_FileClose")};
    // Both lists are filled before any command runs. Running commands during the walk could change
    // the menus and the checked states that the walk is reading.
    std::vector<std::pair<QMenu*, QAction*>> entries;
    std::vector<std::pair<QMenu*, QAction*>> deferred;
    for (const char* menuName : mainWindowMenuBarOrder) {
        std::vector<QMenu*> open = {menu(menuName)};
        while (!open.empty()) {
            QMenu* shown = open.back();
            open.pop_back();
            for (QAction* entry : shown->actions()) {
                // Separators have no command, and hidden entries such as the empty recent-file
                // slots cannot be chosen from an open menu.
                if (entry->isSeparator() || !entry->isVisible())
                    continue;
                // A checked entry of an exclusive group is the choice already made: choosing it changes nothing.
                const bool chosen = entry->isChecked() && entry->actionGroup() && entry->actionGroup()->isExclusive();
                // An entry that opens a submenu is no command itself; its menu is queued so that
                // its own entries are collected. The rest are kept when the table knows them,
                // together with the menu that shows them, as that menu is the one to open later.
                if (entry->menu())
                    open.push_back(entry->menu());
                else if (slotOf(entry->objectName()) && !chosen)
                    (last.contains(entry->objectName()) ? deferred : entries).emplace_back(shown, entry);
            }
        }
    }
    // The walk finds these two in menu bar order, so they are sorted by their place in the list:
    // Show/Hide has index 0 and Close index 1. Appended afterwards, they run after every other
    // entry.
    std::sort(deferred.begin(), deferred.end(), [&last](const auto& a, const auto& b) {
        return last.indexOf(a.second->objectName()) < last.indexOf(b.second->objectName());
    });
    entries.insert(entries.end(), deferred.begin(), deferred.end());
    int chosen = 0;
    for (const auto& [shown, entry] : entries) {
        const std::string name = entry->objectName().toStdString();
        // Cleared before the menu opens, so the log also receives the menu's own handlers. That is
        // why the command is searched for in the log below instead of being compared with the
        // whole of it.
        log.clear();
        shown->popup(window->mapToGlobal(QPoint(20, 20)));
        // An entry of a greyed submenu cannot be reached.
        if (!entry->isEnabled() || !shown->menuAction()->isEnabled()) {
            // Whether an entry is enabled is settled just now, since earlier commands and the
            // opening itself can change it. A greyed entry is passed over without failing, and the
            // count at the end guards against passing over too many.
            shown->hide();
            continue;
        }
        // Makes the entry the current one, so that Return chooses it as it would for a user moving
        // through the menu with the arrow keys. This goes through the menu's key handling instead
        // of calling the action directly.
        shown->setActiveAction(entry);
        QTest::keyClick(shown, Qt::Key_Return);
        EXPECT_FALSE(shown->isVisible()) << name;
        // The slot name cannot be null here, because entries without one were left out while
        // collecting. The log is printed on failure to show which commands ran instead.
        EXPECT_NE(std::find(log.begin(), log.end(), std::string(slotOf(entry->objectName()))), log.end())
            << name << ": " << ::testing::PrintToString(log);
        ++chosen;
    }
    // Most entries are enabled on the start-up canvas; a menu that reached none would leave this far short.
    EXPECT_GT(chosen, 140);
}

TEST_F(CommandTableTest, AboutQtOpensTheToolkitsBox)
{
    QAction* aboutQt = action("action_HelpQt");
    EXPECT_EQ(aboutQt->statusTip(), QStringLiteral("Show the Qt library's About box"));
    bool shown = false;
    // Showing the box blocks inside the emit below until it is closed, so the closing has to be
    // arranged beforehand. The zero timer fires in the box's own event loop, notes that a modal
    // widget is up and closes it, which lets the emit return.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = true;
            box->close();
        }
    });
    // The signal is sent directly and the log is not consulted: this entry opens a toolkit box and
    // is not among the listed commands, so the box itself is the evidence.
    emit aboutQt->triggered();
    EXPECT_TRUE(shown);
}

// Emits the opening and closing signals without showing a menu, so the log holds exactly the
// handlers connected to them. The Timelapse menu has an opening handler but none on closing, hence
// its false and the empty list expected for it.
TEST_F(CommandTableTest, MenusRunTheirHandlerAsTheyOpenAndReleaseAltAsTheyClose)
{
    struct Row {
        const char* menu;
        const char* shown;
        bool releasesAlt;
    };
    const Row rows[] = {
        {"menu_File", "onFileMenu", true},     {"menu_Edit", "onEditMenu", true},
        {"menu_Layer", "onLayerMenu", true},   {"menu_Filter", "onFilterMenu", true},
        {"menu_Select", "onSelectMenu", true}, {"menu_Snap", "onSnapMenu", true},
        {"menu_Color", "onColorMenu", true},   {"menu_Tool", "onToolMenu", true},
        {"menu_View", "onViewMenu", true},     {"menu_Window", "onWindowMenu", true},
        {"menu_Help", "onHelpMenu", true},     {"menu_Timelapse", "onTimelapseMenu", false},
    };
    for (const Row& row : rows) {
        QMenu* sender = menu(row.menu);
        EXPECT_EQ(run([sender] { emit sender->aboutToShow(); }), Slots{row.shown}) << row.menu;
        EXPECT_EQ(run([sender] { emit sender->aboutToHide(); }), row.releasesAlt ? Slots{"onMenuHide"} : Slots{})
            << row.menu;
    }
    // Submenus have no handlers of their own.
    for (const char* submenu : {"menu_FileRecent", "menu_FileEnv", "menu_LayerProperty", "menu_LayerMove",
                                "menu_HelpLanguage", "menu_HelpKesvLanguage"}) {
        QMenu* sender = menu(submenu);
        // Both signals are sent in one drive, so a handler on either of them would leave a name in
        // the log and fail the comparison with the empty list.
        EXPECT_EQ(run([sender] {
                      emit sender->aboutToShow();
                      emit sender->aboutToHide();
                  }),
                  Slots{})
            << submenu;
    }
}

// Sends each control's signal with a fixed argument instead of moving the control, so exactly one
// signal goes out and the control keeps its value. The rows run in order on one window and must
// each log a single slot.
TEST_F(CommandTableTest, BarControlsReachTheirCommands)
{
    const OptionBars& b = window->groups().optionBars;
    const CommandBars& c = window->groups().commandBars;
    struct Row {
        const char* sender;
        std::function<void()> drive;
        const char* slot;
    };
    // Indexed in step with the bar's snap actions, so it needs a name for each index up to
    // snapActionCount, in the bar's order. The second one is the bar's own onSnapParaButton, not
    // the slot the menu entry reaches.
    const char* const snapSlots[] = {"onSnapOff",    "onSnapParaButton",   "onSnapXY",    "onSnapFour",
                                     "onSnapRadial", "onSnapCircle",       "onSnapCurve", "onSnapEllipse",
                                     "onSnap3D",     "onSnapSettingButton"};
    // The drives capture the bars by reference and run in the loop further down, within the same
    // test, while the window still owns the controls.
    std::vector<Row> rows = {
        {"soft edge", [&] { emit b.brushSoftEdge->clicked(); }, "updateBrushPreview"},
        {"fill shape", [&] { emit b.fillShape->currentIndexChanged(1); }, "setFillTool"},
        {"fill opacity", [&] { emit b.fillOpacity->valueChanged(100); }, "onBarFillAlphaChange"},
        {"select shape", [&] { emit b.selectShape->currentIndexChanged(1); }, "setSelectTool"},
        {"bucket tolerance", [&] { emit b.bucketTolerance->valueChanged(9); }, "onBarBucketToleranceChange"},
        {"bucket close gaps", [&] { emit b.bucketLeak->clicked(true); }, "onBucketLeakChanged"},
        {"wand tolerance", [&] { emit b.wandTolerance->valueChanged(9); }, "onBarWandToleranceChange"},
        {"wand close gaps", [&] { emit b.wandLeak->clicked(true); }, "onWandLeakChanged"},
        {"UndoUndo", [&] { emit c.undo->clicked(); }, "onEditUndo"},
        {"UndoRedo", [&] { emit c.redo->clicked(); }, "onEditRedo"},
        {"ClearLayer", [&] { emit c.clearLayer->clicked(); }, "onClearLayer"},
        {"NetworkNetwork", [&] { emit c.network->clicked(); }, "onNetworkClicked"},
        {"NetworkPublish", [&] { emit c.publish->clicked(); }, "onPublishClicked"},
        {"CloudMaterial", [&] { emit c.material->clicked(true); }, "onMaterialClicked"},
        {"NetworkAnnotations", [&] { emit c.annotations->clicked(true); }, "onAnnotationClicked"},
        {"ArtworkDetail", [&] { emit c.artworkDetail->clicked(); }, "onArtworkDetailClicked"},
        {"NetworkVersions", [&] { emit c.versions->clicked(); }, "onVersionsClicked"},
        {"CloudProject", [&] { emit c.project->clicked(true); }, "onProjectClicked"},
        {"AnnotationReload", [&] { emit c.annotationReload->clicked(); }, "onAnnotationReloadClicked"},
        {"AnnotationMarkBulk", [&] { emit c.annotationMarkBulk->clicked(); }, "onAnnotationMarkBulkClicked"},
        {"AnnotationAdd", [&] { emit c.annotationAdd->clicked(true); }, "onAnnotationAddClicked"},
        {"annotation filters", [&] { emit c.annotationFilters->buttonToggled(c.annotationFilters->button(1), true); },
         "OnAnnotationFilterChanged"},
    };
    // The index is captured by value, because the drives run after this loop has ended; the slot
    // name serves as the row's label too.
    for (int i = 0; i < OptionBars::snapActionCount; ++i)
        rows.push_back({snapSlots[i], [&b, i] { emit b.snapActions[size_t(i)]->triggered(true); }, snapSlots[i]});
    MainWindow& w = *window;
    rows.push_back({"DockAnnotation", [&w] { emit dockOf(w, "DockAnnotation")->visibilityChanged(false); },
                    "OnAnnotationDetailClosed"});
    // A local annotation stands behind both detail rows. They hold a reference to it and send its
    // address, so it has to live until the rows have run, which it does as it shares their scope.
    Kesv::Annotation annotation(9, 31);
    rows.push_back({"annotation detail changed",
                    [&w, &annotation] {
                        emit panelOf<WidgetKesvAnnotationDetail>(w, "DockAnnotation")->annotationChanged(&annotation);
                    },
                    "OnAnnotationChanged"});
    rows.push_back({"annotation detail deleted",
                    [&w, &annotation] {
                        emit panelOf<WidgetKesvAnnotationDetail>(w, "DockAnnotation")->annotationDeleted(&annotation);
                    },
                    "OnAnnotationDeleted"});
    // The drives run here, not while the list is built. An exact comparison also catches a control
    // wired twice or to a second command, since either would add a name to the log.
    for (const Row& row : rows)
        EXPECT_EQ(run(row.drive), Slots{row.slot}) << row.sender;
    // The floating dock shows its panel's title.
    panelOf<WidgetKesvAnnotationDetail>(w, "DockAnnotation")->setWindowTitle(QStringLiteral("Annotation 7"));
    // The title was set on the panel and is read from the dock, which shows that the dock follows
    // later changes and not just the title it started with.
    EXPECT_EQ(dockOf(w, "DockAnnotation")->windowTitle(), QStringLiteral("Annotation 7"));
}

// Checks the opposite of the command table: these actions exist in the form, yet sending their
// signal logs no command. Giving one of them a command makes this test fail, and its row then
// belongs in formCommands. The named language entries are here although "action_HelpAuto" has a
// command of its own.
TEST_F(CommandTableTest, ActionsThatNothingWiresStaySo)
{
    const char* const unwired[] = {
        "action_HelpEnglish",
        "action_HelpJapanese",
        "action_HelpChineseSimp",
        "action_HelpChineseTrad",
        "action_HelpKorean",
        "action_HelpPortugues",
        "action_HelpSpanish",
        "action_HelpGerman",
        "action_HelpFrench",
        "action_HelpRussian",
        "action_HelpItalian",
        "action_HelpThai",
        "action_HelpVietnamese",
        "action_HelpPolish",
        "action_HelpIndonesian",
        "action_HelpMalay",
        "action_Color",
        "action_Snap",
        "action_Layer",
        "action_Navi",
        "action_LayerAddVector",
        "action_ViewRuler",
        "action_ViewAlwaysAA",
        "action_FileRecent",
        "action_LayerMergeVisible",
        "action_ColorForeBG",
    };
    for (const char* name : unwired) {
        QAction* sender = action(name);
        // The action must exist, otherwise a misspelt name would be dereferenced in the next step
        // instead of being reported as missing.
        ASSERT_NE(sender, nullptr) << name;
        EXPECT_EQ(run([sender] { emit sender->triggered(); }), Slots{}) << name;
    }
}

} // namespace

namespace {

// Compares three tool bars with a fixed description: object name, icon size, visibility, place and
// the exact order of their buttons. It then reads the initial state of single buttons and the
// behaviour of the annotation filter group.
TEST_F(CommandTableTest, TheCloudUndoAndAnnotationBarsHoldTheirButtons)
{
    const CommandBars& c = window->groups().commandBars;
    struct Bar {
        QToolBar* bar;
        const char* name;
        QSize icons;
        bool shown;
        std::vector<const char*> buttons;
    };
    const Bar bars[] = {
        {c.networkBar,
         "NetworkBar",
         QSize(16, 16),
         true,
         {"NetworkNetwork", "NetworkPublish", "CloudMaterial", "NetworkAnnotations", "ArtworkDetail", "NetworkVersions",
          "CloudProject"}},
        {c.undoBar, "UndoBar", QSize(24, 16), true, {"UndoUndo", "UndoRedo", "ClearLayer"}},
        {c.annotationBar,
         "AnnotationBar",
         QSize(16, 16),
         false,
         {"AnnotationReload", "AnnotationMarkBulk", "AnnotationAdd", "AnnotationFilterAll", "AnnotationFilterRead",
          "AnnotationFilterInactive", "AnnotationFilterNone"}},
    };
    for (const Bar& b : bars) {
        ASSERT_NE(b.bar, nullptr) << b.name;
        EXPECT_EQ(b.bar->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.bar->iconSize(), b.icons) << b.name;
        // Asks whether the bar itself was hidden, which does not depend on its parents being on
        // screen. The annotation bar is the one expected to start hidden.
        EXPECT_EQ(!b.bar->isHidden(), b.shown) << b.name;
        EXPECT_EQ(window->toolBarArea(b.bar), Qt::TopToolBarArea) << b.name;
        std::vector<std::string> names;
        // A bar's actions include separators and other widgets. The cast gives null for those, so
        // the names hold the tool buttons alone, in the order they were placed.
        for (QAction* placed : b.bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(b.bar->widgetForAction(placed)))
                names.push_back(button->objectName().toStdString());
        // The expected names are plain character pointers, which would compare by address; turning
        // them into strings compares the text.
        EXPECT_EQ(names, std::vector<std::string>(b.buttons.begin(), b.buttons.end())) << b.name;
    }
    // The start-up tick found no stored sign-in: the button shows the signed-out state.
    EXPECT_EQ(c.network->property("LoginStatus").toString(), QStringLiteral("loggedout"));
    EXPECT_EQ(c.project->property("ProjectStatus").toString(), QStringLiteral("closed"));
    EXPECT_EQ(c.undo->toolTip(), QStringLiteral("Undo"));
    EXPECT_EQ(c.clearLayer->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(c.project->isCheckable());
    EXPECT_FALSE(c.publish->isCheckable());

    // One filter at a time, the active annotations at first; the checked one stays checked when clicked.
    EXPECT_EQ(c.annotationFilters->checkedId(), 3);
    c.annotationFilters->button(1)->click();
    EXPECT_EQ(c.annotationFilters->checkedId(), 1);
    c.annotationFilters->button(1)->click();
    EXPECT_EQ(c.annotationFilters->checkedId(), 1);
}

// Checks effects instead of slot names: pixels of a layer, engine state, stored settings and the
// window's visibility. The parts run on one window and the last one closes it, so anything that
// needs the canvas has to stay above the language part.
TEST_F(CommandTableTest, AlignClearTransparencyStatusAndLanguageEntriesAct)
{
    // The document belongs to the open canvas, and the reference is good as long as that canvas
    // is. It is last used before the step that closes the window.
    tolv::CMangaDocument& document = *canvasEngine(*window->currentChild()).document;
    action("action_LayerAdd32")->trigger();
    tolv::CMangaLayer& layer = *document.getActiveLayer();
    // An opaque black square of 10 by 10 in the top left corner is the content to be moved. Being
    // much smaller than the canvas, it leaves its old place transparent after each move, which the
    // checks below count on.
    layer.image32.fillRect(0, 0, 10, 10, 0xff000000u);
    const int32_t w = document.width;
    const int32_t h = document.height;
    // Bottom right, then the centre: (w - 10) / 2, (h - 10) / 2.
    action("action_LayerAlign8")->trigger();
    // The last pixel of both axes must now belong to the square. The shift by 24 keeps just the
    // alpha byte of a 32-bit pixel: 0xff000000 gives 255, and 0 means that the place is
    // transparent whatever its colour bits hold.
    EXPECT_EQ(layer.image32.getPixel32(w - 1, h - 1), 0xff000000u);
    EXPECT_EQ(layer.image32.getPixel32(0, 0) >> 24, 0u);
    action("action_LayerAlign4")->trigger();
    // This reads the square's first pixel after centring. On a canvas 100 pixels wide it would be
    // column 45, with the square covering 45 to 54.
    EXPECT_EQ(layer.image32.getPixel32((w - 10) / 2, (h - 10) / 2), 0xff000000u);
    EXPECT_EQ(layer.image32.getPixel32(w - 1, h - 1) >> 24, 0u);
    // Clear without a selection empties the layer; the undo bar's button runs the same command.
    action("action_LayerClear")->trigger();
    EXPECT_EQ(layer.image32.getPixel32((w - 10) / 2, (h - 10) / 2) >> 24, 0u);
    // Brings the square back so that the bar's button has something to clear. Without the
    // assertion after it, a failed undo would let the second clear pass on a layer that was
    // already empty.
    action("action_EditUndo")->trigger();
    ASSERT_EQ(layer.image32.getPixel32((w - 10) / 2, (h - 10) / 2), 0xff000000u);
    window->groups().commandBars.clearLayer->click();
    EXPECT_EQ(layer.image32.getPixel32((w - 10) / 2, (h - 10) / 2) >> 24, 0u);

    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    action("action_ColorTrans")->trigger();
    EXPECT_EQ(state.transparentColorSelected, 1);
    // The entry's check mark is set by the menu's handler, so the opening signal is sent before
    // the mark is read.
    emit menu("menu_Color")->aboutToShow();
    EXPECT_TRUE(action("action_ColorTrans")->isChecked());
    action("action_ColorTrans")->trigger();
    EXPECT_EQ(state.transparentColorSelected, 0);

    // Timelapse recording of the document, kept as the next start's choice.
    action("action_TimelapseEnabled")->trigger();
    EXPECT_TRUE(document.isTimelapseRecording());
    // The choice is written to the window's settings as the command runs, not when the window
    // closes, so it can be read back at once.
    EXPECT_TRUE(window->settings().value(QStringLiteral("timelapse/lastEnabled")).toBool());
    action("action_TimelapseEnabled")->trigger();
    EXPECT_FALSE(document.isTimelapseRecording());
    // Recording is switched on in the document behind the entry's back, so the mark read next can
    // have come from nowhere but the menu's handler.
    document.setTimelapseRecording(true);
    emit menu("menu_Timelapse")->aboutToShow();
    EXPECT_TRUE(action("action_TimelapseEnabled")->isChecked());
    document.setTimelapseRecording(false);

    // The mark is refreshed once through the menu; after that each trigger must keep the mark and
    // the status bar in step without the menu opening again.
    emit menu("menu_Window")->aboutToShow();
    EXPECT_TRUE(action("action_WindowStatus")->isChecked());
    action("action_WindowStatus")->trigger();
    EXPECT_TRUE(window->ui->statusBar->isHidden());
    EXPECT_FALSE(action("action_WindowStatus")->isChecked());
    action("action_WindowStatus")->trigger();
    EXPECT_FALSE(window->ui->statusBar->isHidden());
    EXPECT_TRUE(action("action_WindowStatus")->isChecked());

    // With a document open the language menu is closed to choices.
    emit menu("menu_Help")->aboutToShow();
    EXPECT_FALSE(menu("menu_HelpKesvLanguage")->isEnabled());

    // The language entry: its own name changes nothing; another is stored for the next start, said so,
    // and the window closes.
    std::vector<QString> told;
    setCanvasBox([&told](const TCanvasBoxRequest& request) {
        told.push_back(request.text);
        return QMessageBox::No;
    });
    ASSERT_EQ(window->languageName, QStringLiteral("Auto"));
    emit action("action_HelpAuto")->triggered();
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(window->isVisible());
    // Changing the stored name makes "Auto" a different language from the one in force. The same
    // entry that did nothing a moment ago now takes the path that stores the choice and closes the
    // window.
    window->languageName = QStringLiteral("German");
    emit action("action_HelpAuto")->triggered();
    // The canvas's own close question may follow.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(),
              QStringLiteral("In order to update the language setting, the program will be closed.  Please "
                             "restart the program after closing."));
    // The file is opened anew from the data folder, which shows that the choice was written out
    // and is there for the next start, not merely held in the window.
    EXPECT_EQ(
        QSettings(data + QStringLiteral("Language.ini"), QSettings::IniFormat).value(QStringLiteral("language/name")),
        QStringLiteral("Auto"));
    EXPECT_FALSE(window->isVisible());
}

} // namespace

namespace {

TEST_F(CommandTableTest, RecentFileAndLanguageEntriesReachTheirCommands)
{
    // The eight recent-file entries have numbered names: for i = 3, "action_File3" must reach
    // "onFileMRU3". The temporary byte array lasts until the end of the full statement, long
    // enough for action() to use the pointer.
    for (int i = 0; i < 8; ++i) {
        QAction* entry = action(QStringLiteral("action_File%1").arg(i).toLatin1().constData());
        // The slots are reached although the list of recent files is empty, as the signal is sent
        // regardless of whether the entry is shown.
        EXPECT_EQ(run([entry] { emit entry->triggered(); }), Slots{"onFileMRU" + std::to_string(i)}) << i;
    }

    std::vector<QString> told;
    setCanvasBox([&told](const TCanvasBoxRequest& request) {
        told.push_back(request.text);
        return QMessageBox::No;
    });
    // This list belongs to the help commands and is separate from the form's own named language
    // actions, which no command follows. Its first entry is "Auto", the language in force on a
    // fresh window.
    const std::vector<QAction*>& languages = window->groups().help.languageActions();
    ASSERT_EQ(languages.front()->text(), QStringLiteral("Auto"));
    // Unchecking the language in force is no choice: the mark comes back.
    EXPECT_EQ(run([&] { languages.front()->trigger(); }), Slots{"onHelpLanguageChanged"});
    EXPECT_TRUE(languages.front()->isChecked());
    EXPECT_TRUE(told.empty());
    // The entry is found by its visible text, so its place in the list may change. It stays null
    // when no text matches, and the assertion stops the test before it is used.
    QAction* german = nullptr;
    for (QAction* entry : languages)
        if (entry->text() == QStringLiteral("German"))
            german = entry;
    ASSERT_NE(german, nullptr);
    german->trigger();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(
        QSettings(data + QStringLiteral("Language.ini"), QSettings::IniFormat).value(QStringLiteral("language/name")),
        QStringLiteral("German"));
    // A real choice also changes the name held by the window, besides the stored one, and then
    // closes it. Nothing after this point may rely on an open window.
    EXPECT_EQ(window->languageName, QStringLiteral("German"));
    EXPECT_FALSE(window->isVisible());
}

} // namespace

namespace {

// Reads the docks' own visibility and the menu marks instead of the log. Every row is switched
// twice, so each dock ends as it began and the later Show/Hide part starts from a known
// arrangement.
TEST_F(CommandTableTest, WindowEntriesShowAndHideTheirDocks)
{
    MainWindow& w = *window;
    struct Row {
        const char* action;
        QDockWidget* dock;
    };
    const Row rows[] = {
        {"action_WindowColor", dockOf(w, "DockColor")},
        {"action_WindowPalette", dockOf(w, "DockPalette")},
        {"action_WindowBrushPreview", dockOf(w, "DockBrushPreview")},
        {"action_WindowBrushControl", dockOf(w, "DockBrushControl")},
        {"action_WindowBrush", dockOf(w, "DockBrush")},
        {"action_WindowNavigator", dockOf(w, "DockNavi")},
        {"action_WindowLayer", dockOf(w, "DockLayer")},
        {"action_WindowReference", dockOf(w, "DockReference")},
        {"action_WindowBrushSize", dockOf(w, "DockBrushSize")},
    };
    // A shortcut before the menu ever opened: the dock's state decides, whatever the mark says.
    action("action_WindowColor")->setChecked(dockOf(w, "DockColor")->isHidden());
    // The mark has just been set to the opposite of the truth: a shown dock has an unchecked
    // entry. Triggering it flips the mark to checked, yet the dock must be hidden, which proves
    // that the command goes by the dock and not by the mark.
    const bool colourShown = !dockOf(w, "DockColor")->isHidden();
    action("action_WindowColor")->trigger();
    EXPECT_EQ(dockOf(w, "DockColor")->isHidden(), colourShown);
    action("action_WindowColor")->trigger();
    EXPECT_EQ(dockOf(w, "DockColor")->isHidden(), !colourShown);
    for (const Row& row : rows) {
        ASSERT_NE(row.dock, nullptr) << row.action;
        // Remembered before the first trigger, because the docks do not have to start alike. A
        // dock that began hidden is shown by the first trigger and hidden by the second, and the
        // same checks hold for both kinds.
        const bool shown = !row.dock->isHidden();
        emit menu("menu_Window")->aboutToShow();
        EXPECT_EQ(action(row.action)->isChecked(), shown) << row.action;
        action(row.action)->trigger();
        EXPECT_EQ(row.dock->isHidden(), shown) << row.action;
        // The menu is not opened again here, so the mark has to follow the trigger by itself.
        EXPECT_EQ(action(row.action)->isChecked(), !shown) << row.action;
        action(row.action)->trigger();
        EXPECT_EQ(row.dock->isHidden(), !shown) << row.action;
    }

    // Show/Hide takes every panel away and brings back those that were there.
    dockOf(w, "DockPalette")->hide();
    // The palette was hidden by hand just before, so the set of shown panels differs from the full
    // one. That difference is what tells remembering the set from simply showing every panel
    // again.
    action("action_WindowShowHide")->trigger();
    for (const Row& row : rows)
        EXPECT_TRUE(row.dock->isHidden()) << row.action;
    emit menu("menu_Window")->aboutToShow();
    // While the panels are put away, the single panel entries are greyed; they can be used again
    // after the second Show/Hide, which the last check of this part confirms.
    EXPECT_FALSE(action("action_WindowLayer")->isEnabled());
    action("action_WindowShowHide")->trigger();
    EXPECT_FALSE(dockOf(w, "DockLayer")->isHidden());
    EXPECT_FALSE(dockOf(w, "DockColor")->isHidden());
    // The panel hidden by hand stays hidden, while the layer and colour panels return.
    EXPECT_TRUE(dockOf(w, "DockPalette")->isHidden());
    emit menu("menu_Window")->aboutToShow();
    EXPECT_TRUE(action("action_WindowLayer")->isEnabled());

    // The material dock is made on first use, from the menu or the cloud bar, where a service is named.
    FakeCloudServer service;
    // The fake service gets no replies: it is there so that an address is configured when the
    // material entries run. The settings are reset at the end, before this local server is
    // destroyed.
    pointServiceAt(service, data + QStringLiteral("Network.ini"));
    // The dock does not exist until it is asked for. The rows above look up their docks at the
    // start of the test, which would give null for this one.
    EXPECT_EQ(dockOf(w, "DockMaterial"), nullptr);
    action("action_CloudMaterialDialog")->trigger();
    ASSERT_NE(dockOf(w, "DockMaterial"), nullptr);
    EXPECT_FALSE(dockOf(w, "DockMaterial")->isHidden());
    dockOf(w, "DockMaterial")->hide();
    // The dock was hidden again just before, so this shows that the bar's button brings back the
    // existing dock as the menu entry does.
    w.groups().commandBars.material->click();
    EXPECT_FALSE(dockOf(w, "DockMaterial")->isHidden());
    resetNetworkIni();
}

} // namespace
