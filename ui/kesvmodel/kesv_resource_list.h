#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

#include "ui/kesvmodel/kesv_resource_base.h"

// What every list of cloud resources answers: the API family and collection it is fetched from, the
// query it sends and the reply it reads, and the paging numbers of the last fetch.
namespace Kesv {

class ResourceListBase {
public:
    virtual ~ResourceListBase() = default;

    virtual int apiId() const = 0;
    // The collection the list is fetched from, ending with "/".
    virtual QString basePath() const = 0;
    // The query: "page" and "itemsPerPage" when they are above 0; lists add their own keys.
    virtual void exportToJson(QJsonObject& json) const;
    // Reads a reply of the service, appending its items; never fails: missing or mistyped members give
    // their defaults.
    virtual void importFromJson(const QJsonObject& json) = 0;

    // 1-based; 0 asks for no page.
    int page() const { return page_; }
    void setPage(int page) { page_ = page; }
    int itemsPerPage() const { return itemsPerPage_; }
    void setItemsPerPage(int count) { itemsPerPage_ = count; }
    // The service's count of everything the query matches, from the last reply; never negative.
    int totalItems() const { return totalItems_; }
    void setTotalItems(int count) { totalItems_ = count; }
    // When the list was last filled from the service.
    const QDateTime& fetchedAt() const { return fetchedAt_; }
    void setFetchedAt(const QDateTime& at) { fetchedAt_ = at; }

private:
    int page_ = 0;
    int itemsPerPage_ = 0;
    int totalItems_ = 0;
    QDateTime fetchedAt_;
};

// "totalItems" of a reply as a count: missing, mistyped or negative give 0, and a count beyond an int
// gives the largest int.
int replyTotalItems(const QJsonObject& json);

// More resources than a list or map of related records holds: the elements of a reply beyond it are not
// read, so that a hostile reply cannot grow a list without end.
constexpr int kMaxResourceItems = 100000;

// A list of resources of one class, held by value: the Qt list itself, with the paging of the list it is
// fetched as. T is a resource (ResourceBase) that can be made empty and copied. The paging part is a
// virtual base, so that a list that is also an artwork list holds it once.
template <class T>
class ResourceListTemplate : public QList<T>, public virtual ResourceListBase, public IJsonArrayImportable {
public:
    // The number of items, and the item at an index that lies in 0 to count() - 1 (not checked). The
    // modifiable form first unshares the storage from any copy of the list, so a change through it never
    // reaches the copy.
    int count() const { return int(QList<T>::size()); }
    T* at(int index) { return &QList<T>::operator[](index); }
    const T* at(int index) const { return &QList<T>::at(index); }
    // A new empty item, owned by the caller; lists whose items know their image, book or artwork make
    // them so. Null when the list cannot make one.
    virtual T* newItem() const { return new T(); }
    // The most items the list reads from replies; the rest of a longer reply is not read.
    virtual int itemLimit() const { return kMaxResourceItems; }

    // The family and collection of the items, asked of a new item.
    int apiId() const override
    {
        const std::unique_ptr<T> item(newItem());
        return item ? item->apiId() : 0;
    }
    QString basePath() const override
    {
        const std::unique_ptr<T> item(newItem());
        return item ? item->basePath() : QString();
    }

    // "totalItems", then the items of "items" appended.
    void importFromJson(const QJsonObject& json) override
    {
        setTotalItems(replyTotalItems(json));
        importFromJsonArray(json.value(QStringLiteral("items")).toArray());
    }
    // Each object element read into a new item and appended, in order; other elements are skipped, and
    // nothing is read once the list holds itemLimit() items or when the list makes no item. The list is
    // not emptied first.
    void importFromJsonArray(const QJsonArray& array) override
    {
        const int limit = itemLimit();
        for (const QJsonValue& element : array) {
            if (count() >= limit)
                return;
            if (!element.isObject())
                continue;
            const std::unique_ptr<T> item(newItem());
            if (!item)
                return;
            item->importFromJson(element.toObject());
            QList<T>::append(std::move(*item));
        }
    }
};

// Related records of a reply by id (users or teams), in id order. T is a resource with a 64-bit id().
template <class K, class T>
class ResourceMapTemplate : public QMap<K, T>, public IJsonArrayImportable {
public:
    // Each object element read into a record and kept under its id (0 when it has none) unless the map
    // already holds that id: the first record of an id wins. Other elements are skipped, nothing is read
    // once the map holds kMaxResourceItems, and the map is not emptied first.
    void importFromJsonArray(const QJsonArray& array) override
    {
        for (const QJsonValue& element : array) {
            if (QMap<K, T>::size() >= kMaxResourceItems)
                return;
            if (!element.isObject())
                continue;
            T item;
            item.importFromJson(element.toObject());
            const K id = item.id();
            if (!QMap<K, T>::contains(id))
                QMap<K, T>::insert(id, item);
        }
    }
};

} // namespace Kesv
