/*
 * Reads integers from JSON members, giving the caller's fallback where no usable number is found.
 */
#include "ui/kesvmodel/kesv_resource_base.h"

#include <cmath>
#include <limits>

#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

qint64 jsonIntegerOr(const QJsonObject& object, const QString& key, qint64 fallback)
{
    return object.value(key).isDouble() ? jsonInteger(object, key) : fallback;
}

int jsonInt32Or(const QJsonObject& object, const QString& key, int fallback)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // A fraction such as 2.5 differs from its truncated value and is refused. The limits are
    // tested before the cast, which is undefined for numbers an int cannot hold.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

} // namespace Kesv
