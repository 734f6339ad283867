#include "text/text_sections.h"

#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_main.h"
#include "text/text_catalog_data.h"

const std::array<TextSection, textSectionCount>& textSections()
{
    static const std::array<TextSection, textSectionCount> sections = {{
        {"StrMain", &StrMain, &textCatalogStrMain},
        {"StrBrushEdit", nullptr, nullptr},
        {"StrBrushFolder", nullptr, nullptr},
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
        {"StrBrushBottom", nullptr, nullptr},
        {"StrBrushList", nullptr, nullptr},
        {"StrLayerList", nullptr, nullptr},
        {"StrLayerBottom", nullptr, nullptr},
        {"StrLayerPanel", nullptr, nullptr},
        {"StrNaviPanel", nullptr, nullptr},
        {"StrTransform", nullptr, nullptr},
        {"StrChild", nullptr, nullptr},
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
        {"StrKesvArtwork", nullptr, nullptr},
        {"StrKesvImage", nullptr, nullptr},
        {"StrKesvMisc", nullptr, nullptr},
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
