#pragma once

#include <QString>

class LanguageContext;

// The general messages: titles of failed cloud calls, display names of the cloud kinds, relative times,
// and the texts of the cloud features and of a few painting features, by id. An id keeps its meaning from
// one version to the next, since the settings store some of them (the names of switched-off messages).
// Placeholders "%1".."%5" are left to the caller.
QString StrKesvMisc(const LanguageContext& context, int id);
