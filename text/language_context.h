#pragma once

#include "text/language_kind.h"

// The language part of the application context: what every text catalog reads. The application context
// derives from it and is the only code that changes the language; catalogs take it read-only.
class LanguageContext {
public:
    LanguageContext() = default;
    LanguageContext(const LanguageContext&) = delete;
    LanguageContext& operator=(const LanguageContext&) = delete;

    // The current kind, 0 (English) until a language is applied.
    LanguageKind language() const { return language_; }
    // Whether translated texts are shown; set from construction until the language choice turns it off.
    bool isTranslationEnabled() const { return translationEnabled_ != 0; }
    void setTranslationEnabled(bool enabled) { translationEnabled_ = enabled ? 1 : 0; }

    // True exactly when translated texts are on and the kind is the given one; so at most one kind of
    // 1..16 is ever active, and none for English or a kind out of range.
    bool isLanguageActive(LanguageKind kind) const { return isTranslationEnabled() && language_ == kind; }

    bool isJapanese() const { return isLanguageActive(1); }
    bool isSimplifiedChinese() const { return isLanguageActive(2); }
    bool isTraditionalChinese() const { return isLanguageActive(3); }
    bool isKorean() const { return isLanguageActive(4); }
    bool isPortuguese() const { return isLanguageActive(5); }
    bool isSpanish() const { return isLanguageActive(6); }
    bool isGerman() const { return isLanguageActive(7); }
    bool isFrench() const { return isLanguageActive(8); }
    bool isRussian() const { return isLanguageActive(9); }
    bool isItalian() const { return isLanguageActive(10); }
    bool isThai() const { return isLanguageActive(11); }
    bool isVietnamese() const { return isLanguageActive(12); }
    bool isPolish() const { return isLanguageActive(13); }
    bool isIndonesian() const { return isLanguageActive(14); }
    bool isMalay() const { return isLanguageActive(15); }
    bool isTurkish() const { return isLanguageActive(16); }

protected:
    void setLanguage(LanguageKind kind) { language_ = kind; }

private:
    LanguageKind language_ = 0;
    unsigned char translationEnabled_ = 1;
};
