#pragma once

#include <QMetaType>
#include <QObject>

#include <memory>

#include "engine/image/image32.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace Kesv {
class BookBase;
class Face;
} // namespace Kesv

// A composed face and its display pyramid: the face picture is level 0, which the pyramid reads but does
// not own. Shared, so that a pyramid nobody receives (its window gone before the signal arrived) is freed
// with the last reference.
struct TFacePyramid {
    std::unique_ptr<tolv::CImageTile<tolv::CImage32>> face;
    std::unique_ptr<tolv::CMipmapTile> pyramid;
};
using TFacePyramidPtr = std::shared_ptr<TFacePyramid>;
Q_DECLARE_METATYPE(TFacePyramidPtr)

// Composes one face of a cloud book: its downloaded PNG pages over a light checkerboard, laid out by the
// reading direction, then the seven reduced levels. Runs once, on a thread of its own or on the caller's.
// It only reads the face, its pages and the book, which the book view keeps unchanged while it runs.
class BookViewGenerateImage : public QObject {
    Q_OBJECT

public:
    BookViewGenerateImage(int index, const Kesv::Face* face, const Kesv::BookBase* book, QObject* parent = nullptr);

    // No face is composed beyond these: the sizes come from the service.
    static constexpr int32_t maxFaceSide = 32768;
    static constexpr qint64 maxFacePixels = qint64(1) << 27;
    // The checkerboard's cells are a 64th of the face's width.
    static constexpr int32_t checkerCellsAcross = 64;
    static constexpr uint32_t checkerLight = 0xFFF0F0F0u;
    static constexpr uint32_t checkerWhite = 0xFFFFFFFFu;

    // Draws the face into target, sized to the face: false (target left empty or clear) when a page's
    // picture is not on disk yet, the face is too large, or its pictures cannot be allocated.
    static bool renderFace(const Kesv::Face& face, tolv::CImageTile<tolv::CImage32>& target,
                           const Kesv::BookBase& book);

public slots:
    // Composes the face, emits it and returns it too.
    TFacePyramidPtr doWork();

signals:
    void generateImageFinished(int index, TFacePyramidPtr pyramid);

private:
    int index_;
    const Kesv::Face* face_;
    const Kesv::BookBase* book_;
};
