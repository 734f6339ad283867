/*
 * Keeps the installed editor in a hook slot and runs it on request; with an empty slot the answer
 * is rejected and the style stays untouched.
 */
#include "ui/canvas/text_edit_dialog.h"

#include "ui/common/hook_slot.h"

namespace {

struct TTextEditHook : THookSlot<TTextEditHook, TTextEditDialog> {};

} // namespace

TTextEditDialog setTextEditDialog(TTextEditDialog dialog)
{
    return TTextEditHook::replace(std::move(dialog));
}

TTextEditResult runTextEditDialog(tolv::TTextStyle& style, bool newText)
{
    const TTextEditDialog& dialog = TTextEditHook::slot();
    return dialog ? dialog(style, newText) : TTextEditResult::rejected;
}
