#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "text/language_kind.h"
#include "text/text_catalog.h"

// What a catalog's description says of its languages, written by hand from it, so that every data file
// (ours and the translations to come) is checked against it.

// Ids of one language.
struct TLanguageIds {
    LanguageKind kind;
    std::vector<int> ids;
};

// A text given verbatim for a language.
struct TQuotedText {
    LanguageKind kind;
    int id;
    const char* text;
};

// A fact that holds for the texts of some ids in some languages, wherever a file holds them.
struct TTextFact {
    std::string what;
    std::vector<LanguageKind> kinds; // empty: every language but English
    std::vector<int> ids;
    std::function<bool(const QString& text)> holds;
};

// Ids whose texts are one text (equal) or pairwise different texts in each of some languages, wherever
// the files hold them.
struct TIdRelation {
    std::string what;
    std::vector<LanguageKind> kinds;
    std::vector<int> ids;
    bool equal;
};

struct TCatalogCoverage {
    const TextCatalog* catalog;
    std::vector<int> englishIds;
    std::vector<TLanguageIds> lacking;         // ids of English a language does not hold
    std::vector<TLanguageIds> adding;          // ids a language holds that English lacks
    std::vector<TLanguageIds> empty;           // ids a language holds as the empty text (English: kind 0)
    std::vector<TLanguageIds> ownPlaceholders; // ids whose placeholders need not be the English ones
    std::vector<TQuotedText> quoted;
    std::vector<TTextFact> facts;
    std::vector<std::pair<int, int>> equalIds; // pairs of ids that share one text in every language
    std::vector<TIdRelation> relations;
    std::vector<std::pair<LanguageKind, int>> totals; // how many ids a language holds once complete
    std::vector<TLanguageIds> scriptFree; // ids whose texts need no letter of their language's script (sizes, codes)
};

// The ids from first to last.
std::vector<int> idRange(int first, int last);
// Several lists and ranges in one.
std::vector<int> idsJoined(std::initializer_list<std::vector<int>> parts);

TCatalogCoverage strMainCoverage();
TCatalogCoverage engineTextCoverage();
TCatalogCoverage strKesvNetworkCoverage();
TCatalogCoverage strKesvProjectCoverage();
TCatalogCoverage strBrushEditCoverage();
TCatalogCoverage strEnvCoverage();
TCatalogCoverage strNewCoverage();
TCatalogCoverage strGaussCoverage();
TCatalogCoverage strHueCoverage();
TCatalogCoverage strLayerMergeCoverage();
TCatalogCoverage strLayerPropCoverage();
TCatalogCoverage strLevelCoverage();
TCatalogCoverage strMosaicCoverage();
TCatalogCoverage strResoCoverage();
TCatalogCoverage strPngCoverage();
TCatalogCoverage strRasterCoverage();
TCatalogCoverage strRestoreOptionCoverage();
TCatalogCoverage strTextCoverage();
TCatalogCoverage strResizeCoverage();
TCatalogCoverage strBorderCoverage();
TCatalogCoverage strRotateCoverage();
TCatalogCoverage strPaletteCoverage();
TCatalogCoverage strPaletteAddCoverage();
TCatalogCoverage strPrintCoverage();
TCatalogCoverage strKesvMiscCoverage();
TCatalogCoverage strMenuFileCoverage();
TCatalogCoverage strMenuEditCoverage();
TCatalogCoverage strBrushListCoverage();
TCatalogCoverage strBrushFolderCoverage();
TCatalogCoverage strBrushBottomCoverage();
TCatalogCoverage strLayerListCoverage();
TCatalogCoverage strLayerBottomCoverage();
TCatalogCoverage strLayerPanelCoverage();
TCatalogCoverage strMenuLayerCoverage();
TCatalogCoverage strMenuSelectCoverage();
TCatalogCoverage strMenuSnapCoverage();
TCatalogCoverage strMenuColorCoverage();
TCatalogCoverage strMenuViewCoverage();
TCatalogCoverage strMenuToolCoverage();
TCatalogCoverage strMenuWindowCoverage();
TCatalogCoverage strMenuHelpCoverage();
TCatalogCoverage strChildCoverage();
TCatalogCoverage strNaviPanelCoverage();
TCatalogCoverage strTransformCoverage();
TCatalogCoverage strKesvArtworkCoverage();
TCatalogCoverage strKesvImageCoverage();
TCatalogCoverage strELCoverage();
TCatalogCoverage strMaterialCoverage();
TCatalogCoverage strFilterBaseCoverage();
TCatalogCoverage str3DCoverage();
TCatalogCoverage strReferencePanelCoverage();
TCatalogCoverage strShortcutCoverage();
TCatalogCoverage strAutoSaveCoverage();

// The table of every catalog the build compiled, in the compiler's order. The names of compiled catalogs
// that have no table yet go to untabled, when given.
std::vector<TCatalogCoverage> catalogCoverages(std::vector<std::string>* untabled = nullptr);
