/*
 * Fills the menus with their texts, keeps a registry of actions with the key names their bindings
 * are stored under, and moves key bindings from the application's shortcut table onto those
 * actions. Two static tables drive the start: applyMenuTexts walks them, titles the menus and
 * registers the actions, and setUpShortcuts then works from whatever is registered, so the texts
 * come first. The shortcut table is shared state reached through AppContext, and the set-up, the
 * editor and the blocking of Delete all read it. Binding only ever adds keys, so the old ones are
 * cleared before it. A flag remembers whether the Delete actions are silenced, so that a rebind
 * can silence them again.
 */
#include "ui/commandgroups/shortcut_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>

#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "engine/filter/filter_description.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_window.h"
#include "ui/settings/dialog_shortcut.h"

namespace {

// The catalogs the menu texts come from.
enum class TMenuCatalog {
    // Stands for "no catalog text" and yields an empty string. The FilterScript row uses it for
    // its item and its section, and HelpConfig for its section alone.
    none,
    file,
    edit,
    layer,
    // Supplies the item texts of LayerProtectAlpha, LayerClipping and LayerLock, whose section
    // text still comes from the layer catalog.
    layerPanel,
    select,
    snap,
    color,
    view,
    tool,
    window,
    help,
    message,
    // Used for a section text alone: HelpOtherBrushWiden and HelpOtherBrushShrink take their items
    // from the help catalog and their section from id 88 here.
    ui
};

// Turns a catalog and an id into the text to show. An id means something only together with its
// catalog: id 1 in file and id 1 in edit are different texts. The switch names all enumerators and
// has no default, so a compiler that checks switches over enums can point out a newly added
// catalog that lacks a case here.
QString menuCatalogText(TMenuCatalog catalog, int id)
{
    const AppContext& c = AppContext::instance();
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
    // Reached for none. The empty string matters to the callers: registerAction and setMenuTitle
    // both take it as "keep the text that is already there".
    return QString();
}

// One registration: the action, its shortcut key name (empty: its key cannot be changed), the catalog text
// of its item and of its section.
struct TMenuRegistration {
    // Identifies the action to the window, which applyMenuTexts asks for the QAction itself.
    ActionId action;
    // The name the shortcut table is asked with, which need not match the enumerator:
    // FileExportToAnimationFile is kept under FileExportMp4 and EditTrimming under EditTrim.
    // Renaming an enumerator therefore calls for no change here, while changing this string makes
    // the action look up a different entry. It is read as Latin-1.
    const char* keyName;
    TMenuCatalog itemCatalog;
    // Looked up in itemCatalog. Ids follow no order and may repeat: HelpRestoreBrush and
    // HelpRestoreBrushEL both show help text 1. The -1 beside none is not looked up.
    int itemId;
    // Kept apart from the item's catalog because the two can differ, as for LayerLock, with its
    // item in layerPanel and its section in layer.
    TMenuCatalog sectionCatalog;
    // Often 0, the id that also titles the matching top menu in menuTitles, but not by rule: the
    // Cloud rows use message 10062 and the Timelapse rows message 11050.
    int sectionId;
};

// The Filter menu's title in the layer menu's catalog, the section of its entries.
constexpr int filterMenuTitle = 32;

// A Filter menu entry: its text the one its filter's description names.
TMenuRegistration filterRegistration(ActionId action, tolv::EFilterId filter, const char* keyName)
{
    // The item id is read from the filter's description, so a filter's menu text number is kept
    // there and not a second time in the table below. These calls run while menuRegistrations is
    // being initialised, hence filterDescription must work without anything that main sets up. The
    // keyName pointer is stored as it is and has to outlive the table, which string literals do.
    return {action,         keyName, TMenuCatalog::layer, tolv::filterDescription(filter).menuText, TMenuCatalog::layer,
            filterMenuTitle};
}

// In registration order; the first registration of an action wins.
const TMenuRegistration menuRegistrations[] = {
    {ActionId::FileNew, "FileNew", TMenuCatalog::file, 1, TMenuCatalog::file, 0},
    {ActionId::FileNewClip, "FileNewClip", TMenuCatalog::file, 2, TMenuCatalog::file, 0},
    {ActionId::FileOpen, "FileOpen", TMenuCatalog::file, 3, TMenuCatalog::file, 0},
    {ActionId::FileOpenAsLayer, "FileOpenAsLayer", TMenuCatalog::file, 14, TMenuCatalog::file, 0},
    {ActionId::FileSave, "FileSave", TMenuCatalog::file, 5, TMenuCatalog::file, 0},
    {ActionId::FileSaveAs, "FileSaveAs", TMenuCatalog::file, 6, TMenuCatalog::file, 0},
    {ActionId::FileExport, "FileExport", TMenuCatalog::file, 13, TMenuCatalog::file, 0},
    {ActionId::FileExportCMYK, "FileExportCMYK", TMenuCatalog::file, 15, TMenuCatalog::file, 0},
    {ActionId::FileRasterize, "FileRasterize", TMenuCatalog::file, 7, TMenuCatalog::file, 0},
    {ActionId::FileSerial, "FileSerial", TMenuCatalog::file, 12, TMenuCatalog::file, 0},
    {ActionId::FileExportToAnimationFile, "FileExportMp4", TMenuCatalog::file, 17, TMenuCatalog::file, 0},
    {ActionId::FilePrint, "FilePrint", TMenuCatalog::file, 11, TMenuCatalog::file, 0},
    {ActionId::FileEnv, "FileEnv", TMenuCatalog::file, 8, TMenuCatalog::file, 0},
    {ActionId::FileEnvBrush, "FileEnvBrush", TMenuCatalog::file, 16, TMenuCatalog::file, 0},
    {ActionId::FileShortcut, "FileShortcut", TMenuCatalog::file, 10, TMenuCatalog::file, 0},
    {ActionId::FileClose, "", TMenuCatalog::file, 9, TMenuCatalog::file, 0},
    {ActionId::FileNewProject, "FileNewProject", TMenuCatalog::file, 100, TMenuCatalog::file, 0},
    {ActionId::FileNewProjectFromLocalImage, "FileNewProjectFromLocalImage", TMenuCatalog::file, 104,
     TMenuCatalog::file, 0},
    {ActionId::FileCloseProject, "FileCloseProject", TMenuCatalog::file, 101, TMenuCatalog::file, 0},
    {ActionId::FileOpenCloud, "FileOpenCloud", TMenuCatalog::file, 102, TMenuCatalog::file, 0},
    {ActionId::FileSaveAsCloud, "FileSaveAsCloud", TMenuCatalog::file, 103, TMenuCatalog::file, 0},
    {ActionId::EditUndo, "EditUndo", TMenuCatalog::edit, 1, TMenuCatalog::edit, 0},
    {ActionId::EditRedo, "EditRedo", TMenuCatalog::edit, 2, TMenuCatalog::edit, 0},
    {ActionId::EditCut, "EditCut", TMenuCatalog::edit, 3, TMenuCatalog::edit, 0},
    {ActionId::EditCopy, "EditCopy", TMenuCatalog::edit, 4, TMenuCatalog::edit, 0},
    {ActionId::EditPaste, "EditPaste", TMenuCatalog::edit, 5, TMenuCatalog::edit, 0},
    {ActionId::EditTrimming, "EditTrim", TMenuCatalog::edit, 6, TMenuCatalog::edit, 0},
    {ActionId::EditRotateLeft, "EditRotLeft", TMenuCatalog::edit, 7, TMenuCatalog::edit, 0},
    {ActionId::EditRotateRight, "EditRotRight", TMenuCatalog::edit, 8, TMenuCatalog::edit, 0},
    {ActionId::EditMirror, "EditRotMirror", TMenuCatalog::edit, 9, TMenuCatalog::edit, 0},
    {ActionId::EditResolution, "EditResolution", TMenuCatalog::edit, 10, TMenuCatalog::edit, 0},
    {ActionId::EditResize, "EditResize", TMenuCatalog::edit, 11, TMenuCatalog::edit, 0},
    {ActionId::LayerAdd32, "LayerAdd32", TMenuCatalog::layer, 1, TMenuCatalog::layer, 0},
    {ActionId::LayerDuplicate, "LayerDuplicate", TMenuCatalog::layer, 2, TMenuCatalog::layer, 0},
    {ActionId::LayerMerge, "LayerMerge", TMenuCatalog::layer, 3, TMenuCatalog::layer, 0},
    {ActionId::LayerMergeAll, "LayerMergeAll", TMenuCatalog::layer, 30, TMenuCatalog::layer, 0},
    {ActionId::LayerMergeFolder, "LayerMergeFolder", TMenuCatalog::layer, 21, TMenuCatalog::layer, 0},
    {ActionId::LayerCombineInFolder, "LayerCombineInFolder", TMenuCatalog::layer, 53, TMenuCatalog::layer, 0},
    {ActionId::LayerRemove, "LayerRemove", TMenuCatalog::layer, 4, TMenuCatalog::layer, 0},
    {ActionId::LayerFill, "LayerFill", TMenuCatalog::layer, 5, TMenuCatalog::layer, 0},
    {ActionId::LayerClear, "LayerClear", TMenuCatalog::layer, 6, TMenuCatalog::layer, 0},
    {ActionId::LayerVertically, "LayerVertically", TMenuCatalog::layer, 8, TMenuCatalog::layer, 0},
    {ActionId::LayerHorizontally, "LayerHorizontally", TMenuCatalog::layer, 9, TMenuCatalog::layer, 0},
    {ActionId::LayerRotateDeg, "LayerRotateDeg", TMenuCatalog::layer, 14, TMenuCatalog::layer, 0},
    {ActionId::LayerAdd8, "LayerAdd8", TMenuCatalog::layer, 15, TMenuCatalog::layer, 0},
    {ActionId::LayerAdd1, "LayerAdd1", TMenuCatalog::layer, 16, TMenuCatalog::layer, 0},
    {ActionId::LayerProtectAlpha, "LayerPropProtect", TMenuCatalog::layerPanel, 2, TMenuCatalog::layer, 0},
    {ActionId::LayerClipping, "LayerPropClipping", TMenuCatalog::layerPanel, 3, TMenuCatalog::layer, 0},
    {ActionId::LayerLock, "LayerPropLock", TMenuCatalog::layerPanel, 4, TMenuCatalog::layer, 0},
    {ActionId::LayerConvertColor, "LayerConvertColor", TMenuCatalog::layer, 18, TMenuCatalog::layer, 0},
    {ActionId::LayerConvert8, "LayerConvert8", TMenuCatalog::layer, 19, TMenuCatalog::layer, 0},
    {ActionId::LayerConvert1, "LayerConvert1", TMenuCatalog::layer, 23, TMenuCatalog::layer, 0},
    {ActionId::LayerConvertMask, "LayerConvertMask", TMenuCatalog::layer, 50, TMenuCatalog::layer, 0},
    {ActionId::LayerConvertStencil, "LayerConvertStencil", TMenuCatalog::layer, 51, TMenuCatalog::layer, 0},
    {ActionId::LayerAddFolder, "LayerAddFolder", TMenuCatalog::layer, 20, TMenuCatalog::layer, 0},
    {ActionId::LayerAddMask, "LayerAddMask", TMenuCatalog::layer, 47, TMenuCatalog::layer, 0},
    {ActionId::LayerAddStencil, "LayerAddStencil", TMenuCatalog::layer, 48, TMenuCatalog::layer, 0},
    {ActionId::LayerMaterialProperty, "", TMenuCatalog::layer, 27, TMenuCatalog::layer, 0},
    {ActionId::LayerMaterialDivide, "", TMenuCatalog::layer, 28, TMenuCatalog::layer, 0},
    {ActionId::LayerAddKoma, "LayerAddKoma", TMenuCatalog::layer, 25, TMenuCatalog::layer, 0},
    {ActionId::LayerRasterizeMaterial, "LayerRasterizeMaterial", TMenuCatalog::layer, 26, TMenuCatalog::layer, 0},
    {ActionId::LayerMaterial0, "", TMenuCatalog::layer, 29, TMenuCatalog::layer, 0},
    {ActionId::LayerAddHalftone, "LayerAddHalftone", TMenuCatalog::layer, 43, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign0, "LayerAlign0", TMenuCatalog::layer, 63, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign1, "LayerAlign1", TMenuCatalog::layer, 64, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign2, "LayerAlign2", TMenuCatalog::layer, 65, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign3, "LayerAlign3", TMenuCatalog::layer, 66, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign4, "LayerAlign4", TMenuCatalog::layer, 67, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign5, "LayerAlign5", TMenuCatalog::layer, 68, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign6, "LayerAlign6", TMenuCatalog::layer, 69, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign7, "LayerAlign7", TMenuCatalog::layer, 70, TMenuCatalog::layer, 0},
    {ActionId::LayerAlign8, "LayerAlign8", TMenuCatalog::layer, 71, TMenuCatalog::layer, 0},
    filterRegistration(ActionId::FilterLevel, tolv::EFilterId::level, "FilterLevel"),
    filterRegistration(ActionId::FilterHue, tolv::EFilterId::hue, "FilterHue"),
    filterRegistration(ActionId::FilterToneCurve, tolv::EFilterId::toneCurve, "FilterToneCurve"),
    filterRegistration(ActionId::FilterColorBalance, tolv::EFilterId::colorBalance, "FilterColorBalance"),
    filterRegistration(ActionId::FilterGradMap, tolv::EFilterId::gradMap, ""),
    filterRegistration(ActionId::FilterChannelOp, tolv::EFilterId::channelOp, "FilterChannelOp"),
    filterRegistration(ActionId::FilterChromaticAberration, tolv::EFilterId::chromaticAberration,
                       "FilterChromaticAberration"),
    filterRegistration(ActionId::FilterInverse, tolv::EFilterId::inverse, "FilterInverse"),
    filterRegistration(ActionId::FilterUnsharpMask, tolv::EFilterId::unsharpMask, "FilterUnsharpMask"),
    filterRegistration(ActionId::FilterGauss, tolv::EFilterId::gauss, "FilterGauss"),
    filterRegistration(ActionId::FilterMotionBlur, tolv::EFilterId::motionBlur, "FilterMotionBlur"),
    filterRegistration(ActionId::FilterLensBlur, tolv::EFilterId::lensBlur, "FilterLensBlur"),
    filterRegistration(ActionId::FilterMosaic, tolv::EFilterId::mosaic, "FilterMosaic"),
    filterRegistration(ActionId::FilterExtract, tolv::EFilterId::extract, "FilterExtract"),
    filterRegistration(ActionId::FilterPerlinNoise, tolv::EFilterId::perlinNoise, "FilterPerlinNoise"),
    filterRegistration(ActionId::FilterCloud, tolv::EFilterId::cloud, ""),
    filterRegistration(ActionId::FilterSand, tolv::EFilterId::sand, ""),
    filterRegistration(ActionId::FilterTransparent, tolv::EFilterId::transparent, "FilterTransparent"),
    filterRegistration(ActionId::FilterOpaque, tolv::EFilterId::opaque, "FilterOpaque"),
    filterRegistration(ActionId::FilterWagara, tolv::EFilterId::wagara, "FilterWagara"),
    {ActionId::FilterScript, "", TMenuCatalog::none, -1, TMenuCatalog::none, -1},
    filterRegistration(ActionId::FilterLineConcent, tolv::EFilterId::lineConcent, "FilterLineConcent"),
    filterRegistration(ActionId::FilterLineRyusen, tolv::EFilterId::lineRyusen, "FilterLineRyusen"),
    filterRegistration(ActionId::FilterLineUrchin, tolv::EFilterId::lineUrchin, "FilterLineUrchin"),
    {ActionId::SelectAll, "SelectAll", TMenuCatalog::select, 1, TMenuCatalog::select, 0},
    {ActionId::SelectDeselect, "SelectDeselect", TMenuCatalog::select, 2, TMenuCatalog::select, 0},
    {ActionId::SelectInverse, "SelectInverse", TMenuCatalog::select, 3, TMenuCatalog::select, 0},
    {ActionId::SelectExpand, "SelectExpand", TMenuCatalog::select, 4, TMenuCatalog::select, 0},
    {ActionId::SelectContract, "SelectContract", TMenuCatalog::select, 5, TMenuCatalog::select, 0},
    {ActionId::SelectFromOpacity, "SelectFromOpacity", TMenuCatalog::select, 6, TMenuCatalog::select, 0},
    {ActionId::SelectFromBrightness, "SelectFromBrightness", TMenuCatalog::select, 7, TMenuCatalog::select, 0},
    {ActionId::SelectHighlight, "SelectHighlight", TMenuCatalog::select, 11, TMenuCatalog::select, 0},
    {ActionId::SelectTransform, "SelectTransform", TMenuCatalog::select, 8, TMenuCatalog::select, 0},
    {ActionId::SelectMesh, "SelectMesh", TMenuCatalog::select, 10, TMenuCatalog::select, 0},
    {ActionId::SelectBorder, "SelectBorder", TMenuCatalog::select, 9, TMenuCatalog::select, 0},
    {ActionId::SnapOff, "SnapOff", TMenuCatalog::snap, 1, TMenuCatalog::snap, 0},
    {ActionId::SnapParallel, "SnapParallel", TMenuCatalog::snap, 2, TMenuCatalog::snap, 0},
    {ActionId::SnapCrisscross, "SnapCrisscross", TMenuCatalog::snap, 3, TMenuCatalog::snap, 0},
    {ActionId::SnapFour, "SnapFour", TMenuCatalog::snap, 4, TMenuCatalog::snap, 0},
    {ActionId::SnapRadial, "SnapRadial", TMenuCatalog::snap, 5, TMenuCatalog::snap, 0},
    {ActionId::SnapCircle, "SnapCircle", TMenuCatalog::snap, 6, TMenuCatalog::snap, 0},
    {ActionId::SnapCurve, "SnapCurve", TMenuCatalog::snap, 7, TMenuCatalog::snap, 0},
    {ActionId::SnapEllipse, "SnapEllipse", TMenuCatalog::snap, 11, TMenuCatalog::snap, 0},
    {ActionId::Snap3D, "Snap3D", TMenuCatalog::snap, 12, TMenuCatalog::snap, 0},
    {ActionId::SnapAdd3D, "SnapAdd3D", TMenuCatalog::snap, 13, TMenuCatalog::snap, 0},
    {ActionId::SnapDraw, "SnapDrawCurve", TMenuCatalog::snap, 9, TMenuCatalog::snap, 0},
    {ActionId::SnapDrawFade, "SnapDrawCurveFade", TMenuCatalog::snap, 10, TMenuCatalog::snap, 0},
    {ActionId::SnapSave, "SnapSave", TMenuCatalog::snap, 8, TMenuCatalog::snap, 0},
    {ActionId::ColorTrans, "ColorTransparent", TMenuCatalog::color, 5, TMenuCatalog::color, 0},
    {ActionId::ColorSwap, "ColorSwap", TMenuCatalog::color, 1, TMenuCatalog::color, 0},
    {ActionId::ColorInitialize, "ColorInit", TMenuCatalog::color, 2, TMenuCatalog::color, 0},
    {ActionId::ColorBar, "ColorBar", TMenuCatalog::color, 3, TMenuCatalog::color, 0},
    {ActionId::ColorWheel, "ColorWheel", TMenuCatalog::color, 4, TMenuCatalog::color, 0},
    {ActionId::ColorBar_Triangle, "ColorBarTriangle", TMenuCatalog::color, 7, TMenuCatalog::color, 0},
    {ActionId::ColorWheel_Triangle, "ColorWheelTriangle", TMenuCatalog::color, 8, TMenuCatalog::color, 0},
    {ActionId::ColorLockPalette, "ColorLockPalette", TMenuCatalog::color, 6, TMenuCatalog::color, 0},
    {ActionId::ViewZoomIn, "ViewZoomIn", TMenuCatalog::view, 1, TMenuCatalog::view, 0},
    {ActionId::ViewZoomOut, "ViewZoomOut", TMenuCatalog::view, 2, TMenuCatalog::view, 0},
    {ActionId::ViewZoomAdjust, "ViewZoomAdjust", TMenuCatalog::view, 3, TMenuCatalog::view, 0},
    {ActionId::ViewZoom100, "ViewZoom100", TMenuCatalog::view, 28, TMenuCatalog::view, 0},
    {ActionId::ViewZoom200, "ViewZoom200", TMenuCatalog::view, 29, TMenuCatalog::view, 0},
    {ActionId::ViewLeft, "ViewLeft", TMenuCatalog::view, 4, TMenuCatalog::view, 0},
    {ActionId::ViewFlipInit, "ViewFlipInit", TMenuCatalog::view, 5, TMenuCatalog::view, 0},
    {ActionId::ViewRight, "ViewRight", TMenuCatalog::view, 6, TMenuCatalog::view, 0},
    {ActionId::ViewFlip, "ViewFlip", TMenuCatalog::view, 7, TMenuCatalog::view, 0},
    {ActionId::ViewCMS, "ViewCMS", TMenuCatalog::view, 21, TMenuCatalog::view, 0},
    {ActionId::ViewCMSProof, "ViewCMSProof", TMenuCatalog::view, 22, TMenuCatalog::view, 0},
    {ActionId::ViewCMSSettings, "ViewCMSSettings", TMenuCatalog::view, 23, TMenuCatalog::view, 0},
    {ActionId::ViewGrid, "ViewGrid", TMenuCatalog::view, 8, TMenuCatalog::view, 0},
    {ActionId::ViewGridSettings, "ViewGridSettings", TMenuCatalog::view, 27, TMenuCatalog::view, 0},
    {ActionId::ViewPixelGrid, "ViewPixelGrid", TMenuCatalog::view, 11, TMenuCatalog::view, 0},
    {ActionId::ViewGuides, "ViewGuides", TMenuCatalog::view, 24, TMenuCatalog::view, 0},
    {ActionId::ViewBrushSize, "ViewBrushSize", TMenuCatalog::view, 10, TMenuCatalog::view, 0},
    {ActionId::ViewComicShow, "ViewComicShow", TMenuCatalog::view, 25, TMenuCatalog::view, 0},
    {ActionId::ViewComicSettings, "ViewComicSettings", TMenuCatalog::view, 26, TMenuCatalog::view, 0},
    {ActionId::ViewTrans, "ViewTrans", TMenuCatalog::view, 9, TMenuCatalog::view, 0},
    {ActionId::ViewBG, "ViewBG", TMenuCatalog::view, 12, TMenuCatalog::view, 0},
    {ActionId::ViewOnion, "ViewOnion", TMenuCatalog::view, 15, TMenuCatalog::view, 0},
    {ActionId::ViewOnionNextPrev, "ViewOnionNextPrev", TMenuCatalog::view, 20, TMenuCatalog::view, 0},
    {ActionId::ViewOnionBase, "ViewOnionBase", TMenuCatalog::view, 19, TMenuCatalog::view, 0},
    {ActionId::ViewOnionPlay, "ViewOnionPlay", TMenuCatalog::view, 18, TMenuCatalog::view, 0},
    {ActionId::ViewOnionUpper, "ViewOnionUpper", TMenuCatalog::view, 16, TMenuCatalog::view, 0},
    {ActionId::ViewOnionLower, "ViewOnionLower", TMenuCatalog::view, 17, TMenuCatalog::view, 0},
    {ActionId::ToolBrush, "ToolBrush", TMenuCatalog::tool, 1, TMenuCatalog::tool, 0},
    {ActionId::ToolEraser, "ToolEraser", TMenuCatalog::tool, 2, TMenuCatalog::tool, 0},
    {ActionId::ToolDotBrush, "ToolDotBrush", TMenuCatalog::tool, 3, TMenuCatalog::tool, 0},
    {ActionId::ToolMove, "ToolMove", TMenuCatalog::tool, 4, TMenuCatalog::tool, 0},
    {ActionId::ToolFill, "ToolFill", TMenuCatalog::tool, 5, TMenuCatalog::tool, 0},
    {ActionId::ToolBucket, "ToolBucket", TMenuCatalog::tool, 6, TMenuCatalog::tool, 0},
    {ActionId::ToolGradient, "ToolGradient", TMenuCatalog::tool, 7, TMenuCatalog::tool, 0},
    {ActionId::ToolSelect, "ToolSelect", TMenuCatalog::tool, 8, TMenuCatalog::tool, 0},
    {ActionId::ToolLasso, "ToolLasso", TMenuCatalog::tool, 16, TMenuCatalog::tool, 0},
    {ActionId::ToolWand, "ToolWand", TMenuCatalog::tool, 9, TMenuCatalog::tool, 0},
    {ActionId::ToolSelectPen, "ToolSelectPen", TMenuCatalog::tool, 10, TMenuCatalog::tool, 0},
    {ActionId::ToolSelectErase, "ToolSelectErase", TMenuCatalog::tool, 11, TMenuCatalog::tool, 0},
    {ActionId::ToolText, "ToolText", TMenuCatalog::tool, 14, TMenuCatalog::tool, 0},
    {ActionId::ToolObject, "ToolObject", TMenuCatalog::tool, 15, TMenuCatalog::tool, 0},
    {ActionId::toolDivide, "ToolDivide", TMenuCatalog::tool, 17, TMenuCatalog::tool, 0},
    {ActionId::ToolSpoit, "ToolSpoit", TMenuCatalog::tool, 12, TMenuCatalog::tool, 0},
    {ActionId::ToolHand, "ToolHand", TMenuCatalog::tool, 13, TMenuCatalog::tool, 0},
    {ActionId::ToolShapeBrush, "ToolShapeBrush", TMenuCatalog::tool, 18, TMenuCatalog::tool, 0},
    {ActionId::ToolLassoEraser, "ToolLassoEraser", TMenuCatalog::tool, 19, TMenuCatalog::tool, 0},
    {ActionId::WindowInitialize, "", TMenuCatalog::window, 1, TMenuCatalog::window, 0},
    {ActionId::WindowShowHide, "", TMenuCatalog::window, 2, TMenuCatalog::window, 0},
    {ActionId::WindowColor, "", TMenuCatalog::window, 3, TMenuCatalog::window, 0},
    {ActionId::WindowPalette, "", TMenuCatalog::window, 9, TMenuCatalog::window, 0},
    {ActionId::WindowBrushPreview, "", TMenuCatalog::window, 4, TMenuCatalog::window, 0},
    {ActionId::WindowBrushControl, "", TMenuCatalog::window, 5, TMenuCatalog::window, 0},
    {ActionId::WindowBrush, "", TMenuCatalog::window, 6, TMenuCatalog::window, 0},
    {ActionId::WindowNavigator, "", TMenuCatalog::window, 7, TMenuCatalog::window, 0},
    {ActionId::WindowLayer, "", TMenuCatalog::window, 8, TMenuCatalog::window, 0},
    {ActionId::WindowStatus, "", TMenuCatalog::window, 10, TMenuCatalog::window, 0},
    {ActionId::WindowReference, "", TMenuCatalog::window, 11, TMenuCatalog::window, 0},
    {ActionId::WindowBrushSize, "", TMenuCatalog::window, 13, TMenuCatalog::window, 0},
    {ActionId::WindowKeyboardSupport, "", TMenuCatalog::window, 12, TMenuCatalog::window, 0},
    {ActionId::CloudNetworkDialog, "", TMenuCatalog::message, 10064, TMenuCatalog::message, 10062},
    {ActionId::CloudMaterialDialog, "", TMenuCatalog::message, 10067, TMenuCatalog::message, 10062},
    {ActionId::CloudAnnotationMode, "", TMenuCatalog::message, 10068, TMenuCatalog::message, 10062},
    {ActionId::CloudShowDetails, "", TMenuCatalog::message, 10065, TMenuCatalog::message, 10062},
    {ActionId::CloudVersionsDialog, "", TMenuCatalog::message, 10066, TMenuCatalog::message, 10062},
    {ActionId::CloudProjectDialog, "", TMenuCatalog::message, 10069, TMenuCatalog::message, 10062},
    {ActionId::TimelapseList, "", TMenuCatalog::message, 11052, TMenuCatalog::message, 11050},
    {ActionId::TimelapseMovies, "", TMenuCatalog::message, 11051, TMenuCatalog::message, 11050},
    {ActionId::TimelapseEnabled, "", TMenuCatalog::message, 11053, TMenuCatalog::message, 11050},
    {ActionId::HelpConfig, "", TMenuCatalog::help, 0, TMenuCatalog::none, -1},
    {ActionId::HelpRestoreBrush, "", TMenuCatalog::help, 1, TMenuCatalog::help, 0},
    {ActionId::HelpRestoreBrushEL, "", TMenuCatalog::help, 1, TMenuCatalog::help, 0},
    {ActionId::HelpRestorePalette, "", TMenuCatalog::help, 102, TMenuCatalog::help, 0},
    {ActionId::HelpRestoreMaterial, "", TMenuCatalog::help, 103, TMenuCatalog::help, 0},
    {ActionId::HelpSyncUploadAll, "", TMenuCatalog::help, 104, TMenuCatalog::help, 0},
    {ActionId::HelpSyncUploadBrush, "", TMenuCatalog::help, 105, TMenuCatalog::help, 0},
    {ActionId::HelpSyncUploadPalette, "", TMenuCatalog::help, 106, TMenuCatalog::help, 0},
    {ActionId::HelpSyncUploadMaterial, "", TMenuCatalog::help, 107, TMenuCatalog::help, 0},
    {ActionId::HelpSyncDownloadAll, "", TMenuCatalog::help, 108, TMenuCatalog::help, 0},
    {ActionId::HelpSyncDownloadBrush, "", TMenuCatalog::help, 109, TMenuCatalog::help, 0},
    {ActionId::HelpSyncDownloadPalette, "", TMenuCatalog::help, 110, TMenuCatalog::help, 0},
    {ActionId::HelpSyncDownloadMaterial, "", TMenuCatalog::help, 111, TMenuCatalog::help, 0},
    {ActionId::HelpOtherBrushWiden, "OtherBrushWiden", TMenuCatalog::help, 112, TMenuCatalog::ui, 88},
    {ActionId::HelpOtherBrushShrink, "OtherBrushShrink", TMenuCatalog::help, 113, TMenuCatalog::ui, 88},
    {ActionId::HelpOpenSupportSite, "", TMenuCatalog::help, 114, TMenuCatalog::help, 0},
    {ActionId::HelpOpenHowtoPage, "", TMenuCatalog::help, 115, TMenuCatalog::help, 0},
    {ActionId::HelpOpenContactPage, "", TMenuCatalog::help, 116, TMenuCatalog::help, 0},
    {ActionId::HelpOpenFAQPage, "", TMenuCatalog::help, 117, TMenuCatalog::help, 0},
    {ActionId::HelpOpenTutorialPage, "", TMenuCatalog::help, 118, TMenuCatalog::help, 0},
    {ActionId::HelpDialogDisplaySettings, "", TMenuCatalog::help, 119, TMenuCatalog::help, 0},
    {ActionId::HelpBS, "", TMenuCatalog::help, 120, TMenuCatalog::help, 0},
};

// Ties a menu, found by name, to the catalog text that becomes its title.
struct TMenuTitle {
    // The name handed to the window's menu lookup. It has to match the name the window knows the
    // menu by, since nothing else links the row to its menu.
    const char* menu;
    // Titles and item texts share catalogs, so a submenu's title sits among the items:
    // menu_FileRecent is file text 4, between the items 3 (FileOpen) and 5 (FileSave).
    TMenuCatalog catalog;
    // Looked up in the catalog of the same row; 0 is the title of the top menu in catalogs such as
    // file, edit and view.
    int id;
};

// Row order carries no meaning here, unlike in menuRegistrations, because a title is set on its
// menu and not recorded. Where a menu's title is also a section text of the registrations, both
// must name the same catalog and id to read alike in the menu and in the shortcut table;
// filterMenuTitle does this for the Filter menu by being used in both places.
const TMenuTitle menuTitles[] = {
    {"menu_File", TMenuCatalog::file, 0},
    {"menu_FileRecent", TMenuCatalog::file, 4},
    {"menu_FileEnv", TMenuCatalog::file, 200},
    {"menu_Edit", TMenuCatalog::edit, 0},
    {"menu_Layer", TMenuCatalog::layer, 0},
    {"menu_LayerRotate", TMenuCatalog::layer, 7},
    {"menu_LayerProperty", TMenuCatalog::layer, 31},
    {"menu_LayerConvert", TMenuCatalog::layer, 17},
    {"menu_LayerMaterial", TMenuCatalog::layer, 24},
    {"menu_LayerMove", TMenuCatalog::layer, 62},
    {"menu_Filter", TMenuCatalog::layer, filterMenuTitle},
    {"menu_Select", TMenuCatalog::select, 0},
    {"menu_Snap", TMenuCatalog::snap, 0},
    {"menu_Color", TMenuCatalog::color, 0},
    {"menu_View", TMenuCatalog::view, 0},
    {"menu_Tool", TMenuCatalog::tool, 0},
    {"menu_Window", TMenuCatalog::window, 0},
    {"menu_Timelapse", TMenuCatalog::message, 11050},
    {"menu_HelpRestore", TMenuCatalog::help, 100},
    {"menu_HelpSync", TMenuCatalog::help, 101},
};

} // namespace

