#pragma once

#include <vector>

#include "tests/text/coverage/catalog_coverage.h"

// Facts that the menu catalogs share, for every language English included. The shortcut editor cleans an
// item's name of a "(&X)" group at its end (or before a trailing "...") and of nothing else, so a
// translation carries a mnemonic exactly when its English text does, in the English form where that is a
// group.

// Every language, English first.
std::vector<LanguageKind> everyLanguage();

// Whether the text ends with a "(&X)" group, or with one followed by "...".
bool endsWithMnemonicGroup(const QString& text);

// Mnemonic facts: the ids with a "(&X)" group, those with a bare "&" in English (a translation may carry
// it either way) and those with none.
std::vector<TTextFact> menuMnemonicFacts(const std::vector<int>& groupIds, const std::vector<int>& bareIds,
                                         const std::vector<int>& noneIds);

// Neither a placeholder nor a line break, in every language.
TTextFact plainMenuTextFact(const std::vector<int>& ids);

// Exactly one %1 and no other placeholder, in every language.
TTextFact onePlaceholderFact(const std::vector<int>& ids);
