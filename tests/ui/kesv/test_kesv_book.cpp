#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

QJsonObject bookJson(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Lengths worked by hand: pixels = dpi x mm / 25.4 rounded half up; centimetres from thousandths of an
// inch and pixels to 1 decimal, inches from millimetres, micrometres and pixels to 3.
TEST(KesvBook, LengthsConvertFromEveryUnit)
{
    const struct {
        const char* name;
        int unit;
        int dpi;
        int length;
        double cm;
        double inch;
        int px;
    } cases[] = {
        // 220 mm: 8.6614 in; 350 x 220 / 25.4 = 3031.5.
        {"millimetres", 3, 350, 220, 22.0, 8.661, 3031},
        // 0.25 in = 0.635 cm, kept to 1 decimal as 0.6; 600 x 0.25 = 150.
        {"thousandths of an inch", 2, 600, 250, 0.6, 0.25, 150},
        // 1000 px at 350 dpi: 7.257 cm, 2.857 in.
        {"pixels", 1, 350, 1000, 7.3, 2.857, 1000},
        {"no unit is pixels", 0, 350, 1000, 7.3, 2.857, 1000},
        // 254000 um = 25.4 cm = 10 in.
        {"micrometres", 4, 100, 254000, 25.4, 10.0, 1000},
        {"pixels without resolution", 1, 0, 1000, 0.0, 0.0, 1000},
        // None stays none.
        {"none", 3, 350, -1, -1.0, -1.0, -1},
        {"zero", 3, 350, 0, 0.0, 0.0, 0},
    };
    for (const auto& c : cases) {
        Kesv::Comic comic(1);
        comic.setDefaultUnit(c.unit);
        comic.setDefaultDPI(c.dpi);
        EXPECT_DOUBLE_EQ(comic.lengthToCm(c.length), c.cm) << c.name;
        EXPECT_DOUBLE_EQ(comic.lengthToInch(c.length), c.inch) << c.name;
        EXPECT_EQ(comic.lengthToPx(c.length), c.px) << c.name;
    }
}

TEST(KesvBook, AComicReadsItsPrintFormatAndSendsItInPixels)
{
    // A B5 book in millimetres; covers at 600 dpi.
    Kesv::Comic comic(5);
    comic.importFromJson(bookJson(R"({"defaultUnit":"mm","defaultDPI":350,"defaultWidth":188,"defaultHeight":263,)"
                                  R"("defaultOuterFrameWidth":182,"defaultOuterFrameHeight":257,)"
                                  R"("defaultInnerFrameWidth":150,"defaultInnerFrameHeight":220,"defaultBleedWidth":3,)"
                                  R"("defaultSpineWidth":15,"defaultDPICover":600,"bookbindingType":"saddleStitching",)"
                                  R"("coverSourceType":"spread2","defaultColorModeCover":"grayscale8",)"
                                  R"("pageProgressionDirection":"rtl","renditionOrientation":"portrait",)"
                                  R"("renditionSpread":"landscape","defaultRenditionFirstPageSpread":"right"})"));
    EXPECT_TRUE(comic.hasFrameSize());
    EXPECT_DOUBLE_EQ(comic.outerFrameWidthCm(), 18.2);
    EXPECT_DOUBLE_EQ(comic.innerFrameHeightInch(), 8.661);
    EXPECT_EQ(comic.outerFrameWidthPx(), 2508);
    // At 600 dpi: finished 4299.2 x 6070.9, bleed 70.9, spine 354.3 pixels.
    EXPECT_EQ(comic.coverWidthPx(false), 4299 + 2 * 71);
    EXPECT_EQ(comic.coverWidthPx(true), 2 * 4299 + 354 + 2 * 71);
    EXPECT_EQ(comic.coverHeightPx(), 6071 + 2 * 71);
    EXPECT_EQ(comic.spineWidthPx(), 354 + 2 * 71);
    EXPECT_EQ(comic.bookbindingType(), 1);
    EXPECT_EQ(comic.coverSourceType(), 6);
    EXPECT_EQ(comic.defaultColorModeCover(), 2);
    EXPECT_EQ(comic.pageProgressionDirection(), 2);
    EXPECT_EQ(comic.renditionOrientation(), 3);
    EXPECT_EQ(comic.renditionSpread(), 3);
    EXPECT_EQ(comic.defaultRenditionFirstPageSpread(), 4);

    QJsonObject json;
    comic.exportToJson(json);
    // Every length at the page resolution: 188 mm = 2590.6, 3 mm = 41.3, 15 mm = 206.7 pixels.
    const QJsonObject expected{{QStringLiteral("defaultUnit"), QStringLiteral("px")},
                               {QStringLiteral("defaultWidth"), 2591},
                               {QStringLiteral("defaultOuterFrameWidth"), 2508},
                               {QStringLiteral("defaultInnerFrameHeight"), 3031},
                               {QStringLiteral("defaultBleedWidth"), 41},
                               {QStringLiteral("defaultSpineWidth"), 207},
                               {QStringLiteral("defaultDPICover"), 600},
                               {QStringLiteral("bookbindingType"), QStringLiteral("saddleStitching")},
                               {QStringLiteral("coverSourceType"), QStringLiteral("spread2")},
                               {QStringLiteral("defaultColorModeCover"), QStringLiteral("grayscale8")},
                               {QStringLiteral("pageProgressionDirection"), QStringLiteral("rtl")},
                               {QStringLiteral("renditionLayout"), QStringLiteral("pre-paginated")},
                               {QStringLiteral("renditionOrientation"), QStringLiteral("portrait")},
                               {QStringLiteral("renditionSpread"), QStringLiteral("landscape")},
                               {QStringLiteral("defaultRenditionFirstPageSpread"), QStringLiteral("right")}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(json.value(it.key()).toVariant(), it.value().toVariant()) << it.key().toStdString();
}

TEST(KesvBook, AHostilePrintFormatReadsAsNone)
{
    Kesv::Comic comic(5);
    comic.importFromJson(
        bookJson(R"({"defaultUnit":"um","defaultDPI":350,"defaultBleedWidth":-7,)"
                 R"("defaultOuterFrameWidth":1e300,"defaultOuterFrameHeight":9e15,)"
                 R"("defaultSpineWidth":"15","defaultDPICover":9e18,"bookbindingType":7,)"
                 R"("coverSourceType":"spread9","pageProgressionDirection":"up","renditionSpread":null})"));
    EXPECT_EQ(comic.defaultBleedWidth(), -1);
    EXPECT_EQ(comic.defaultOuterFrameWidth(), 0);
    // Held to the longest side any unit can give: 20000 pixels in micrometres at 1 dpi.
    EXPECT_EQ(comic.defaultOuterFrameHeight(), 508000000);
    EXPECT_EQ(comic.outerFrameHeightPx(), 20000);
    EXPECT_EQ(comic.defaultSpineWidth(), -1);
    EXPECT_EQ(comic.defaultDPICover(), 10000);
    EXPECT_FALSE(comic.hasFrameSize());
    EXPECT_EQ(comic.coverWidthPx(true), 0);
    EXPECT_EQ(comic.bookbindingType(), 0);
    EXPECT_EQ(comic.coverSourceType(), 0);
    EXPECT_EQ(comic.pageProgressionDirection(), 3);
    EXPECT_EQ(comic.renditionSpread(), 1);
    QJsonObject json;
    comic.exportToJson(json);
    EXPECT_FALSE(json.contains(QStringLiteral("defaultBleedWidth")));
    EXPECT_FALSE(json.contains(QStringLiteral("defaultSpineWidth")));
    EXPECT_FALSE(json.contains(QStringLiteral("bookbindingType")));
    EXPECT_EQ(json.value(QStringLiteral("defaultOuterFrameHeight")).toInt(), 20000);
}

TEST(KesvTeams, AListReadsItsTeamsWithinBounds)
{
    Kesv::TeamList list;
    EXPECT_EQ(list.basePath(), QStringLiteral("teams/"));
    list.importFromJson(
        bookJson(R"({"totalItems":4,"items":[{"id":12,"name":"Studio","requesterPermission":"admin"},)"
                 R"(7,{"id":0,"name":"none"},{"id":"13"},{"id":14,"name":["x"],"requesterPermission":"god"}]})"));
    ASSERT_EQ(list.items().size(), 2);
    EXPECT_EQ(list.items()[0].name(), QStringLiteral("Studio"));
    EXPECT_TRUE(list.items()[0].hasPermission(4));
    EXPECT_EQ(list.items()[1].id(), 14);
    EXPECT_EQ(list.items()[1].name(), QString());
    EXPECT_EQ(list.items()[1].requesterPermission(), 0);
    EXPECT_EQ(list.totalItems(), 4);
}
