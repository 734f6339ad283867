#pragma once

#include <QString>

class LanguageContext;

// The display name of a material category kind (0 and 1 the partner categories, 2 tile, 3 tone, 4 item),
// as the material panel's tabs, the material tree and the cloud material list show it; empty for any
// other kind. The storage names its category folders by keys of its own, never by these names.
QString materialCategoryDisplayText(const LanguageContext& context, int categoryKind);