// Sets the text first and checks for an earlier registration second, so a repeated call still
// changes what the action shows while its entry stays as it was. For example, registering one
// action with "Open" and later with "Open..." leaves "Open..." on the action and "Open" in the
// registry. A new action goes into the map and the order list together, which is why code that
// walks the list can use registry_.at without a missing key.
void ShortcutCommands::registerAction(QAction* action, const QString& itemText, const QString& sectionText,
                                      const QString& keyName)
{
    // A null action leaves no trace in the registry, so the loops over the registry and the order
    // list can dereference their pointers without testing them.
    if (!action)
        return;
    // An empty text keeps what the action shows now, but the entry made below still stores the
    // empty text.
    if (!itemText.isEmpty())
        action->setText(itemText);
    // Without this return, a repeated action would be pushed into registrationOrder_ again and its
    // key name would be listed twice, although emplace itself would leave the map's entry alone.
    if (registry_.contains(action))
        return;
    // The map is keyed by pointer and so iterates in address order, which can change from run to
    // run. Anything that depends on order has to walk registrationOrder_ instead. Entries are not
    // removed anywhere in this class, so a registered action must live as long as the registry is
    // used.
    registry_.emplace(action, TEntry{itemText, sectionText, keyName});
    registrationOrder_.push_back(action);
}

