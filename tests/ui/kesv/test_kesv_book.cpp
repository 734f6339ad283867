/*
 * Checks how book records, their items and the team list read service JSON and write it back,
 * without any network. Words in the JSON become small integer codes on import and words again on
 * export, and a value that doesn't fit falls back to a default code or to none while the rest is
 * still read. A comic keeps its lengths in its default unit and converts them through its
 * resolution when asked or when exporting. Item lists build their items through the book they are
 * given, so that book decides the path and whether items can be made at all.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

// Text that doesn't parse gives an empty object, so a slip in a literal shows up as missing values
// in the test that uses it.
QJsonObject bookJson(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Lengths worked by hand: pixels = dpi x mm / 25.4 rounded half up; centimetres from thousandths of an
// inch and pixels to 1 decimal, inches from millimetres, micrometres and pixels to 3.
TEST(KesvBook, LengthsConvertFromEveryUnit)
{
    // The first quotient is 3031.496 before it is shortened to 3031.5, so it lies below the half
    // and gives 3031. With a resolution of 0 a pixel length has no physical size: both physical
    // lengths read 0 while the pixel count stays 1000. The -1 for "none" passes through all three
    // conversions unscaled.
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
        // The getters round the value itself and not just its display: 250 thousandths are 0.635
        // cm, yet exactly 0.6 has to come back.
        EXPECT_DOUBLE_EQ(comic.lengthToCm(c.length), c.cm) << c.name;
        EXPECT_DOUBLE_EQ(comic.lengthToInch(c.length), c.inch) << c.name;
        EXPECT_EQ(comic.lengthToPx(c.length), c.px) << c.name;
    }
}

TEST(KesvBook, AComicReadsItsPrintFormatAndSendsItInPixels)
{
    // A B5 book in millimetres; covers at 600 dpi.
    Kesv::Comic comic(5);
    // The two resolutions serve different parts: 350 dpi converts the page frames and everything
    // exported, 600 dpi the cover, spine and bleed of the cover sizes.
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
    // 182 mm at 350 dpi is 350 x 182 / 25.4 = 2507.9, rounded to 2508.
    EXPECT_EQ(comic.outerFrameWidthPx(), 2508);
    // At 600 dpi: finished 4299.2 x 6070.9, bleed 70.9, spine 354.3 pixels.
    EXPECT_EQ(comic.coverWidthPx(false), 4299 + 2 * 71);
    // Cover sizes start from the outer frame, 182 mm or 4299.2 pixels, and not from the default
    // width of 188 mm, which would be 4440.9. With true the sheet holds two covers and the spine,
    // and the bleed is added once at each outer edge: 8598 + 354 + 142 = 9094.
    EXPECT_EQ(comic.coverWidthPx(true), 2 * 4299 + 354 + 2 * 71);
    EXPECT_EQ(comic.coverHeightPx(), 6071 + 2 * 71);
    EXPECT_EQ(comic.spineWidthPx(), 354 + 2 * 71);
    // Each property has its own set of codes, so equal numbers don't mean equal words: 3 is
    // "portrait" for the orientation and "landscape" for the spread.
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
    // Walks the expected keys only, so further keys in the export don't fail the test. A missing
    // key reads as an undefined value and does fail.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(json.value(it.key()).toVariant(), it.value().toVariant()) << it.key().toStdString();
}

TEST(KesvBook, AHostilePrintFormatReadsAsNone)
{
    Kesv::Comic comic(5);
    // One record mixes several kinds of bad value: negative, too large, of the wrong type and
    // unknown words. None of them may stop the import or leak into the getters.
    comic.importFromJson(
        bookJson(R"({"defaultUnit":"um","defaultDPI":350,"defaultBleedWidth":-7,)"
                 R"("defaultOuterFrameWidth":1e300,"defaultOuterFrameHeight":9e15,)"
                 R"("defaultSpineWidth":"15","defaultDPICover":9e18,"bookbindingType":7,)"
                 R"("coverSourceType":"spread9","pageProgressionDirection":"up","renditionSpread":null})"));
    EXPECT_EQ(comic.defaultBleedWidth(), -1);
    // 1e300 is beyond a 64-bit integer and reads as 0. The height, 9e15, would still fit one and
    // is held to an upper bound instead.
    EXPECT_EQ(comic.defaultOuterFrameWidth(), 0);
    // Held to the longest side any unit can give: 20000 pixels in micrometres at 1 dpi, which converts
    // truly (508 m at 350 dpi are 7000000 pixels, for the size checks to refuse).
    EXPECT_EQ(comic.defaultOuterFrameHeight(), 508000000);
    EXPECT_EQ(comic.outerFrameHeightPx(), 7000000);
    // The spine came as the text "15", and text is not taken as a number.
    EXPECT_EQ(comic.defaultSpineWidth(), -1);
    EXPECT_EQ(comic.defaultDPICover(), 10000);
    // A frame size needs both sides; the width is 0 here, so the large height alone doesn't count
    // and the cover width below is 0 as well.
    EXPECT_FALSE(comic.hasFrameSize());
    EXPECT_EQ(comic.coverWidthPx(true), 0);
    // The fallback code differs by property: 0 for binding and cover source, 3 for the page
    // progression and 1 for the spread. Code that tests for "not set" can't use one number for all
    // of them.
    EXPECT_EQ(comic.bookbindingType(), 0);
    EXPECT_EQ(comic.coverSourceType(), 0);
    EXPECT_EQ(comic.pageProgressionDirection(), 3);
    EXPECT_EQ(comic.renditionSpread(), 1);
    QJsonObject json;
    comic.exportToJson(json);
    // A length that reads -1 and a binding that reads 0 are left out of the export, so the service
    // gets neither a negative length nor a made-up word.
    EXPECT_FALSE(json.contains(QStringLiteral("defaultBleedWidth")));
    EXPECT_FALSE(json.contains(QStringLiteral("defaultSpineWidth")));
    EXPECT_FALSE(json.contains(QStringLiteral("bookbindingType")));
    // Exported in pixels like every length: 508000000 um are 20000 in, times 350 dpi.
    EXPECT_EQ(json.value(QStringLiteral("defaultOuterFrameHeight")).toInt(), 7000000);
}

TEST(KesvTeams, AListReadsItsTeamsWithinBounds)
{
    Kesv::TeamList list;
    EXPECT_EQ(list.basePath(), QStringLiteral("teams/"));
    // Five entries go in and four teams come out: the bare 7 is not an object and is skipped,
    // which moves the later entries up by one place.
    list.importFromJson(
        bookJson(R"({"totalItems":4,"items":[{"id":12,"name":"Studio","requesterPermission":"admin"},)"
                 R"(7,{"id":0,"name":"none"},{"id":"13"},{"id":14,"name":["x"],"requesterPermission":"god"}]})"));
    // Every object is a team of the list; one without a number for its id stands for no team.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].name(), QStringLiteral("Studio"));
    EXPECT_TRUE(list[0].hasPermission(4));
    // An id of 0 and an id given as the text "13" both leave a null team in the list, so code that
    // walks it has to check isNull().
    EXPECT_TRUE(list[1].isNull());
    EXPECT_TRUE(list[2].isNull());
    EXPECT_EQ(list[3].id(), 14);
    // A name of the wrong type reads as empty and an unknown permission word as 0, without
    // touching the valid id 14.
    EXPECT_EQ(list[3].name(), QString());
    EXPECT_EQ(list[3].requesterPermission(), 0);
    EXPECT_EQ(list.totalItems(), 4);
}

// What an item sends, by its id and fields: only a new item asks for its place (never -1), page numbers
// start at 1, and unknown kinds and spreads go out by their fallback words.
TEST(KesvBookItems, AComicItemSendsOnlyWhatItsStateAllows)
{
    // An id of 0 counts as new just like -1, so that row sends its place, and 0 is a valid place
    // to send. The row with id 9 is already saved and drops its 15. Kinds 42 and 0 go out as
    // "nonpage", spreads 0 and 9 as "auto".
    const struct {
        qint64 id;
        qint64 insertBefore;
        int pageNumber;
        int kind;
        int spread;
        const char* insertKey; // nullptr: absent
        int pageKey;           // -1: absent
        const char* kindWord;
        const char* spreadWord;
    } cases[] = {
        {-1, 15, 1, 1, 3, "15", 1, "page", "left"},         {0, 0, 2, 10, 4, "0", 2, "spine", "right"},
        {9, 15, 3, 2, 2, nullptr, 3, "cover", "center"},    {-1, -1, 0, 42, 0, nullptr, -1, "nonpage", "auto"},
        {-1, -7, -1, 0, 9, nullptr, -1, "nonpage", "auto"},
    };
    for (const auto& c : cases) {
        Kesv::ComicItem item(c.id);
        item.setInsertBefore(c.insertBefore);
        item.setPageNumber(c.pageNumber);
        item.setComicItemType(c.kind);
        item.setRenditionPageSpread(c.spread);
        QJsonObject json;
        item.exportToJson(json);
        // Gives each row its own number in a failure message: -85, 0, 915, -101 and -107.
        SCOPED_TRACE(c.id * 100 + c.insertBefore);
        // Going through a variant and a string fixes the value that is sent, but not whether the
        // JSON holds it as a number or as text.
        if (c.insertKey)
            EXPECT_EQ(json.value(QStringLiteral("insertBefore")).toVariant().toString(),
                      QString::fromLatin1(c.insertKey));
        else
            EXPECT_FALSE(json.contains(QStringLiteral("insertBefore")));
        if (c.pageKey > 0)
            EXPECT_EQ(json.value(QStringLiteral("pageNumber")).toInt(), c.pageKey);
        else
            EXPECT_FALSE(json.contains(QStringLiteral("pageNumber")));
        EXPECT_EQ(json.value(QStringLiteral("comicItemType")).toString(), QLatin1String(c.kindWord));
        EXPECT_EQ(json.value(QStringLiteral("renditionPageSpread")).toString(), QLatin1String(c.spreadWord));
        EXPECT_FALSE(json.contains(QStringLiteral("ordering")));
    }
}

TEST(KesvBookItems, AnItemReadsItsStateAndKeepsItsOwnPlaceRequest)
{
    Kesv::ComicItem item(-1);
    // The place is a request made on this side. The reply's "insertBefore" of 99 must not replace
    // it, even though the same import gives the item its position and kind.
    item.setInsertBefore(15);
    item.importFromJson(bookJson(R"({"id":30,"ordering":3,"comicItemType":"cover23","renditionPageSpread":"up",)"
                                 R"("insertBefore":99})"));
    EXPECT_EQ(item.insertBefore(), 15);
    EXPECT_EQ(item.ordering(), 3);
    EXPECT_EQ(item.comicItemType(), 9);
    EXPECT_EQ(item.renditionPageSpread(), 1);
    EXPECT_EQ(item.pageNumber(), -1);
    // A second import into the same item shows that old values don't linger. The position is text
    // and the page number 3e9 is beyond a 32-bit int, so both read -1; the kind is missing and
    // goes from 9 to its fallback 3.
    item.importFromJson(bookJson(R"({"ordering":"3","pageNumber":3e9})"));
    EXPECT_EQ(item.ordering(), -1);
    EXPECT_EQ(item.pageNumber(), -1);
    EXPECT_EQ(item.comicItemType(), 3);

    // One draft is used for all rows on purpose: after "verticalFour2" has set 6, the unknown
    // "grid9" has to bring the ruler back to 0.
    Kesv::DraftComicItem draft(-1);
    const struct {
        const char* json;
        int ruler;
        const char* word;
    } rulers[] = {{R"({"comicRulerType":"grid2"})", 4, "grid2"},
                  {R"({"comicRulerType":"verticalFour2"})", 6, "verticalFour2"},
                  {R"({"comicRulerType":"grid9"})", 0, ""},
                  {R"({"comicRulerType":3})", 0, ""},
                  {R"({})", 0, ""}};
    for (const auto& r : rulers) {
        draft.importFromJson(bookJson(r.json));
        EXPECT_EQ(draft.comicRulerType(), r.ruler) << r.json;
        QJsonObject json;
        draft.exportToJson(json);
        // The default "missing" tells an absent key from an empty word. A draft without a known
        // ruler still sends the key, with empty text.
        EXPECT_EQ(json.value(QStringLiteral("comicRulerType")).toString(QStringLiteral("missing")),
                  QLatin1String(r.word))
            << r.json;
        EXPECT_FALSE(json.contains(QStringLiteral("comicItemType")));
    }
}

// The spine counts as a cover; only the two kinds whose one image holds two covers are pairs.
TEST(KesvBookItems, CoverKinds)
{
    // Covers are kind 2 and kinds 4 to 10; kind 3 lies between them and is not one. The pairs are
    // 8 and 9, so a range check from 2 upwards would be wrong for both questions.
    const struct {
        int kind;
        bool cover;
        bool pair;
    } kinds[] = {{0, false, false}, {1, false, false}, {2, true, false},  {3, false, false},
                 {4, true, false},  {5, true, false},  {6, true, false},  {7, true, false},
                 {8, true, true},   {9, true, true},   {10, true, false}, {11, false, false}};
    for (const auto& k : kinds) {
        Kesv::ComicItem item;
        item.setComicItemType(k.kind);
        EXPECT_EQ(item.isCover(), k.cover) << k.kind;
        EXPECT_EQ(item.isCoverPair(), k.pair) << k.kind;
    }
}

TEST(KesvBookItems, ADraftComicSendsNoPrintFormatAndAnyBookOnePageLayout)
{
    Kesv::DraftComic draft(-1);
    // The print fields are given real values first, so their absence from the export shows that a
    // draft drops them and not merely that they were never set. The layout word that came in is
    // not sent back either.
    draft.importFromJson(bookJson(R"({"renditionLayout":"reflowable","bookbindingType":"perfectBind",)"
                                  R"("coverSourceType":"single1","defaultBleedWidth":30,"defaultSpineWidth":40})"));
    QJsonObject json;
    draft.exportToJson(json);
    EXPECT_EQ(json.value(QStringLiteral("renditionLayout")).toString(), QStringLiteral("pre-paginated"));
    for (const char* key : {"bookbindingType", "coverSourceType", "defaultBleedWidth", "defaultInnerFrameWidth",
                            "defaultInnerFrameHeight", "defaultOuterFrameWidth", "defaultOuterFrameHeight",
                            "defaultSpineWidth", "defaultColorModeCover", "defaultDPICover"})
        EXPECT_FALSE(json.contains(QLatin1String(key))) << key;
}

// A label is built from the parts that are there: position and colon, kind, then the title in
// brackets. The cover has neither position nor title and shows its kind alone; a draft item has no
// kind and joins position and title directly.
TEST(KesvBookItems, ItemLabelsShowPositionKindAndTitle)
{
    Kesv::ComicItem page(30);
    page.importFromJson(bookJson(R"({"ordering":3,"comicItemType":"page","title":"Opening"})"));
    EXPECT_EQ(page.itemLabel(), QStringLiteral("3:Page(Opening)"));
    Kesv::ComicItem cover(-1);
    cover.setComicItemType(4);
    EXPECT_EQ(cover.itemLabel(), QStringLiteral("1st Cover"));
    Kesv::DraftComicItem draft(31);
    draft.importFromJson(bookJson(R"({"ordering":2,"title":"Rough"})"));
    EXPECT_EQ(draft.itemLabel(), QStringLiteral("2(Rough)"));
    // Position 0 counts as no position. With the title gone too, nothing is left to show and the
    // label falls back to a fixed text, although the draft has the id 31.
    draft.setOrdering(0);
    draft.setTitle(QString());
    EXPECT_EQ(draft.itemLabel(), QStringLiteral("未保存"));
}

TEST(KesvItemList, AListOfAComicMakesItsItemsThroughIt)
{
    Kesv::Comic comic(7);
    Kesv::ComicItemList list(&comic);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.container(), &comic);
    EXPECT_EQ(list.apiId(), 2);
    EXPECT_EQ(list.basePath(), QStringLiteral("comics/7/items/"));

    // The entries 4 and "x" are not objects and are skipped, so this import yields two items.
    list.importFromJson(bookJson(R"({"totalItems":5,"items":[{"id":1,"comicItemType":"page"},4,)"
                                 R"({"id":2,"comicItemType":"spine"},"x"]})"));
    // A second import adds to the list instead of replacing it, as when pages are fetched one
    // after another: 2 + 1 = 3 items. totalItems stays the service's own figure of 5 and is not
    // the number held.
    list.importFromJson(bookJson(R"({"totalItems":5,"items":[{"id":3}]})"));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.totalItems(), 5);
    const qint64 ids[] = {1, 2, 3};
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.at(i)->id(), ids[i]);
        // The JSON names no parent; the item gets it from the list's comic, and its path is built
        // from both ids. Items read from a list still count as not loaded.
        EXPECT_EQ(list.at(i)->parentId(), 7);
        EXPECT_FALSE(list.at(i)->isLoaded());
        EXPECT_EQ(list.at(i)->path(), QStringLiteral("comics/7/items/%1/").arg(ids[i]));
    }
    EXPECT_EQ(list.at(1)->comicItemType(), Kesv::ComicItem::spine);

    // A copy shares the items until one side changes one through at().
    const Kesv::ComicItemList copy = list;
    // This list is not const, so at() may hand out an item to change and has to separate it from
    // the copy first. The copy is const and is only read.
    list.at(0)->setTitle(QStringLiteral("changed"));
    EXPECT_EQ(copy.at(0)->title(), QString());
    EXPECT_EQ(list.at(0)->title(), QStringLiteral("changed"));
}

TEST(KesvItemList, AListOfTheWrongBookMakesNothingAndReadsNothing)
{
    const Kesv::DraftComic draft(8);
    // The template accepts any book, so the mismatch of comic items on a draft comic compiles and
    // is only found when an item is to be made. newItem() then returns null, and the import has to
    // cope with that by adding nothing.
    Kesv::ImageItemListTemplate<Kesv::ComicItem> wrong(&draft);
    EXPECT_EQ(wrong.newItem(), nullptr);
    wrong.importFromJson(bookJson(R"({"totalItems":1,"items":[{"id":1}]})"));
    EXPECT_EQ(wrong.count(), 0);

    Kesv::DraftComicItemList drafts(&draft);
    EXPECT_EQ(drafts.basePath(), QStringLiteral("draftcomics/8/items/"));
    drafts.importFromJson(bookJson(R"({"items":[{"id":4,"comicRulerType":"grid1"}]})"));
    ASSERT_EQ(drafts.count(), 1);
    EXPECT_EQ(drafts.at(0)->comicRulerType(), 3);
    // Picks the list type from the book passed in. The caller owns the list, while the list merely
    // points to the book, which here lives on the stack.
    const std::unique_ptr<Kesv::IImageItemList> made = Kesv::newItemList(draft);
    // Stops the test on a null list as well as on one of the wrong type, so the line below can use
    // the pointer.
    ASSERT_NE(dynamic_cast<Kesv::DraftComicItemList*>(made.get()), nullptr);
    EXPECT_EQ(made->container(), &draft);
}

// Item lists sort only by title; any other ordering is not sent.
TEST(KesvItemList, OnlyTitleOrderingsAreSent)
{
    // The same list goes through all the orderings, so the word set by 2 has to disappear again
    // once 0 is set.
    const Kesv::Comic comic(7);
    Kesv::ComicItemList list(&comic);
    const struct {
        int ordering;
        const char* word;
    } orderings[] = {{1, "title"}, {2, "title__desc"}, {0, nullptr}, {3, nullptr}, {13, nullptr}};
    for (const auto& o : orderings) {
        list.setOrdering(o.ordering);
        QJsonObject json;
        list.exportToJson(json);
        if (o.word)
            EXPECT_EQ(json.value(QStringLiteral("ordering")).toString(), QLatin1String(o.word));
        else
            EXPECT_FALSE(json.contains(QStringLiteral("ordering"))) << o.ordering;
    }
}
