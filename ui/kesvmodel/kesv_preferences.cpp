/*
 * Converts the user's palette and brush set to and from the JSON documents the service stores.
 * Paths are built in layers: each kind extends the common collection path, and the folder is added
 * last. Exports write the whole set held, apart from brushes of kinds that are not kept, while
 * imports append to what is already there, so a caller who wants a replacement must start from an
 * empty object. Group membership is stored as an index on each brush but as nesting in the JSON,
 * and the brush import and export translate between the two.
 */
#include "ui/kesvmodel/kesv_preferences.h"

#include <QJsonArray>

#include <cmath>

#include "app/service_endpoints.h"
#include "app/settings/options.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"

namespace Kesv {

int Preference::apiId() const
{
    return int(ApiFamily::drive);
}

QString Preference::basePath() const
{
    return QStringLiteral("preferences/");
}

QString Preference::path() const
{
    // The collection path is a virtual call, so a palette with the default folder gives
    // "preferences/palettes/self/" without overriding this method.
    return basePath() + folder;
}

void Preference::importFromJson(const QJsonObject&)
{
    markLoaded();
}

QString PalettePreference::basePath() const
{
    return Preference::basePath() + QStringLiteral("palettes/");
}

void PalettePreference::setColors(const std::vector<tolv::CMangaPalette>& colors)
{
    // The accessor hands out the member itself, so a caller may edit it in place and pass it back;
    // the copy is then skipped.
    if (&colors != &colors_)
        colors_ = colors;
}

void PalettePreference::exportToJson(QJsonObject& json) const
{
    if (colors_.empty())
        return;
    QJsonArray list;
    for (const tolv::CMangaPalette& entry : colors_)
        list.append(QJsonObject{{QStringLiteral("label"), QString::fromStdU16String(entry.name)},
                                {QStringLiteral("color"), colorToHexString(entry.color)}});
    json.insert(QStringLiteral("colors"), list);
}

void PalettePreference::importFromJson(const QJsonObject& json)
{
    // A reply without the key leaves the palette as it was.
    if (!json.contains(QStringLiteral("colors")))
        return;
    const QJsonArray list = json.value(QStringLiteral("colors")).toArray();
    int added = 0;
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            continue;
        // The counter starts at 0 for each reply and ignores entries already held. Objects 1 to
        // 4096 see 0 to 4095 and pass; the next one sees 4096 and ends the loop. Skipped elements
        // do not count.
        if (added++ == maxColors)
            break;
        const QJsonObject entry = element.toObject();
        const QString name = entry.value(QStringLiteral("label")).toString().left(maxNameLength);
        colors_.push_back({colorFromHexString(entry.value(QStringLiteral("color")).toString()), name.toStdU16String()});
    }
}

void BrushPreference::setBrushes(const std::vector<tolv::TBrushInfo>& brushes)
{
    if (&brushes != &brushes_)
        brushes_ = brushes;
}

void BrushPreference::setGroups(const std::vector<tolv::BrushGroup>& groups)
{
    if (&groups != &groups_)
        groups_ = groups;
}

QString BrushPreference::basePath() const
{
    return Preference::basePath() + QStringLiteral("lamorabrushes/");
}

namespace {

// The brush object of a record: its cloud form with the material's id and file uuid when it has them.
QJsonObject brushObject(const tolv::TBrushInfo& brush)
{
    QJsonObject object = brushInfoToCloudJson(brush);
    // Only ids from 0 up are written; the import turns a missing key back into -1.
    if (brush.cloudId >= 0)
        object.insert(QStringLiteral("artworkId"), double(brush.cloudId));
    if (!brush.cloudUuid.empty())
        object.insert(QStringLiteral("uuid"), QString::fromStdU16String(brush.cloudUuid));
    return object;
}

} // namespace

void BrushPreference::exportToJson(QJsonObject& json) const
{
    // One array per group, made before the brushes are sorted in, keeps both indexes aligned and
    // lets a group without brushes still be exported.
    std::vector<QJsonArray> grouped(groups_.size());
    QJsonArray loose;
    QJsonArray erasers;
    // The group is tested before the kind, so an eraser inside a group stays with it and only one
    // without a group goes to "erasers". The order of the brushes is kept within each array.
    for (const tolv::TBrushInfo& brush : brushes_) {
        if (!isValidBrushKind(brush.kind))
            continue;
        // A group index past the groups has no array to go to: the brush counts as one of no group.
        if (brush.group >= 0 && size_t(brush.group) < grouped.size())
            grouped[size_t(brush.group)].append(brushObject(brush));
        else if (brush.kind == tolv::kBrushEraser)
            erasers.append(brushObject(brush));
        else
            loose.append(brushObject(brush));
    }
    QJsonArray groups;
    for (size_t i = 0; i < groups_.size(); ++i)
        groups.append(QJsonObject{{QStringLiteral("label"), QString::fromStdU16String(groups_[i].name)},
                                  {QStringLiteral("brushes"), grouped[i]}});
    json.insert(QStringLiteral("groups"), groups);
    json.insert(QStringLiteral("brushes"), loose);
    json.insert(QStringLiteral("erasers"), erasers);
}

void BrushPreference::readBrushes(const QJsonArray& list, int32_t group)
{
    for (const QJsonValue& element : list) {
        // The limit counts all brushes held, including those from before the import, so the groups
        // and both loose lists share the 8192 places.
        if (brushes_.size() >= size_t(maxBrushes))
            return;
        const QJsonObject object = element.toObject();
        if (!isBrushTypeName(object.value(QStringLiteral("type")).toString()))
            continue;
        tolv::TBrushInfo brush = brushInfoFromCloudJson(object);
        brush.name = QString::fromStdU16String(brush.name).left(maxNameLength).toStdU16String();
        const double id = object.value(QStringLiteral("artworkId")).toDouble(-1.0);
        // The tests must precede the cast, since converting a NaN, an infinity or a value of 2^63
        // or more to int64_t is undefined. A missing id reads as -1.0 and stays -1; 12.7 becomes
        // 12.
        brush.cloudId = std::isfinite(id) && id >= 0.0 && id < 0x1p63 ? int64_t(id) : -1;
        brush.cloudUuid = object.value(QStringLiteral("uuid")).toString().left(maxNameLength).toStdU16String();
        // Set after the conversion, so the list a brush was found in decides its group.
        brush.group = group;
        brushes_.push_back(brush);
    }
}

void BrushPreference::importFromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("groups"))) {
        for (const QJsonValue& element : json.value(QStringLiteral("groups")).toArray()) {
            // Groups held before count towards the limit as well. Reaching it ends only the
            // groups; the loose lists below are still read.
            if (groups_.size() >= size_t(maxGroups))
                break;
            const QJsonObject group = element.toObject();
            groups_.push_back(
                {false, group.value(QStringLiteral("label")).toString().left(maxNameLength).toStdU16String()});
            // The group must already be appended, because its index is the last position. With
            // three groups held before, the first group of the reply gets index 3, not 0.
            readBrushes(group.value(QStringLiteral("brushes")).toArray(), int32_t(groups_.size() - 1));
        }
    }
    // Both lists are read alike into no group; which of the two a brush came from is not recorded.
    readBrushes(json.value(QStringLiteral("brushes")).toArray(), -1);
    readBrushes(json.value(QStringLiteral("erasers")).toArray(), -1);
}

} // namespace Kesv