// Accepts a null menu and an empty text and then does nothing, which lets applyMenuTexts pass on
// the results of its two lookups untested.
void ShortcutCommands::setMenuTitle(QMenu* menu, const QString& text)
{
    if (menu && !text.isEmpty())
        menu->setTitle(text);
}

// Has to run before setUpShortcuts, which takes its key names from the registry filled here.
// Running it again sets the titles and action texts anew, while the entries and their order remain
// those of the first run.
void ShortcutCommands::applyMenuTexts()
{
    // Titles depend on nothing in the registry, so this loop could run before or after the
    // registrations.
    for (const TMenuTitle& title : menuTitles)
        setMenuTitle(window_.menu(QString::fromLatin1(title.menu)), menuCatalogText(title.catalog, title.id));
    // The walk follows the table from top to bottom, and that order becomes registrationOrder_,
    // and with it the order of the key names and display texts given to the shortcut table.
    for (const TMenuRegistration& r : menuRegistrations) {
        QAction* action = window_.action(r.action);
        // The script filter's entry is the window's own text, not a catalog's.
        const QString item = r.itemCatalog == TMenuCatalog::none
            ? QCoreApplication::translate("MainWindow", "Script...")
            : menuCatalogText(r.itemCatalog, r.itemId);
        // The section goes through menuCatalogText even when its catalog is none: HelpConfig gets
        // help text 0 as its item and an empty section text.
        registerAction(action, item, menuCatalogText(r.sectionCatalog, r.sectionId), QString::fromLatin1(r.keyName));
    }
    // These two stay registered but hidden. They have to be hidden before setUpShortcuts runs,
    // because visibleShortcutIds leaves hidden actions out: ColorBarTriangle is then not among the
    // names the defaults are built from. TimelapseMovies has no key name, so for it only the menu
    // changes.
    window_.action(ActionId::ColorBar_Triangle)->setVisible(false);
    window_.action(ActionId::TimelapseMovies)->setVisible(false);
}

