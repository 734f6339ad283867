/*
 * Packs a gradient's JSON into clipboard text and unpacks such text again, with size checks ahead
 * of decoding and decompressing.
 */
#include "ui/gradation/gradient_clipboard.h"

#include <string>

#include "engine/colour/gradient.h"

namespace {

constexpr qsizetype clipboardLengthHeader = 4;

} // namespace

QString gradientClipboardText(const tolv::TGradient& gradient)
{
    std::string text;
    gradient.writeJson(text);
    return QString::fromLatin1(qCompress(QByteArray::fromStdString(text)).toBase64());
}

QByteArray gradientClipboardJson(const QString& text)
{
    if (text.size() > gradientClipboardTextLimit)
        return {};
    const QByteArray packed = QByteArray::fromBase64(text.toUtf8());
    // Text that is not Base64 may decode to little or nothing; at least one byte must follow the
    // header.
    if (packed.size() <= clipboardLengthHeader)
        return {};
    const auto* header = reinterpret_cast<const uchar*>(packed.constData());
    // The bytes 00 00 01 00 declare 256 bytes of JSON.
    const quint32 declared = quint32(header[0]) << 24 | quint32(header[1]) << 16 | quint32(header[2]) << 8 | header[3];
    if (declared == 0 || declared > gradientClipboardDataLimit)
        return {};
    return qUncompress(packed);
}
