#pragma once

#include <QString>

class LanguageContext;

// The texts of the dialog that asks how a cloud data set is restored, by id. Placeholders are left to the
// caller.
QString StrRestoreOption(const LanguageContext& context, int id);
