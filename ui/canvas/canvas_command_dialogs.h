#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "ui/canvasfiles/export_choices.h"

namespace tolv {
class CMangaDocument;
}

// The dialogs the canvas commands ask, as answers: the canvas size, the image size, the terms of a
// partner's materials, the wait for a cloud save and the export. Their windows come with their own feature and
// install themselves here; tests install answers. Without an installed dialog the command is not
// carried out.

struct TCanvasResizeAnswer {
    int width = 0;
    int height = 0;
    // 0..8 row by row from the top left; 4 the centre.
    int anchor = 4;
    bool deleteOutside = true;
};

struct TResolutionAnswer {
    int width = 0;
    int height = 0;
    int dpi = 0;
};

using TCanvasResizeDialog =
    std::function<std::optional<TCanvasResizeAnswer>(QWidget* parent, tolv::CMangaDocument& document)>;
using TResolutionDialog =
    std::function<std::optional<TResolutionAnswer>(QWidget* parent, const tolv::CMangaDocument& document)>;
class WidgetChild;

// Saves the canvas to the cloud under a wait dialog showing the text (a new version when it has an
// artwork id, else a first save); true when the save was made.
using TCloudSaveWaitDialog = std::function<bool(WidgetChild& canvas, const QString& text)>;
// True when the user agreed to the terms of the partner of the material kind (0 or 1).
using TPartnerTermsDialog = std::function<bool(QWidget* parent, int kind)>;

// The export dialog run for the document; nothing when it was cancelled.
using TExportDialog = std::function<std::optional<TExportChoices>(const tolv::CMangaDocument& document)>;
// Told the choices an export of the document was written with when they are not the dialog's answer (a
// typed suffix named another format), so that the next dialog starts from them.
using TExportWritten = std::function<void(const tolv::CMangaDocument& document, const TExportChoices& written)>;

// Each replaces the dialog and returns the previous one; an empty function removes it.
TCanvasResizeDialog setCanvasResizeDialog(TCanvasResizeDialog dialog);
TResolutionDialog setResolutionDialog(TResolutionDialog dialog);
TPartnerTermsDialog setPartnerTermsDialog(TPartnerTermsDialog dialog);
TCloudSaveWaitDialog setCloudSaveWaitDialog(TCloudSaveWaitDialog dialog);
TExportDialog setExportDialog(TExportDialog dialog);
TExportWritten setExportWritten(TExportWritten written);

std::optional<TCanvasResizeAnswer> askCanvasResize(QWidget* parent, tolv::CMangaDocument& document);
std::optional<TResolutionAnswer> askResolution(QWidget* parent, const tolv::CMangaDocument& document);
bool askPartnerTerms(QWidget* parent, int kind);
bool runCloudSaveWait(WidgetChild& canvas, const QString& text);
std::optional<TExportChoices> askExport(const tolv::CMangaDocument& document);
void exportWritten(const tolv::CMangaDocument& document, const TExportChoices& written);
