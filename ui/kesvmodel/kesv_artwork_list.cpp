#include "ui/kesvmodel/kesv_artwork_list.h"

#include <QJsonArray>

#include <array>

#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {

// The ordering words in the order of their values, from 1.
constexpr std::array<const char*, 14> orderingNames = {
    "title",           "title__desc",          "createdAt", "createdAt__desc", "updatedAt", "updatedAt__desc",
    "updatedBy",       "updatedBy__desc",      "appliedAt", "appliedAt__desc", "appliedBy", "appliedBy__desc",
    "lastAnnotatedAt", "lastAnnotatedAt__desc"};

constexpr int orderingByTitle = 1;
constexpr int orderingByTitleDescending = 2;

} // namespace

QString orderingToString(int ordering)
{
    if (ordering < 1 || ordering > int(orderingNames.size()))
        return QString();
    return QLatin1String(orderingNames[size_t(ordering) - 1]);
}

QList<int> ArtworkListBase::supportedOrderings() const
{
    return {orderingByTitle, orderingByTitleDescending};
}

void ArtworkListBase::exportToJson(QJsonObject& json) const
{
    ResourceListBase::exportToJson(json);
    if (supportedOrderings().contains(ordering_))
        json.insert(QStringLiteral("ordering"), orderingToString(ordering_));
    if (!ownerFilters_.isEmpty()) {
        QJsonArray owners;
        for (qint64 owner : ownerFilters_)
            owners.append(double(owner));
        json.insert(QStringLiteral("ownerFilters"), owners);
    }
    if (!typeFilters_.isEmpty()) {
        QJsonArray types;
        for (int type : typeFilters_) {
            const QString name = artworkTypeToString(type);
            if (!name.isEmpty())
                types.append(name);
        }
        json.insert(QStringLiteral("typeFilters"), types);
    }
}

QList<int> ArtworkList::supportedOrderings() const
{
    QList<int> orderings;
    // The service sorts the mixed collection by everything but the creation time.
    constexpr int createdAt = 3;
    constexpr int createdAtDescending = 4;
    for (int ordering = 1; ordering <= int(orderingNames.size()); ++ordering) {
        if (ordering != createdAt && ordering != createdAtDescending)
            orderings.append(ordering);
    }
    return orderings;
}

void ArtworkList::exportToJson(QJsonObject& json) const
{
    ArtworkListBase::exportToJson(json);
    if (hasUnreadAnnotations())
        json.insert(QStringLiteral("hasUnreadAnnotations"), true);
    if (!keyword_.isEmpty())
        json.insert(QStringLiteral("keyword"), keyword_);
}

} // namespace Kesv
