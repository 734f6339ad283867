/*
 * Checks the plain calculations behind a comic export: which number and side each page gets, what
 * the output files are called and which folder they go to. The functions take everything as
 * arguments, time and unique name included, so the tests need no files or application. An item
 * without a printed number has -1, and one without a side has PageSide::none.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "ui/comicexport/comic_export_plan.h"

namespace {

using tolv::PageSide;

constexpr int cover = 2;
constexpr int page = 1;
constexpr int nonPage = 3;

// Five items, covers first and last.
const std::vector<ComicPageEntry> fiveItems{{cover, -1}, {page, 10}, {page, -1}, {page, 12}, {cover, -1}};

} // namespace

TEST(ComicExportPlan, PagesBetweenCoversAreCountedWithSidesByProgression)
{
    // The expected sides stand in item order, covers included.
    struct TCase {
        PageProgression progression;
        PageSide sides[5];
    };
    const PageSide n = PageSide::none;
    const PageSide l = PageSide::left;
    const PageSide r = PageSide::right;
    const TCase cases[] = {
        {PageProgression::leftToRight, {n, r, l, r, n}},
        {PageProgression::rightToLeft, {n, l, r, l, n}},
        {PageProgression::topToBottom, {n, n, n, n, n}},
    };
    for (const TCase& c : cases) {
        // The three options are, in order, whether numbers are on, whether a page's own number is
        // used, and the start number.
        const auto plan = planPageNumbers(fiveItems, {true, false, 1}, c.progression);
        ASSERT_EQ(plan.size(), 5u);
        // The pages' own numbers 10 and 12 are ignored here: counting starts at 1 after the cover
        // and gives 1, 2, 3.
        const int expectNumbers[5] = {-1, 1, 2, 3, -1};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(plan[i].printNumber, expectNumbers[i]) << i;
            EXPECT_EQ(plan[i].side, c.sides[i]) << i;
        }
    }
}

TEST(ComicExportPlan, NumberingChoices)
{
    // The page's own number; one without a number prints nothing but still counts for the sides.
    auto plan = planPageNumbers(fiveItems, {true, true, 1}, PageProgression::leftToRight);
    EXPECT_EQ(plan[1].printNumber, 10);
    EXPECT_EQ(plan[2].printNumber, -1);
    EXPECT_EQ(plan[3].printNumber, 12);
    // The middle page prints nothing but still takes the left side, so the third page is right
    // again.
    EXPECT_EQ(plan[3].side, PageSide::right);
    // Start 0 prints 0; a non-page item neither gets a number nor advances the count.
    plan = planPageNumbers({{page, -1}, {nonPage, -1}, {page, -1}}, {true, false, 0}, PageProgression::rightToLeft);
    EXPECT_EQ(plan[0].printNumber, 0);
    EXPECT_EQ(plan[1].printNumber, -1);
    EXPECT_EQ(plan[1].side, PageSide::none);
    EXPECT_EQ(plan[2].printNumber, 1);
    // Right to left starts on the left; the item between is skipped, so this is the second counted
    // page and lies right.
    EXPECT_EQ(plan[2].side, PageSide::right);
    // Page numbers off: nothing is numbered and no page has a side.
    plan = planPageNumbers(fiveItems, {false, false, 1}, PageProgression::leftToRight);
    for (const ComicPageNumbering& p : plan) {
        EXPECT_EQ(p.printNumber, -1);
        EXPECT_EQ(p.side, PageSide::none);
    }
}

TEST(ComicExportPlan, FileNamesAndDestination)
{
    // The digits are a minimum width: 7 with 4 digits becomes 0007, while 123456 with 4 digits is
    // kept whole. The extension is the format name in lower case.
    struct TCase {
        int index, digits;
        const char* format;
        const char* expect;
    };
    const TCase cases[] = {
        {7, 4, "PNG", "/out/0007.png"},          {12, 1, "JPEG", "/out/12.jpeg"}, {3, 8, "KZP", "/out/00000003.kzp"},
        {123456, 4, "TIFF", "/out/123456.tiff"}, {1, 1, "PSD", "/out/1.psd"},     {9, 2, "BMP", "/out/09.bmp"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(comicExportFileName(QStringLiteral("/out"), c.index, c.digits, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expect));

    // The single-digit hour, minute and second show the zero padding: 9:05:07 becomes 090507.
    const QDateTime at(QDate(2026, 12, 17), QTime(9, 5, 7));
    const QString uuid = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString desk = QStringLiteral("/home/u/Desktop");
    EXPECT_EQ(comicExportDestination(QStringLiteral("/out"), false, at, desk, uuid), QStringLiteral("/out"));
    EXPECT_EQ(comicExportDestination(QStringLiteral("/out"), true, at, desk, uuid),
              QStringLiteral("/out/20261217_090507"));
    // Without a chosen folder the result is a uniquely named folder on the desktop, and the
    // subfolder switch makes no difference.
    EXPECT_EQ(comicExportDestination(QString(), false, at, desk, uuid), desk + QStringLiteral("/") + uuid);
    EXPECT_EQ(comicExportDestination(QString(), true, at, desk, uuid), desk + QStringLiteral("/") + uuid);
}
