#pragma once

#include <QString>

class LanguageContext;

// The save-option texts: the PNG, JPEG, TIFF and WebP option dialogs and widgets, the export dialog's
// formats, the WebP size warning and the comic export summary's lines, by id. Placeholders are left to the
// caller.
QString StrPng(const LanguageContext& context, int id);
