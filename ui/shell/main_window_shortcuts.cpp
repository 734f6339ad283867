/*
 * Fills the main window's menus with catalog texts and puts the keys of the shared ShortcutTable
 * on the menu actions. applyMenuTexts walks two static tables, titles the menus and records the
 * actions through registerAction in actionRegistry, while registrationOrder keeps their sequence.
 * setUpShortcuts reads that registry to reset, describe and load the table and then bind its keys,
 * so the registry has to be filled first. onFileShortcut binds the keys again after the user has
 * edited the table. Delete, undo and redo are held back by blocking the signals of these same
 * actions, and applyShortcuts renews the block while deleteBlocked is set.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/settings/dialog_shortcut.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The catalogs the menu texts come from.
enum class TMenuCatalog { none, file, edit, layer, layerPanel, select, snap, color, view, tool, window, help, message, ui };

// Picks the AppContext getter that belongs to the catalog and hands it the id. Ids are local to
// their catalog: 2 in layer is the text of action_LayerDuplicate, while 2 in layerPanel is that of
// action_LayerProtectAlpha, so a catalog and its id have to be changed together.
QString menuCatalogText(TMenuCatalog catalog, int id)
{
    // The texts are fetched from the context at each call and nothing is cached here, so running
    // applyMenuTexts again asks the catalogs afresh.
    const AppContext& c = AppContext::instance();
    // The switch has no default label, which lets a compiler warn when an enumerator is added to
    // TMenuCatalog without a case here.
    switch (catalog) {
    case TMenuCatalog::file:
        return c.menuFileText(id);
    case TMenuCatalog::edit:
        return c.menuEditText(id);
    case TMenuCatalog::layer:
        return c.menuLayerText(id);
    case TMenuCatalog::layerPanel:
        return c.layerPanelText(id);
    case TMenuCatalog::select:
        return c.menuSelectText(id);
    case TMenuCatalog::snap:
        return c.menuSnapText(id);
    case TMenuCatalog::color:
        return c.menuColorText(id);
    case TMenuCatalog::view:
        return c.menuViewText(id);
    case TMenuCatalog::tool:
        return c.menuToolText(id);
    case TMenuCatalog::window:
        return c.menuWindowText(id);
    case TMenuCatalog::help:
        return c.menuHelpText(id);
    case TMenuCatalog::message:
        return c.messageText(id);
    case TMenuCatalog::ui:
        return c.uiText(id);
    case TMenuCatalog::none:
        break;
    }
    // Reached for none, whose id is not looked at, which is why the tables can pair it with -1.
    // The empty string matters to the callers: setMenuTitle and registerAction both take it as a
    // request to leave the present text alone.
    return QString();
}

// One registration: the action, its shortcut key name (empty: its key cannot be changed), the catalog text
// of its item and of its section.
struct TMenuRegistration {
    // The name under which ui->action finds the QAction. A name that yields a null pointer is
    // dropped by registerAction, so such a row has no effect.
    const char* action;
    // The name passed to ShortcutTable in setTexts and keySequenceText. It cannot be derived from
    // the action name: action_EditTrimming goes with EditTrim, and
    // action_FileExportToAnimationFile with FileExportMp4. Changing it here alone makes the action
    // ask the table for a different entry.
    const char* keyName;
    // The value none does not mean an item without text: applyMenuTexts then uses the window's own
    // translated string, as it does for action_FilterScript.
    TMenuCatalog itemCatalog;
    int itemId;
    // May differ from the item's catalog. action_LayerLock takes its item from layerPanel 4 but
    // its section from layer 0, and with none the section text is empty.
    TMenuCatalog sectionCatalog;
    // Often the id that also titles a menu in menuTitles: the filters use layer 32, the title of
    // menu_Filter, so the section in the shortcut texts reads like the menu. The two brush width
    // actions use ui 88 instead, which titles no menu there.
    int sectionId;
};

// In registration order; the first registration of an action wins.
const TMenuRegistration menuRegistrations[] = {
    {"action_FileNew", "FileNew", TMenuCatalog::file, 1, TMenuCatalog::file, 0},
    {"action_FileNewClip", "FileNewClip", TMenuCatalog::file, 2, TMenuCatalog::file, 0},
    {"action_FileOpen", "FileOpen", TMenuCatalog::file, 3, TMenuCatalog::file, 0},
    {"action_FileOpenAsLayer", "FileOpenAsLayer", TMenuCatalog::file, 14, TMenuCatalog::file, 0},
    {"action_FileSave", "FileSave", TMenuCatalog::file, 5, TMenuCatalog::file, 0},
    {"action_FileSaveAs", "FileSaveAs", TMenuCatalog::file, 6, TMenuCatalog::file, 0},
    {"action_FileExport", "FileExport", TMenuCatalog::file, 13, TMenuCatalog::file, 0},
    {"action_FileExportCMYK", "FileExportCMYK", TMenuCatalog::file, 15, TMenuCatalog::file, 0},
    {"action_FileRasterize", "FileRasterize", TMenuCatalog::file, 7, TMenuCatalog::file, 0},
    {"action_FileSerial", "FileSerial", TMenuCatalog::file, 12, TMenuCatalog::file, 0},
    {"action_FileExportToAnimationFile", "FileExportMp4", TMenuCatalog::file, 17, TMenuCatalog::file, 0},
    {"action_FilePrint", "FilePrint", TMenuCatalog::file, 11, TMenuCatalog::file, 0},
    {"action_FileEnv", "FileEnv", TMenuCatalog::file, 8, TMenuCatalog::file, 0},
    {"action_FileEnvBrush", "FileEnvBrush", TMenuCatalog::file, 16, TMenuCatalog::file, 0},
    {"action_FileShortcut", "FileShortcut", TMenuCatalog::file, 10, TMenuCatalog::file, 0},
    {"action_FileClose", "", TMenuCatalog::file, 9, TMenuCatalog::file, 0},
    {"action_FileNewProject", "FileNewProject", TMenuCatalog::file, 100, TMenuCatalog::file, 0},
    {"action_FileNewProjectFromLocalImage", "FileNewProjectFromLocalImage", TMenuCatalog::file, 104, TMenuCatalog::file, 0},
    {"action_FileCloseProject", "FileCloseProject", TMenuCatalog::file, 101, TMenuCatalog::file, 0},
    {"action_FileOpenCloud", "FileOpenCloud", TMenuCatalog::file, 102, TMenuCatalog::file, 0},
    {"action_FileSaveAsCloud", "FileSaveAsCloud", TMenuCatalog::file, 103, TMenuCatalog::file, 0},
    {"action_EditUndo", "EditUndo", TMenuCatalog::edit, 1, TMenuCatalog::edit, 0},
    {"action_EditRedo", "EditRedo", TMenuCatalog::edit, 2, TMenuCatalog::edit, 0},
    {"action_EditCut", "EditCut", TMenuCatalog::edit, 3, TMenuCatalog::edit, 0},
    {"action_EditCopy", "EditCopy", TMenuCatalog::edit, 4, TMenuCatalog::edit, 0},
    {"action_EditPaste", "EditPaste", TMenuCatalog::edit, 5, TMenuCatalog::edit, 0},
    {"action_EditTrimming", "EditTrim", TMenuCatalog::edit, 6, TMenuCatalog::edit, 0},
    {"action_EditRotateLeft", "EditRotLeft", TMenuCatalog::edit, 7, TMenuCatalog::edit, 0},
    {"action_EditRotateRight", "EditRotRight", TMenuCatalog::edit, 8, TMenuCatalog::edit, 0},
    {"action_EditMirror", "EditRotMirror", TMenuCatalog::edit, 9, TMenuCatalog::edit, 0},
    {"action_EditResolution", "EditResolution", TMenuCatalog::edit, 10, TMenuCatalog::edit, 0},
    {"action_EditResize", "EditResize", TMenuCatalog::edit, 11, TMenuCatalog::edit, 0},
    {"action_LayerAdd32", "LayerAdd32", TMenuCatalog::layer, 1, TMenuCatalog::layer, 0},
    {"action_LayerDuplicate", "LayerDuplicate", TMenuCatalog::layer, 2, TMenuCatalog::layer, 0},
    {"action_LayerMerge", "LayerMerge", TMenuCatalog::layer, 3, TMenuCatalog::layer, 0},
    {"action_LayerMergeAll", "LayerMergeAll", TMenuCatalog::layer, 30, TMenuCatalog::layer, 0},
    {"action_LayerMergeFolder", "LayerMergeFolder", TMenuCatalog::layer, 21, TMenuCatalog::layer, 0},
    {"action_LayerCombineInFolder", "LayerCombineInFolder", TMenuCatalog::layer, 53, TMenuCatalog::layer, 0},
    {"action_LayerRemove", "LayerRemove", TMenuCatalog::layer, 4, TMenuCatalog::layer, 0},
    {"action_LayerFill", "LayerFill", TMenuCatalog::layer, 5, TMenuCatalog::layer, 0},
    {"action_LayerClear", "LayerClear", TMenuCatalog::layer, 6, TMenuCatalog::layer, 0},
    {"action_LayerVertically", "LayerVertically", TMenuCatalog::layer, 8, TMenuCatalog::layer, 0},
    {"action_LayerHorizontally", "LayerHorizontally", TMenuCatalog::layer, 9, TMenuCatalog::layer, 0},
    {"action_LayerRotateDeg", "LayerRotateDeg", TMenuCatalog::layer, 14, TMenuCatalog::layer, 0},
    {"action_LayerAdd8", "LayerAdd8", TMenuCatalog::layer, 15, TMenuCatalog::layer, 0},
    {"action_LayerAdd1", "LayerAdd1", TMenuCatalog::layer, 16, TMenuCatalog::layer, 0},
    {"action_LayerProtectAlpha", "LayerPropProtect", TMenuCatalog::layerPanel, 2, TMenuCatalog::layer, 0},
    {"action_LayerClipping", "LayerPropClipping", TMenuCatalog::layerPanel, 3, TMenuCatalog::layer, 0},
    {"action_LayerLock", "LayerPropLock", TMenuCatalog::layerPanel, 4, TMenuCatalog::layer, 0},
    {"action_LayerConvertColor", "LayerConvertColor", TMenuCatalog::layer, 18, TMenuCatalog::layer, 0},
    {"action_LayerConvert8", "LayerConvert8", TMenuCatalog::layer, 19, TMenuCatalog::layer, 0},
    {"action_LayerConvert1", "LayerConvert1", TMenuCatalog::layer, 23, TMenuCatalog::layer, 0},
    {"action_LayerConvertMask", "LayerConvertMask", TMenuCatalog::layer, 50, TMenuCatalog::layer, 0},
    {"action_LayerConvertStencil", "LayerConvertStencil", TMenuCatalog::layer, 51, TMenuCatalog::layer, 0},
    {"action_LayerAddFolder", "LayerAddFolder", TMenuCatalog::layer, 20, TMenuCatalog::layer, 0},
    {"action_LayerAddMask", "LayerAddMask", TMenuCatalog::layer, 47, TMenuCatalog::layer, 0},
    {"action_LayerAddStencil", "LayerAddStencil", TMenuCatalog::layer, 48, TMenuCatalog::layer, 0},
    {"action_LayerMaterialProperty", "", TMenuCatalog::layer, 27, TMenuCatalog::layer, 0},
    {"action_LayerMaterialDivide", "", TMenuCatalog::layer, 28, TMenuCatalog::layer, 0},
    {"action_LayerAddKoma", "LayerAddKoma", TMenuCatalog::layer, 25, TMenuCatalog::layer, 0},
    {"action_LayerRasterizeMaterial", "LayerRasterizeMaterial", TMenuCatalog::layer, 26, TMenuCatalog::layer, 0},
    {"action_LayerMaterial0", "", TMenuCatalog::layer, 29, TMenuCatalog::layer, 0},
    {"action_LayerAddHalftone", "LayerAddHalftone", TMenuCatalog::layer, 43, TMenuCatalog::layer, 0},
    {"action_LayerAlign0", "LayerAlign0", TMenuCatalog::layer, 63, TMenuCatalog::layer, 0},
    {"action_LayerAlign1", "LayerAlign1", TMenuCatalog::layer, 64, TMenuCatalog::layer, 0},
    {"action_LayerAlign2", "LayerAlign2", TMenuCatalog::layer, 65, TMenuCatalog::layer, 0},
    {"action_LayerAlign3", "LayerAlign3", TMenuCatalog::layer, 66, TMenuCatalog::layer, 0},
    {"action_LayerAlign4", "LayerAlign4", TMenuCatalog::layer, 67, TMenuCatalog::layer, 0},
    {"action_LayerAlign5", "LayerAlign5", TMenuCatalog::layer, 68, TMenuCatalog::layer, 0},
    {"action_LayerAlign6", "LayerAlign6", TMenuCatalog::layer, 69, TMenuCatalog::layer, 0},
    {"action_LayerAlign7", "LayerAlign7", TMenuCatalog::layer, 70, TMenuCatalog::layer, 0},
    {"action_LayerAlign8", "LayerAlign8", TMenuCatalog::layer, 71, TMenuCatalog::layer, 0},
    {"action_FilterLevel", "FilterLevel", TMenuCatalog::layer, 10, TMenuCatalog::layer, 32},
    {"action_FilterHue", "FilterHue", TMenuCatalog::layer, 11, TMenuCatalog::layer, 32},
    {"action_FilterToneCurve", "FilterToneCurve", TMenuCatalog::layer, 44, TMenuCatalog::layer, 32},
    {"action_FilterColorBalance", "FilterColorBalance", TMenuCatalog::layer, 45, TMenuCatalog::layer, 32},
    {"action_FilterGradMap", "", TMenuCatalog::layer, 61, TMenuCatalog::layer, 32},
    {"action_FilterChannelOp", "FilterChannelOp", TMenuCatalog::layer, 46, TMenuCatalog::layer, 32},
    {"action_FilterChromaticAberration", "FilterChromaticAberration", TMenuCatalog::layer, 49, TMenuCatalog::layer, 32},
    {"action_FilterInverse", "FilterInverse", TMenuCatalog::layer, 41, TMenuCatalog::layer, 32},
    {"action_FilterUnsharpMask", "FilterUnsharpMask", TMenuCatalog::layer, 58, TMenuCatalog::layer, 32},
    {"action_FilterGauss", "FilterGauss", TMenuCatalog::layer, 12, TMenuCatalog::layer, 32},
    {"action_FilterMotionBlur", "FilterMotionBlur", TMenuCatalog::layer, 52, TMenuCatalog::layer, 32},
    {"action_FilterLensBlur", "FilterLensBlur", TMenuCatalog::layer, 59, TMenuCatalog::layer, 32},
    {"action_FilterMosaic", "FilterMosaic", TMenuCatalog::layer, 13, TMenuCatalog::layer, 32},
    {"action_FilterExtract", "FilterExtract", TMenuCatalog::layer, 22, TMenuCatalog::layer, 32},
    {"action_FilterPerlinNoise", "FilterPerlinNoise", TMenuCatalog::layer, 54, TMenuCatalog::layer, 32},
    {"action_FilterCloud", "", TMenuCatalog::layer, 33, TMenuCatalog::layer, 32},
    {"action_FilterSand", "", TMenuCatalog::layer, 34, TMenuCatalog::layer, 32},
    {"action_FilterTransparent", "FilterTransparent", TMenuCatalog::layer, 39, TMenuCatalog::layer, 32},
    {"action_FilterOpaque", "FilterOpaque", TMenuCatalog::layer, 40, TMenuCatalog::layer, 32},
    {"action_FilterWagara", "FilterWagara", TMenuCatalog::layer, 60, TMenuCatalog::layer, 32},
    {"action_FilterScript", "", TMenuCatalog::none, -1, TMenuCatalog::none, -1},
    {"action_FilterLineConcent", "FilterLineConcent", TMenuCatalog::layer, 55, TMenuCatalog::layer, 32},
    {"action_FilterLineRyusen", "FilterLineRyusen", TMenuCatalog::layer, 56, TMenuCatalog::layer, 32},
    {"action_FilterLineUrchin", "FilterLineUrchin", TMenuCatalog::layer, 57, TMenuCatalog::layer, 32},
    {"action_SelectAll", "SelectAll", TMenuCatalog::select, 1, TMenuCatalog::select, 0},
    {"action_SelectDeselect", "SelectDeselect", TMenuCatalog::select, 2, TMenuCatalog::select, 0},
    {"action_SelectInverse", "SelectInverse", TMenuCatalog::select, 3, TMenuCatalog::select, 0},
    {"action_SelectExpand", "SelectExpand", TMenuCatalog::select, 4, TMenuCatalog::select, 0},
    {"action_SelectContract", "SelectContract", TMenuCatalog::select, 5, TMenuCatalog::select, 0},
    {"action_SelectFromOpacity", "SelectFromOpacity", TMenuCatalog::select, 6, TMenuCatalog::select, 0},
    {"action_SelectFromBrightness", "SelectFromBrightness", TMenuCatalog::select, 7, TMenuCatalog::select, 0},
    {"action_SelectHighlight", "SelectHighlight", TMenuCatalog::select, 11, TMenuCatalog::select, 0},
    {"action_SelectTransform", "SelectTransform", TMenuCatalog::select, 8, TMenuCatalog::select, 0},
    {"action_SelectMesh", "SelectMesh", TMenuCatalog::select, 10, TMenuCatalog::select, 0},
    {"action_SelectBorder", "SelectBorder", TMenuCatalog::select, 9, TMenuCatalog::select, 0},
    {"action_SnapOff", "SnapOff", TMenuCatalog::snap, 1, TMenuCatalog::snap, 0},
    {"action_SnapParallel", "SnapParallel", TMenuCatalog::snap, 2, TMenuCatalog::snap, 0},
    {"action_SnapCrisscross", "SnapCrisscross", TMenuCatalog::snap, 3, TMenuCatalog::snap, 0},
    {"action_SnapFour", "SnapFour", TMenuCatalog::snap, 4, TMenuCatalog::snap, 0},
    {"action_SnapRadial", "SnapRadial", TMenuCatalog::snap, 5, TMenuCatalog::snap, 0},
    {"action_SnapCircle", "SnapCircle", TMenuCatalog::snap, 6, TMenuCatalog::snap, 0},
    {"action_SnapCurve", "SnapCurve", TMenuCatalog::snap, 7, TMenuCatalog::snap, 0},
    {"action_SnapEllipse", "SnapEllipse", TMenuCatalog::snap, 11, TMenuCatalog::snap, 0},
    {"action_Snap3D", "Snap3D", TMenuCatalog::snap, 12, TMenuCatalog::snap, 0},
    {"action_SnapAdd3D", "SnapAdd3D", TMenuCatalog::snap, 13, TMenuCatalog::snap, 0},
    {"action_SnapDraw", "SnapDrawCurve", TMenuCatalog::snap, 9, TMenuCatalog::snap, 0},
    {"action_SnapDrawFade", "SnapDrawCurveFade", TMenuCatalog::snap, 10, TMenuCatalog::snap, 0},
    {"action_SnapSave", "SnapSave", TMenuCatalog::snap, 8, TMenuCatalog::snap, 0},
    {"action_ColorTrans", "ColorTransparent", TMenuCatalog::color, 5, TMenuCatalog::color, 0},
    {"action_ColorSwap", "ColorSwap", TMenuCatalog::color, 1, TMenuCatalog::color, 0},
    {"action_ColorInitialize", "ColorInit", TMenuCatalog::color, 2, TMenuCatalog::color, 0},
    {"action_ColorBar", "ColorBar", TMenuCatalog::color, 3, TMenuCatalog::color, 0},
    {"action_ColorWheel", "ColorWheel", TMenuCatalog::color, 4, TMenuCatalog::color, 0},
    {"action_ColorBar_Triangle", "ColorBarTriangle", TMenuCatalog::color, 7, TMenuCatalog::color, 0},
    {"action_ColorWheel_Triangle", "ColorWheelTriangle", TMenuCatalog::color, 8, TMenuCatalog::color, 0},
    {"action_ColorLockPalette", "ColorLockPalette", TMenuCatalog::color, 6, TMenuCatalog::color, 0},
    {"action_ViewZoomIn", "ViewZoomIn", TMenuCatalog::view, 1, TMenuCatalog::view, 0},
    {"action_ViewZoomOut", "ViewZoomOut", TMenuCatalog::view, 2, TMenuCatalog::view, 0},
    {"action_ViewZoomAdjust", "ViewZoomAdjust", TMenuCatalog::view, 3, TMenuCatalog::view, 0},
    {"action_ViewZoom100", "ViewZoom100", TMenuCatalog::view, 28, TMenuCatalog::view, 0},
    {"action_ViewZoom200", "ViewZoom200", TMenuCatalog::view, 29, TMenuCatalog::view, 0},
    {"action_ViewLeft", "ViewLeft", TMenuCatalog::view, 4, TMenuCatalog::view, 0},
    {"action_ViewFlipInit", "ViewFlipInit", TMenuCatalog::view, 5, TMenuCatalog::view, 0},
    {"action_ViewRight", "ViewRight", TMenuCatalog::view, 6, TMenuCatalog::view, 0},
    {"action_ViewFlip", "ViewFlip", TMenuCatalog::view, 7, TMenuCatalog::view, 0},
    {"action_ViewCMS", "ViewCMS", TMenuCatalog::view, 21, TMenuCatalog::view, 0},
    {"action_ViewCMSProof", "ViewCMSProof", TMenuCatalog::view, 22, TMenuCatalog::view, 0},
    {"action_ViewCMSSettings", "ViewCMSSettings", TMenuCatalog::view, 23, TMenuCatalog::view, 0},
    {"action_ViewGrid", "ViewGrid", TMenuCatalog::view, 8, TMenuCatalog::view, 0},
    {"action_ViewGridSettings", "ViewGridSettings", TMenuCatalog::view, 27, TMenuCatalog::view, 0},
    {"action_ViewPixelGrid", "ViewPixelGrid", TMenuCatalog::view, 11, TMenuCatalog::view, 0},
    {"action_ViewGuides", "ViewGuides", TMenuCatalog::view, 24, TMenuCatalog::view, 0},
    {"action_ViewBrushSize", "ViewBrushSize", TMenuCatalog::view, 10, TMenuCatalog::view, 0},
    {"action_ViewComicShow", "ViewComicShow", TMenuCatalog::view, 25, TMenuCatalog::view, 0},
    {"action_ViewComicSettings", "ViewComicSettings", TMenuCatalog::view, 26, TMenuCatalog::view, 0},
    {"action_ViewTrans", "ViewTrans", TMenuCatalog::view, 9, TMenuCatalog::view, 0},
    {"action_ViewBG", "ViewBG", TMenuCatalog::view, 12, TMenuCatalog::view, 0},
    {"action_ViewOnion", "ViewOnion", TMenuCatalog::view, 15, TMenuCatalog::view, 0},
    {"action_ViewOnionNextPrev", "ViewOnionNextPrev", TMenuCatalog::view, 20, TMenuCatalog::view, 0},
    {"action_ViewOnionBase", "ViewOnionBase", TMenuCatalog::view, 19, TMenuCatalog::view, 0},
    {"action_ViewOnionPlay", "ViewOnionPlay", TMenuCatalog::view, 18, TMenuCatalog::view, 0},
    {"action_ViewOnionUpper", "ViewOnionUpper", TMenuCatalog::view, 16, TMenuCatalog::view, 0},
    {"action_ViewOnionLower", "ViewOnionLower", TMenuCatalog::view, 17, TMenuCatalog::view, 0},
    {"action_ToolBrush", "ToolBrush", TMenuCatalog::tool, 1, TMenuCatalog::tool, 0},
    {"action_ToolEraser", "ToolEraser", TMenuCatalog::tool, 2, TMenuCatalog::tool, 0},
    {"action_ToolDotBrush", "ToolDotBrush", TMenuCatalog::tool, 3, TMenuCatalog::tool, 0},
    {"action_ToolMove", "ToolMove", TMenuCatalog::tool, 4, TMenuCatalog::tool, 0},
    {"action_ToolFill", "ToolFill", TMenuCatalog::tool, 5, TMenuCatalog::tool, 0},
    {"action_ToolBucket", "ToolBucket", TMenuCatalog::tool, 6, TMenuCatalog::tool, 0},
    {"action_ToolGradient", "ToolGradient", TMenuCatalog::tool, 7, TMenuCatalog::tool, 0},
    {"action_ToolSelect", "ToolSelect", TMenuCatalog::tool, 8, TMenuCatalog::tool, 0},
    {"action_ToolLasso", "ToolLasso", TMenuCatalog::tool, 16, TMenuCatalog::tool, 0},
    {"action_ToolWand", "ToolWand", TMenuCatalog::tool, 9, TMenuCatalog::tool, 0},
    {"action_ToolSelectPen", "ToolSelectPen", TMenuCatalog::tool, 10, TMenuCatalog::tool, 0},
    {"action_ToolSelectErase", "ToolSelectErase", TMenuCatalog::tool, 11, TMenuCatalog::tool, 0},
    {"action_ToolText", "ToolText", TMenuCatalog::tool, 14, TMenuCatalog::tool, 0},
    {"action_ToolObject", "ToolObject", TMenuCatalog::tool, 15, TMenuCatalog::tool, 0},
    {"action_toolDivide", "ToolDivide", TMenuCatalog::tool, 17, TMenuCatalog::tool, 0},
    {"action_ToolSpoit", "ToolSpoit", TMenuCatalog::tool, 12, TMenuCatalog::tool, 0},
    {"action_ToolHand", "ToolHand", TMenuCatalog::tool, 13, TMenuCatalog::tool, 0},
    {"action_ToolShapeBrush", "ToolShapeBrush", TMenuCatalog::tool, 18, TMenuCatalog::tool, 0},
    {"action_ToolLassoEraser", "ToolLassoEraser", TMenuCatalog::tool, 19, TMenuCatalog::tool, 0},
    {"action_WindowInitialize", "", TMenuCatalog::window, 1, TMenuCatalog::window, 0},
    {"action_WindowShowHide", "", TMenuCatalog::window, 2, TMenuCatalog::window, 0},
    {"action_WindowColor", "", TMenuCatalog::window, 3, TMenuCatalog::window, 0},
    {"action_WindowPalette", "", TMenuCatalog::window, 9, TMenuCatalog::window, 0},
    {"action_WindowBrushPreview", "", TMenuCatalog::window, 4, TMenuCatalog::window, 0},
    {"action_WindowBrushControl", "", TMenuCatalog::window, 5, TMenuCatalog::window, 0},
    {"action_WindowBrush", "", TMenuCatalog::window, 6, TMenuCatalog::window, 0},
    {"action_WindowNavigator", "", TMenuCatalog::window, 7, TMenuCatalog::window, 0},
    {"action_WindowLayer", "", TMenuCatalog::window, 8, TMenuCatalog::window, 0},
    {"action_WindowStatus", "", TMenuCatalog::window, 10, TMenuCatalog::window, 0},
    {"action_WindowReference", "", TMenuCatalog::window, 11, TMenuCatalog::window, 0},
    {"action_WindowBrushSize", "", TMenuCatalog::window, 13, TMenuCatalog::window, 0},
    {"action_WindowKeyboardSupport", "", TMenuCatalog::window, 12, TMenuCatalog::window, 0},
    {"action_CloudNetworkDialog", "", TMenuCatalog::message, 10064, TMenuCatalog::message, 10062},
    {"action_CloudMaterialDialog", "", TMenuCatalog::message, 10067, TMenuCatalog::message, 10062},
    {"action_CloudAnnotationMode", "", TMenuCatalog::message, 10068, TMenuCatalog::message, 10062},
    {"action_CloudShowDetails", "", TMenuCatalog::message, 10065, TMenuCatalog::message, 10062},
    {"action_CloudVersionsDialog", "", TMenuCatalog::message, 10066, TMenuCatalog::message, 10062},
    {"action_CloudProjectDialog", "", TMenuCatalog::message, 10069, TMenuCatalog::message, 10062},
    {"action_TimelapseList", "", TMenuCatalog::message, 11052, TMenuCatalog::message, 11050},
    {"action_TimelapseMovies", "", TMenuCatalog::message, 11051, TMenuCatalog::message, 11050},
    {"action_TimelapseEnabled", "", TMenuCatalog::message, 11053, TMenuCatalog::message, 11050},
    {"action_HelpConfig", "", TMenuCatalog::help, 0, TMenuCatalog::none, -1},
    {"action_HelpRestoreBrush", "", TMenuCatalog::help, 1, TMenuCatalog::help, 0},
    {"action_HelpRestoreBrushEL", "", TMenuCatalog::help, 1, TMenuCatalog::help, 0},
    {"action_HelpRestorePalette", "", TMenuCatalog::help, 102, TMenuCatalog::help, 0},
    {"action_HelpRestoreMaterial", "", TMenuCatalog::help, 103, TMenuCatalog::help, 0},
    {"action_HelpSyncUploadAll", "", TMenuCatalog::help, 104, TMenuCatalog::help, 0},
    {"action_HelpSyncUploadBrush", "", TMenuCatalog::help, 105, TMenuCatalog::help, 0},
    {"action_HelpSyncUploadPalette", "", TMenuCatalog::help, 106, TMenuCatalog::help, 0},
    {"action_HelpSyncUploadMaterial", "", TMenuCatalog::help, 107, TMenuCatalog::help, 0},
    {"action_HelpSyncDownloadAll", "", TMenuCatalog::help, 108, TMenuCatalog::help, 0},
    {"action_HelpSyncDownloadBrush", "", TMenuCatalog::help, 109, TMenuCatalog::help, 0},
    {"action_HelpSyncDownloadPalette", "", TMenuCatalog::help, 110, TMenuCatalog::help, 0},
    {"action_HelpSyncDownloadMaterial", "", TMenuCatalog::help, 111, TMenuCatalog::help, 0},
    {"action_HelpOtherBrushWiden", "OtherBrushWiden", TMenuCatalog::help, 112, TMenuCatalog::ui, 88},
    {"action_HelpOtherBrushShrink", "OtherBrushShrink", TMenuCatalog::help, 113, TMenuCatalog::ui, 88},
    {"action_HelpOpenSupportSite", "", TMenuCatalog::help, 114, TMenuCatalog::help, 0},
    {"action_HelpOpenHowtoPage", "", TMenuCatalog::help, 115, TMenuCatalog::help, 0},
    {"action_HelpOpenContactPage", "", TMenuCatalog::help, 116, TMenuCatalog::help, 0},
    {"action_HelpOpenFAQPage", "", TMenuCatalog::help, 117, TMenuCatalog::help, 0},
    {"action_HelpOpenTutorialPage", "", TMenuCatalog::help, 118, TMenuCatalog::help, 0},
    {"action_HelpDialogDisplaySettings", "", TMenuCatalog::help, 119, TMenuCatalog::help, 0},
    {"action_HelpBS", "", TMenuCatalog::help, 120, TMenuCatalog::help, 0},
};

// Ties a menu, by the name ui->menu knows it under, to the catalog text of its title. Menus have
// no key and no registry entry, so this is kept apart from TMenuRegistration.
struct TMenuTitle {
    const char* menu;
    TMenuCatalog catalog;
    int id;
};

// The order of the rows carries no meaning, since each row sets the title of its own menu and
// nothing is recorded. Submenus stand beside top-level menus: menu_LayerRotate takes layer 7 while
// menu_Layer takes layer 0.
const TMenuTitle menuTitles[] = {
    {"menu_File", TMenuCatalog::file, 0},           {"menu_FileRecent", TMenuCatalog::file, 4},
    {"menu_FileEnv", TMenuCatalog::file, 200},      {"menu_Edit", TMenuCatalog::edit, 0},
    {"menu_Layer", TMenuCatalog::layer, 0},         {"menu_LayerRotate", TMenuCatalog::layer, 7},
    {"menu_LayerProperty", TMenuCatalog::layer, 31}, {"menu_LayerConvert", TMenuCatalog::layer, 17},
    {"menu_LayerMaterial", TMenuCatalog::layer, 24}, {"menu_LayerMove", TMenuCatalog::layer, 62},
    {"menu_Filter", TMenuCatalog::layer, 32},       {"menu_Select", TMenuCatalog::select, 0},
    {"menu_Snap", TMenuCatalog::snap, 0},           {"menu_Color", TMenuCatalog::color, 0},
    {"menu_View", TMenuCatalog::view, 0},           {"menu_Tool", TMenuCatalog::tool, 0},
    {"menu_Window", TMenuCatalog::window, 0},       {"menu_Timelapse", TMenuCatalog::message, 11050},
    {"menu_HelpRestore", TMenuCatalog::help, 100},  {"menu_HelpSync", TMenuCatalog::help, 101},
};

} // namespace

// Labels an action and enters it in both actionRegistry and registrationOrder. The two are filled
// together here, which is what allows the methods that walk registrationOrder to call
// actionRegistry.at without checking for a missing entry. Code that adds to or removes from one
// has to do the same to the other.
void MainWindow::registerAction(QAction* action, const QString& itemText, const QString& sectionText,
                                const QString& keyName)
{
    // A null action is ignored, so a table row whose name finds nothing leaves no null pointer for
    // the later loops, which dereference their actions unchecked.
    if (!action)
        return;
    // Done before the test for a known action, so a repeated registration still changes the
    // visible label. The entry stored the first time stays as it was, including the itemText that
    // describeShortcuts later gives to the table.
    if (!itemText.isEmpty())
        action->setText(itemText);
    // Without this return a second registration would add the action to registrationOrder again,
    // and visibleShortcutIds would then list its key name twice.
    if (actionRegistry.contains(action))
        return;
    // The entry keeps its own copy of the item text next to the section and key name, so the
    // shortcut texts do not depend on what the action's label is later changed to.
    actionRegistry.emplace(action, TActionRegistryEntry{itemText, sectionText, keyName});
    registrationOrder.push_back(action);
}

// Sets a title if there is both a menu and a text. A null menu is skipped, and an empty text keeps
// the title the menu already has instead of blanking it.
void MainWindow::setMenuTitle(QMenu* menu, const QString& text)
{
    if (menu && !text.isEmpty())
        menu->setTitle(text);
}

// Titles the menus first and then labels and registers the actions. It has to run before
// setUpShortcuts, because the registrations made here are what the shortcut methods loop over.
// Running it again refreshes titles and labels but adds no second entry for an action already
// registered.
void MainWindow::applyMenuTexts()
{
    for (const TMenuTitle& title : menuTitles)
        setMenuTitle(ui->menu(QString::fromLatin1(title.menu)), menuCatalogText(title.catalog, title.id));
    for (const TMenuRegistration& r : menuRegistrations) {
        // The lookup result is passed on unchecked because registerAction deals with null itself.
        QAction* action = ui->action(QString::fromLatin1(r.action));
        // The script filter's entry is the window's own text, not a catalog's.
        const QString item = r.itemCatalog == TMenuCatalog::none ? tr("Script...") : menuCatalogText(r.itemCatalog, r.itemId);
        // The section text is stored for the shortcut table and is not shown on the action. For
        // action_FilterScript and action_HelpConfig the section catalog is none, so their section
        // is empty. An empty key name still registers the action, but the loops that consult the
        // shortcut table pass over it.
        registerAction(action, item, menuCatalogText(r.sectionCatalog, r.sectionId), QString::fromLatin1(r.keyName));
    }
    // Hiding comes after the action has been registered, so it keeps its registry entry and its
    // key name ColorBarTriangle. visibleShortcutIds leaves that name out because it tests
    // visibility, which means the hiding has to be done before setUpShortcuts asks for the ids.
    ui->action(QStringLiteral("action_ColorBar_Triangle"))->setVisible(false);
    // This action has an empty key name, so hiding it takes no named shortcut out of the list.
    // Both names have to exist in ui, as the returned pointers are used directly.
    ui->action(QStringLiteral("action_TimelapseMovies"))->setVisible(false);
}

// Gives the key names of the visible actions in registration order, as the input for the table's
// defaults. Actions with a fixed key are not filtered out: action_FileClose, for example, adds an
// empty string while it is visible, so a position in the list does not stand for a named shortcut.
QStringList MainWindow::visibleShortcutIds() const
{
    QStringList ids;
    // Walks registrationOrder and not the map, because iterating the map would not follow the
    // order of registration.
    for (QAction* action : registrationOrder)
        if (action->isVisible())
            ids << actionRegistry.at(action).keyName;
    return ids;
}

// Gives the table a readable item and section text for each changeable shortcut. Unlike
// visibleShortcutIds it does not test visibility, so setTexts is also called with the names of
// hidden actions such as ColorBarTriangle.
void MainWindow::describeShortcuts()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    for (QAction* action : registrationOrder) {
        const TActionRegistryEntry& entry = actionRegistry.at(action);
        // An empty key name would be no usable key into the table, so actions with fixed keys get
        // no description.
        if (!entry.keyName.isEmpty())
            table.setTexts(entry.keyName, shortcutNameWithoutMnemonic(entry.itemText),
                           shortcutNameWithoutMnemonic(entry.sectionText));
    }
}

// Takes the key off each registered action, including those without a key name. The fixed Tab of
// action_WindowShowHide goes too, so whoever calls this has to set it again. It is needed before
// applyShortcuts, which adds keys but never removes one.
void MainWindow::clearActionShortcuts()
{
    for (const auto& [action, entry] : actionRegistry)
        action->setShortcut(QKeySequence());
}

// Sets what does not come from the table, the menu roles and the fixed Tab key, and then applies
// the table's keys. It expects the old keys to have been cleared already.
void MainWindow::applyMenuRolesAndShortcuts()
{
    // The role tells Qt which item this is, so that on macOS it can be placed in the application
    // menu. Neither this action nor action_HelpAbout is in menuRegistrations, so both are looked
    // up by name here.
    ui->action(QStringLiteral("action_HelpQt"))->setMenuRole(QAction::AboutQtRole);
    ui->action(QStringLiteral("action_HelpAbout"))->setMenuRole(QAction::AboutRole);
    // The registry holds this action with an empty key name, so applyShortcuts passes over it and
    // Tab stays in place.
    ui->action(QStringLiteral("action_WindowShowHide"))->setShortcut(QKeySequence(Qt::Key_Tab));
    applyShortcuts();
}

// Copies the table's keys onto the registered actions. An action whose entry has no key is left
// untouched and keeps whatever shortcut it had, so clearActionShortcuts has to come first if a
// removed key is to disappear. The order of the map does not matter, as each action depends on its
// own entry alone.
void MainWindow::applyShortcuts()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    for (const auto& [action, entry] : actionRegistry) {
        if (entry.keyName.isEmpty())
            continue;
        // The text is parsed in the platform's native form, so the table has to hold key names as
        // the running system writes them. Text in the portable form can be read differently where
        // the two forms differ, as on macOS.
        const QKeySequence keys(table.keySequenceText(entry.keyName), QKeySequence::NativeText);
        // An empty sequence means the table assigns no key.
        if (!keys.isEmpty())
            action->setShortcut(keys);
    }
    // The block is tied to the key texts in the table, which may have changed since it was set, so
    // it is applied again with the present ones.
    if (deleteBlocked) {
        // Newly bound Delete actions join the blocked ones.
        deleteBlocked = false;
        // With deleteBlocked still true this call would return at once and the newly bound actions
        // would go on emitting. It sets the flag back to true, so the state is the same afterwards
        // as before.
        blockDeleteShortcut(true);
        // Undo and redo are blocked together with Delete here, whatever keys they have.
        blockUndoRedoSignals(true);
    }
}

// Blocks or releases the signals of the actions bound to Delete. A blocked QAction keeps its
// shortcut and its enabled state but emits no triggered signal, so its command does not run.
// deleteBlocked remembers the last request and is shared with applyShortcuts.
void MainWindow::blockDeleteShortcut(bool block)
{
    // Every refresh asks; only a change walks the registry.
    if (block == deleteBlocked)
        return;
    deleteBlocked = block;
    ShortcutTable& table = AppContext::instance().shortcutTable;
    // The match is on the table's text, not on the action's key sequence, and it is exact: an
    // entry reading Ctrl+Delete is not affected. Actions with an empty key name are never looked
    // up, so a fixed key does not take part.
    for (const auto& [action, entry] : actionRegistry)
        if (!entry.keyName.isEmpty() && table.keySequenceText(entry.keyName) == QStringLiteral("Delete"))
            action->blockSignals(block);
}

// Names the two actions directly instead of searching by key, so it works whatever shortcuts they
// have. It keeps no flag, and repeating a call with the same value changes nothing because
// blockSignals just sets a state and does not count.
void MainWindow::blockUndoRedoSignals(bool block)
{
    ui->action(QStringLiteral("action_EditUndo"))->blockSignals(block);
    ui->action(QStringLiteral("action_EditRedo"))->blockSignals(block);
}

// Builds the shortcut state from the start, and each step relies on the one before. The defaults
// are made for the visible actions, the texts are added, the stored file is read over that, and
// then the result goes onto the actions. If no action has been registered, the id list is empty
// and no action gets a key from the table.
void MainWindow::setUpShortcuts()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    table.resetToDefaults(visibleShortcutIds());
    describeShortcuts();
    // Read after the defaults, since a reset following it would act on the entries just loaded,
    // and before the keys are applied, so that the actions get the stored choice.
    table.load(folderPaths.shortcutIniPath);
    // Removes keys the actions may already carry, because applyShortcuts would leave them in place
    // wherever the table has no key.
    clearActionShortcuts();
    applyMenuRolesAndShortcuts();
}

// Lets the user edit the shortcuts and either applies and saves the result or puts the former
// entries back. The file is written on acceptance alone, so a cancelled dialog changes neither the
// file nor the keys on the actions.
void MainWindow::onFileShortcut()
{
    // A named local, so it lives until the method returns and covers the permission check, the
    // dialog and each way out.
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed("action_FileShortcut", &MainWindow::onFileMenu))
        return;
    // The same table object that the other methods read from AppContext. The dialog is given no
    // table as an argument.
    ShortcutTable& table = AppContext::instance().shortcutTable;
    // The editor changes the table in place; a cancelled editor leaves it as it was.
    table.savedEntries = table.entries;
    DialogShortcut dialog;
    // A false result is treated as a cancel. The actions have not been touched at this point, so
    // restoring the entries is enough to bring table and actions back in step.
    if (!runCommandDialog(dialog)) {
        table.entries = table.savedEntries;
        return;
    }
    // Needed before the new keys go on: if the user has emptied an entry, applyShortcuts skips it,
    // and without this step the action would still answer to its old key.
    clearActionShortcuts();
    // The clearing has just removed this fixed key, and applyShortcuts does not restore it because
    // the action has no key name. The menu roles are not affected by the clearing, so they are not
    // set again.
    ui->action(QStringLiteral("action_WindowShowHide"))->setShortcut(QKeySequence(Qt::Key_Tab));
    applyShortcuts();
    table.save(folderPaths.shortcutIniPath);
}
