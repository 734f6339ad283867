/*
 * Works out which pages of a cloud book lie open together and how large the picture of each such
 * face is, and draws the small icon for its row. FaceList::build() sorts the item list into covers
 * and running pages, lays the covers out by the comic's cover source, then pairs the rest by
 * reading direction and by each page's spread. A Face then answers from its slots alone: callers
 * report thumbnails one by one through updateThumbnail(), which draws once the last is settled.
 * Faces hold plain pointers into the item list, so they must be cleared or rebuilt before that
 * list goes.
 */
#include "ui/bookview/book_faces.h"

#include <QIcon>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QStandardItem>

#include <algorithm>
#include <utility>

#include "engine/image/image32.h"
#include "engine/io/picture_read.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"

namespace Kesv {

namespace {

// These numbers are compared as they are with what the book returns from
// pageProgressionDirection(), so they must not be renumbered.
enum class Direction { leftToRight = 1, rightToLeft = 2, topToBottom = 3 };
enum class Spread { automatic = 1, center = 2, left = 3, right = 4 };
// The comic item kinds the faces place; every other one is a page.
enum class ItemKind { nonpage = 3, cover1 = 4, cover2 = 5, cover3 = 6, cover4 = 7, cover14 = 8, cover23 = 9 };
// How a comic's cover was made, which decides its cover faces.
enum class CoverSource { none = 0, single1 = 1, single2 = 2, single4 = 3, single4spine = 4, spread1 = 5, spread2 = 6 };

constexpr uint32_t opaqueWhite = 0xFFFFFFFFu;
constexpr uint8_t fullOpacity = 255;

const ComicItem* asComicItem(const BookItemBase* page)
{
    // Null for a null page as well as for a page that is no comic item, so callers need no test of
    // their own.
    return dynamic_cast<const ComicItem*>(page);
}

bool isSpine(const BookItemBase* page)
{
    const ComicItem* comic = asComicItem(page);
    return comic && comic->comicItemType() == ComicItem::spine;
}

// The first cover of each kind, by kind.
using CoverTable = QMap<int, const BookItemBase*>;

// The slots of a comic's cover faces for its cover source; a kind the book lacks is a blank slot.
QList<QList<const BookItemBase*>> coverFaces(int source, const CoverTable& covers)
{
    const auto slot = [&covers](ItemKind kind) { return covers.value(int(kind), nullptr); };
    switch (CoverSource(source)) {
    case CoverSource::none:
        // Without a cover source there is a face only if the book has a plain cover; the sources
        // below make their faces even when all the slots are blank.
        if (covers.contains(ComicItem::cover))
            return {{covers.value(ComicItem::cover)}};
        return {};
    case CoverSource::single1:
        return {{nullptr, slot(ItemKind::cover1)}};
    case CoverSource::single2:
        return {{slot(ItemKind::cover4), slot(ItemKind::cover1)}};
    case CoverSource::single4:
        return {{slot(ItemKind::cover4), slot(ItemKind::cover1)}, {slot(ItemKind::cover2), slot(ItemKind::cover3)}};
    case CoverSource::single4spine:
        return {{slot(ItemKind::cover4), covers.value(ComicItem::spine, nullptr), slot(ItemKind::cover1)},
                {slot(ItemKind::cover2), slot(ItemKind::cover3)}};
    case CoverSource::spread1:
        return {{slot(ItemKind::cover14)}};
    case CoverSource::spread2:
        return {{slot(ItemKind::cover14)}, {slot(ItemKind::cover23)}};
    }
    return {};
}

// The size of a face from the sizes of its pages (the spine's apart) and its slot count: one page alone,
// two side by side, one page of a spread as if its partner matched it.
QSize composedSize(qsizetype slotCount, const QList<QSize>& sizes, const QSize* spine)
{
    const QSize fallback(Face::fallbackSide, Face::fallbackSide);
    if (slotCount == 1)
        return sizes.size() == 1 ? sizes.front() : fallback;
    if (slotCount != 2 && slotCount != 3)
        return fallback;
    // Pages of 800 x 1200 and 700 x 1100 make 1500 x 1200, and a 50 x 1200 spine widens that to
    // 1550. A lone 800 x 1200 page in two slots makes 1600 x 1200, which leaves room for the blank
    // side.
    QSize size;
    if (sizes.size() == 1)
        size = QSize(2 * sizes[0].width(), sizes[0].height());
    else if (sizes.size() == 2)
        size = QSize(sizes[0].width() + sizes[1].width(), std::max(sizes[0].height(), sizes[1].height()));
    else
        return fallback;
    if (slotCount == 3 && spine)
        size = QSize(size.width() + spine->width(), std::max(size.height(), spine->height()));
    return size;
}

} // namespace

QStandardItem* Face::item()
{
    if (!item_)
        item_ = new QStandardItem;
    return item_;
}

void Face::clear()
{
    pages.clear();
    thumbnailPages.clear();
    item_ = nullptr;
    hasThumbnail = false;
}

bool Face::isImageReady() const
{
    return std::all_of(pages.begin(), pages.end(), [](const BookItemBase* page) {
        if (!page)
            return true;
        const ImageVersion& applied = page->appliedVersion();
        if (applied.isNull())
            return page->isLoaded();
        return applied.exportFile().isNull() || !applied.exportFile().localFilePath().isEmpty();
    });
}

QSize Face::imageSize() const
{
    QList<QSize> sizes;
    QSize spine;
    bool hasSpine = false;
    for (const BookItemBase* page : pages) {
        // A page skipped here still counts as a slot, so the size comes from doubling its partner
        // or from the fallback side.
        if (!page || page->appliedVersion().isNull() || page->appliedVersion().exportFile().isNull())
            continue;
        const ImageFile& file = page->appliedVersion().exportFile();
        if (isSpine(page)) {
            spine = QSize(file.width(), file.height());
            hasSpine = true;
        } else {
            sizes.append(QSize(file.width(), file.height()));
        }
    }
    return composedSize(pages.size(), sizes, hasSpine ? &spine : nullptr);
}

QSize Face::thumbnailSize() const
{
    QList<QSize> sizes;
    for (const BookItemBase* page : pages)
        if (page && !isSpine(page) && !page->thumbnail().isNull())
            sizes.append(QSize(page->thumbnail().width(), page->thumbnail().height()));
    // The spine is neither counted nor passed, so a three-slot cover sheet measures as its two
    // outer pages.
    return composedSize(pages.size(), sizes, nullptr);
}

bool Face::markThumbnailReady(const BookItemBase* page)
{
    if (page && pages.contains(page) && !thumbnailPages.contains(page))
        thumbnailPages.append(page);
    return std::all_of(pages.begin(), pages.end(),
                       [this](const BookItemBase* slot) { return !slot || thumbnailPages.contains(slot); });
}

bool Face::updateThumbnail(const BookBase& book, const BookItemBase* page)
{
    if (hasThumbnail)
        return true;
    if (!markThumbnailReady(page))
        return false;
    const QSize size = thumbnailSize();
    tolv::CImage32 icon;
    // A failure here leaves hasThumbnail false, so a later call tries again.
    if (!icon.resize(size.width(), size.height()))
        return false;
    icon.fill(opaqueWhite);
    const auto picture = [](const BookItemBase* slot) -> std::unique_ptr<tolv::CImage32> {
        if (!slot || slot->thumbnail().isNull() || slot->thumbnail().localFilePath().isEmpty())
            return nullptr;
        return loadImage32(slot->thumbnail().localFilePath());
    };
    const auto place = [&icon](const tolv::CImage32* image, bool atLeft, bool centred) {
        if (!image)
            return;
        // Each picture sits against its own outer edge: with one 100 x 140 thumbnail in two slots
        // the icon is 200 wide, and at the right the picture starts at 200 - 100 = 100.
        const int32_t x = atLeft ? 0 : icon.width - image->width;
        const int32_t y = centred ? (icon.height - image->height) / 2 : 0;
        icon.blendImage(x, y, *image, fullOpacity);
    };
    if (pages.size() == 1) {
        place(picture(pages[0]).get(), true, false);
    } else if (pages.size() == 2 || pages.size() == 3) {
        // The middle of three slots is the spine, which the thumbnail leaves out.
        const bool firstAtLeft = book.pageProgressionDirection() == int(Direction::leftToRight);
        // The temporary picture lives until the end of the statement, which is as long as place()
        // needs it. A blank or unreadable slot stays white.
        place(picture(pages.front()).get(), firstAtLeft, true);
        place(picture(pages.back()).get(), !firstAtLeft, true);
    }
    QImage image(size, QImage::Format_ARGB32);
    icon.toQImage(image, 0);
    item()->setIcon(QIcon(QPixmap::fromImage(image)));
    hasThumbnail = true;
    return true;
}

void FaceList::build(const BookBase* newBook, const IImageItemList* newItemList)
{
    // Done first because the old faces point into the old item list. With a null book or list the
    // face list stays empty.
    clear();
    book = newBook;
    itemList = newItemList;
    if (!book || !itemList)
        return;
    CoverTable covers;
    QList<const BookItemBase*> sequence;
    for (int i = 0; i < itemList->itemCount(); ++i) {
        const BookItemBase* page = &itemList->bookItemAt(i);
        if (const ComicItem* comic = asComicItem(page)) {
            if (comic->isCover()) {
                // A second cover of the same kind is dropped, and no cover ever reaches the
                // running pages.
                if (!covers.contains(comic->comicItemType()))
                    covers.insert(comic->comicItemType(), page);
                continue;
            }
            if (comic->comicItemType() == int(ItemKind::nonpage))
                continue;
        }
        sequence.append(page);
    }
    if (const auto* comic = dynamic_cast<const Comic*>(book))
        for (const QList<const BookItemBase*>& coverSlots : coverFaces(comic->coverSourceType(), covers)) {
            Face face;
            face.pages = coverSlots;
            faces.append(face);
        }

    const int direction = book->pageProgressionDirection();
    // For a direction that is none of the three both stay false: left and right pages then pair up
    // simply in order.
    const bool ltr = direction == int(Direction::leftToRight);
    const bool rtl = direction == int(Direction::rightToLeft);
    Face open;
    const auto close = [this, &open] {
        faces.append(open);
        open = Face();
    };
    // Take a left-to-right book that does not place its first page itself, with pages A, B left, C
    // right, D, E right. A opens a face, B closes it with a blank, C completes B and E completes
    // D: A + blank, B + C, D + E. Without D, E would follow a blank.
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        const BookItemBase* page = sequence[i];
        const Spread spread = Spread(page->renditionPageSpread());
        if (direction == int(Direction::topToBottom)) {
            open.pages = {page};
            close();
            continue;
        }
        if (spread == Spread::center) {
            if (!open.pages.isEmpty()) {
                open.pages.append(nullptr);
                close();
            }
            open.pages = {page};
            close();
        } else if (spread == Spread::left || spread == Spread::right) {
            // A page bound to one side: the side a new spread starts on closes the open one with a blank;
            // the other side starts a spread after a blank.
            const bool startsSpread = spread == Spread::left ? ltr : rtl;
            const bool endsSpread = spread == Spread::left ? rtl : ltr;
            if (startsSpread && !open.pages.isEmpty()) {
                open.pages.append(nullptr);
                close();
            } else if (endsSpread && open.pages.isEmpty()) {
                open.pages.append(nullptr);
            }
            open.pages.append(page);
        } else if (i > 0) {
            open.pages.append(page);
        } else {
            // Only the first page asks the book for a default. In a left-to-right book that puts
            // it on the right, it closes as blank and page, and the second page starts a fresh
            // spread.
            const Spread first = Spread(book->defaultRenditionFirstPageSpread());
            if (first == Spread::center) {
                open.pages = {page};
                close();
            } else if ((first == Spread::right && ltr) || (first == Spread::left && rtl)) {
                open.pages = {nullptr, page};
                close();
            } else {
                open.pages.append(page);
            }
        }
        // A face closes as soon as it holds two slots, so open never carries more than one slot
        // into the next page.
        if (open.pages.size() >= 2)
            close();
    }
    if (!open.pages.isEmpty()) {
        if (direction != int(Direction::topToBottom))
            open.pages.append(nullptr);
        close();
    }
}

void FaceList::clear()
{
    // Dropping a face does not delete its row item, which the face holds only as a plain pointer.
    faces.clear();
    book = nullptr;
    itemList = nullptr;
}

const Face* FaceList::faceOf(const BookItemBase* page) const
{
    if (!page)
        return nullptr;
    // The result points into faces and is dead once the list is built again or cleared.
    for (const Face& face : faces)
        if (face.pages.contains(page))
            return &face;
    return nullptr;
}

std::unique_ptr<tolv::CImage32> loadImage32(const QString& path)
{
    auto image = std::make_unique<tolv::CImage32>();
    if (!tolv::readPictureFile(path, *image).ok())
        return nullptr;
    return image;
}

} // namespace Kesv
