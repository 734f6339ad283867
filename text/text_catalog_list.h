#pragma once

#include <span>

#include "text/text_catalog.h"

// Every catalog the build compiled from text/data, one per folder, generated with them: whatever checks
// all catalogs goes through this list, so that a new catalog cannot be left out.
std::span<const TextCatalog* const> compiledTextCatalogs();
