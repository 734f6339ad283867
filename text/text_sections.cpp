#include "text/text_sections.h"

#include "text/str_3d.h"
#include "text/str_auto_save.h"
#include "text/str_el.h"
#include "text/str_filter_base.h"
#include "text/str_kesv_misc.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_main.h"
#include "text/str_material.h"
#include "text/str_reference_panel.h"
#include "text/str_shortcut.h"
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
        {"StrMaterial", &StrMaterial, &textCatalogStrMaterial},
        {"StrShortcut", &StrShortcut, &textCatalogStrShortcut},
        {"StrAutoSave", &StrAutoSave, &textCatalogStrAutoSave},
        {"Str3D", &Str3D, &textCatalogStr3D},
        {"StrReferencePanel", &StrReferencePanel, &textCatalogStrReferencePanel},
        {"StrFilterBase", &StrFilterBase, &textCatalogStrFilterBase},
        {"StrEL", &miscText, &textCatalogStrEL},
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
