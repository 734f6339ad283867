#include "ui/kesvmodel/kesv_contest.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app_context.h"
#include "app/service_endpoints.h"

namespace Kesv {

int Contest::apiId() const
{
    return int(ApiFamily::pub);
}

QString Contest::path() const
{
    if (contestMasterCode_.isEmpty())
        return basePath();
    // A code of dots alone would be a step in the path once the address is read ("%2E" is "."): no
    // contest has one, so it has no address.
    if (contestMasterCode_.count(QLatin1Char('.')) == contestMasterCode_.size())
        return QString();
    // "/", "?", "#" and every other character outside the unreserved set are escaped.
    return basePath() + QString::fromLatin1(QUrl::toPercentEncoding(contestMasterCode_)) + QStringLiteral("/watch/");
}

namespace {

// A whole number within 32 bits, else 0: a rule the service wrote wrongly is no rule at all.
int ruleValue(const QJsonValue& value)
{
    const double number = value.toDouble(0.0);
    if (!value.isDouble() || number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

ContestCategory readCategory(const QJsonObject& json)
{
    ContestCategory category;
    category.categoryCode = json.value(QStringLiteral("categoryCode")).toString();
    const QJsonValue validation = json.value(QStringLiteral("validation"));
    if (validation.isUndefined())
        return category;
    const QJsonObject rules = validation.toObject();
    const auto readInt = [&rules](const char* key, int& field) {
        if (rules.contains(QLatin1String(key)))
            field = ruleValue(rules.value(QLatin1String(key)));
    };
    readInt("contentHeightPxMax", category.contentHeightPxMax);
    readInt("contentHeightPxMin", category.contentHeightPxMin);
    readInt("contentWidthPxMax", category.contentWidthPxMax);
    readInt("contentWidthPxMin", category.contentWidthPxMin);
    if (rules.contains(QStringLiteral("requireTitle")))
        category.requireTitle = rules.value(QStringLiteral("requireTitle")).toBool();
    readInt("descriptionLengthMax", category.descriptionLengthMax);
    readInt("descriptionLengthMin", category.descriptionLengthMin);
    readInt("npagesMax", category.npagesMax);
    readInt("npagesMin", category.npagesMin);
    return category;
}

enum class ContestMessageText { titleRequired = 10131, contestOver = 10132 };

} // namespace

void Contest::importFromJson(const QJsonObject& json)
{
    const auto readText = [&json](const char* key, QString& field) {
        if (json.contains(QLatin1String(key)))
            field = json.value(QLatin1String(key)).toString();
    };
    const auto readFlag = [&json](const char* key, bool& field) {
        if (json.contains(QLatin1String(key)))
            field = json.value(QLatin1String(key)).toBool();
    };
    const auto readPicture = [&json](const char* key, auto& field) {
        if (json.contains(QLatin1String(key)))
            field.importFromJson(json.value(QLatin1String(key)).toObject());
    };
    readFlag("isPickedUp", isPickedUp_);
    readText("contestMasterCode", contestMasterCode_);
    readText("title", title_);
    readText("startedAt", startedAt_);
    readText("finishedAt", finishedAt_);
    readText("detailPageUrl", detailPageUrl_);
    readText("sponsorName", sponsorName_);
    readText("description", description_);
    readText("prize", prize_);
    readFlag("isWatched", isWatched_);
    readFlag("canSubmit", canSubmit_);
    readPicture("bannerImage", bannerImage_);
    readPicture("tagImage", tagImage_);
    if (json.contains(QStringLiteral("categories"))) {
        categories_.clear();
        for (const QJsonValue& element : json.value(QStringLiteral("categories")).toArray()) {
            if (categories_.size() >= kMaxResourceItems)
                break;
            categories_.append(readCategory(element.toObject()));
        }
    }
    markLoaded();
}

QString Contest::validateSubmission(int width, int height, int descriptionLength, const QString& title,
                                    int categoryIndex, const QDateTime& now) const
{
    if (categoryIndex < 0 || categoryIndex >= categories_.size())
        return QString();
    const ContestCategory& rules = categories_.at(categoryIndex);
    const AppContext& texts = AppContext::instance();
    QStringList failures;
    const auto fail = [&failures, &texts](int id, int value) { failures.append(texts.messageText(id).arg(value)); };
    if (width > rules.contentWidthPxMax)
        fail(10126, rules.contentWidthPxMax);
    if (height > rules.contentHeightPxMax)
        fail(10127, rules.contentHeightPxMax);
    if (width < rules.contentWidthPxMin)
        fail(10128, rules.contentWidthPxMin);
    if (height < rules.contentHeightPxMin)
        fail(10129, rules.contentHeightPxMin);
    if (rules.requireTitle && title.isEmpty())
        failures.append(texts.messageText(int(ContestMessageText::titleRequired)));
    if (descriptionLength > rules.descriptionLengthMax)
        fail(10137, rules.descriptionLengthMax);
    if (descriptionLength < rules.descriptionLengthMin)
        fail(10138, rules.descriptionLengthMin);
    const QDateTime deadline = QDateTime::fromString(finishedAt_, Qt::ISODate);
    if (!deadline.isValid() || now.msecsTo(deadline) <= 0)
        failures.append(texts.messageText(int(ContestMessageText::contestOver)));
    return failures.join(QLatin1Char('\n'));
}

bool Contest::isSupportedCategory() const
{
    if (categories_.size() != 1)
        return false;
    const QString& code = categories_.constFirst().categoryCode;
    return code == QLatin1String(illustrationCategory) || code == QLatin1String(comicCategory);
}

bool startsBefore(const Contest& a, const Contest& b)
{
    return a.startedAt() < b.startedAt();
}

bool finishesBefore(const Contest& a, const Contest& b)
{
    return a.finishedAt() < b.finishedAt();
}

void sortContests(ContestList& contests, ContestOrder order)
{
    switch (order) {
    case ContestOrder::startAscending:
        std::sort(contests.begin(), contests.end(), startsBefore);
        break;
    case ContestOrder::startDescending:
        std::sort(contests.begin(), contests.end(),
                  [](const Contest& a, const Contest& b) { return startsBefore(b, a); });
        break;
    case ContestOrder::deadlineAscending:
        std::sort(contests.begin(), contests.end(), finishesBefore);
        break;
    case ContestOrder::deadlineDescending:
        std::sort(contests.begin(), contests.end(),
                  [](const Contest& a, const Contest& b) { return finishesBefore(b, a); });
        break;
    }
}

void ContestList::importFromJson(const QJsonObject& json)
{
    if (!json.contains(QStringLiteral("contests")))
        return;
    ResourceListTemplate<Contest>::importFromJson(json);
    for (const QJsonValue& element : json.value(QStringLiteral("contests")).toArray()) {
        if (count() >= kMaxResourceItems)
            return;
        Contest& contest = emplaceBack();
        contest.importFromJson(element.toObject());
    }
}

} // namespace Kesv
