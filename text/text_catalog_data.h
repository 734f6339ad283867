#pragma once

#include "text/text_catalog.h"

// The catalogs generated at build time from text/data/<catalog>/<language code>.tsv, one per folder.
extern const TextCatalog textCatalogStrMain;
extern const TextCatalog textCatalogEngineText;
extern const TextCatalog textCatalogStrKesvNetwork;
extern const TextCatalog textCatalogStrKesvProject;
