#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

#include "app/service_endpoints.h"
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

// The sort orders an item list may ask for: 1 title, 2 title descending.
bool isItemListOrdering(int ordering);
// The query's "ordering" when it is one an item list may ask for.
void exportItemListOrdering(QJsonObject& json, int ordering);

// More items than any book holds; the rest of a longer reply is not read.
inline constexpr int kMaxBookItems = 4096;

template <class T>
class ImageItemListTemplate : public ResourceListTemplate<T>, public IImageItemList {
public:
    explicit ImageItemListTemplate(const ImageContainerBase* container = nullptr)
        : container_(container)
    {
    }

    const ImageContainerBase* container() const override { return container_; }
    void setContainer(const ImageContainerBase* container) { container_ = container; }
    ResourceListBase& resourceList() override { return *this; }
    int itemCount() const override { return ResourceListTemplate<T>::count(); }
    const BookItemBase& bookItemAt(int index) const override { return *ResourceListTemplate<T>::at(index); }

    // A new item of the book, owned by the caller; null when the list has no book or its book makes
    // items of another kind (the item it made is deleted).
    T* newItem() const
    {
        if (!container_)
            return nullptr;
        std::unique_ptr<ImageBase> made = container_->newItem();
        auto* item = dynamic_cast<T*>(made.get());
        if (item)
            made.release();
        return item;
    }

    // The drive API and the book's path followed by "items/", asked of a new item of the book.
    int apiId() const override { return int(ApiFamily::drive); }
    QString basePath() const override
    {
        const std::unique_ptr<T> item(newItem());
        return item ? item->basePath() : QString();
    }

    int ordering() const { return ordering_; }
    // Any value is kept; only 1 and 2 are sent.
    void setOrdering(int ordering) { ordering_ = ordering; }
    // The paging keys and the ordering when it is one an item list may ask for.
    void exportToJson(QJsonObject& json) const override
    {
        ResourceListBase::exportToJson(json);
        exportItemListOrdering(json, ordering_);
    }

    // "totalItems" and the items of "items" appended; every item of the list then counts as not loaded
    // until it is fetched by itself.
    void importFromJson(const QJsonObject& json) override
    {
        ResourceListTemplate<T>::importFromJson(json);
        for (T& item : *this)
            item.setLoaded(false);
    }
    // Each object element read into a new item of the book and appended, in order; other elements are
    // skipped, and nothing is read once the list holds kMaxBookItems or when the list makes no items.
    void importFromJsonArray(const QJsonArray& array) override
    {
        for (const QJsonValue& element : array) {
            if (ResourceListTemplate<T>::count() >= kMaxBookItems)
                return;
            if (!element.isObject())
                continue;
            const std::unique_ptr<T> item(newItem());
            if (!item)
                return;
            item->importFromJson(element.toObject());
            this->append(*item);
        }
    }

private:
    const ImageContainerBase* container_ = nullptr;
    int ordering_ = 0;
};

class ComicItemList : public ImageItemListTemplate<ComicItem> {
public:
    explicit ComicItemList(const Comic* comic)
        : ImageItemListTemplate<ComicItem>(comic)
    {
    }
};

class DraftComicItemList : public ImageItemListTemplate<DraftComicItem> {
public:
    explicit DraftComicItemList(const DraftComic* draft)
        : ImageItemListTemplate<DraftComicItem>(draft)
    {
    }
};

// The empty item list of the book's kind, owned by the caller; null for a book of no known kind.
std::unique_ptr<IImageItemList> newItemList(const ImageContainerBase& book);

} // namespace Kesv
