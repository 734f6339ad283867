#pragma once

#include <QString>

class LanguageContext;

// The print dialog's texts, by id.
QString StrPrint(const LanguageContext& context, int id);
