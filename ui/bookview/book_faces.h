#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class QStandardItem;

namespace tolv {
class CImage32;
}

// What lies open in front of the reader of a cloud book: single pages, spreads and the sides of the cover
// sheet, as page slots in reading order.
namespace Kesv {

class BookBase;
class BookItemBase;
class IImageItemList;

// One face. Slot 0 is read first; a null slot is a blank page position. A face has one, two or three slots
// (three: the outside of the cover sheet, the middle slot its spine). Drawn, a left-to-right book has slot 0
// at the left, the others at the right. The pages belong to the item list; a copy shares the lists and
// the row item.
class Face {
public:
    virtual ~Face() = default;

    QList<const BookItemBase*> pages;
    // The pages whose thumbnail is settled (downloaded, on disk or absent), each once.
    QList<const BookItemBase*> thumbnailPages;
    // The row's icon has been made.
    bool hasThumbnail = false;

    // The face's row in the book view's list, made empty on the first call; the model owns it once the
    // row is appended.
    QStandardItem* item();
    // Empties the slots, forgets the row (the model keeps it) and the icon.
    void clear();
    // Every page's picture can be composed: its applied version's export file is on disk (or it has
    // none), or, without an applied version, the page has been fetched. A face of blank slots is ready.
    bool isImageReady() const;
    // The composed picture's size: the export files' sizes side by side, the spine's width between
    // them; 300 x 300 when the sizes do not tell.
    QSize imageSize() const;
    // The same from the pages' thumbnails, without the spine.
    QSize thumbnailSize() const;
    // Notes the page's thumbnail as settled when it is one of the slots; true once every page's is.
    bool markThumbnailReady(const BookItemBase* page);
    // Makes the row's icon once every page's thumbnail is settled; true once it is made. The book gives
    // the reading direction.
    bool updateThumbnail(const BookBase& book, const BookItemBase* page);

    // The size a face of no known sizes takes.
    static constexpr int fallbackSide = 300;

private:
    QStandardItem* item_ = nullptr;
};

// The faces of one book and its item list, in reading order: the cover faces of a comic first, then the
// pages paired by their spreads.
class FaceList {
public:
    virtual ~FaceList() = default;

    QList<Face> faces;
    // What the faces were built from; neither is owned.
    const BookBase* book = nullptr;
    const IImageItemList* itemList = nullptr;

    void build(const BookBase* book, const IImageItemList* itemList);
    void clear();
    // The first face that holds the page; null for a null page or one in no face.
    const Face* faceOf(const BookItemBase* page) const;
};

// A picture file as a new 32-bit image, within the image reader's limits; null when it cannot be read.
std::unique_ptr<tolv::CImage32> loadImage32(const QString& path);

} // namespace Kesv
