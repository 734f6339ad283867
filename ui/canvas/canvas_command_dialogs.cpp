/*
 * Keeps one replaceable function per dialog and runs it on request, so the canvas commands need
 * not know the windows behind them. The set functions swap a slot's content and hand back the old
 * one, which an installer can keep and put back later. The ask and run functions test the slot
 * first, because calling an empty std::function throws.
 */
#include "ui/canvas/canvas_command_dialogs.h"

#include "ui/common/hook_slot.h"

namespace {

// Each hook passes itself as the first template argument, which gives it a base class of its own
// even where two function types are the same.
struct TCanvasResizeHook : THookSlot<TCanvasResizeHook, TCanvasResizeDialog> {};
struct TResolutionHook : THookSlot<TResolutionHook, TResolutionDialog> {};
struct TPartnerTermsHook : THookSlot<TPartnerTermsHook, TPartnerTermsDialog> {};
struct TCloudSaveWaitHook : THookSlot<TCloudSaveWaitHook, TCloudSaveWaitDialog> {};
struct TExportHook : THookSlot<TExportHook, TExportDialog> {};
struct TExportWrittenHook : THookSlot<TExportWrittenHook, TExportWritten> {};

} // namespace

TCanvasResizeDialog setCanvasResizeDialog(TCanvasResizeDialog dialog)
{
    return TCanvasResizeHook::replace(std::move(dialog));
}

TResolutionDialog setResolutionDialog(TResolutionDialog dialog)
{
    return TResolutionHook::replace(std::move(dialog));
}

TPartnerTermsDialog setPartnerTermsDialog(TPartnerTermsDialog dialog)
{
    return TPartnerTermsHook::replace(std::move(dialog));
}

// An empty answer means either no dialog or one that gave no answer; the caller cannot tell them
// apart. The document is not const here, so the dialog may change it.
std::optional<TCanvasResizeAnswer> askCanvasResize(QWidget* parent, tolv::CMangaDocument& document)
{
    const TCanvasResizeDialog& dialog = TCanvasResizeHook::slot();
    return dialog ? dialog(parent, document) : std::nullopt;
}

std::optional<TResolutionAnswer> askResolution(QWidget* parent, const tolv::CMangaDocument& document)
{
    const TResolutionDialog& dialog = TResolutionHook::slot();
    return dialog ? dialog(parent, document) : std::nullopt;
}

bool askPartnerTerms(QWidget* parent, int kind)
{
    const TPartnerTermsDialog& dialog = TPartnerTermsHook::slot();
    return dialog && dialog(parent, kind);
}

TCloudSaveWaitDialog setCloudSaveWaitDialog(TCloudSaveWaitDialog dialog)
{
    return TCloudSaveWaitHook::replace(std::move(dialog));
}

// False also when no dialog is installed, so a caller must not take it as a failed upload.
bool runCloudSaveWait(WidgetChild& canvas, const QString& text)
{
    const TCloudSaveWaitDialog& dialog = TCloudSaveWaitHook::slot();
    return dialog && dialog(canvas, text);
}

TExportDialog setExportDialog(TExportDialog dialog)
{
    return TExportHook::replace(std::move(dialog));
}

std::optional<TExportChoices> askExport(const tolv::CMangaDocument& document)
{
    const TExportDialog& dialog = TExportHook::slot();
    return dialog ? dialog(document) : std::nullopt;
}

TExportWritten setExportWritten(TExportWritten written)
{
    return TExportWrittenHook::replace(std::move(written));
}

void exportWritten(const tolv::CMangaDocument& document, const TExportChoices& written)
{
    if (const TExportWritten& told = TExportWrittenHook::slot())
        told(document, written);
}
