#pragma once

#include <QString>

class LanguageContext;

// The team comic project texts: the project window and its settings, page-size presets, adding items,
// the book view's page buttons, opening draft projects, copying projects, covers and page merging, by id.
// Placeholders are left to the caller.
QString StrKesvProject(const LanguageContext& context, int id);
