#pragma once

#include <QString>

// The Russian name of a stock material from its Japanese name: the code, the Russian word, the suffix
// rewritten (screen lines "60L10%" as "60Л 10%", "60L" as "60Л", numbers and letter-numbers kept); empty
// for a name of no known word or suffix.
QString russianStockMaterialName(const QString& japanese);
