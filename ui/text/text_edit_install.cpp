/*
 * Installs a lambda that builds a fresh DialogText for each edit, runs it modally and copies the
 * result into the caller's style. The window of the latest install is kept in a static, so that a
 * closing window withdraws only its own editor.
 */
#include "ui/text/text_edit_install.h"

#include <QPlainTextEdit>

#include "engine/text/text_style.h"
#include "ui/canvas/text_edit_dialog.h"
#include "ui/text/dialog_text.h"

namespace {

const QWidget*& installingWindow()
{
    static const QWidget* window = nullptr;
    return window;
}

} // namespace

void installTextEditDialog(IHostCanvases* canvases, IHostSettings* settings, const QWidget* mainWindow)
{
    installingWindow() = mainWindow;
    setTextEditDialog([canvases, settings, mainWindow](tolv::TTextStyle& style, bool newText) {
        DialogText dialog(canvases, settings, mainWindow);
        if (newText) {
            dialog.clearText();
            if (auto* edit = dialog.findChild<QPlainTextEdit*>())
                edit->setFocus();
        } else {
            dialog.setTextStyle(style);
        }
        // On cancel the style is left before getTextStyle can write to it.
        if (dialog.exec() != QDialog::Accepted)
            return TTextEditResult::rejected;
        dialog.getTextStyle(style);
        return dialog.hasText() ? TTextEditResult::accepted : TTextEditResult::acceptedEmpty;
    });
}

void releaseTextEditDialog(const QWidget* mainWindow)
{
    // The null test is needed because the stored window is itself null after a release.
    // Reinstalling with nulls replaces the lambda that captured the old pointers.
    if (mainWindow && installingWindow() == mainWindow)
        installTextEditDialog(nullptr, nullptr, nullptr);
}
