#include "ui/kesvmodel/kesv_resources.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

#include "app/app_context.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {

enum class PermissionMessageText { cannotContinue = 9300, permissionDenied = 9301 };

} // namespace

qint64 jsonInteger(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    // Whole numbers are kept exactly; a fraction truncates, and anything beyond 64 bits is no number.
    const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
    if (whole != std::numeric_limits<qint64>::min())
        return whole;
    const double number = std::trunc(value.toDouble());
    if (!std::isfinite(number) || number <= -9.2e18 || number >= 9.2e18)
        return 0;
    return qint64(number);
}

void PermissionMixin::importPermission(const QJsonObject& json)
{
    requesterPermission_ = permissionRoleFromString(json.value(QStringLiteral("requesterPermission")).toString());
}

bool PermissionMixin::checkPermission(int role) const
{
    if (hasPermission(role))
        return true;
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Warning, QString(), context.messageText(int(PermissionMessageText::cannotContinue)),
                    QMessageBox::Ok);
    box.setInformativeText(context.messageText(int(PermissionMessageText::permissionDenied)));
    runCloudBox(box);
    return false;
}

} // namespace Kesv

QString compactUuidString(const QUuid& id)
{
    return id.toString(QUuid::Id128);
}
