#pragma once

#include <QString>

class LanguageContext;

// The image size dialog's texts, by id. 9 and 10 are the two halves of the phrase around the percentage
// field; a language may hold the whole phrase in 9 and only the sign in 10.
QString StrReso(const LanguageContext& context, int id);
