#pragma once

#include <string>

class LanguageContext;

// The engine's own texts (ids 0..38): the words of default layer, folder and shape names, the layer
// list's mask, stencil and halftone labels, the tools' status-bar hints, the brush control note and the
// preset error message. A language shows its own text where it holds the id and English otherwise; no
// language has its own shape words (21..26). Any other id gives the empty text. The application copies
// all 39 texts into the engine's table once the language is chosen (tolv::makeEngineTextTable).
std::u16string engineText(const LanguageContext& context, int id);
