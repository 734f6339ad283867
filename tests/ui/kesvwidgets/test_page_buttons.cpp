#include <gtest/gtest.h>

#include <QString>
#include <QToolButton>

#include <vector>

#include "ui/kesv/list_paging.h"
#include "ui/kesvwidgets/page_buttons.h"

namespace {

// A list whose pages the test shows itself: no call goes out.
class ShownPages : public KesvPagedList {
public:
    using KesvPagedList::KesvPagedList;

protected:
    bool sendPage(int) override { return false; }
    void dropFetch() override {}
};

// Four page buttons and what they offer: first, previous, next and last as + (enabled) or -.
struct TButtons {
    QToolButton buttons[4];
    PageButtons page() { return {&buttons[0], &buttons[1], &buttons[2], &buttons[3]}; }
    QString offered() const
    {
        QString text;
        for (const QToolButton& button : buttons)
            text += button.isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        return text;
    }
};

} // namespace

// Two items a page: the buttons follow the page shown, and a page that came empty past the first keeps
// the way back open.
TEST(PageButtons, FollowThePageShown)
{
    ShownPages list(2);
    TButtons buttons;
    const struct {
        int page;
        int total;
        const char* offered;
    } cases[] = {
        {1, 5, "--++"}, {2, 5, "++++"}, {3, 5, "++--"}, {2, 0, "++--"}, {1, 0, "----"}, {1, 2, "----"},
    };
    for (const auto& c : cases) {
        list.show(c.page, c.total);
        enablePageButtons(list, buttons.page());
        EXPECT_EQ(buttons.offered(), QString::fromLatin1(c.offered)) << c.page << " of " << c.total;
    }
}

// An owner that sends the fetch itself hears each button's step, in the buttons' order.
TEST(PageButtons, ClicksReachTheOwnersStep)
{
    ShownPages list(2);
    TButtons buttons;
    std::vector<PageStep> steps;
    connectPageButtons(list, buttons.page(), [&steps](PageStep step) { steps.push_back(step); });
    for (QToolButton& button : buttons.buttons)
        button.click();
    EXPECT_EQ(steps, (std::vector<PageStep>{PageStep::first, PageStep::previous, PageStep::next, PageStep::last}));
}
