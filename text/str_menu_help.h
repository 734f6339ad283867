#pragma once

#include <QString>

class LanguageContext;

// The Prefs and Settings sub-menu with Restore Preset and Cloud Sync, the two brush-size items of the Edit menu and the Help menu's web-page items, by id.
QString StrMenuHelp(const LanguageContext& context, int id);
