#include "ui/canvas/text_edit_dialog.h"

#include <utility>

namespace {

TTextEditDialog& textEditDialog()
{
    static TTextEditDialog dialog;
    return dialog;
}

} // namespace

TTextEditDialog setTextEditDialog(TTextEditDialog dialog)
{
    return std::exchange(textEditDialog(), std::move(dialog));
}

TTextEditResult runTextEditDialog(tolv::TTextStyle& style, bool newText)
{
    return textEditDialog() ? textEditDialog()(style, newText) : TTextEditResult::rejected;
}