// Reads the visibility at the moment of the call, so an action shown or hidden afterwards does not
// alter a list already handed out. Visible actions without a key name, such as FileClose, are not
// filtered out and add an empty string.
QStringList ShortcutCommands::visibleShortcutIds() const
{
    QStringList ids;
    // Walks the order list and not the map, so that the names come out in the same order on every
    // run. isVisible is the action's own property and does not depend on its menu being open.
    for (QAction* action : registrationOrder_)
        if (action->isVisible())
            ids << registry_.at(action).keyName;
    return ids;
}

// Takes the texts from the registry and not from the actions, so a text set on an action by other
// means does not reach the shortcut table. Hidden actions are described too, unlike in
// visibleShortcutIds. In Qt, menu texts may hold an ampersand marking the access key, so both
// texts pass through shortcutNameWithoutMnemonic before they are stored for display.
void ShortcutCommands::describeShortcuts()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    for (QAction* action : registrationOrder_) {
        const TEntry& entry = registry_.at(action);
        // The key name is what the table files the texts under, so actions without one have no
        // place in it and are passed over.
        if (!entry.keyName.isEmpty())
            table.setTexts(entry.keyName, shortcutNameWithoutMnemonic(entry.itemText),
                           shortcutNameWithoutMnemonic(entry.sectionText));
    }
}

