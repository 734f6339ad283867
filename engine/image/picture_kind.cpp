#include "engine/image/picture_kind.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace tolv {

namespace {

// The longest signature looked at, a WebP's RIFF header with its form type.
constexpr qint64 kPictureKindHeadBytes = 12;

struct TSignature {
    const char* bytes;
    int length;
    int at;
};

struct TKindSignature {
    TSignature signature;
    TPictureContent content;
    const char* format;
};

// Each kind's first bytes (a TIFF's classic or big header). An icon or a cursor opens on a reserved zero word and its
// type (1 or 2); a Netpbm picture on "P" and its type's digit.
constexpr TKindSignature kKindSignatures[] = {
    {{"\x89PNG\r\n\x1a\n", 8, 0}, TPictureContent::picture, "png"},
    {{"\xff\xd8", 2, 0}, TPictureContent::picture, "jpeg"},
    {{"BM", 2, 0}, TPictureContent::picture, "bmp"},
    {{"GIF87a", 6, 0}, TPictureContent::picture, "gif"},
    {{"GIF89a", 6, 0}, TPictureContent::picture, "gif"},
    {{"II*\0", 4, 0}, TPictureContent::picture, "tiff"},
    {{"MM\0*", 4, 0}, TPictureContent::picture, "tiff"},
    {{"II+\0", 4, 0}, TPictureContent::picture, "tiff"},
    {{"MM\0+", 4, 0}, TPictureContent::picture, "tiff"},
    {{"WEBP", 4, 8}, TPictureContent::picture, "webp"},
    {{"\x8aMNG\r\n\x1a\n", 8, 0}, TPictureContent::otherKind, nullptr},
    {{"\x8bJNG\r\n\x1a\n", 8, 0}, TPictureContent::otherKind, nullptr},
    {{"\0\0\1\0", 4, 0}, TPictureContent::otherKind, nullptr},
    {{"\0\0\2\0", 4, 0}, TPictureContent::otherKind, nullptr},
    {{"icns", 4, 0}, TPictureContent::otherKind, nullptr},
    {{"8BPS", 4, 0}, TPictureContent::otherKind, nullptr},
    {{"/* XPM */", 9, 0}, TPictureContent::otherKind, nullptr},
    {{"#define", 7, 0}, TPictureContent::otherKind, nullptr},
    {{"P1", 2, 0}, TPictureContent::otherKind, nullptr},
    {{"P2", 2, 0}, TPictureContent::otherKind, nullptr},
    {{"P3", 2, 0}, TPictureContent::otherKind, nullptr},
    {{"P4", 2, 0}, TPictureContent::otherKind, nullptr},
    {{"P5", 2, 0}, TPictureContent::otherKind, nullptr},
    {{"P6", 2, 0}, TPictureContent::otherKind, nullptr},
};

bool pictureKindHeadHolds(const QByteArray& head, const TSignature& signature)
{
    return head.size() >= signature.at + signature.length
        && std::memcmp(head.constData() + signature.at, signature.bytes, size_t(signature.length)) == 0;
}

QByteArray pictureKindHead(QIODevice& device)
{
    const qint64 was = device.pos();
    QByteArray head;
    if (device.seek(0))
        head = device.read(kPictureKindHeadBytes);
    device.seek(was);
    return head;
}

} // namespace

TPictureKind pictureKindOf(QIODevice& device)
{
    const QByteArray head = pictureKindHead(device);
    // A WebP is a RIFF file of that form.
    const bool riff = head.startsWith("RIFF");
    for (const TKindSignature& kind : kKindSignatures) {
        if (kind.signature.at > 0 && !riff)
            continue;
        if (pictureKindHeadHolds(head, kind.signature))
            return {kind.content, kind.format};
    }
    return {};
}

} // namespace tolv
