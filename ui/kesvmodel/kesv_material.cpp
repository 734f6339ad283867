/*
 * Translates materials and the queries that list them between their members and the service's
 * JSON. A material's type selects its collection path and the type-specific keys an export adds,
 * and an import replaces that type with the one the reply names. A list borrows its path from a
 * temporary material, and its new items have type 0 until their import. The word, key and path
 * tables are read by position, so their entries must keep the order of the numbers and enum values
 * that index them.
 */
#include "ui/kesvmodel/kesv_material.h"

#include <QJsonArray>

#include <algorithm>

#include "app/service_endpoints.h"
#include "engine/script/script_source.h"
#include "ui/kesvmodel/kesv_enums.h"

namespace Kesv {

namespace {

// The two visibility scales by their words, from 1; the material's usability has the fourth.
constexpr std::array<const char*, 4> visibilityWords = {"private", "authenticated", "public", "authorized"};
constexpr int visibility3Count = 3;

// The query keys of the bounds, in the order of `MaterialList::Bound`.
constexpr std::array<const char*, MaterialList::boundCount> boundKeys = {
    "densityMax", "densityMin", "diagonalMax", "diagonalMin", "widthMax", "widthMin",
    "heightMax",  "heightMin",  "dpiMax",      "dpiMin",      "lpiMax",   "lpiMin"};

// The count chooses the scale: "authorized" gives 4 when all four words are searched, but 0 when
// only the first three are. It must not exceed the size of the table.
int visibilityFromString(const QString& text, int count)
{
    for (int i = 0; i < count; ++i) {
        if (text == QLatin1String(visibilityWords[size_t(i)]))
            return i + 1;
    }
    return 0;
}

QString visibilityToString(int value, int count)
{
    // The range test guards the index below. A value of 0 gives empty text, so an export still
    // writes the key, with no word in it.
    if (value < 1 || value > count)
        return QString();
    return QLatin1String(visibilityWords[size_t(value) - 1]);
}

// A JSON number as an int within [low, high]; anything else is the fallback.
int boundedInt(const QJsonObject& json, const QString& key, int low, int high, int fallback)
{
    if (!json.value(key).isDouble())
        return fallback;
    // The limits are compared in 64 bits, before narrowing: 4294967297 cast to an int first would
    // wrap to 1 and pass as valid.
    const qint64 value = jsonInteger(json, key);
    return value < low || value > high ? fallback : int(value);
}

constexpr int maxPercent = 100;
constexpr int maxLpi = 10000;

} // namespace

Material::Material(int materialType, qint64 id) : ArtworkBase(artworkType, id), materialType_(materialType)
{
}

QString Material::typePath() const
{
    // The collections by material type, from 1.
    constexpr std::array<const char*, 6> segments = {"brushes/", "items/", "patterns/", "stamps/", "tiles/", "tones/"};
    // Types count from 1 and the array from 0, so tile, 5, reads segments[4], "tiles/". The test
    // must come before the index, since the type can be set to any int.
    const bool known = materialType_ >= 1 && materialType_ <= int(segments.size());
    return QStringLiteral("materials/") + QLatin1String(known ? segments[size_t(materialType_) - 1] : "undefined/");
}

void Material::exportToJson(QJsonObject& json) const
{
    ArtworkBase::exportToJson(json);
    json.insert(QStringLiteral("usability"), visibilityToString(usability_, int(visibilityWords.size())));
    json.insert(QStringLiteral("visibility"), visibilityToString(visibility_, visibility3Count));
    if (materialType_ == int(MaterialType::brush)) {
        // A setting counts as held only when it has a "type" key; an object without one is not
        // sent.
        if (defaultSettings_.contains(QStringLiteral("type")))
            json.insert(QStringLiteral("defaultSettings"), defaultSettings_);
        // The script goes with the creation only; the service keeps it from then on.
        if (id() < 0 && !scriptText_.isEmpty())
            json.insert(QStringLiteral("scriptText"), scriptText_);
    }
    if (materialType_ == int(MaterialType::tile) || materialType_ == int(MaterialType::tone)) {
        // The import accepts 0 for both values, yet 0 is left out here just as the unset -1 is.
        if (densityPercent_ > 0)
            json.insert(QStringLiteral("densityPercent"), densityPercent_);
        if (lpi_ > 0)
            json.insert(QStringLiteral("lpi"), lpi_);
    }
}

void Material::importFromJson(const QJsonObject& json)
{
    ArtworkBase::importFromJson(json);
    // The material collections name no artwork type in their replies: a material is one by its class.
    setType(artworkType);
    // Read without asking whether the key is there, so the type given to the constructor does not
    // survive an import.
    materialType_ = materialTypeFromString(json.value(QStringLiteral("materialType")).toString());
    usability_ = visibilityFromString(json.value(QStringLiteral("usability")).toString(), int(visibilityWords.size()));
    visibility_ = visibilityFromString(json.value(QStringLiteral("visibility")).toString(), visibility3Count);
    // Without this key the earlier file stays, along with whatever a download has set in it.
    if (json.contains(QStringLiteral("file")))
        file_.importFromJson(json.value(QStringLiteral("file")).toObject());
    // Unlike the file, these flags are not kept from before: a reply without a key turns its flag
    // off.
    isOfficial_ = json.value(QStringLiteral("isOfficial")).toBool();
    isZuvoOnly_ = json.value(QStringLiteral("isZuvoOnly")).toBool();
    isOrlet_ = json.value(QStringLiteral("zuvoCategory")).toString() == QLatin1String("orlet");
    requesterCanUse_ = json.value(QStringLiteral("requesterCanUse")).toBool();
    if (json.contains(QStringLiteral("scriptText"))) {
        // A script longer than any brush script file is refused whole: a cut one would be a broken one.
        const QString script = json.value(QStringLiteral("scriptText")).toString();
        // UTF-8 never takes fewer bytes than the text has UTF-16 units, so the first test refuses
        // an overlong script without converting it. The second is still needed, because one unit
        // can take up to three bytes.
        scriptText_ = script.size() <= tolv::kMaxScriptBytes && script.toUtf8().size() <= tolv::kMaxScriptBytes
            ? script
            : QString();
    }
    if (json.contains(QStringLiteral("defaultSettings")))
        defaultSettings_ = json.value(QStringLiteral("defaultSettings")).toObject();
    // Values out of range become unset instead of being clamped: 101 percent gives -1, not 100.
    densityPercent_ = boundedInt(json, QStringLiteral("densityPercent"), 0, maxPercent, -1);
    lpi_ = boundedInt(json, QStringLiteral("lpi"), 0, maxLpi, -1);
}

MaterialList::MaterialList(int materialType) : materialType_(materialType)
{
    // The array has no initializer of its own, so without this fill the export would read
    // indeterminate values.
    bounds_.fill(-1);
}

QString MaterialList::basePath() const
{
    return Material(materialType_).typePath();
}

QList<int> MaterialList::materialOrderings()
{
    // Title and creation time, each either way.
    constexpr int last = 4;
    QList<int> orderings;
    for (int ordering = 1; ordering <= last; ++ordering)
        orderings.append(ordering);
    return orderings;
}

void MaterialList::exportToJson(QJsonObject& json) const
{
    ArtworkListBase::exportToJson(json);
    // The flags are sent only as true. Turning one off drops the key, so the query stops filtering
    // by it and does not ask for the opposite.
    if (canUse_)
        json.insert(QStringLiteral("canUse"), true);
    if (isOfficial_)
        json.insert(QStringLiteral("isOfficial"), true);
    // The category goes out only together with the partner flag. A category of none is then
    // written as "zuvo", because the conversion singles out only the second partner.
    if (isZuvoOnly_) {
        json.insert(QStringLiteral("isZuvoOnly"), true);
        json.insert(QStringLiteral("zuvoCategory"), zuvoCategoryToString(zuvoCategory_));
    }
    if (!keyword_.isEmpty())
        json.insert(QStringLiteral("keyword"), keyword_);
    if (colorMode_ != 0)
        json.insert(QStringLiteral("colorMode"), colorModeToString(colorMode_));
    // The position is the Bound value, so densityMin, 1, is sent under boundKeys[1]. A bound set
    // to 0 or left at -1 adds no key.
    for (size_t i = 0; i < bounds_.size(); ++i) {
        if (bounds_[i] >= 1)
            json.insert(QLatin1String(boundKeys[i]), bounds_[i]);
    }
}

QString zuvoCategoryToString(int category)
{
    return category == MaterialList::orlet ? QStringLiteral("orlet") : QStringLiteral("zuvo");
}

} // namespace Kesv
