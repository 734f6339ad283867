#pragma once

#include <QString>

class LanguageContext;

// A document window's questions, warnings and file-dialog captions of closing, saving, exporting, cropping and ending a transformation, by id.
QString StrChild(const LanguageContext& context, int id);
