/*
 * Declares the generated text tables, so that each accessor can hand its own one to
 * lookupCatalogText. The extern keyword is needed because a const object at namespace scope would
 * otherwise be private to each source file. A symbol is "textCatalog" plus the catalog's name with
 * its first letter raised, the same rule writeCatalogAccessorSource follows: strMain gives
 * textCatalogStrMain.
 */
#pragma once

#include "text/text_catalog.h"

// The catalogs generated at build time from text/data/<catalog>/<language code>.tsv, one per folder.
extern const TextCatalog textCatalogStrMain;
// Has no row in textSections(), so a walk over the sections does not reach it.
extern const TextCatalog textCatalogEngineText;
extern const TextCatalog textCatalogStrKesvNetwork;
extern const TextCatalog textCatalogStrKesvProject;
extern const TextCatalog textCatalogStrKesvMisc;
extern const TextCatalog textCatalogStrMenuFile;
extern const TextCatalog textCatalogStrMenuEdit;
extern const TextCatalog textCatalogStrBrushList;
extern const TextCatalog textCatalogStrBrushFolder;
extern const TextCatalog textCatalogStrBrushBottom;
extern const TextCatalog textCatalogStrLayerList;
extern const TextCatalog textCatalogStrLayerBottom;
extern const TextCatalog textCatalogStrLayerPanel;
extern const TextCatalog textCatalogStrMenuLayer;
extern const TextCatalog textCatalogStrMenuSelect;
extern const TextCatalog textCatalogStrMenuSnap;
extern const TextCatalog textCatalogStrMenuColor;
extern const TextCatalog textCatalogStrMenuView;
extern const TextCatalog textCatalogStrMenuTool;
extern const TextCatalog textCatalogStrMenuWindow;
extern const TextCatalog textCatalogStrMenuHelp;
extern const TextCatalog textCatalogStrChild;
extern const TextCatalog textCatalogStrNaviPanel;
extern const TextCatalog textCatalogStrTransform;
extern const TextCatalog textCatalogStrKesvArtwork;
extern const TextCatalog textCatalogStrKesvImage;
