/*
 * Plays mouse gestures on the clickable label and widget and counts the clicked() signals that
 * result. A table pairs each gesture with its expected count, and one helper runs the whole table
 * on fresh widgets from a factory, so both classes meet the same expectations. A second test looks
 * at releases that land on child widgets and may or may not reach the clickable parent.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/clickable_label.h"
#include "ui/common/clickable_widget.h"

namespace {

constexpr QPoint inside(10, 10);
// Left of the widget and below it: the widgets the gestures run on are 120 by 40, so x = -5 and y
// = 150 both miss.
constexpr QPoint outside(-5, 150);

// What a real double click delivers: press, release, press, the double-click event, release.
void doubleClick(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, inside);
    QTest::mousePress(&widget, Qt::LeftButton, {}, inside);
    // Built and sent by hand so that the event arrives between the second press and its release;
    // the releases before and after it account for the two clicks in the table.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(inside), widget.mapToGlobal(QPointF(inside)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, inside);
}

struct Gesture {
    const char* name;
    std::function<void(QWidget&)> perform;
    int clicks;
};

// Each gesture with the number of clicks it must report; the same table holds for both classes.
const std::vector<Gesture>& gestures()
{
    static const std::vector<Gesture> table = {
        {"left click inside", [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, inside); }, 1},
        {"right click", [](QWidget& w) { QTest::mouseClick(&w, Qt::RightButton, {}, inside); }, 0},
        {"middle click", [](QWidget& w) { QTest::mouseClick(&w, Qt::MiddleButton, {}, inside); }, 0},
        {"press inside, release outside",
         [](QWidget& w) {
             QTest::mousePress(&w, Qt::LeftButton, {}, inside);
             QTest::mouseRelease(&w, Qt::LeftButton, {}, outside);
         },
         0},
        {"double click: one per release, none for the double-click event", [](QWidget& w) { doubleClick(w); }, 2},
        {"disabled",
         [](QWidget& w) {
             w.setEnabled(false);
             QTest::mouseClick(&w, Qt::LeftButton, {}, inside);
         },
         0},
    };
    return table;
}

// A new widget per gesture keeps one gesture's effects, such as setEnabled(false), from reaching
// the next.
void expectGestures(const std::function<std::unique_ptr<QWidget>()>& make)
{
    commonTestApplication();
    for (const Gesture& gesture : gestures()) {
        SCOPED_TRACE(gesture.name);
        std::unique_ptr<QWidget> widget = make();
        widget->resize(120, 40);
        widget->show();
        // The factory returns a plain QWidget, which declares no clicked signal, so the signal is
        // looked up by name at run time.
        QSignalSpy clicked(widget.get(), SIGNAL(clicked()));
        gesture.perform(*widget);
        EXPECT_EQ(clicked.count(), gesture.clicks);
    }
}

} // namespace

TEST(Clickable, LabelAndWidgetReportOnlyALeftReleaseInsideThem)
{
    expectGestures([] { return std::make_unique<ClickableLabel>(); });
    expectGestures([] { return std::make_unique<ClickableWidget>(); });
    // A rich-text link keeps its own handling and still reports the click.
    expectGestures([] {
        auto label = std::make_unique<ClickableLabel>();
        label->setText(QStringLiteral("<a href=\"https://example.invalid/\">more</a>"));
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        label->setOpenExternalLinks(false);
        return label;
    });
}

TEST(Clickable, AWidgetGetsReleasesItsChildrenLeaveAndNotThoseTheyKeep)
{
    commonTestApplication();
    ClickableWidget area;
    auto* layout = new QHBoxLayout(&area);
    auto* caption = new QLabel(QStringLiteral("Lesson"), &area);
    auto* button = new QPushButton(QStringLiteral("Go"), &area);
    layout->addWidget(caption);
    layout->addWidget(button);
    area.resize(200, 40);
    area.show();
    QSignalSpy clicked(&area, SIGNAL(clicked()));

    // A plain QLabel ignores these mouse events, so they pass to the parent, while QPushButton
    // accepts them; the count therefore moves to 1 and stays there.
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicked.count(), 1);
    // A right release on the label travels up too, but is not a click.
    QTest::mouseClick(caption, Qt::RightButton, {}, caption->rect().center());
    EXPECT_EQ(clicked.count(), 1);
}
