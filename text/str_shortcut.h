#pragma once

#include <QString>

class LanguageContext;

// The shortcut editor's and its key capture dialog's texts, by id.
QString StrShortcut(const LanguageContext& context, int id);
