/*
 * Checks the how-to feed helpers on input built in memory, with no network. Small builders put RSS
 * text together for parseHowToFeed, which is tried with incomplete, cut, oversized and hostile
 * bodies. The other tests pin down with worked numbers when an item counts as new, how the feed
 * addresses are formed, which tip is chosen and how a thumbnail is laid out.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QStringList>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/home/howto_feed.h"

namespace {

// One feed item; a null part leaves its element out.
QByteArray item(const char* title, const char* link, const char* picture, const char* date)
{
    QByteArray xml = "<item>";
    if (title)
        xml += QByteArray("<title>") + title + "</title>";
    if (link)
        xml += QByteArray("<link>") + link + "</link>";
    // The picture's markup sits in CDATA, so to an XML reader it is plain text, not elements; the
    // address has to be found inside that text.
    if (picture)
        xml += QByteArray("<description><![CDATA[<p>text</p>") + picture + "]]></description>";
    if (date)
        xml += QByteArray("<pubDate>") + date + "</pubDate>";
    return xml + "</item>";
}

// The channel carries its own title and link, so a parser that ignores where an element stands
// would mix them into the items.
QByteArray feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?><rss><channel><title>Site</title><link>https://site.example/</link>" + items
        + "</channel></rss>";
}

QStringList titles(const QList<THowToItem>& items)
{
    QStringList result;
    for (const THowToItem& entry : items)
        result << entry.title;
    return result;
}

constexpr char datePast[] = "Mon, 07 Dec 2026 10:00:00 +0000";

} // namespace

// Seven items go in and three come out. An item needs a title, a link, a picture address in
// <image><url> form and a date; an <img> tag does not count as a picture.
TEST(HowToFeed, KeepsCompleteItemsInOrderAndDropsTheRest)
{
    const QByteArray picture = "<image><url>https://img.example/a.png</url></image>";
    QByteArray items;
    items += item("First", "https://site.example/1", picture.constData(), datePast);
    items += item(nullptr, "https://site.example/2", picture.constData(), datePast);
    items += item("No link", nullptr, picture.constData(), datePast);
    items += item("No picture", "https://site.example/4", "<img src=\"x.png\">", datePast);
    items += item("No date", "https://site.example/5", picture.constData(), nullptr);
    items += item("Two pictures", "https://site.example/6",
                  "<image><url>https://img.example/first.png</url></image> and "
                  "<image><url>https://img.example/second.png</url></image>",
                  datePast);
    // The date only has to be present: text that is no date is kept, and isNewHowToItem deals with
    // it later.
    items += item("Third", "https://site.example/7", picture.constData(), "not a date");
    const QList<THowToItem> parsed = parseHowToFeed(feed(items));
    // Comparing the titles first also guarantees the three elements that the checks below index.
    ASSERT_EQ(titles(parsed),
              (QStringList{QStringLiteral("First"), QStringLiteral("Two pictures"), QStringLiteral("Third")}));
    EXPECT_EQ(parsed[0].url, QStringLiteral("https://site.example/1"));
    EXPECT_EQ(parsed[0].thumbnail, QStringLiteral("https://img.example/a.png"));
    EXPECT_EQ(parsed[0].pubDate, QString::fromLatin1(datePast));
    // The first picture's address, not the text from its opening to the last closing tags.
    EXPECT_EQ(parsed[1].thumbnail, QStringLiteral("https://img.example/first.png"));
    // The channel's own title and link fill no item.
    EXPECT_EQ(parseHowToFeed(feed(QByteArray())).size(), 0);

    // The parser itself sets no small limit on the number of items: all ten come back.
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        ten += item(QByteArray::number(i).constData(), "https://site.example/", picture.constData(), datePast);
    EXPECT_EQ(parseHowToFeed(feed(ten)).size(), 10);
}

TEST(HowToFeed, MalformedFeedsKeepWhatWasCompleteAndNeverGrowUnbounded)
{
    const QByteArray picture = "<image><url>https://img.example/a.png</url></image>";
    const QByteArray one = item("Whole", "https://site.example/1", picture.constData(), datePast);
    // Each entity is ten times the one before: a is 10 characters, b 100, and so on up to f with
    // 1,000,000, so the title would grow to 4,000,000 from a few hundred bytes. The complete item
    // in front of it must survive.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><rss><channel>"
        + one + "<item><title>&f;&f;&f;&f;</title></item></channel></rss>";
    // 10 << 20 is 10,485,760 bytes of filler. The table expects nothing from this body, not even
    // its complete first item, as for a body over the byte bound tested at the end.
    const QByteArray longDescription =
        feed(one
             + item("Long", "https://site.example/2",
                    ("<image><url>https://img.example/b.png</url></image>" + QByteArray(10 << 20, 'x')).constData(),
                    datePast));
    // The closing </channel></rss> is 16 bytes. Cutting 16 leaves the first item whole with only
    // those tags gone; cutting 30 from the two-item feed takes 14 more, which ends the second item
    // inside its </pubDate>. The binary row gives its length because its first byte is zero and
    // would otherwise end the string, making it the same as the empty row.
    const struct {
        const char* name;
        QByteArray body;
        int kept;
    } cases[] = {
        {"cut inside the second item", feed(one + one).left(feed(one).size() - 30 + one.size()), 1},
        {"cut after the first item", feed(one).left(feed(one).size() - 16), 1},
        {"no channel", "<rss>" + one + "</rss>", 1},
        {"an entity flood", laughs, 1},
        {"a 10 MB description", longDescription, 0},
        {"not XML", "<html><body>502 Bad Gateway", 0},
        {"empty", QByteArray(), 0},
        {"binary", QByteArray("\x00\xff\xfe<item>", 8), 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QList<THowToItem> parsed = parseHowToFeed(entry.body);
        EXPECT_EQ(parsed.size(), entry.kept);
        // Rows that keep nothing have no first element to look at.
        if (!parsed.isEmpty()) {
            EXPECT_EQ(parsed[0].title, QStringLiteral("Whole"));
        }
    }
    // The byte bound: one byte over it is not read at all.
    QByteArray padded = feed(one);
    // Fills the body to exactly maxHowToFeedBytes. Spaces after the root element are legal XML, so
    // the length is the only thing that changes between the two checks.
    padded.append(QByteArray(maxHowToFeedBytes - padded.size(), ' '));
    EXPECT_EQ(parseHowToFeed(padded).size(), 1);
    padded.append(' ');
    EXPECT_EQ(parseHowToFeed(padded).size(), 0);
}

TEST(HowToFeed, AnItemIsNewUpToTenMidnightsAgo)
{
    // Thursday 17 December 2026, noon UTC.
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    // Midnights are counted, not hours. From 7 December 23:59 to the 17th at noon is about nine
    // and a half days but ten midnights, so still new; from the 6th it is eleven. A date that is
    // in the future, unreadable or empty counts as new.
    const struct {
        const char* date;
        bool isNew;
    } cases[] = {
        {"Mon, 07 Dec 2026 23:59:00 +0000", true},  // ten midnights
        {"Sun, 06 Dec 2026 00:00:00 +0000", false}, // eleven
        {"Thu, 17 Dec 2026 11:00:00 +0000", true},
        {"Fri, 01 Jan 2027 00:00:00 +0000", true}, // in the future
        {"yesterday", true},                       // no date at all
        {"", true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(isNewHowToItem(QString::fromLatin1(entry.date), now), entry.isNew) << entry.date;
}

TEST(HowToFeed, AddressesTipChoiceAndPicture)
{
    // Only the scheme, host and port of the site are used; its path and query must not show up in
    // the results.
    const QUrl site(QStringLiteral("http://127.0.0.1:4000/ignored/path?q=1"));
    // An empty language adds no directory, and no double slash either.
    EXPECT_EQ(howToFeedUrl(site, QString()).toString(),
              QStringLiteral("http://127.0.0.1:4000/feed/?use_device=pc&post_type=use"));
    EXPECT_EQ(howToFeedUrl(site, QStringLiteral("en")).toString(),
              QStringLiteral("http://127.0.0.1:4000/en/feed/?use_device=pc&post_type=use"));
    EXPECT_EQ(howToFeedUrl(site, QStringLiteral("zh_TW")).toString(),
              QStringLiteral("http://127.0.0.1:4000/zh_TW/feed/?use_device=pc&post_type=use"));
    EXPECT_EQ(howToMoreUrl(site, QString()).toString(),
              QStringLiteral("http://127.0.0.1:4000/pc/use/?search-sort=new"));
    EXPECT_EQ(howToMoreUrl(site, QStringLiteral("ko")).toString(),
              QStringLiteral("http://127.0.0.1:4000/ko/pc/use/?search-sort=new"));

    // The low 32 bits, unsigned, modulo the count.
    EXPECT_EQ(howToTipIndex(0x100000007ull, 10), 7);
    // 4294967295 % 10 is 5. Read as a signed 32-bit number the same bits would be -1, which could
    // give an index below zero.
    EXPECT_EQ(howToTipIndex(0xffffffffull, 10), 5);
    EXPECT_EQ(howToTipIndex(0xffffffff00000003ull, 3), 0);
    EXPECT_EQ(howToTipIndex(42, 1), 0);

    cloudTestApplication();
    const QRgb grey = 0xff666666u;
    const QRgb red = 0xffff0000u;
    const QRgb blue = 0xff0000ffu;
    // Twice as wide as the 315 x 177 canvas but just as high, so the width decides the scale and
    // grey bars remain above and below.
    QImage wide(630, 177, QImage::Format_ARGB32);
    wide.fill(red);
    QImage badge(8, 8, QImage::Format_ARGB32);
    badge.fill(blue);
    // 630 x 177 fits as 315 x 88 (177 * 315 / 630, cut), at y = (177 - 88) / 2 = 44.
    const QImage shown = composeHowToThumbnail(wide, false, badge);
    ASSERT_EQ(shown.size(), QSize(315, 177));
    // Column 157 is the middle. The picture fills rows 44 to 131, since 44 + 88 = 132 is the first
    // grey row below it.
    EXPECT_EQ(shown.pixel(157, 43), grey);
    EXPECT_EQ(shown.pixel(157, 44), red);
    EXPECT_EQ(shown.pixel(157, 131), red);
    EXPECT_EQ(shown.pixel(157, 132), grey);
    // The badge was passed in, but the item is not new, so its corner stays grey.
    EXPECT_EQ(shown.pixel(5, 5), grey);
    // A picture that did not decode: the plain canvas, with the badge at (5, 5) to (12, 12) when new.
    const QImage plain = composeHowToThumbnail(QImage(), true, badge);
    EXPECT_EQ(plain.pixel(4, 4), grey);
    EXPECT_EQ(plain.pixel(5, 5), blue);
    EXPECT_EQ(plain.pixel(12, 12), blue);
    EXPECT_EQ(plain.pixel(13, 13), grey);
    // The centre, which a decoded picture would cover, shows the bare canvas.
    EXPECT_EQ(plain.pixel(157, 88), grey);
}
