/*
 * Checks how material lists and single materials turn into JSON for the service and how they read
 * replies back. The export tests fill an object through setters or an import, write it to a
 * QJsonObject and, for the most telling cases, compare the whole compact text; the import tests
 * feed JSON and read the getters. A whole-text comparison catches an extra key as well as a
 * missing one. Some tests import twice into one object, because a second reply resets certain
 * values and leaves others as they were.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/script/script_source.h"
#include "ui/kesvmodel/kesv_material.h"

namespace {

// Text that does not parse, or that has an array at its top level, gives an empty object instead
// of an error. A typo in a literal therefore shows up as values that read as defaults.
QJsonObject parsedMaterialJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// QJsonObject holds its keys sorted, so the order of the setter calls does not matter, but the
// expected literals must list their keys alphabetically, "canUse" before "isOfficial".
QByteArray compactMaterialJson(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

using Bound = Kesv::MaterialList::Bound;

TEST(KesvMaterialList, AFreshQueryAsksForUsableOfficialMaterialsOnly)
{
    // The constructor's number is the material type. It shows in the path and not in the query: 1
    // gives the brushes folder, 6 the tones folder, and 9, which has no folder of its own, still
    // gives a path, with "undefined" in it.
    Kesv::MaterialList brushes(1);
    QJsonObject query;
    brushes.exportToJson(query);
    EXPECT_EQ(compactMaterialJson(query), QByteArray(R"({"canUse":true,"isOfficial":true})"));
    EXPECT_EQ(brushes.basePath(), QStringLiteral("materials/brushes/"));
    EXPECT_EQ(brushes.apiId(), 2);
    EXPECT_EQ(Kesv::MaterialList(9).basePath(), QStringLiteral("materials/undefined/"));
    EXPECT_EQ(Kesv::MaterialList(6).basePath(), QStringLiteral("materials/tones/"));
}

TEST(KesvMaterialList, TheQueryWritesTheBrowsersFilters)
{
    Kesv::MaterialList tones(6);
    tones.setPage(3);
    tones.setItemsPerPage(100);
    // Orderings are numbers here and words in the query: 4 is written as "createdAt__desc", and
    // the rows further down cover 1 to 3.
    tones.setOrdering(4);
    tones.addOwnerFilter(88);
    // False takes "canUse" out of the query; it is not written as false. "isOfficial" stays, since
    // nothing here changes it.
    tones.setCanUse(false);
    tones.setKeyword(QStringLiteral("dots"));
    tones.setBound(Bound::densityMin, 45);
    tones.setBound(Bound::densityMax, 55);
    // A bound below 1 is no bound.
    tones.setBound(Bound::widthMin, 0);
    // One is the lowest bound that counts, so "widthMax":1 is expected below, while widthMin 0 and
    // lpiMax -3 leave no key at all.
    tones.setBound(Bound::widthMax, 1);
    tones.setBound(Bound::dpiMin, 600);
    tones.setBound(Bound::lpiMax, -3);
    QJsonObject query;
    tones.exportToJson(query);
    EXPECT_EQ(compactMaterialJson(query),
              QByteArray(R"({"densityMax":55,"densityMin":45,"dpiMin":600,"isOfficial":true,)"
                         R"("itemsPerPage":100,"keyword":"dots","ordering":"createdAt__desc",)"
                         R"("ownerFilters":[88],"page":3,"widthMax":1})"));

    // With the flag set a category is written even if none was chosen: 2 becomes "orlet", and both
    // 1 and 0 become "zuvo". An ordering without a word leaves its key out, so the last row ends
    // up as the query of a fresh list.
    struct TCase {
        bool zuvoOnly;
        int category;
        int ordering;
        const char* expected;
    } cases[] = {
        {true, 2, 1,
         R"({"canUse":true,"isOfficial":true,"isZuvoOnly":true,"ordering":"title","zuvoCategory":"orlet"})"},
        {true, 1, 2,
         R"({"canUse":true,"isOfficial":true,"isZuvoOnly":true,"ordering":"title__desc","zuvoCategory":"zuvo"})"},
        {true, 0, 3,
         R"({"canUse":true,"isOfficial":true,"isZuvoOnly":true,"ordering":"createdAt","zuvoCategory":"zuvo"})"},
        // Without the partner flag the category is not sent; ordering 5 is not one a material list has.
        {false, 2, 5, R"({"canUse":true,"isOfficial":true})"},
    };
    for (const TCase& c : cases) {
        // Each row gets a new list, so a flag or an ordering from the row before cannot leak into
        // the next query.
        Kesv::MaterialList items(2);
        items.setIsZuvoOnly(c.zuvoOnly);
        items.setZuvoCategory(c.category);
        items.setOrdering(c.ordering);
        QJsonObject partner;
        items.exportToJson(partner);
        EXPECT_EQ(compactMaterialJson(partner), QByteArray(c.expected)) << c.category << " " << c.ordering;
    }
}

TEST(KesvMaterial, AnEntryReadsItsKindsFlagsFileAndToneValues)
{
    Kesv::Material material;
    material.importFromJson(parsedMaterialJson(R"({"id":42,"type":"material","title":"Dots 10%","description":"fine",
        "materialType":"tone","usability":"authorized","visibility":"authorized","isOfficial":true,
        "isZuvoOnly":true,"zuvoCategory":"orlet","requesterCanUse":true,"densityPercent":10,"lpi":60,
        "owner":{"name":"Studio"},"createdAt":"2024-05-01T10:20:30Z",
        "thumbnail":{"url":"https://files.example/t.png","uuid":"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"},
        "file":{"url":"https://files.example/f.png","size":1234,"width":600,"height":300}})"));
    EXPECT_EQ(material.id(), 42);
    EXPECT_EQ(material.materialType(), 6);
    // The same word gives different results for the two fields: "authorized" is 4 for usability
    // but unknown for visibility, which falls to 0. One shared word table would break one of these
    // two checks.
    EXPECT_EQ(material.usability(), 4);
    // The three-valued scale has no "authorized".
    EXPECT_EQ(material.visibility(), 0);
    EXPECT_TRUE(material.isOfficial());
    EXPECT_TRUE(material.isOrlet());
    EXPECT_TRUE(material.requesterCanUse());
    EXPECT_EQ(material.densityPercent(), 10);
    EXPECT_EQ(material.lpi(), 60);
    EXPECT_EQ(material.ownerTeamName(), QStringLiteral("Studio"));
    // The Z at the end of the reply's time means UTC. The expected value has to be in UTC as well,
    // since the same digits in local time would be another instant wherever the offset is not
    // zero.
    EXPECT_EQ(material.createdAt(), QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
    EXPECT_EQ(material.thumbnail().uuid(), QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}")));
    EXPECT_EQ(material.file().width(), 600);
    EXPECT_EQ(material.file().height(), 300);
    EXPECT_EQ(material.file().size(), 1234);
    // The path joins the type's folder and the id, so it depends on both having been read: type 6
    // and id 42 give materials/tones/42/.
    EXPECT_EQ(material.path(), QStringLiteral("materials/tones/42/"));
    EXPECT_FALSE(material.isNull());

    // Letter case counts; what a reply leaves out or mistypes gives the defaults, and a later reply
    // without "file" keeps the file read before.
    material.importFromJson(
        parsedMaterialJson(R"({"id":42,"materialType":"Tone","zuvoCategory":"Orlet","densityPercent":"10",
        "lpi":-4,"isOfficial":"true","thumbnail":null})"));
    EXPECT_EQ(material.materialType(), 0);
    EXPECT_FALSE(material.isOrlet());
    EXPECT_FALSE(material.isOfficial());
    // Minus one stands for no value. The text "10" is not converted and -4 is not kept, and the
    // earlier 10 and 60 are replaced instead of surviving the second reply.
    EXPECT_EQ(material.densityPercent(), -1);
    EXPECT_EQ(material.lpi(), -1);
    // A thumbnail that is present but null clears the one read before, in contrast to the absent
    // "file", whose width of 600 remains.
    EXPECT_TRUE(material.thumbnail().isNull());
    EXPECT_EQ(material.file().width(), 600);
}

TEST(KesvMaterial, AFileFromAReplyIsOnlyAWebAddressWithASaneSize)
{
    // Address and size are judged apart, so a refused scheme leaves the width readable and a
    // refused side leaves the address. A side may reach 1048576; 1048577, -5, the text "600" and
    // 1e300 read as 0, and 2.9 is cut to 2.
    struct TCase {
        const char* file;
        bool hasUrl;
        int width;
        int height;
    } cases[] = {
        {R"({"url":"file:///etc/passwd","width":10,"height":10})", false, 10, 10},
        {R"({"url":"https://a.example/x.png","width":-5,"height":1048577})", true, 0, 0},
        {R"({"url":"http://a.example/x.png","width":"600","height":1e300})", true, 0, 0},
        {R"({"url":"ftp://a.example/x.png","width":1048576,"height":2.9})", false, 1048576, 2},
    };
    for (const TCase& c : cases) {
        Kesv::Material material(5, 1);
        material.importFromJson(
            QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("file"), parsedMaterialJson(c.file)}});
        // A file is null when it has no accepted address, whatever its size says: the ftp row
        // counts as null although its width reads as 1048576.
        EXPECT_EQ(!material.file().isNull(), c.hasUrl) << c.file;
        EXPECT_EQ(material.file().width(), c.width) << c.file;
        EXPECT_EQ(material.file().height(), c.height) << c.file;
    }
}

TEST(KesvMaterial, TheExportWritesTheVisibilitiesAndOnlyATilesOrTonesSetValues)
{
    Kesv::Material pattern(3, 7);
    // The reply gives the pattern a density and an lpi, yet neither is written back, nor are the
    // id and the type. The missing description goes out as an empty text.
    pattern.importFromJson(parsedMaterialJson(R"({"id":7,"title":"P","materialType":"pattern","usability":"public",
        "visibility":"private","densityPercent":20,"lpi":60})"));
    QJsonObject written;
    pattern.exportToJson(written);
    EXPECT_EQ(compactMaterialJson(written),
              QByteArray(R"({"description":"","title":"P","usability":"public","visibility":"private"})"));

    Kesv::Material tone(6, 8);
    // A zero lpi counts as not set, so its key is left out, while the density of 20 is sent.
    tone.importFromJson(parsedMaterialJson(R"({"id":8,"materialType":"tone","densityPercent":20,"lpi":0})"));
    QJsonObject toneJson;
    tone.exportToJson(toneJson);
    EXPECT_EQ(toneJson.value(QStringLiteral("densityPercent")).toInt(), 20);
    EXPECT_FALSE(toneJson.contains(QStringLiteral("lpi")));
    // A missing key and an empty text both read as an empty QString, so this shows that no
    // usability word is written but not whether the key exists.
    EXPECT_EQ(toneJson.value(QStringLiteral("usability")).toString(), QString());
}

TEST(KesvMaterial, ABrushSendsItsSettingWhenItHoldsOneAndItsScriptOnlyWhileNew)
{
    const QJsonObject setting{{QStringLiteral("type"), QStringLiteral("script")}, {QStringLiteral("size"), 12}};
    const QJsonObject noType{{QStringLiteral("size"), 12}};
    // An id of -1 marks a material as new, and two keys depend on it: "ownerId" and "scriptText"
    // are gone once the id is 42, while "defaultSettings" is sent either way. A setting counts as
    // held when it has a "type", so {"size":12} alone is not sent. The item of type 2 sends its
    // owner but neither setting nor script.
    struct TCase {
        const char* name;
        int materialType;
        qint64 id;
        QString script;
        QJsonObject settings;
        const char* expected;
    } cases[] = {
        {"new brush", 1, -1, QStringLiteral("function main() end"), setting,
         R"({"defaultSettings":{"size":12,"type":"script"},"description":"","ownerId":7,"scriptText":"function main() end",)"
         R"("title":"B","usability":"private","visibility":"private"})"},
        {"stored brush", 1, 42, QStringLiteral("function main() end"), setting,
         R"({"defaultSettings":{"size":12,"type":"script"},"description":"","title":"B","usability":"private",)"
         R"("visibility":"private"})"},
        {"setting without a type, empty script", 1, -1, QString(), noType,
         R"({"description":"","ownerId":7,"title":"B","usability":"private","visibility":"private"})"},
        {"an item never sends either", 2, -1, QStringLiteral("x"), setting,
         R"({"description":"","ownerId":7,"title":"B","usability":"private","visibility":"private"})"},
    };
    for (const TCase& c : cases) {
        Kesv::Material material(c.materialType, c.id);
        material.setOwnerId(7);
        material.setTitle(QStringLiteral("B"));
        material.setUsability(1);
        material.setVisibility(1);
        material.setScriptText(c.script);
        material.setDefaultSettings(c.settings);
        QJsonObject written;
        material.exportToJson(written);
        EXPECT_EQ(compactMaterialJson(written), QByteArray(c.expected)) << c.name;
    }

    // A reply's setting is read when it is an object; a later reply without one keeps it.
    Kesv::Material brush(1, 5);
    brush.importFromJson(parsedMaterialJson(R"({"id":5,"defaultSettings":{"type":"pen"}})"));
    EXPECT_EQ(brush.defaultSettings().value(QStringLiteral("type")).toString(), QStringLiteral("pen"));
    brush.importFromJson(parsedMaterialJson(R"({"id":5})"));
    EXPECT_TRUE(brush.defaultSettings().contains(QStringLiteral("type")));
    // An array is present but is no object, so it empties the setting, whereas the reply before it
    // had no such key and left the setting alone.
    brush.importFromJson(parsedMaterialJson(R"({"id":5,"defaultSettings":[1]})"));
    EXPECT_TRUE(brush.defaultSettings().isEmpty());
}

// A script larger than any brush script file is refused whole on import, never cut.
TEST(KesvMaterial, AnOversizedScriptIsNotKept)
{
    // The limit is in UTF-8 bytes while QString counts UTF-16 units. Comparing the string's size
    // with the limit would let the last row through: half the limit plus one characters, at two
    // bytes each, is just past it.
    const struct {
        qsizetype units;
        const char* unit;
        bool kept;
    } cases[] = {{tolv::kMaxScriptBytes, "a", true},
                 {tolv::kMaxScriptBytes + 1, "a", false},
                 // Two UTF-8 bytes each: within the units, beyond the bytes.
                 {tolv::kMaxScriptBytes / 2 + 1, "\xC3\xA9", false}};
    for (const auto& c : cases) {
        // Both units decode to a single QString character, so the repeat count is also the size
        // expected of a kept script.
        const QString script = QString::fromUtf8(c.unit).repeated(c.units);
        Kesv::Material material(1, 5);
        // The earlier text makes a refusal visible: a size of 0 afterwards means that the old
        // script went too, and did not stay in place of the refused one.
        material.setScriptText(QStringLiteral("old"));
        material.importFromJson(QJsonObject{{QStringLiteral("scriptText"), script}});
        EXPECT_EQ(material.scriptText().size(), c.kept ? script.size() : 0) << c.units;
    }
}

TEST(KesvMaterialList, AReplyReadsItsObjectEntriesWithinTheBound)
{
    // The total is what the reply states, not a count of its entries: 250 stands beside 2 items,
    // and 2 stays 2 although a single entry of five is an object. A negative or missing total
    // reads as 0.
    struct TCase {
        const char* name;
        const char* json;
        int total;
        int items;
    } cases[] = {
        {"page", R"({"totalItems":250,"items":[{"id":1,"materialType":"tile"},{"id":2}]})", 250, 2},
        {"non-objects skipped", R"({"totalItems":2,"items":[1,"x",null,[],{"id":5}]})", 2, 1},
        {"items not an array", R"({"totalItems":1,"items":{"id":1}})", 1, 0},
        {"negative total", R"({"totalItems":-3,"items":[]})", 0, 0},
        {"empty", R"({})", 0, 0},
    };
    for (const TCase& c : cases) {
        Kesv::MaterialList list(5);
        list.importFromJson(parsedMaterialJson(c.json));
        EXPECT_EQ(list.totalItems(), c.total) << c.name;
        EXPECT_EQ(list.count(), c.items) << c.name;
    }

    // Five entries more than the list takes, with ids counting up from 1 so that the entries kept
    // can be told from those dropped.
    QJsonArray many;
    for (int i = 0; i < Kesv::MaterialList::maxItems + 5; ++i)
        many.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    Kesv::MaterialList list(5);
    list.importFromJson(QJsonObject{{QStringLiteral("items"), many}});
    EXPECT_EQ(list.count(), Kesv::MaterialList::maxItems);
    // Entries keep their addresses while the list lives.
    const Kesv::Material* first = list.at(0);
    // Id 1 at index 0 shows that the surplus is dropped from the end of the reply and not from its
    // start.
    EXPECT_EQ(first->id(), 1);
}

} // namespace
