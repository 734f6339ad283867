#pragma once

#include <QString>

class LanguageContext;

// The Gaussian blur dialog's texts, by id.
QString StrGauss(const LanguageContext& context, int id);
