/*
 * Checks how palettes, single brushes and brush sets travel to and from service JSON, first in
 * memory and then through fetch and put proxies that talk to a fake server. A preference document
 * builds its path from its folder, writes its contents into a JSON object and reads them back from
 * a reply. Reading is lenient: parts that do not fit are skipped or take a default, and numbers
 * are brought into range, so one bad entry does not cost the rest. Going out and back is not
 * lossless, and several tests pin down what is lost, such as a colour's alpha, fractions and the
 * open state of groups.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"
#include "ui/kesvmodel/kesv_preferences.h"

namespace {

QJsonObject preferenceObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The kind is set first, on a fresh brush, and the name and group follow. The group is an index
// into the set's group list, and -1 means that the brush stands outside the groups.
tolv::TBrushInfo brushOf(uint32_t kind, const char16_t* name, int32_t group)
{
    tolv::TBrushInfo brush;
    brush.setKind(kind);
    brush.name = name;
    brush.group = group;
    return brush;
}

} // namespace

TEST(KesvPreferences, EachKindLivesUnderItsFolderOnTheDriveFamily)
{
    // The folder is "self/" until someone changes it. It brings its own trailing slash, as
    // "default/" below does.
    Kesv::BrushPreference brushes;
    Kesv::PalettePreference palette;
    EXPECT_EQ(brushes.path(), QStringLiteral("preferences/lamorabrushes/self/"));
    brushes.folder = QStringLiteral("default/");
    EXPECT_EQ(brushes.path(), QStringLiteral("preferences/lamorabrushes/default/"));
    EXPECT_EQ(palette.path(), QStringLiteral("preferences/palettes/self/"));
    EXPECT_EQ(brushes.apiId(), 2);
    EXPECT_EQ(palette.apiId(), 2);
    // A copy is whole and apart from its source.
    palette.colors().push_back({0xFF112233u, u"sky"});
    // The caller owns what clone returns, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<Kesv::PalettePreference> copy(palette.clone());
    copy->colors()[0].name = u"sea";
    EXPECT_EQ(palette.colors()[0].name, u"sky");
    EXPECT_EQ(copy->folder, palette.folder);
    EXPECT_EQ(copy->isLoaded(), palette.isLoaded());
}

TEST(KesvPreferences, ThePaletteTravelsAsLabelledColourTexts)
{
    Kesv::PalettePreference palette;
    QJsonObject empty;
    palette.exportToJson(empty);
    EXPECT_TRUE(empty.isEmpty());

    // The half-transparent entry shows what gets lost: 0x80112233 is written as "#112233", without
    // its alpha, and returns as 0xFF112233.
    palette.setColors({{0x80112233u, u"half"}, {0xFFFF0000u, u"red"}});
    QJsonObject json;
    palette.exportToJson(json);
    const QJsonArray colours = json.value(QStringLiteral("colors")).toArray();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_EQ(colours[0].toObject().value(QStringLiteral("color")).toString(), QStringLiteral("#112233"));
    EXPECT_EQ(colours[0].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("half"));

    // Back again: the same entries, every colour opaque, appended after what the document holds.
    Kesv::PalettePreference back;
    // This entry is in place before the import, so the result is one plus two, with the old entry
    // still at index 0. A caller who wants the reply's colours alone has to import into an empty
    // palette.
    back.colors().push_back({0xFF000001u, u"kept"});
    back.importFromJson(json);
    ASSERT_EQ(back.colors().size(), 3u);
    EXPECT_EQ(back.colors()[0].name, u"kept");
    EXPECT_EQ(back.colors()[1].color, 0xFF112233u);
    EXPECT_EQ(back.colors()[2].color, 0xFFFF0000u);
    EXPECT_EQ(back.colors()[2].name, u"red");
}

TEST(KesvPreferences, AMalformedPaletteReplyKeepsWhatReads)
{
    // An entry that is an object is kept even if its parts do not read; the colour then becomes 0
    // and the name empty, independently of each other. Entries of other types are skipped, so the
    // third row brings one colour out of five entries. An unreadable colour can be told from
    // black, which would read as 0xFF000000.
    struct TCase {
        const char* json;
        size_t entries;
        uint32_t firstColour;
        const char16_t* firstName;
    };
    const TCase cases[] = {
        {R"({})", 0, 0, u""},
        {R"({"colors": 7})", 0, 0, u""},
        {R"({"colors": [3, "x", null, [], {"color": "#FF0000"}]})", 1, 0xFFFF0000u, u""},
        {R"({"colors": [{"label": "bad", "color": "not a colour"}]})", 1, 0u, u"bad"},
        {R"({"colors": [{"label": 5, "color": 5}]})", 1, 0u, u""},
        {R"({"colors": [{"label": "x", "color": "#12345"}]})", 1, 0u, u"x"},
    };
    for (const TCase& c : cases) {
        // Imports append, so a palette shared between the rows would carry the entries of one row
        // into the next.
        Kesv::PalettePreference palette;
        palette.importFromJson(preferenceObject(c.json));
        // The assertion ends the test on a wrong count, because index 0 is read further down and
        // must exist.
        ASSERT_EQ(palette.colors().size(), c.entries) << c.json;
        if (c.entries) {
            EXPECT_EQ(palette.colors()[0].color, c.firstColour) << c.json;
            EXPECT_EQ(palette.colors()[0].name, c.firstName) << c.json;
        }
    }
    // A reply longer than the bound adds the bound's worth; a long name is cut.
    QJsonArray many;
    // Ten entries too many, each with a name of 300 characters. The test can see the cut as long
    // as 300 stays above maxNameLength.
    for (int i = 0; i < Kesv::PalettePreference::maxColors + 10; ++i)
        many.append(QJsonObject{{QStringLiteral("label"), QString(300, QLatin1Char('n'))},
                                {QStringLiteral("color"), QStringLiteral("#010203")}});
    Kesv::PalettePreference palette;
    palette.importFromJson(QJsonObject{{QStringLiteral("colors"), many}});
    EXPECT_EQ(palette.colors().size(), size_t(Kesv::PalettePreference::maxColors));
    EXPECT_EQ(palette.colors()[0].name.size(), size_t(Kesv::PalettePreference::maxNameLength));
}

TEST(KesvCloudBrush, TheCommonKeysScaleByAHundredAndCutTheFraction)
{
    tolv::TBrushInfo pen = brushOf(tolv::kBrushPen, u"Pen", -1);
    pen.alpha = 0.29;
    // storedSize takes the result of setSize, so both size fields are set before the export.
    pen.storedSize = pen.setSize(12.7);
    pen.minR = 0.5;
    pen.iriNuki = 1;
    const QJsonObject json = brushInfoToCloudJson(pen);
    EXPECT_EQ(json.value(QStringLiteral("type")).toString(), QStringLiteral("pen"));
    // 0.29 x 100 is just under 29 in doubles.
    EXPECT_EQ(json.value(QStringLiteral("opacityPercent")).toInt(), 28);
    // The width loses its fraction in the same way, 12.7 becoming 12, while the ratio of 0.5 is
    // written as 50 percent.
    EXPECT_EQ(json.value(QStringLiteral("width")).toInt(), 12);
    EXPECT_EQ(json.value(QStringLiteral("minWidthRatioPercent")).toInt(), 50);
    EXPECT_TRUE(json.value(QStringLiteral("forceFadeInOut")).toBool());
    EXPECT_FALSE(json.contains(QStringLiteral("fadeOut")));
    // The way back starts from the cut numbers, so 0.28 and 12 are expected here and not the 0.29
    // and 12.7 set above. Both size fields are filled from the one width.
    const tolv::TBrushInfo back = brushInfoFromCloudJson(json);
    EXPECT_DOUBLE_EQ(back.alpha, 0.28);
    EXPECT_DOUBLE_EQ(back.size, 12.0);
    EXPECT_DOUBLE_EQ(back.storedSize, 12.0);
    EXPECT_EQ(back.iriNuki, 1);
    EXPECT_EQ(back.name, u"Pen");

    // An eraser writes its fade-out and no parameters; a script its options and no pressure opacity.
    const QJsonObject eraser = brushInfoToCloudJson(brushOf(tolv::kBrushEraser, u"E", -1));
    EXPECT_TRUE(eraser.contains(QStringLiteral("fadeOut")));
    EXPECT_FALSE(eraser.contains(QStringLiteral("forceFadeInOut")));
    tolv::TBrushInfo script = brushOf(tolv::kBrushScript, u"S", -1);
    // The count says how many values are in use. Three are written as options, and reading them
    // gives a count of 3 again.
    script.params.count = 3;
    script.params.value[0] = 4;
    script.params.value[1] = 5;
    script.params.value[2] = 6;
    const QJsonObject scriptJson = brushInfoToCloudJson(script);
    EXPECT_FALSE(scriptJson.contains(QStringLiteral("opacityByPressure")));
    EXPECT_EQ(scriptJson.value(QStringLiteral("options")).toArray(), (QJsonArray{4, 5, 6}));
    EXPECT_EQ(brushInfoFromCloudJson(scriptJson).params.count, 3);
    // Kinds without a service name write an empty type and read back as pens.
    const QJsonObject ribbon = brushInfoToCloudJson(brushOf(tolv::kBrushRibbon, u"R", -1));
    EXPECT_EQ(ribbon.value(QStringLiteral("type")).toString(), QString());
    EXPECT_EQ(brushInfoFromCloudJson(ribbon).kind, uint32_t(tolv::kBrushPen));
}

TEST(KesvCloudBrush, RotationReadsInTheCurrentAndTheOlderFormat)
{
    // The numbers in the field names are the parameter slots compared below. With the current
    // keys, 30, 10, 7 and 8 arrive as sent. In the older format a "randomRotate" of 1 gives 50 and
    // 100 and the jitter keys are not read; true is no number and leaves slot 3 at 0. An angle of
    // 30.5 is not whole and falls back to 50, while the range of 10 beside it still reads.
    struct TCase {
        const char* json;
        int32_t p2, p3, p5, p6;
    };
    const TCase bitmaps[] = {
        {R"({"type":"bitmap","rotateAngle":30,"rotateRandomRange":10,"colorJitter":7,"hueJitter":8})", 30, 10, 7, 8},
        {R"({"type":"bitmap","randomRotate":1,"colorJitter":7,"hueJitter":8})", 50, 100, 0, 0},
        {R"({"type":"bitmap","randomRotate":true})", 50, 0, 0, 0},
        {R"({"type":"bitmap","rotateAngle":30.5,"rotateRandomRange":10})", 50, 10, 0, 0},
    };
    for (const TCase& c : bitmaps) {
        const tolv::TBrushInfo brush = brushInfoFromCloudJson(preferenceObject(c.json));
        // What a slot holds depends on the kind, so a wrong kind ends the test before the slots
        // are compared.
        ASSERT_EQ(brush.kind, uint32_t(tolv::kBrushBitmap)) << c.json;
        EXPECT_EQ(brush.params.value[2], c.p2) << c.json;
        EXPECT_EQ(brush.params.value[3], c.p3) << c.json;
        EXPECT_EQ(brush.params.value[5], c.p5) << c.json;
        EXPECT_EQ(brush.params.value[6], c.p6) << c.json;
    }
    // A scatter brush of the older format still reads its colour keys.
    const tolv::TBrushInfo scatter = brushInfoFromCloudJson(
        preferenceObject(R"({"type":"bitmapScatter","particleRotate":2,"applyForegroundColor":1,"colorJitter":9})"));
    // The slots are laid out differently from those of a bitmap brush: "colorJitter" lands in slot
    // 7 here and in slot 5 there, so slot numbers cannot be carried over between kinds.
    EXPECT_EQ(scatter.params.value[3], 0);
    EXPECT_EQ(scatter.params.value[4], 50);
    EXPECT_EQ(scatter.params.value[5], 100);
    EXPECT_EQ(scatter.params.value[6], 1);
    EXPECT_EQ(scatter.params.value[7], 9);
    // Without a type: a pen with the pen's defaults, whatever else it carries.
    const tolv::TBrushInfo pen = brushInfoFromCloudJson(preferenceObject(R"({"spacing":99,"edgeWidth":4})"));
    EXPECT_EQ(pen.kind, uint32_t(tolv::kBrushPen));
    // Comparing with a default brush shows that the spacing and edge width in the reply did not
    // bring in parameters that belong to another kind.
    EXPECT_EQ(pen.params.count, tolv::TBrushInfo().params.count);
}

TEST(KesvCloudBrush, OutOfRangeValuesAreBroughtIntoRange)
{
    // The numbers here lie far outside their ranges, some above and some below. An opacity of -5
    // must end at exactly 0, whereas the size and the ratio are checked against limits, which
    // leaves open where 1e300 and 900 percent come to rest.
    const tolv::TBrushInfo brush = brushInfoFromCloudJson(preferenceObject(
        R"({"type":"bitmap","width":1e300,"opacityPercent":-5,"minWidthRatioPercent":900,"spacing":-100000,"rotateAngle":1e20})"));
    EXPECT_LE(brush.size, 1000.0);
    EXPECT_GE(brush.size, 1.0);
    EXPECT_EQ(brush.alpha, 0.0);
    EXPECT_LE(brush.minR, 1.0);
    // The limits come from the brush itself, one pair for each slot in use, so the test does not
    // have to repeat the ranges of spacing and angle.
    for (int32_t i = 0; i < brush.params.count; ++i) {
        EXPECT_GE(brush.params.value[i], brush.params.min[i]) << i;
        EXPECT_LE(brush.params.value[i], brush.params.max[i]) << i;
    }
    // Fourteen options, numbered from 0, are more than the parameter table takes. The surplus is
    // dropped and the order kept, so slot 9 still holds 9.
    QJsonArray options;
    for (int i = 0; i < 14; ++i)
        options.append(i);
    const tolv::TBrushInfo script = brushInfoFromCloudJson(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("script")}, {QStringLiteral("options"), options}});
    EXPECT_EQ(script.params.count, tolv::TBrushParamTable::kMaxParams);
    EXPECT_EQ(script.params.value[9], 9);
}

TEST(KesvPreferences, BrushSetsTravelByPlacement)
{
    // An empty set writes its three arrays, unlike an empty palette, which writes no key.
    Kesv::BrushPreference empty;
    QJsonObject emptyJson;
    empty.exportToJson(emptyJson);
    EXPECT_EQ(emptyJson, preferenceObject(R"({"groups":[],"brushes":[],"erasers":[]})"));

    Kesv::BrushPreference set;
    set.setGroups({{true, u"Inks"}, {true, u"Paints"}});
    tolv::TBrushInfo tipped = brushOf(tolv::kBrushBitmap, u"Tip", 0);
    tipped.cloudId = 77;
    tipped.cloudUuid = u"{aa}";
    // Placement decides where a brush is written: one with a group goes into that group, eraser or
    // not; the others go to "erasers" or "brushes". The ribbon and the mix brush are not written,
    // neither in a group nor outside, so six brushes go in and four come out.
    set.setBrushes({brushOf(tolv::kBrushEraser, u"Free eraser", -1), brushOf(tolv::kBrushPen, u"Free pen", -1),
                    brushOf(tolv::kBrushEraser, u"Grouped eraser", 1), tipped,
                    brushOf(tolv::kBrushRibbon, u"Ribbon", 0), brushOf(tolv::kBrushMix, u"Mix", -1)});
    QJsonObject json;
    set.exportToJson(json);
    const QJsonArray groups = json.value(QStringLiteral("groups")).toArray();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[1].toObject().value(QStringLiteral("brushes")).toArray().size(), 1);
    EXPECT_EQ(json.value(QStringLiteral("erasers")).toArray().size(), 1);
    EXPECT_EQ(json.value(QStringLiteral("brushes")).toArray().size(), 1);
    const QJsonObject tipJson = groups[0].toObject().value(QStringLiteral("brushes")).toArray()[0].toObject();
    EXPECT_EQ(tipJson.value(QStringLiteral("artworkId")).toDouble(), 77.0);
    EXPECT_EQ(tipJson.value(QStringLiteral("uuid")).toString(), QStringLiteral("{aa}"));
    // A brush without a cloud id writes no "artworkId", and reading it back gives -1, as the last
    // check of this test shows.
    EXPECT_FALSE(json.value(QStringLiteral("erasers")).toArray()[0].toObject().contains(QStringLiteral("artworkId")));

    Kesv::BrushPreference back;
    back.importFromJson(json);
    ASSERT_EQ(back.groups().size(), 2u);
    // Both groups were open when they were written; the open state does not come back, and an
    // imported group is closed.
    EXPECT_FALSE(back.groups()[0].open);
    EXPECT_EQ(back.groups()[1].name, u"Paints");
    ASSERT_EQ(back.brushes().size(), 4u);
    // The order after the import is that of the JSON and not that of setBrushes: groups first,
    // then loose brushes, then loose erasers. "Free eraser" went in first and therefore comes out
    // last.
    const std::u16string order[] = {u"Tip", u"Grouped eraser", u"Free pen", u"Free eraser"};
    const int32_t groupsOf[] = {0, 1, -1, -1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.brushes()[i].name, order[i]) << i;
        EXPECT_EQ(back.brushes()[i].group, groupsOf[i]) << i;
    }
    EXPECT_EQ(back.brushes()[0].cloudId, 77);
    EXPECT_EQ(back.brushes()[0].cloudUuid, u"{aa}");
    EXPECT_EQ(back.brushes()[3].cloudId, -1);
}

TEST(KesvPreferences, AMalformedBrushSetReplyKeepsWhatReads)
{
    // A group entry that is no object still makes a group, so the third row has 2, and the group
    // after it keeps index 1. Brushes are stricter: non-objects and unknown types such as "roller"
    // are dropped here. A bad id or uuid does not cost the brush, as the "blur" entry shows.
    struct TCase {
        const char* json;
        size_t groups;
        size_t brushes;
    };
    const TCase cases[] = {
        {R"({})", 0, 0},
        {R"({"groups": 5, "brushes": {}, "erasers": "x"})", 0, 0},
        {R"({"groups": [3, {"label": 4, "brushes": [{"type": "roller"}, {"type": "pen"}]}]})", 2, 1},
        {R"({"brushes": [null, 1, [], {"type": "water"}, {"type": "blur", "artworkId": -4, "uuid": 3}]})", 0, 1},
        {R"({"erasers": [{"type": "eraser", "artworkId": 1e300}]})", 0, 1},
    };
    for (const TCase& c : cases) {
        Kesv::BrushPreference set;
        set.importFromJson(preferenceObject(c.json));
        EXPECT_EQ(set.groups().size(), c.groups) << c.json;
        ASSERT_EQ(set.brushes().size(), c.brushes) << c.json;
        for (const tolv::TBrushInfo& brush : set.brushes()) {
            EXPECT_GE(brush.cloudId, -1) << c.json;
            // The cast matters: the size is unsigned, and a group of -1 compared with it directly
            // would turn into a huge number and fail. With it, -1 passes even when there are no
            // groups.
            EXPECT_LT(brush.group, int32_t(set.groups().size())) << c.json;
        }
    }
}

// The tests reach the fake service through the fixture's server member.
class KesvPreferenceCallsTest : public FakeCloudServiceTest<cloudTestApplication> {};

TEST_F(KesvPreferenceCallsTest, AFetchReadsTheBodyAndAPutSendsTheWholeDocument)
{
    // The answer has to be registered before the proxy runs. Its path is the service prefix
    // followed by the document's own path, with "default/" as the folder.
    server.answer("/drive-api/v1/preferences/palettes/default/",
                  {200,
                   "application/json",
                   FakeCloudServer::envelope("S000000", "", R"({"colors":[{"label":"ink","color":"#203040"}]})"),
                   {},
                   false});
    Kesv::PalettePreference fetched;
    fetched.folder = QStringLiteral("default/");
    KesvResourceFetchProxy fetch(&fetched);
    ASSERT_EQ(fetch.runProxyWithDialog(QStringLiteral("Downloading...")), 1);
    ASSERT_EQ(fetched.colors().size(), 1u);
    EXPECT_EQ(fetched.colors()[0].color, 0xFF203040u);

    // A put goes to the document's path with "_put/" added, so fetch and put need separate answers
    // even for the same folder.
    server.answer("/drive-api/v1/preferences/palettes/self/_put/",
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", "{}"), {}, false});
    KesvResourcePutProxy put(&fetched);
    // The folder changes after the proxy was made, and the request still goes to "self/". The path
    // is thus taken when the proxy runs, not when it is constructed.
    fetched.folder = QStringLiteral("self/");
    ASSERT_EQ(put.runProxyWithDialog(QStringLiteral("Uploading...")), 1);
    // The last recorded request is the put, since the fetch ran before it.
    const FakeCloudServer::TRequest& sent = server.requests.back();
    EXPECT_EQ(sent.path, QByteArray("/drive-api/v1/preferences/palettes/self/_put/"));
    // The request envelope carries the document as its body.
    EXPECT_EQ(QJsonDocument::fromJson(sent.body).object().value(QStringLiteral("body")).toObject(),
              preferenceObject(R"({"colors":[{"label":"ink","color":"#203040"}]})"))
        << sent.body.toStdString();

    // A refused fetch adds nothing.
    CloudBoxRecorder boxes;
    // The HTTP status is 200 here as well. The refusal sits in the envelope's code, E000001 in
    // place of S000000, so the status alone does not tell whether a call worked.
    server.answer("/drive-api/v1/preferences/palettes/self/",
                  {200, "application/json", FakeCloudServer::envelope("E000001", "no", "{}"), {}, false});
    Kesv::PalettePreference refused;
    KesvResourceFetchProxy failing(&refused);
    EXPECT_EQ(failing.runProxyWithDialog(QStringLiteral("Downloading...")), 0);
    EXPECT_TRUE(refused.colors().empty());
}
