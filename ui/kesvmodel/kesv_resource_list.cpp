#include "ui/kesvmodel/kesv_resource_list.h"

#include <limits>

#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

void ResourceListBase::exportToJson(QJsonObject& json) const
{
    if (page_ > 0)
        json.insert(QStringLiteral("page"), page_);
    if (itemsPerPage_ > 0)
        json.insert(QStringLiteral("itemsPerPage"), itemsPerPage_);
}

int replyTotalItems(const QJsonObject& json)
{
    const qint64 total = jsonInteger(json, QStringLiteral("totalItems"));
    if (total <= 0)
        return 0;
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(total);
}

} // namespace Kesv