// Removes the keys from all registered actions, including those without a key name. That covers
// WindowShowHide, so a caller that wants Tab to keep working must set it again afterwards.
void ShortcutCommands::clearActionShortcuts()
{
    // Address order does no harm here, as the actions are cleared independently of one another.
    // The table is not touched, so the bindings can be put back from it.
    for (const auto& [action, entry] : registry_)
        action->setShortcut(QKeySequence());
}

// Does the one-time part of the set-up, the menu roles, along with the binding. It expects cleared
// actions, since applyShortcuts leaves an existing key in place where the table has none.
void ShortcutCommands::applyMenuRolesAndShortcuts()
{
    // The roles matter on macOS, where Qt uses them to move the About entries into the application
    // menu. HelpQt and HelpAbout are not in menuRegistrations, so they get no text and no key from
    // this class's tables.
    window_.action(ActionId::HelpQt)->setMenuRole(QAction::AboutQtRole);
    window_.action(ActionId::HelpAbout)->setMenuRole(QAction::AboutRole);
    // Tab is fixed: this action is registered with an empty key name, so applyShortcuts passes
    // over it and the shortcut editor's table has no entry of its own for it. The line must follow
    // clearActionShortcuts, which would remove the key again.
    window_.action(ActionId::WindowShowHide)->setShortcut(QKeySequence(Qt::Key_Tab));
    applyShortcuts();
}

