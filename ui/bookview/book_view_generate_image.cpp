/*
 * Draws one face of a cloud book at full size and builds its display pyramid, on whichever thread
 * calls doWork(). doWork() lets renderFace() check the face, lay down the checkerboard and blend
 * the pages over it, then reduces the result and both emits and returns it. The object keeps only
 * plain pointers to the face and the book, so both must outlive the work and stay unchanged.
 */
#include "ui/bookview/book_view_generate_image.h"

#include <algorithm>
#include <array>

#include "engine/io/png_read.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "ui/bookview/book_faces.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr qsizetype maxSlots = 3;
constexpr int leftToRight = 1;

// The page's downloaded PNG, read whole into 32 bits; nothing for a page without one.
std::unique_ptr<tolv::TPNGReadInfo> readPage(const Kesv::BookItemBase* page)
{
    if (!page || page->appliedVersion().isNull() || page->appliedVersion().exportFile().isNull())
        return nullptr;
    const QString path = page->appliedVersion().exportFile().localFilePath();
    if (path.isEmpty() || !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return nullptr;
    auto read = std::make_unique<tolv::TPNGReadInfo>();
    read->force32 = true;
    tolv::readPngFile(path.toStdU16String(), *read);
    return read;
}

} // namespace

BookViewGenerateImage::BookViewGenerateImage(int index, const Kesv::Face* face, const Kesv::BookBase* book,
                                             QObject* parent)
    : QObject(parent), index_(index), face_(face), book_(book)
{
    // A queued signal can carry the pyramid to another thread only if its type is registered, and
    // this runs before anything can connect to the object.
    qRegisterMetaType<TFacePyramidPtr>();
}

bool BookViewGenerateImage::renderFace(const Kesv::Face& face, tolv::CImageTile<tolv::CImage32>& target,
                                       const Kesv::BookBase& book)
{
    if (!face.isImageReady())
        return false;
    const QSize size = face.imageSize();
    const int32_t w = size.width();
    const int32_t h = size.height();
    // The sizes are those recorded for the export files: 16384 x 8192 is exactly maxFacePixels and
    // passes, 16384 x 16384 does not.
    if (w <= 0 || h <= 0 || w > maxFaceSide || h > maxFaceSide || qint64(w) * h > maxFacePixels)
        return false;
    if (!target.resize(w, h))
        return false;
    tolv::CImage32 background;
    if (!background.resize(w, h))
        return false;
    // A face 1600 wide gets cells of 25 pixels; below 64 the division gives 0.
    const int32_t cell = w / checkerCellsAcross;
    // A face too narrow for a cell of a pixel is plain light.
    if (cell > 0)
        background.fillChecker(checkerLight, checkerWhite, cell);
    else
        background.fill(checkerLight);
    target.pasteImage(tolv::TLayerBlend(), 0, 0, background);

    // Keeps the decoded pages alive until the last blend, since place() works on plain pointers
    // into them.
    std::array<std::unique_ptr<tolv::TPNGReadInfo>, maxSlots> pagesRead;
    const qsizetype count = face.pages.size();
    for (qsizetype i = 0; i < std::min(count, maxSlots); ++i)
        pagesRead[size_t(i)] = readPage(face.pages[i]);
    tolv::TLayerBlend paste;
    paste.op = tolv::PASTE_NORMAL;
    const auto place = [&](qsizetype slot, bool atLeft, bool inMiddle) {
        // A blank slot or a page without a picture is skipped and shows the checkerboard.
        tolv::CImageTile<tolv::CImage32>* page = pagesRead[size_t(slot)] ? pagesRead[size_t(slot)]->image32 : nullptr;
        if (!page || page->width() <= 0 || page->height() <= 0)
            return;
        const int32_t x = inMiddle ? (w - page->width()) / 2 : atLeft ? 0 : w - page->width();
        target.blendRectAll(paste, x, (h - page->height()) / 2, *page);
    };
    const bool ltr = book.pageProgressionDirection() == leftToRight;
    if (count == 1) {
        if (tolv::CImageTile<tolv::CImage32>* page = pagesRead[0] ? pagesRead[0]->image32 : nullptr)
            target.blendRectAll(paste, 0, 0, *page);
    } else if (count == 2 || count == 3) {
        // From left to right, so that a page further right covers the one to its left.
        const qsizetype last = count - 1;
        place(ltr ? 0 : last, true, false);
        if (count == 3)
            place(1, false, true);
        place(ltr ? last : 0, false, false);
    }
    return true;
}

TFacePyramidPtr BookViewGenerateImage::doWork()
{
    auto result = std::make_shared<TFacePyramid>();
    result->face = std::make_unique<tolv::CImageTile<tolv::CImage32>>();
    if (face_ && book_)
        renderFace(*face_, *result->face, *book_);
    // The pyramid refers to the face, so the face must exist first and go last; the member order
    // of TFacePyramid sees to that.
    result->pyramid = std::make_unique<tolv::CMipmapTile>(result->face.get());
    result->pyramid->resetLevels();
    result->pyramid->rebuildLevels();
    // Sent even when renderFace() drew nothing: the dialog's worker thread ends on this signal.
    emit generateImageFinished(index_, result);
    return result;
}
