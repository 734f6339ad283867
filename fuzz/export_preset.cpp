// An export preset file, as the export dialog restores it from its settings folder: the base reads at
// most 1 MiB and hands only a JSON object on. Whatever the object holds, the dialog ends with a known
// format and size fields within the canvas.
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <cstdint>
#include <cstdlib>

#include "engine/document/manga_document.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/dialogs/dialog_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QApplication>("fuzz_export_preset");
    constexpr size_t maxPresetBytes = size_t(1) << 20;
    if (size > maxPresetBytes)
        return 0;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject() || document.object().isEmpty())
        return 0;
    tolv::CMangaDocument canvas(nullptr, nullptr);
    canvas.width = 640;
    canvas.height = 480;
    DialogExport::resetRemembered();
    DialogExport dialog(&canvas);
    dialog.fromJson(document.object());
    const int format = dialog.format();
    if (format < 0 || format > 7)
        std::abort();
    if (dialog.widthField->text().toInt() > canvas.width || dialog.heightField->text().toInt() > canvas.height)
        std::abort();
    const int quality = dialog.quality();
    if (quality != -1 && (quality < 5 || quality > 100))
        std::abort();
    (void)dialog.choices();
    (void)dialog.toJson();
    return 0;
}
