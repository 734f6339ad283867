#pragma once

#include <QList>
#include <QString>

#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// The pages and covers of one book, fetched from the book's "items/" collection. The items of a draft
// comic read as comic items without a kind of their own.
namespace Kesv {

class ImageContainerBase;

class ComicItemList : public ResourceListBase {
public:
    // More items than any book holds; the rest of a longer reply is not read.
    static constexpr int maxItems = 4096;

    explicit ComicItemList(const ImageContainerBase& book);

    int apiId() const override;
    QString basePath() const override;
    // "totalItems", then the object entries of "items" appended, each not loaded until it is fetched by
    // itself.
    void importFromJson(const QJsonObject& json) override;

    const QList<ComicItem>& items() const { return items_; }

private:
    QString bookPath_;
    qint64 bookId_;
    QList<ComicItem> items_;
};

// What a list shows for an item: its page number when it has one, the name of its kind and its title in
// brackets ("3:Page(Opening)").
QString comicItemLabel(const ComicItem& item);

} // namespace Kesv
