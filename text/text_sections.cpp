#include "text/text_sections.h"

#include "text/str_brush_bottom.h"
#include "text/str_brush_folder.h"
#include "text/str_brush_list.h"
#include "text/str_child.h"
#include "text/str_kesv_artwork.h"
#include "text/str_kesv_image.h"
#include "text/str_kesv_misc.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_layer_panel.h"
#include "text/str_main.h"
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
#include "text/str_navi_panel.h"
#include "text/str_transform.h"
#include "text/text_catalog_data.h"

const std::array<TextSection, textSectionCount>& textSections()
{
    static const std::array<TextSection, textSectionCount> sections = {{
        {"StrMain", &StrMain, &textCatalogStrMain},
        {"StrBrushEdit", nullptr, nullptr},
        {"StrBrushFolder", &StrBrushFolder, &textCatalogStrBrushFolder},
        {"StrEnv", nullptr, nullptr},
        {"StrGauss", nullptr, nullptr},
        {"StrHue", nullptr, nullptr},
        {"StrLayerMerge", nullptr, nullptr},
        {"StrLayerProp", nullptr, nullptr},
        {"StrLevel", nullptr, nullptr},
        {"StrMosaic", nullptr, nullptr},
        {"StrNew", nullptr, nullptr},
        {"StrReso", nullptr, nullptr},
        {"StrResize", nullptr, nullptr},
        {"StrBrushBottom", &StrBrushBottom, &textCatalogStrBrushBottom},
        {"StrBrushList", &StrBrushList, &textCatalogStrBrushList},
        {"StrLayerList", &StrLayerList, &textCatalogStrLayerList},
        {"StrLayerBottom", &StrLayerBottom, &textCatalogStrLayerBottom},
        {"StrLayerPanel", &StrLayerPanel, &textCatalogStrLayerPanel},
        {"StrNaviPanel", &StrNaviPanel, &textCatalogStrNaviPanel},
        {"StrTransform", &StrTransform, &textCatalogStrTransform},
        {"StrChild", &StrChild, &textCatalogStrChild},
        {"StrBorder", nullptr, nullptr},
        {"StrRotate", nullptr, nullptr},
        {"StrPalette", nullptr, nullptr},
        {"StrPaletteAdd", nullptr, nullptr},
        {"StrPrint", nullptr, nullptr},
        {"StrText", nullptr, nullptr},
        {"StrPng", nullptr, nullptr},
        {"StrRaster", nullptr, nullptr},
        {"StrRestoreOption", nullptr, nullptr},
        {"StrMaterial", nullptr, nullptr},
        {"StrShortcut", nullptr, nullptr},
        {"StrAutoSave", nullptr, nullptr},
        {"Str3D", nullptr, nullptr},
        {"StrReferencePanel", nullptr, nullptr},
        {"StrFilterBase", nullptr, nullptr},
        {"StrEL", nullptr, nullptr},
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
    return sections;
}
