#pragma once

#include <QString>

class LanguageContext;

// The miscellaneous texts of dialogs without a catalog of their own (section StrEL), by id between 0 and
// 2024. Each dialog owns a block of a hundred ids; its text routine adds the block's base to a local id,
// so an id keeps its place in its block. Placeholders are left to the caller.
QString miscText(const LanguageContext& context, int id);
