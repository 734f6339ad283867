// The payload of a material drag, which any program may offer when something is dropped on the
// material list or the canvas. Whatever it holds, reading ends and the file name it gives stays a
// bare name.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_qt_application.h"
#include "ui/material/material_item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QGuiApplication>("fuzz_material_drag");
    MaterialItem item;
    if (MaterialItem::fromByteArray(item, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        const QString file = item.fileName();
        if (file.contains(QLatin1Char('/')) || file == QStringLiteral(".."))
            std::abort();
    }
    return 0;
}
