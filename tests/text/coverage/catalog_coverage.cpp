/*
 * Builds the id lists that the tables are written with, and puts the tables in the order of the
 * compiled catalogs. catalogCoverages() first has every table built, then picks one for each
 * compiled catalog. A table whose catalog is not compiled is dropped without notice, while a
 * compiled catalog without a table can be reported by name.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include <algorithm>

#include "text/text_catalog_list.h"

// Both ends are included: idRange(0, 3) gives 0, 1, 2, 3. A first above last gives an empty list.
std::vector<int> idRange(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts and neither sorts nor removes duplicates.
std::vector<int> idsJoined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> ids;
    for (const std::vector<int>& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

namespace {

// Every table written, whichever catalog it describes.
std::vector<TCatalogCoverage> writtenCatalogCoverages()
{
    // A new table function has to be added here as well as declared in the header; otherwise its
    // catalog counts as untabled. The order here does not affect the result.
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

} // namespace

// Names are appended to untabled, which is not cleared first.
std::vector<TCatalogCoverage> catalogCoverages(std::vector<std::string>* untabled)
{
    std::vector<TCatalogCoverage> written = writtenCatalogCoverages();
    std::vector<TCatalogCoverage> ordered;
    for (const TextCatalog* catalog : compiledTextCatalogs()) {
        const auto found = std::find_if(written.begin(), written.end(),
                                        [catalog](const TCatalogCoverage& c) { return c.catalog == catalog; });
        // The move empties the lists of the found entry but leaves its catalog pointer, so this
        // relies on each catalog being listed once.
        if (found != written.end())
            ordered.push_back(std::move(*found));
        else if (untabled)
            untabled->push_back(catalog->name);
    }
    return ordered;
}
