/*
 * Carries layer images to the system clipboard and takes outside pictures in. Outgoing tiled
 * images pass through one template, which lays them out in a QImage of the format their depth
 * calls for. Incoming ones are sorted by bit depth in readOutsideImage, which fills one of three
 * engine images and sets depth last, so a failed read leaves depth as it was.
 */
#include "engine/io/clipboard_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "engine/image/qimage_convert.h"

namespace tolv {

namespace {

QClipboard* applicationClipboard()
{
    // A plain QCoreApplication, or none at all, fails the cast and gives null, so callers must
    // test the result.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

template <class TileImage>
bool putTiledImage(const CImageTile<TileImage>& image, QImage::Format format)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard)
        return false;
    QImage out(image.width(), image.height(), format);
    // An image with no width or height ends here too, as does a failed allocation.
    if (out.isNull())
        return false;
    if (format == QImage::Format_Indexed8) {
        // Entry i is an opaque grey of level i: 128 gives 0xff808080.
        QList<QRgb> greys(256);
        for (int32_t i = 0; i < 256; ++i)
            greys[i] = 0xff000000u + uint32_t(i) * 0x010101u;
        out.setColorTable(greys);
    }
    image.toQImage(out, 0);
    clipboard->setImage(out, QClipboard::Clipboard);
    return true;
}

int32_t greyOfEntry(QRgb colour)
{
    // The weights add up to 65535, so white comes out as exactly 255 and black as 0.
    return (qRed(colour) * 19595 + qGreen(colour) * 38469 + qBlue(colour) * 7471) / 65535;
}

// A monochrome picture in the engine's bits: the table's darker entry is ink, whichever index
// holds it and whichever bit order the rows have.
bool readMonochrome(const QImage& source, CImage1& image)
{
    // Brings both bit orders to Format_Mono, so only the table's order is left to settle.
    QImage mono = source.convertToFormat(QImage::Format_Mono);
    if (mono.isNull())
        return false;
    // Missing entries count as black at 0 and white at 255. With that table 255 >= 0 inverts, and
    // the black pixels become set bits; with white first, 0 >= 255 fails and the bits stay.
    const QList<QRgb> table = mono.colorTable();
    const int32_t grey0 = table.size() > 0 ? greyOfEntry(table[0]) : 0;
    const int32_t grey1 = table.size() > 1 ? greyOfEntry(table[1]) : 255;
    // The engine reads a set bit as ink: index 0 becomes the set bit unless index 1 is darker.
    if (grey1 >= grey0)
        mono.invertPixels();
    return fromQImage1(mono, image);
}

} // namespace

bool toClipboard(const CImageTile<CImage32>& image)
{
    return putTiledImage(image, QImage::Format_ARGB32);
}

bool toClipboard(const CImageTile<CImage8>& image)
{
    return putTiledImage(image, QImage::Format_Indexed8);
}

bool toClipboard(const CImageTile<CImage1>& image)
{
    return putTiledImage(image, QImage::Format_Mono);
}

bool clipboardHasImage()
{
    QClipboard* clipboard = applicationClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    return data && data->hasImage();
}

bool readOutsideImage(const QImage& source, CImage32& image32, CImage8& image8, CImage1& image1, int32_t& depth,
                      int32_t maxSide)
{
    // Tested before any conversion, so a refusal here touches no output; a side equal to maxSide
    // passes.
    if (source.isNull() || source.width() > maxSide || source.height() > maxSide)
        return false;
    if (source.depth() == 32) {
        if (!fromQImage(source, image32) || image32.width != source.width() || image32.height != source.height())
            return false;
        depth = 32;
        return true;
    }
    if (source.depth() == 1) {
        if (!readMonochrome(source, image1))
            return false;
        depth = 1;
        return true;
    }
    // Other depths, such as 24 or 64 bits, are reduced to a palette of at most 256 colours first.
    const QImage indexed = source.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull() || !fromQImage8(indexed, image8))
        return false;
    depth = 8;
    return true;
}

bool readClipboardImage(CImage32& image32, CImage8& image8, CImage1& image1, int32_t& depth, int32_t maxSide)
{
    if (!clipboardHasImage())
        return false;
    // The clipboard pointer needs no test here, since clipboardHasImage is false without one.
    return readOutsideImage(applicationClipboard()->image(QClipboard::Clipboard), image32, image8, image1, depth,
                            maxSide);
}

} // namespace tolv
