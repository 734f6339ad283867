#pragma once

#include <QByteArray>
#include <QString>

namespace tolv {
class TGradient;
}

// One gradient on the clipboard: its JSON text compressed as qCompress does (a 4-byte big-endian
// length, then a zlib stream) and encoded as Base64.
QString gradientClipboardText(const tolv::TGradient& gradient);

// Bounds of clipboard text, checked before decoding and before decompressing: decompression
// allocates what the length header claims.
constexpr qsizetype gradientClipboardTextLimit = qsizetype(256) << 10;
constexpr quint32 gradientClipboardDataLimit = quint32(1) << 20;

// The JSON bytes the clipboard text carries; empty when the text is over its limit, declares more
// than the data limit or does not decompress.
QByteArray gradientClipboardJson(const QString& text);
