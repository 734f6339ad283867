// A reply of the cloud service. Whatever the bytes, the envelope reader gives members of their own
// types or none, the account and its options read from the body take only what has the right type, a
// visitor stays unloaded, and the page and related-record imports of the body stay within their bounds,
// each map entry under its own id.
#include <cstdint>
#include <cstdlib>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const bool parsedWell = parsed.parseError.error == QJsonParseError::NoError;
    if (!parsedWell && (!parsed.code.isEmpty() || !parsed.body.isEmpty() || !parsed.envelope.isEmpty()))
        std::abort();
    if (!parsed.code.isEmpty() && !parsed.envelope.value(QStringLiteral("code")).isString())
        std::abort();
    Kesv::AuthUser user;
    user.importFromJson(parsed.body);
    if (!parsed.body.value(QStringLiteral("id")).isDouble() && user.id() != 0)
        std::abort();
    if (user.emailStatus() < -1 || user.emailStatus() > 2)
        std::abort();
    // Figures of the account's options are what the reply held as numbers, or 0.
    const QJsonValue option = parsed.body.value(QStringLiteral("cloudOption"));
    const QJsonValue quota = option.toObject().value(QStringLiteral("storageQuotaBytes"));
    if (!quota.isDouble() && user.cloudOption().storageQuotaBytes() != 0)
        std::abort();
    Kesv::Visitor visitor;
    visitor.importFromJson(parsed.body);
    if (visitor.isLoaded())
        std::abort();
    Kesv::TeamList teamPage;
    teamPage.importFromJson(parsed.body);
    if (teamPage.count() > Kesv::kMaxResourceItems)
        std::abort();

    Kesv::ResourceListTemplate<Kesv::User> page;
    page.importFromJson(parsed.body);
    const QJsonValue items = parsed.body.value(QStringLiteral("items"));
    if (page.totalItems() < 0 || page.count() > Kesv::kMaxResourceItems
        || page.count() > (items.isArray() ? items.toArray().size() : 0))
        std::abort();
    for (const Kesv::User& item : page) {
        if (!item.isLoaded() || item.name().size() > Kesv::User::maxNameLength)
            std::abort();
    }
    Kesv::UserMap users;
    users.importFromJsonArray(parsed.body.value(QStringLiteral("relatedUsers")).toArray());
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it->id() != it.key())
            std::abort();
    }
    const Kesv::TeamMap teams = Kesv::relatedTeams(parsed.body);
    for (auto it = teams.cbegin(); it != teams.cend(); ++it) {
        if (it.key() < 1 || it->id() != it.key())
            std::abort();
    }
    return 0;
}
