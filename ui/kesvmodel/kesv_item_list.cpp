#include "ui/kesvmodel/kesv_item_list.h"

#include <QJsonArray>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace Kesv {

ComicItemList::ComicItemList(const ImageContainerBase& book)
    : bookPath_(book.path())
    , bookId_(book.id())
{
}

int ComicItemList::apiId() const
{
    return int(ApiFamily::drive);
}

QString ComicItemList::basePath() const
{
    return bookPath_ + QStringLiteral("items/");
}

void ComicItemList::importFromJson(const QJsonObject& json)
{
    setTotalItems(replyTotalItems(json));
    for (const QJsonValue& element : json.value(QStringLiteral("items")).toArray()) {
        if (items_.size() >= maxItems)
            break;
        if (!element.isObject())
            continue;
        ComicItem item(-1);
        item.setParentId(bookId_);
        item.importFromJson(element.toObject());
        item.setLoaded(false);
        items_.append(item);
    }
}

QString comicItemLabel(const ComicItem& item)
{
    // The kind names of the general messages, by kind from 1 (page).
    constexpr int kindTexts[] = {1001, 1000, 1002, 1010, 1011, 1012, 1013, 1014, 1015, 1009};
    constexpr int otherText = 1002;
    const int kind = item.comicItemType();
    const AppContext& context = AppContext::instance();
    QString label;
    if (item.pageNumber() > 0)
        label = QString::number(item.pageNumber()) + QLatin1Char(':');
    label += context.messageText(kind >= 1 && kind <= 10 ? kindTexts[kind - 1] : otherText);
    if (!item.title().isEmpty())
        label += QStringLiteral("(%1)").arg(item.title());
    return label;
}

} // namespace Kesv
