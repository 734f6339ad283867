#pragma once

#include <functional>

namespace tolv {
struct TTextStyle;
}

// The editor of a text's lines and style, as the canvas and the layer list run it: the text
// dialog installs itself here; tests install answers. Without one a text cannot be edited.
enum class TTextEditResult { rejected, acceptedEmpty, accepted };

// Runs the editor modally on the style (a new text starts empty); on acceptance the style holds
// the result, also when its text is empty. The editor may render into the current canvas while it is open.
using TTextEditDialog = std::function<TTextEditResult(tolv::TTextStyle& style, bool newText)>;

// Replaces the editor and returns the previous one; an empty function removes it.
TTextEditDialog setTextEditDialog(TTextEditDialog dialog);
TTextEditResult runTextEditDialog(tolv::TTextStyle& style, bool newText);
