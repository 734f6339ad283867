#pragma once

#include "text/language_context.h"

// A language context set to a kind and a translation flag, as the language choice would leave it.
class TestLanguage : public LanguageContext {
public:
    explicit TestLanguage(LanguageKind kind, bool translationEnabled = true)
    {
        setLanguage(kind);
        setTranslationEnabled(translationEnabled);
    }
};
