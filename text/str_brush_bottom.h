#pragma once

#include <QString>

class LanguageContext;

// The tool bar under the brush list: button tips, the bitmap-brush menu, and the questions, warnings and errors of adding and deleting brushes, by id.
QString StrBrushBottom(const LanguageContext& context, int id);
