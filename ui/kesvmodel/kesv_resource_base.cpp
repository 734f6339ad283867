#include "ui/kesvmodel/kesv_resource_base.h"

#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

qint64 jsonIntegerOr(const QJsonObject& object, const QString& key, qint64 fallback)
{
    return object.value(key).isDouble() ? jsonInteger(object, key) : fallback;
}

} // namespace Kesv
