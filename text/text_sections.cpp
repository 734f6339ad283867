/*
 * Gathers the text catalogs into one fixed table, so that code can walk them all instead of naming
 * each accessor. A row ties a section name to two ways into the same texts: the accessor function,
 * which picks the language from a context and falls back to English, and the compiled data, from
 * which catalogText can read one given language without a fallback. The table holds only addresses
 * and literals; no text is looked up while it is built, and a change of language does not touch
 * it.
 */
#include "text/text_sections.h"

#include "text/str_3d.h"
#include "text/str_auto_save.h"
#include "text/str_border.h"
#include "text/str_brush_bottom.h"
#include "text/str_brush_edit.h"
#include "text/str_brush_folder.h"
#include "text/str_brush_list.h"
#include "text/str_child.h"
#include "text/str_el.h"
#include "text/str_env.h"
#include "text/str_filter_base.h"
#include "text/str_gauss.h"
#include "text/str_hue.h"
#include "text/str_kesv_artwork.h"
#include "text/str_kesv_image.h"
#include "text/str_kesv_misc.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_layer_merge.h"
#include "text/str_layer_panel.h"
#include "text/str_layer_prop.h"
#include "text/str_level.h"
#include "text/str_main.h"
#include "text/str_material.h"
#include "text/str_menu_color.h"
#include "text/str_menu_edit.h"
#include "text/str_menu_file.h"
#include "text/str_menu_help.h"
#include "text/str_menu_layer.h"
#include "text/str_menu_select.h"
#include "text/str_menu_snap.h"
#include "text/str_menu_tool.h"
#include "text/str_menu_view.h"
#include "text/str_menu_window.h"
#include "text/str_mosaic.h"
#include "text/str_navi_panel.h"
#include "text/str_new.h"
#include "text/str_palette.h"
#include "text/str_palette_add.h"
#include "text/str_png.h"
#include "text/str_print.h"
#include "text/str_raster.h"
#include "text/str_reference_panel.h"
#include "text/str_resize.h"
#include "text/str_reso.h"
#include "text/str_restore_option.h"
#include "text/str_rotate.h"
#include "text/str_shortcut.h"
#include "text/str_text.h"
#include "text/str_transform.h"
#include "text/text_catalog_data.h"

// Callers get a read-only reference to one shared array and can index it from 0 to
// textSectionCount - 1. Position carries meaning, since the rows stand in export order: StrMain is
// at 0 and StrMenuHelp at 51. Inserting a row in the middle shifts the ones after it. A new
// section needs its accessor's header included above, its row here and a raised textSectionCount
// in the header.
const std::array<TextSection, textSectionCount>& textSections()
{
    // The row count has to equal textSectionCount, now 52. One row too many does not compile, but
    // one too few does, and leaves a last section whose name, function and data are all null. The
    // compiler cannot see a mismatched row either, because all accessors share one type and so do
    // all catalogs: StrHue beside the data of StrGauss would be accepted. The name need not match
    // the function, as the StrEL row with miscText shows.
    static const std::array<TextSection, textSectionCount> sections = {{
        {"StrMain", &StrMain, &textCatalogStrMain},
        {"StrBrushEdit", &StrBrushEdit, &textCatalogStrBrushEdit},
        {"StrBrushFolder", &StrBrushFolder, &textCatalogStrBrushFolder},
        {"StrEnv", &StrEnv, &textCatalogStrEnv},
        {"StrGauss", &StrGauss, &textCatalogStrGauss},
        {"StrHue", &StrHue, &textCatalogStrHue},
        {"StrLayerMerge", &StrLayerMerge, &textCatalogStrLayerMerge},
        {"StrLayerProp", &StrLayerProp, &textCatalogStrLayerProp},
        {"StrLevel", &StrLevel, &textCatalogStrLevel},
        {"StrMosaic", &StrMosaic, &textCatalogStrMosaic},
        {"StrNew", &StrNew, &textCatalogStrNew},
        {"StrReso", &StrReso, &textCatalogStrReso},
        {"StrResize", &StrResize, &textCatalogStrResize},
        {"StrBrushBottom", &StrBrushBottom, &textCatalogStrBrushBottom},
        {"StrBrushList", &StrBrushList, &textCatalogStrBrushList},
        {"StrLayerList", &StrLayerList, &textCatalogStrLayerList},
        {"StrLayerBottom", &StrLayerBottom, &textCatalogStrLayerBottom},
        {"StrLayerPanel", &StrLayerPanel, &textCatalogStrLayerPanel},
        {"StrNaviPanel", &StrNaviPanel, &textCatalogStrNaviPanel},
        {"StrTransform", &StrTransform, &textCatalogStrTransform},
        {"StrChild", &StrChild, &textCatalogStrChild},
        {"StrBorder", &StrBorder, &textCatalogStrBorder},
        {"StrRotate", &StrRotate, &textCatalogStrRotate},
        {"StrPalette", &StrPalette, &textCatalogStrPalette},
        {"StrPaletteAdd", &StrPaletteAdd, &textCatalogStrPaletteAdd},
        {"StrPrint", &StrPrint, &textCatalogStrPrint},
        {"StrText", &StrText, &textCatalogStrText},
        {"StrPng", &StrPng, &textCatalogStrPng},
        {"StrRaster", &StrRaster, &textCatalogStrRaster},
        {"StrRestoreOption", &StrRestoreOption, &textCatalogStrRestoreOption},
        {"StrMaterial", &StrMaterial, &textCatalogStrMaterial},
        {"StrShortcut", &StrShortcut, &textCatalogStrShortcut},
        {"StrAutoSave", &StrAutoSave, &textCatalogStrAutoSave},
        {"Str3D", &Str3D, &textCatalogStr3D},
        {"StrReferencePanel", &StrReferencePanel, &textCatalogStrReferencePanel},
        {"StrFilterBase", &StrFilterBase, &textCatalogStrFilterBase},
        {"StrEL", &miscText, &textCatalogStrEL},
        {"StrKesvNetwork", &StrKesvNetwork, &textCatalogStrKesvNetwork},
        {"StrKesvArtwork", &StrKesvArtwork, &textCatalogStrKesvArtwork},
        {"StrKesvImage", &StrKesvImage, &textCatalogStrKesvImage},
        {"StrKesvMisc", &StrKesvMisc, &textCatalogStrKesvMisc},
        {"StrKesvProject", &StrKesvProject, &textCatalogStrKesvProject},
        {"StrMenuFile", &StrMenuFile, &textCatalogStrMenuFile},
        {"StrMenuEdit", &StrMenuEdit, &textCatalogStrMenuEdit},
        {"StrMenuLayer", &StrMenuLayer, &textCatalogStrMenuLayer},
        {"StrMenuSelect", &StrMenuSelect, &textCatalogStrMenuSelect},
        {"StrMenuSnap", &StrMenuSnap, &textCatalogStrMenuSnap},
        {"StrMenuColor", &StrMenuColor, &textCatalogStrMenuColor},
        {"StrMenuView", &StrMenuView, &textCatalogStrMenuView},
        {"StrMenuTool", &StrMenuTool, &textCatalogStrMenuTool},
        {"StrMenuWindow", &StrMenuWindow, &textCatalogStrMenuWindow},
        {"StrMenuHelp", &StrMenuHelp, &textCatalogStrMenuHelp},
    }};
    // The array is static, so the reference stays valid after the return and later calls give the
    // same object.
    return sections;
}
