#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// The pages and covers of one book, fetched from the book's "items/" collection. The list knows its
// book (not owned: the book outlives the list) and makes every item through it, so that each item knows
// its book, owner and parent before it reads its JSON.
namespace Kesv {

// What a caller that holds a list of either kind of book sees of it.
class IImageItemList {
public:
    virtual ~IImageItemList() = default;
    // The book the list was made for; null for none.
    virtual const ImageContainerBase* container() const = 0;
    // The list as the fetch call fills it.
    virtual ResourceListBase& resourceList() = 0;
    virtual int itemCount() const = 0;
    // The item at an index in 0 to itemCount() - 1 (not checked).
    virtual const BookItemBase& bookItemAt(int index) const = 0;
};

// More items than any book holds; the rest of a longer reply is not read.
inline constexpr int kMaxBookItems = 4096;

// The item list of a book: an artwork list whose items are made by the book, so that each knows its
// book, owner and parent before it reads its JSON. It sends the title orderings only.
template <class T>
class ImageItemListTemplate : public ArtworkListTemplate<T>, public IImageItemList {
public:
    explicit ImageItemListTemplate(const ImageContainerBase* container = nullptr) : container_(container) {}

    const ImageContainerBase* container() const override { return container_; }
    void setContainer(const ImageContainerBase* container) { container_ = container; }
    ResourceListBase& resourceList() override { return *this; }
    int itemCount() const override { return this->count(); }
    const BookItemBase& bookItemAt(int index) const override { return *this->at(index); }

    // A new item of the book, owned by the caller; null when the list has no book or its book makes
    // items of another kind (the item it made is deleted).
    T* newItem() const override
    {
        if (!container_)
            return nullptr;
        std::unique_ptr<ImageBase> made = container_->newItem();
        auto* item = dynamic_cast<T*>(made.get());
        if (item)
            made.release();
        return item;
    }
    int itemLimit() const override { return kMaxBookItems; }

    // "totalItems" and the items of "items" appended; every item of the list then counts as not loaded
    // until it is fetched by itself.
    void importFromJson(const QJsonObject& json) override
    {
        ResourceListTemplate<T>::importFromJson(json);
        for (T& item : *this)
            item.setLoaded(false);
    }

private:
    const ImageContainerBase* container_ = nullptr;
};

class ComicItemList : public ImageItemListTemplate<ComicItem> {
public:
    explicit ComicItemList(const Comic* comic) : ImageItemListTemplate<ComicItem>(comic) {}
};

class DraftComicItemList : public ImageItemListTemplate<DraftComicItem> {
public:
    explicit DraftComicItemList(const DraftComic* draft) : ImageItemListTemplate<DraftComicItem>(draft) {}
};

// The empty item list of the book's kind, owned by the caller; null for a book of no known kind.
std::unique_ptr<IImageItemList> newItemList(const ImageContainerBase& book);

} // namespace Kesv
