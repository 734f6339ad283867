/*
 * Reduces an update-check reply to show or hide, passing through size, JSON and key checks before
 * the revision is compared.
 */
#include "ui/update/update_reply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "app/application_revision.h"

namespace {

constexpr const char* updateReplyKeys[] = {"carevision", "win_64_url", "win_32_url", "mac_url", "version"};

} // namespace

TUpdateVerdict updateVerdict(const QByteArray& body)
{
    if (body.size() > updateReplyMaxBytes)
        return TUpdateVerdict::hide;
    // Malformed JSON and a top-level array both give an empty object here, so the next test covers
    // them.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    if (reply.isEmpty())
        return TUpdateVerdict::hide;
    // Only presence counts; the values of the other four keys are not looked at.
    for (const char* key : updateReplyKeys) {
        if (!reply.contains(QLatin1String(key)))
            return TUpdateVerdict::hide;
    }
    // toInt gives 0 for anything but decimal digits (with an optional sign) that fit an int.
    const int revision = reply.value(QStringLiteral("carevision")).toString().toInt();
    // With a program revision of 120, "120" hides, while "119" and "121" both show.
    return revision == applicationRevision ? TUpdateVerdict::hide : TUpdateVerdict::show;
}
