#pragma once

#include <QString>

class LanguageContext;

// The main window's texts: tool names, tool-option and snap bar labels, panel titles, snap kinds and the
// main window's messages, by id. Placeholders are left to the caller.
QString StrMain(const LanguageContext& context, int id);
