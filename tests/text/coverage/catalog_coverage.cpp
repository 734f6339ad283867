#include "tests/text/coverage/catalog_coverage.h"

std::vector<int> idRange(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<int> idsJoined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> ids;
    for (const std::vector<int>& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

std::vector<TCatalogCoverage> catalogCoverages()
{
    return {strMainCoverage(),        engineTextCoverage(),    strKesvNetworkCoverage(),
            strKesvProjectCoverage(), strKesvMiscCoverage(),   strMenuFileCoverage(),
            strMenuEditCoverage(),    strBrushListCoverage(),  strBrushFolderCoverage(),
            strBrushBottomCoverage(), strLayerListCoverage(),  strLayerBottomCoverage(),
            strLayerPanelCoverage(),  strMenuLayerCoverage(),  strMenuSelectCoverage(),
            strMenuSnapCoverage(),    strMenuColorCoverage(),  strMenuViewCoverage(),
            strMenuToolCoverage(),    strMenuWindowCoverage(), strMenuHelpCoverage(),
            strChildCoverage(),       strNaviPanelCoverage(),  strTransformCoverage(),
            strKesvArtworkCoverage(), strKesvImageCoverage(),  strBrushEditCoverage(),
            strEnvCoverage(),         strNewCoverage(),        strGaussCoverage(),
            strHueCoverage(),         strLayerMergeCoverage(), strLayerPropCoverage(),
            strLevelCoverage(),       strMosaicCoverage(),     strResoCoverage(),
            strPngCoverage(),         strRasterCoverage(),     strRestoreOptionCoverage(),
            strTextCoverage(),        strResizeCoverage(),     strBorderCoverage(),
            strRotateCoverage(),      strPaletteCoverage(),    strPaletteAddCoverage(),
            strPrintCoverage(),       strELCoverage(),         strMaterialCoverage(),
            strFilterBaseCoverage(),  str3DCoverage(),         strReferencePanelCoverage(),
            strShortcutCoverage(),    strAutoSaveCoverage()};
}
