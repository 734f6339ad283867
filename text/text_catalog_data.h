#pragma once

#include "text/text_catalog.h"

// The catalogs generated at build time from text/data/<catalog>/<language code>.tsv, one per folder.
extern const TextCatalog textCatalogStrMain;
extern const TextCatalog textCatalogEngineText;
extern const TextCatalog textCatalogStrKesvNetwork;
extern const TextCatalog textCatalogStrKesvProject;
extern const TextCatalog textCatalogStrKesvMisc;
extern const TextCatalog textCatalogStrEL;
extern const TextCatalog textCatalogStrMaterial;
extern const TextCatalog textCatalogStrFilterBase;
extern const TextCatalog textCatalogStr3D;
extern const TextCatalog textCatalogStrReferencePanel;
extern const TextCatalog textCatalogStrShortcut;
extern const TextCatalog textCatalogStrAutoSave;