// Adds keys but does not take any away, so a changed table shows fully on the actions only if
// clearActionShortcuts ran first. It may be called while Delete is blocked; the blocking is then
// applied again to the new bindings.
void ShortcutCommands::applyShortcuts()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    for (const auto& [action, entry] : registry_) {
        // Skips actions whose key is not in the table, such as WindowShowHide, which thereby keeps
        // the Tab its callers have just set.
        if (entry.keyName.isEmpty())
            continue;
        // NativeText makes Qt parse the text in the platform's own notation, so the table's texts
        // have to be in that notation as well. Reading them as PortableText could give other keys
        // on macOS, where the two notations differ.
        const QKeySequence keys(table.keySequenceText(entry.keyName), QKeySequence::NativeText);
        // An unbound entry gives an empty sequence and leaves the action as it is. If SelectAll
        // loses its key in the editor, it is the clearing beforehand that removes the old one, not
        // this loop.
        if (!keys.isEmpty())
            action->setShortcut(keys);
    }
    if (deleteBlocked_) {
        // Newly bound Delete actions join the blocked ones.
        deleteBlocked_ = false;
        // The flag was lowered just above because blockDeleteShortcut returns at once when it
        // already holds the requested state. With it at false, the call sees a change from false
        // to true, walks the registry with the new bindings and raises the flag again.
        blockDeleteShortcut(true);
        // Undo and redo have no flag of their own; here they are taken to be blocked whenever the
        // Delete actions are.
        blockUndoRedoSignals(true);
    }
}

