/*
 * Checks number parsing, local date text and path splitting against fixed expected values, and
 * searches for a free file name in a temporary folder on disk.
 */
#include "engine/codec/attribute_number.h"
#include "engine/codec/date_time_text.h"
#include "engine/files/file_name_parts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <boost/lexical_cast.hpp>

#include <ctime>

namespace {

TEST(AttributeNumberTest, ConvertsOrThrows)
{
    // The Or forms use the fallback for empty text alone; the last check shows that text out of
    // range throws despite a fallback.
    EXPECT_EQ(tolv::textToIntOr("", 7), 7);
    EXPECT_EQ(tolv::textToInt(""), 0);
    EXPECT_EQ(tolv::textToInt("-5"), -5);
    EXPECT_EQ(tolv::textToInt("+5"), 5);
    EXPECT_EQ(tolv::textToInt64Or("-9223372036854775808", 1), INT64_MIN);
    EXPECT_EQ(tolv::textToInt64Or("", -3), -3);
    EXPECT_EQ(tolv::textToDouble("0.5"), 0.5);
    EXPECT_EQ(tolv::textToDouble("1e3"), 1000.0);
    EXPECT_EQ(tolv::textToDoubleOr("", 2.5), 2.5);
    // Blanks at either end are refused, not skipped, and 2147483648 is one more than a 32-bit int
    // holds.
    for (const char* bad : {"12px", " 5", "5 ", "2147483648", "1e", "--1", "x"})
        EXPECT_THROW(tolv::textToInt(bad), boost::bad_lexical_cast) << bad;
    for (const char* bad : {"1e", "0.5x", "e3", " 1"})
        EXPECT_THROW(tolv::textToDouble(bad), boost::bad_lexical_cast) << bad;
    EXPECT_THROW(tolv::textToInt64Or("9223372036854775808", 0), boost::bad_lexical_cast);
}

TEST(DateTimeTextTest, FormatsLocalTime)
{
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and prints as 03.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 3;
    // -1 lets mktime work out whether summer time applies, so the same wall-clock time comes back
    // whatever the machine's time zone.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    ASSERT_NE(moment, std::time_t(-1));
    EXPECT_EQ(tolv::formatDateTime(int64_t(moment)), "2024-03-07T09:05:03");
}

TEST(FileNamePartsTest, NamesExtensionsAndFreePaths)
{
    EXPECT_EQ(tolv::extensionOf(u"archive.tar.gz"), u".gz");
    EXPECT_EQ(tolv::extensionOf(u"README"), u"");
    EXPECT_EQ(tolv::replaceExtension(u"/tmp/a/_kziapp_kzi_tmp_.kzi", u".kzibin"), u"/tmp/a/_kziapp_kzi_tmp_.kzibin");
    EXPECT_EQ(tolv::replaceExtension(u"/tmp/a/plain", u".x"), u"/tmp/a/plain");
    EXPECT_EQ(tolv::replaceExtension(u"/tmp/a.d/", u".x"), u"/tmp/a.d/");
    // The last dot of the whole path, even in a folder name.
    EXPECT_EQ(tolv::replaceExtension(u"/tmp/a.d/plain", u".x"), u"/tmp/a.x");
    EXPECT_EQ(tolv::fileNameOf(u"/tmp/a/pen.png"), u"pen.png");
    EXPECT_EQ(tolv::folderOf(u"/tmp/a/pen.png"), u"/tmp/a/");

    QTemporaryDir dir;
    const std::u16string folder = dir.path().toStdU16String() + u"/";
    const std::u16string pen = folder + u"pen.png";
    // A path that is still free comes back unchanged.
    EXPECT_EQ(tolv::uniqueFilePath(pen), pen);
    for (const char16_t* name : {u"pen.png", u"pen_2.png"}) {
        QFile file(QString::fromStdU16String(folder + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Numbering starts at 2: with pen.png and pen_2.png taken, the next free name is pen_3.png.
    EXPECT_EQ(tolv::uniqueFilePath(pen), folder + u"pen_3.png");
}

} // namespace
