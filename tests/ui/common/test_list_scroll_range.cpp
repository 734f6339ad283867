/*
 * Checks that a vertical scroll bar gets the rows' total height less the page as its maximum, with
 * zero as the floor, and that a link built on a bar reads and sizes that same bar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/list_scroll_range.h"

TEST(ListScrollRange, SizesTheBarForRowsInAPage)
{
    commonTestApplication();
    QScrollBar bar(Qt::Vertical);
    struct Case {
        int rows;
        int rowHeight;
        int page;
        int maximum;
    };
    // 7 rows of 20 in a page of 100 leave 40 to scroll; a page that shows everything leaves none.
    const Case cases[] = {{7, 20, 100, 40}, {3, 20, 100, 0}, {0, 30, 90, 0}, {100000, 100000, 10, 2147483647}};
    // The last case needs 10,000,000,000 pixels, more than an int holds, so the maximum has to
    // stop at the largest int instead of wrapping.
    for (const Case& c : cases) {
        setListScrollRange(&bar, c.rows, c.rowHeight, c.page);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), c.maximum) << c.rows;
        EXPECT_EQ(bar.pageStep(), c.page);
        EXPECT_EQ(bar.singleStep(), c.rowHeight);
    }
    bar.setMaximum(100);
    bar.setValue(35);
    ListScrollBarLink link(&bar);
    EXPECT_EQ(link.value(), 35);
    EXPECT_EQ(scrollBarValue(nullptr), 0);
    link.setScrollRange(7, 20, 100);
    EXPECT_EQ(bar.maximum(), 40);
}