// Silences by blocking the signals of the action: a blocked QAction emits no triggered(), so the
// command connected to it does not run, though the action stays enabled and keeps its key. Undo
// and redo are not handled here, so a caller that wants them silent as well calls
// blockUndoRedoSignals too.
void ShortcutCommands::blockDeleteShortcut(bool block)
{
    // Every refresh asks; only a change walks the registry.
    if (block == deleteBlocked_)
        return;
    // Records what was asked for, even if no action is bound to Delete at the moment.
    // isDeleteBlocked therefore tells the requested state, not that some action is silent, and
    // applyShortcuts relies on this to catch an action bound to Delete later.
    deleteBlocked_ = block;
    ShortcutTable& table = AppContext::instance().shortcutTable;
    // The match is on the table's whole text and not on the action's current key. With "Delete"
    // stored for LayerClear, that action is blocked; an entry reading "Ctrl+Delete" is left alone.
    for (const auto& [action, entry] : registry_)
        if (!entry.keyName.isEmpty() && table.keySequenceText(entry.keyName) == QStringLiteral("Delete"))
            action->blockSignals(block);
}

// Works on the two actions whatever their keys are, so a click on the menu entry is silenced as
// well as the shortcut. Qt does not count blockSignals calls, so a single call with false releases
// them however often they were blocked.
void ShortcutCommands::blockUndoRedoSignals(bool block)
{
    window_.action(ActionId::EditUndo)->blockSignals(block);
    window_.action(ActionId::EditRedo)->blockSignals(block);
}

