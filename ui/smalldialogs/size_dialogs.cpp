/*
 * Registers two callbacks that each run a modal dialog on a document and turn its fields into an
 * answer struct. An empty optional means the user did not accept.
 */
#include "ui/smalldialogs/size_dialogs.h"

#include <memory>

#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/smalldialogs/dialog_resize.h"
#include "ui/smalldialogs/dialog_reso.h"
#include "ui/smalldialogs/widget_resize_image.h"

void installSizeDialogs()
{
    setCanvasResizeDialog([](QWidget* parent, tolv::CMangaDocument& document) -> std::optional<TCanvasResizeAnswer> {
        const auto dialog = std::make_unique<DialogResize>(&document, parent);
        dialog->setSize(document.width, document.height);
        dialog->preview->setDocument(document);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        // The answer is copied out of the fields here because the dialog is destroyed when the
        // callback returns.
        return TCanvasResizeAnswer{dialog->widthPx(), dialog->heightPx(), dialog->anchor(),
                                   dialog->deleteOutsideCanvas()};
    });
    setResolutionDialog([](QWidget* parent, const tolv::CMangaDocument& document) -> std::optional<TResolutionAnswer> {
        const auto dialog = std::make_unique<DialogReso>(parent);
        dialog->setDocument(document);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        // The document is const in this callback: the chosen size and resolution leave only
        // through the answer.
        return TResolutionAnswer{dialog->widthPx(), dialog->heightPx(), dialog->dpi()};
    });
}
