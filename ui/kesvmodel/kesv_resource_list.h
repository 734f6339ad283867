#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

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

} // namespace Kesv
