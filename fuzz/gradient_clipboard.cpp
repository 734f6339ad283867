// Clipboard text offered as a gradient: Base64, then qUncompress, then gradient JSON, then a preset.
// Whatever it holds, nothing is decompressed beyond the bounds, and a gradient it gives goes to the
// clipboard and back as the same JSON text.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/colour/gradient.h"
#include "fuzz/fuzz_check.h"
#include "ui/gradation/gradient_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray json = gradientClipboardJson(text);
    fuzzCheck(json.size() <= qsizetype(gradientClipboardDataLimit));
    if (json.isEmpty())
        return 0;
    tolv::TGradient gradient;
    if (!gradient.readJson(json.toStdString()))
        return 0;
    std::string written;
    gradient.writeJson(written);
    fuzzCheck(gradientClipboardJson(gradientClipboardText(gradient)).toStdString() == written);
    return 0;
}