// The table is completed first and the actions follow, so that they are bound once, from the final
// bindings. The registry must be filled and hidden actions already hidden when this is called.
void ShortcutCommands::setUpShortcuts(const QString& shortcutFile)
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    // Must come before the load: resetting afterwards would put the defaults over the user's own
    // keys.
    table.resetToDefaults(visibleShortcutIds());
    describeShortcuts();
    // No result is examined here, so the actions are bound from whatever the table holds after the
    // call, defaults included.
    table.load(shortcutFile);
    // Drops keys the actions already carry, for instance from an earlier set-up, which an empty
    // table entry would otherwise leave in force.
    clearActionShortcuts();
    applyMenuRolesAndShortcuts();
}

// Works on the table first and touches the actions only after the dialog is accepted. On cancel
// the actions still carry the keys they had, and these agree with the restored entries without any
// rebinding.
void ShortcutCommands::editShortcuts(const QString& shortcutFile)
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    // The editor changes the table in place; a cancelled editor leaves it as it was.
    table.savedEntries = table.entries;
    // Created after the entries are copied, so a change made as early as the dialog's construction
    // would also be undone by a cancel.
    DialogShortcut dialog;
    if (!window_.runCommandDialog(dialog)) {
        // Puts back the entries as they were before the dialog opened. The early return then also
        // skips the save, so a cancelled edit does not write the shortcut file.
        table.entries = table.savedEntries;
        return;
    }
    // Needed for keys the user removed or moved. If a key goes from ToolBrush to ToolEraser and
    // ToolBrush ends up unbound, leaving out this step would keep the key on both actions, which
    // Qt treats as ambiguous.
    clearActionShortcuts();
    // The clearing above took Tab away as well. It is set directly here and not through
    // applyMenuRolesAndShortcuts, since clearing shortcuts does not affect the menu roles.
    window_.action(ActionId::WindowShowHide)->setShortcut(QKeySequence(Qt::Key_Tab));
    applyShortcuts();
    // Writes the table, not the actions, so the fixed Tab of WindowShowHide is not part of what is
    // handed over for saving.
    table.save(shortcutFile);
}
