#pragma once

#include <QString>

class LanguageContext;

// The account and cloud-service texts: the login form and its progress, the login notice, the cloud
// material browser, transfers, cloud text rendering, the brush, material and palette settings
// synchronisation, the start dialog, cloud saving and the annotation views, by id. Placeholders are
// left to the caller.
QString StrKesvNetwork(const LanguageContext& context, int id);
