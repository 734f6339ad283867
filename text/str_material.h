#pragma once

#include <QString>

class LanguageContext;

// The material library's texts: the material panel and its categories, the paste bar and the frame
// division, comic panel and material property dialogs, by id. Placeholders are left to the caller.
QString StrMaterial(const LanguageContext& context, int id);
