/*
 * Reads the set of contest codes already shown out of JSON and counts the supported contests
 * outside it.
 */
#include "ui/home/contest_seen_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ui/kesvmodel/kesv_contest.h"

std::optional<QSet<QString>> seenContestCodes(const QByteArray& json)
{
    // Text that does not parse gives an empty object, which then counts as lacking the key.
    return seenContestCodes(QJsonDocument::fromJson(json).object());
}

std::optional<QSet<QString>> seenContestCodes(const QJsonObject& object)
{
    // A missing key gives no set, an empty array an empty one; newContestCount() counts the same
    // for both.
    if (!object.contains(QStringLiteral("masterCodes")))
        return std::nullopt;
    QSet<QString> codes;
    for (const QJsonValue& code : object.value(QStringLiteral("masterCodes")).toArray())
        codes.insert(code.toString());
    return codes;
}

int newContestCount(const Kesv::ContestList& contests, const std::optional<QSet<QString>>& seen)
{
    int count = 0;
    for (int index = 0; index < contests.count(); ++index) {
        const Kesv::Contest* contest = contests.at(index);
        if (contest->isSupportedCategory() && (!seen || !seen->contains(contest->contestMasterCode())))
            ++count;
    }
    return count;
}
