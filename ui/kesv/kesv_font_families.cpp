/*
 * Reads the service's list of text fonts into family objects that outlive the list. An import
 * walks the reply's items, makes one family for each and files it twice: a plain pointer in the
 * list, and the owning pointer in a store shared by the whole program. Importing again therefore
 * refills the list without destroying families that were handed out before.
 */
#include "ui/kesv/kesv_font_families.h"

#include <QJsonArray>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_resources.h"

namespace {

// Every family read stays until the program ends: styles and lists point at them.
std::deque<std::unique_ptr<KesvApiFontFamily>>& keptFontFamilies()
{
    // Built on the first call and shared by every list; families are added to it and never removed
    // here.
    static std::deque<std::unique_ptr<KesvApiFontFamily>> kept;
    return kept;
}

// A whole JSON number that fits an int; anything else is 0.
int wholeInt(const QJsonObject& json, const QString& key)
{
    // 12.0 gives 12, while 12.5, 3000000000 and the string "12" give 0. The range is tested on the
    // double because converting one that does not fit an int is undefined.
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

} // namespace

KesvApiFontFamily::KesvApiFontFamily(const QString& name, const QString& label, const QStringList& aliases,
                                     bool hasPermission, const QRect& previewRect)
    : tolv::CFontFamilyBase(name.toStdU16String(), label.toStdU16String(), 0, false), hasPermission_(hasPermission),
      previewRect_(previewRect), aliases_(aliases)
{
}

namespace Kesv {

int FontFamilies::apiId() const
{
    return int(ApiFamily::text);
}

void FontFamilies::importFromJson(const QJsonObject& json)
{
    markLoaded();
    if (json.contains(QStringLiteral("previewImage")))
        previewImage_.importFromJson(json.value(QStringLiteral("previewImage")).toObject());
    const QString defaultName = json.value(QStringLiteral("defaultName")).toString();
    // Drops only the pointers; the families themselves stay in the kept store, so pointers taken
    // from an earlier import still hold.
    families_.clear();
    const QJsonArray items = json.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& element : items) {
        if (families_.size() >= maxFamilies)
            break;
        const QJsonObject item = element.toObject();
        const QJsonObject rect = item.value(QStringLiteral("previewRect")).toObject();
        const QRect previewRect(wholeInt(rect, QStringLiteral("x")), wholeInt(rect, QStringLiteral("y")),
                                wholeInt(rect, QStringLiteral("width")), wholeInt(rect, QStringLiteral("height")));
        QStringList aliases;
        for (const QJsonValue& alias : item.value(QStringLiteral("aliases")).toArray()) {
            if (aliases.size() >= maxAliases)
                break;
            aliases.append(alias.toString());
        }
        const QString name = item.value(QStringLiteral("name")).toString();
        auto family =
            std::make_unique<KesvApiFontFamily>(name, item.value(QStringLiteral("label")).toString(), aliases,
                                                item.value(QStringLiteral("hasPermission")).toBool(), previewRect);
        // The plain pointers are taken before the move below empties the unique_ptr. Moving it
        // does not move the family, so they stay valid.
        families_.append(family.get());
        if (name == defaultName)
            defaultFamily_ = family.get();
        keptFontFamilies().push_back(std::move(family));
    }
}

} // namespace Kesv
