#include "ui/text/text_edit_install.h"

#include <QPlainTextEdit>

#include "engine/text/text_style.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/text/dialog_text.h"

void installTextEditDialog()
{
    setTextEditDialog([](tolv::TTextStyle& style, bool newText) {
        DialogText dialog;
        if (newText) {
            dialog.clearText();
            if (auto* edit = dialog.findChild<QPlainTextEdit*>())
                edit->setFocus();
        } else {
            dialog.setTextStyle(style);
        }
        if (dialog.exec() != QDialog::Accepted)
            return TTextEditResult::rejected;
        dialog.getTextStyle(style);
        return dialog.hasText() ? TTextEditResult::accepted : TTextEditResult::acceptedEmpty;
    });
}
