#include "ui/canvas/canvas_command_dialogs.h"

#include <utility>

namespace {

TCanvasResizeDialog& canvasResizeDialog()
{
    static TCanvasResizeDialog dialog;
    return dialog;
}

TResolutionDialog& resolutionDialog()
{
    static TResolutionDialog dialog;
    return dialog;
}

TPartnerTermsDialog& partnerTermsDialog()
{
    static TPartnerTermsDialog dialog;
    return dialog;
}

TCloudSaveWaitDialog& cloudSaveWaitDialog()
{
    static TCloudSaveWaitDialog dialog;
    return dialog;
}

TExportDialog& exportDialog()
{
    static TExportDialog dialog;
    return dialog;
}

} // namespace

TCanvasResizeDialog setCanvasResizeDialog(TCanvasResizeDialog dialog)
{
    return std::exchange(canvasResizeDialog(), std::move(dialog));
}

TResolutionDialog setResolutionDialog(TResolutionDialog dialog)
{
    return std::exchange(resolutionDialog(), std::move(dialog));
}

TPartnerTermsDialog setPartnerTermsDialog(TPartnerTermsDialog dialog)
{
    return std::exchange(partnerTermsDialog(), std::move(dialog));
}

std::optional<TCanvasResizeAnswer> askCanvasResize(QWidget* parent, tolv::CMangaDocument& document)
{
    return canvasResizeDialog() ? canvasResizeDialog()(parent, document) : std::nullopt;
}

std::optional<TResolutionAnswer> askResolution(QWidget* parent, const tolv::CMangaDocument& document)
{
    return resolutionDialog() ? resolutionDialog()(parent, document) : std::nullopt;
}

bool askPartnerTerms(QWidget* parent, int kind)
{
    return partnerTermsDialog() && partnerTermsDialog()(parent, kind);
}

TCloudSaveWaitDialog setCloudSaveWaitDialog(TCloudSaveWaitDialog dialog)
{
    return std::exchange(cloudSaveWaitDialog(), std::move(dialog));
}

bool runCloudSaveWait(WidgetChild& canvas, const QString& text)
{
    return cloudSaveWaitDialog() && cloudSaveWaitDialog()(canvas, text);
}

TExportDialog setExportDialog(TExportDialog dialog)
{
    return std::exchange(exportDialog(), std::move(dialog));
}

std::optional<TExportChoices> askExport(const tolv::CMangaDocument& document)
{
    return exportDialog() ? exportDialog()(document) : std::nullopt;
}
