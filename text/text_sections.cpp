#include "text/text_sections.h"

#include "text/str_kesv_misc.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_main.h"
#include "text/str_brush_edit.h"
#include "text/str_env.h"
#include "text/str_new.h"
#include "text/str_gauss.h"
#include "text/str_hue.h"
#include "text/str_layer_merge.h"
#include "text/str_layer_prop.h"
#include "text/str_level.h"
#include "text/str_mosaic.h"
#include "text/str_reso.h"
#include "text/str_png.h"
#include "text/str_raster.h"
#include "text/str_restore_option.h"
#include "text/str_text.h"
#include "text/str_resize.h"
#include "text/str_border.h"
#include "text/str_rotate.h"
#include "text/str_palette.h"
#include "text/str_palette_add.h"
#include "text/str_print.h"
#include "text/text_catalog_data.h"

const std::array<TextSection, textSectionCount>& textSections()
{
    static const std::array<TextSection, textSectionCount> sections = {{
        {"StrMain", &StrMain, &textCatalogStrMain},
        {"StrBrushEdit", &StrBrushEdit, &textCatalogStrBrushEdit},
        {"StrBrushFolder", nullptr, nullptr},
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
        {"StrBrushBottom", nullptr, nullptr},
        {"StrBrushList", nullptr, nullptr},
        {"StrLayerList", nullptr, nullptr},
        {"StrLayerBottom", nullptr, nullptr},
        {"StrLayerPanel", nullptr, nullptr},
        {"StrNaviPanel", nullptr, nullptr},
        {"StrTransform", nullptr, nullptr},
        {"StrChild", nullptr, nullptr},
        {"StrBorder", &StrBorder, &textCatalogStrBorder},
        {"StrRotate", &StrRotate, &textCatalogStrRotate},
        {"StrPalette", &StrPalette, &textCatalogStrPalette},
        {"StrPaletteAdd", &StrPaletteAdd, &textCatalogStrPaletteAdd},
        {"StrPrint", &StrPrint, &textCatalogStrPrint},
        {"StrText", &StrText, &textCatalogStrText},
        {"StrPng", &StrPng, &textCatalogStrPng},
        {"StrRaster", &StrRaster, &textCatalogStrRaster},
        {"StrRestoreOption", &StrRestoreOption, &textCatalogStrRestoreOption},
        {"StrMaterial", nullptr, nullptr},
        {"StrShortcut", nullptr, nullptr},
        {"StrAutoSave", nullptr, nullptr},
        {"Str3D", nullptr, nullptr},
        {"StrReferencePanel", nullptr, nullptr},
        {"StrFilterBase", nullptr, nullptr},
        {"StrEL", nullptr, nullptr},
        {"StrKesvNetwork", &StrKesvNetwork, &textCatalogStrKesvNetwork},
        {"StrKesvArtwork", nullptr, nullptr},
        {"StrKesvImage", nullptr, nullptr},
        {"StrKesvMisc", &StrKesvMisc, &textCatalogStrKesvMisc},
        {"StrKesvProject", &StrKesvProject, &textCatalogStrKesvProject},
        {"StrMenuFile", nullptr, nullptr},
        {"StrMenuEdit", nullptr, nullptr},
        {"StrMenuLayer", nullptr, nullptr},
        {"StrMenuSelect", nullptr, nullptr},
        {"StrMenuSnap", nullptr, nullptr},
        {"StrMenuColor", nullptr, nullptr},
        {"StrMenuView", nullptr, nullptr},
        {"StrMenuTool", nullptr, nullptr},
        {"StrMenuWindow", nullptr, nullptr},
        {"StrMenuHelp", nullptr, nullptr},
    }};
    return sections;
}
