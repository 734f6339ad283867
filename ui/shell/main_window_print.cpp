/*
 * Prints the current canvas as one image. The command passes its guards, obtains a printer,
 * flattens the document, lets the dialog choose placement and scale, then paints with a single
 * draw call. The page size and resolution are read once from the printer and shared by the dialog
 * and the final drawing.
 */
#include "ui/shell/main_window.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/composite_band.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_print.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// Printing a cloud image asks for the admin role on it.
constexpr int printAdminRole = 4;
constexpr int printNoPrinterText = 70;

// Falls back to the first usable printer in the system's list when no default is set; null means
// there is none, which the caller turns into a warning.
std::unique_ptr<QPrinter> defaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        for (const QPrinterInfo& available : QPrinterInfo::availablePrinters()) {
            if (!available.isNull()) {
                info = available;
                break;
            }
        }
    }
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void MainWindow::onFilePrint()
{
    if (!isCommandAllowed(ActionId::FilePrint, &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child || (child->cloudImage && !child->cloudImage->checkPermission(printAdminRole)))
        return;
    // A printerSource that is set replaces the system lookup, and its result is tested for null in
    // the same way.
    std::unique_ptr<QPrinter> printer = printerSource ? printerSource() : defaultPrinter();
    if (!printer) {
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text = AppContext::instance().uiText(printNoPrinterText);
        showCanvasBox(request);
        return;
    }
    const int resolution = printer->resolution();
    // The whole sheet with its margins, in printer pixels: US Letter at 600 dpi gives 5100 x 6600.
    const QRect page(QPoint(0, 0), printer->pageLayout().fullRectPixels(resolution).size());

    // Flattened once: the preview and the print both scale this image.
    tolv::CMangaDocument& document = *child->canvas.document;
    tolv::CImage32 flattened;
    {
        const tolv::CWaitCursorScope wait;
        tolv::TRenderOptions options;
        // With the checkerboard on, the background is 0 instead of the document's own colour.
        options.background = document.checkerBG ? 0u : document.background.value();
        if (!flattened.resize(document.width, document.height))
            return;
        tolv::renderDocumentToImage(document, flattened, options, nullptr);
    }
    // The dialog is handed a pointer to the flattened image, which therefore has to outlive it.
    DialogPrint dialog(page, resolution, &flattened, int(document.getDpi()));
    if (!runCommandDialog(dialog))
        return;
    QPainter painter;
    if (!painter.begin(printer.get()))
        return;
    QImage image;
    flattened.toQImage(image, 0);
    // Takes the same page, resolution and document dpi the dialog was built with, so its mode and
    // scale keep their meaning.
    painter.drawImage(DialogPrint::targetRect(dialog.mode->currentIndex(), page, image.size(), dialog.scale(), resolution,
                                              int(document.getDpi())),
                      image);
    painter.end();
}
