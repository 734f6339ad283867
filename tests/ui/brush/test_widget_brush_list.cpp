/*
 * Tests the brush list widget by sending it mouse and wheel events and by calling its operations
 * directly. The engine holds pointers to records inside the list's own vector, so selecting,
 * moving, removing and resetting must each leave the engine pointing at a live record: the active
 * entry, the default brush or the eraser's. Rows count group headers as well as brushes, with
 * ungrouped brushes after the groups. Menus, dialogs, message boxes and the document loader are
 * replaced by hooks, so nothing waits for a user. The engine and application context are shared
 * between tests, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/script/script_folder.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/dialog_brush_folder.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/common/window_services.h"

namespace {

// The main window as the list sees it; it stands in the application context while it lives.
class BrushTestWindow : public QWidget, public FakeCanvasHost {
public:
    // Registers itself as main window, canvas host and window services, so code that looks these
    // up globally finds this object.
    BrushTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
    }
    ~BrushTestWindow() override
    {
        // The entries are cleared only while they still name this object, so a window registered
        // later is not removed by the end of an earlier one.
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
};

// Everything but name and group keeps its default. The group is an index into the view's groups,
// or -1 for none.
tolv::TBrushInfo listBrush(const std::u16string& name, int32_t group)
{
    tolv::TBrushInfo brush;
    brush.name = name;
    brush.group = group;
    return brush;
}

// A list in its dock, shown, with brushes b0.. in the given groups and groups G0...
class BrushListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.dataPath = folder.path() + QStringLiteral("/");
        QDir().mkpath(window.dataPath + QStringLiteral("brush_bitmap"));
        state = tolv::CMangaEngine::instance().redudState();
        savedBrush = state->getBrush();
        window.follow(*list, &WidgetBrushList::brushStateChanged);
        // The dock becomes the parent and owner of the list, which is why the fixture never
        // deletes it.
        dock.setWidget(list);
        dock.resize(220, 300);
        dock.show();
        // Row positions and widths are used right after this, so the window must have its real
        // geometry first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    }
    void TearDown() override
    {
        // The tool belongs to the shared engine, and some tests leave it on the eraser.
        tolv::CMangaEngine::instance().tool()->setBrushTool();
        // The installed box function may refer to locals of the finished test, so it is taken out.
        setCanvasBox({});
    }

    // Names are "b" plus a single character counted up from '0', which order() relies on. The
    // vectors are filled behind the widget's back, so the closing relayout is needed before rows
    // can be hit.
    void fill(const std::vector<int32_t>& groups, int groupCount)
    {
        for (size_t i = 0; i < groups.size(); ++i)
            list->brushes.push_back(listBrush(u"b" + std::u16string(1, char16_t(u'0' + i)), groups[i]));
        for (int g = 0; g < groupCount; ++g)
            list->view.groups().push_back({true, u"G" + std::u16string(1, char16_t(u'0' + g))});
        list->relayout();
    }

    // Drops the leading "b" of each name, so b0, b1, b5 reads "015".
    std::u16string order() const
    {
        std::u16string out;
        for (const tolv::TBrushInfo& b : list->brushes)
            out += b.name.substr(1);
        return out;
    }

    // The logical point in the middle of a row, at x.
    QPoint rowPoint(int row, int x = 60) const
    {
        // Repeats the view's rounding of the row height. At a ratio of 1.5 a row is 30 device
        // pixels, and row 2 has its middle at (60 + 15) / 1.5 = 50 logical pixels. The scroll
        // position is not taken into account, so the result holds only for an unscrolled list.
        const double ratio = list->devicePixelRatioF();
        const int h = int(20 * ratio);
        return QPoint(x, int((row * h + h / 2) / ratio));
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& at)
    {
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press carries its own button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), list->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(list, &event);
    }
    // Goes from press to target in a single move. The move names no button of its own but reports
    // the left one as held, which is what marks it as a drag.
    void drag(int fromRow, int toRow)
    {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, rowPoint(fromRow));
        const QPoint to = rowPoint(toRow);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), list->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list, &move);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }
    // A move with no button held, so it can only change what is hovered.
    void hover(int row)
    {
        const QPoint at = rowPoint(row);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), list->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list, &move);
    }
    // A copy of what the test needs from an action, since the menu does not have to outlive the
    // call that shows it.
    struct MenuEntry {
        QString text;
        bool enabled;
        bool separator;
    };
    // A right click on the row; the menu, if one opens, is answered with the action of the text.
    std::vector<MenuEntry> rightClick(int row, int chosenText = -1)
    {
        std::vector<MenuEntry> shown;
        // The function captures this call's locals by reference, so it is meant for this call
        // alone, and each right click installs its own.
        list->menuRunner = [&](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                shown.push_back({action->text(), action->isEnabled(), action->isSeparator()});
                // Entries are found by their translated text. With the default of -1 none is
                // chosen and a null action is returned, as when a menu is dismissed.
                if (chosenText >= 0 && action->text() == AppContext::instance().brushListText(chosenText))
                    chosen = action;
            }
            return chosen;
        };
        hover(row);
        mouse(QEvent::MouseButtonPress, Qt::RightButton, rowPoint(row));
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, rowPoint(row));
        return shown;
    }

    // Members are initialised in the order they are declared, so the application exists before the
    // window, dock and list, which are all widgets.
    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
    BrushTestWindow window;
    QDockWidget dock;
    // The host is looked up through a function each time. Members are destroyed in reverse order,
    // so the dock takes the list down while the window it refers to still exists.
    WidgetBrushList* list = new WidgetBrushList([this] { return WidgetBrushList::THost(&window); });
    tolv::CMangaRedudState* state = nullptr;
    tolv::TBrushInfo* savedBrush = nullptr;
};

TEST_F(BrushListTest, PressMakesTheRecordItselfTheEnginesBrush)
{
    fill({-1, -1, -1}, 0);
    QSignalSpy changed(list, &WidgetBrushList::brushChanged);
    window.refreshes.clear();
    // The view works in the panel's device pixels.
    const double ratio = list->devicePixelRatioF();
    EXPECT_EQ(list->view.devicePixelRatio(), ratio);
    // The rows leave out a 20 pixel strip of the widget. A list 220 wide at a ratio of 1.5 gives
    // ceil(200 * 1.5) = 300 device pixels.
    EXPECT_EQ(list->view.width, int(std::ceil((list->width() - 20) * ratio)));
    EXPECT_EQ(list->view.rowHeight(), int(20 * ratio));
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, rowPoint(1));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, rowPoint(1));
    EXPECT_EQ(list->activeIndex(), 1);
    // The addresses are compared, not the contents: the engine draws with the list's own record
    // and sees edits to it at once. Anything that moves records in the vector must therefore set
    // these pointers anew.
    EXPECT_EQ(state->getBrush(), &list->brushes[1]);
    EXPECT_EQ(state->strokeInput.getBrush(), &list->brushes[1]);
    EXPECT_EQ(list->currentBrush(), &list->brushes[1]);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    ASSERT_FALSE(window.refreshes.empty());
    // Controls, preview and the sample stroke follow the brush.
    EXPECT_EQ(window.refreshes.back(), 0x800000u);
    // Below the rows nothing is hit and the active brush stays.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(60, 250));
    // Three rows of 20 pixels end at 60, so a press at y = 250 hits nothing.
    EXPECT_EQ(list->activeIndex(), 1);
}

TEST_F(BrushListTest, DragReordersAndTheEngineFollowsTheMovedRecord)
{
    // Rows: G0, b0, b1, b2, G1, b3, b4, b5.
    fill({0, 0, 0, 1, 1, 1}, 2);
    // Row 7 is b5 and row 3 is b2. The dragged brush lands in front of b2 and takes over group 0,
    // giving 0, 1, 5, 2, 3, 4. The press had made it active, so the active index follows it to 2.
    drag(7, 3);
    EXPECT_EQ(order(), u"015234");
    EXPECT_EQ(list->brushes[2].group, 0);
    EXPECT_EQ(list->activeIndex(), 2);
    // Reordering puts another record at the old address, so the engine must be given the new one.
    // The name check confirms that it is the brush that was dragged.
    EXPECT_EQ(state->getBrush(), &list->brushes[2]);
    EXPECT_EQ(state->getBrush()->name, u"b5");
}

TEST_F(BrushListTest, RightReleaseOpensTheGroupMenuOnHeadersOnly)
{
    fill({0, 1, 2}, 3);
    // Rows: G0, b0, G1, b1, G2, b2.
    EXPECT_TRUE(rightClick(1).empty());
    // A right click on a brush opens no menu and leaves no group marked as its target.
    EXPECT_EQ(list->menuGroup(), -1);
    AppContext& context = AppContext::instance();
    struct Case {
        int row;
        int group;
        bool upper;
        bool lower;
    };
    // Each group has one brush, so the header of group g is at row 2 * g. The first group cannot
    // move up and the last cannot move down.
    const Case cases[] = {{0, 0, false, true}, {2, 1, true, true}, {4, 2, true, false}};
    for (const Case& c : cases) {
        const std::vector<MenuEntry> shown = rightClick(c.row);
        // The entries are indexed by position below, so the count must be right first. The
        // separator counts as one of the five.
        ASSERT_EQ(shown.size(), 5u) << c.row;
        EXPECT_EQ(list->menuGroup(), c.group);
        EXPECT_EQ(shown[0].text, context.brushListText(8));
        EXPECT_EQ(shown[1].text, context.brushListText(9));
        EXPECT_TRUE(shown[2].separator);
        EXPECT_EQ(shown[3].text, context.brushListText(11));
        EXPECT_EQ(shown[4].text, context.brushListText(12));
        EXPECT_TRUE(shown[1].enabled);
        EXPECT_EQ(shown[3].enabled, c.upper) << c.row;
        EXPECT_EQ(shown[4].enabled, c.lower) << c.row;
    }
}

TEST_F(BrushListTest, MovingAGroupUpSwapsExactlyThoseTwoGroups)
{
    fill({0, 1, 2, 2, -1, 1}, 3);
    // Rows: G0, b0, G1, b1, b5, G2, b2, b3, b4.
    rightClick(5, 11);
    EXPECT_EQ(list->view.groups()[1].name, u"G2");
    EXPECT_EQ(list->view.groups()[2].name, u"G1");
    // The brushes keep their places in the vector and only the numbers 1 and 2 change over: 0, 1,
    // 2, 2, -1, 1 becomes 0, 2, 1, 1, -1, 2. A brush outside the groups keeps its -1.
    const std::vector<int32_t> expected = {0, 2, 1, 1, -1, 2};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list->brushes[i].group, expected[i]) << i;
}

TEST_F(BrushListTest, DeletingAGroupRemovesItsBrushesAndRenumbersTheLater)
{
    fill({0, 1, 1, 1, 2, -1}, 3);
    // Rows: G0, b0, G1, b1, b2, b3, G2, b4, b5.
    int asked = 0;
    // Answers Cancel to the first question and Ok to the second, so one function covers both
    // outcomes.
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        ++asked;
        EXPECT_EQ(request.text, AppContext::instance().brushListText(13).arg(QStringLiteral("G1")));
        return asked == 1 ? QMessageBox::Cancel : QMessageBox::Ok;
    });
    rightClick(2, 9);
    // After Cancel all six brushes and three groups must still be there.
    EXPECT_EQ(list->brushes.size(), 6u);
    EXPECT_EQ(list->view.groups().size(), 3u);
    rightClick(2, 9);
    EXPECT_EQ(asked, 2);
    // b1, b2 and b3 went with their group. b4 moves from group 2 to 1 because the groups behind
    // the deleted one close up, while b5 stays at -1.
    EXPECT_EQ(order(), u"045");
    ASSERT_EQ(list->view.groups().size(), 2u);
    EXPECT_EQ(list->view.groups()[1].name, u"G2");
    EXPECT_EQ(list->brushes[0].group, 0);
    EXPECT_EQ(list->brushes[1].group, 1);
    EXPECT_EQ(list->brushes[2].group, -1);
    // A group without brushes goes without a question.
    list->view.groups().push_back({true, u"Empty"});
    list->relayout();
    // Rows: G0, b0, G1, b4, Empty, b5.
    rightClick(4, 9);
    // The count is still 2, so no question was asked for the empty group.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list->view.groups().size(), 2u);
}

TEST_F(BrushListTest, RemovingTheActiveBrushActivatesTheFirst)
{
    fill({-1, -1, -1}, 0);
    list->selectBrush(2);
    // Selecting may already have saved, so the removal is measured against the count at this
    // point.
    const int saves = window.brushSaves;
    list->removeActiveBrush();
    EXPECT_EQ(order(), u"01");
    // The removed brush was the last one. The first becomes active, not the neighbour of the gap.
    EXPECT_EQ(list->activeIndex(), 0);
    EXPECT_EQ(state->getBrush(), &list->brushes[0]);
    EXPECT_EQ(window.brushSaves, saves + 1);
    list->removeBrush(0);
    list->removeBrush(0);
    EXPECT_TRUE(list->brushes.empty());
    EXPECT_EQ(list->activeIndex(), -1);
    // With no record left, the engine falls back to the default brush kept in its state, which
    // does not live in the list's vector and so cannot go away with it.
    EXPECT_EQ(state->getBrush(), &state->defaultBrush);
    EXPECT_EQ(list->currentBrush(), &state->defaultBrush);
}

TEST_F(BrushListTest, TipFilesGoWithTheirLastBrushAndOnlyFromTheirFolder)
{
    const QString tips = window.dataPath + QStringLiteral("brush_bitmap/");
    // One file lies in the tip folder and two lie outside it. The outside ones are named by the
    // brushes below, one through a relative path leading upwards and one through an absolute path.
    for (const QString& path : {tips + QStringLiteral("shared.png"), window.dataPath + QStringLiteral("outside.png"),
                                folder.path() + QStringLiteral("/absolute.png")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const std::u16string absolute = (folder.path() + QStringLiteral("/absolute.png")).toStdU16String();
    for (const std::u16string& name :
         {std::u16string(u"shared.png"), std::u16string(u"shared.png"), std::u16string(u"../outside.png"), absolute}) {
        // The first two brushes share one tip file, so the number of brushes using a file matters
        // as well as its place.
        tolv::TBrushInfo brush;
        brush.initBitmapBrush(name, u"tip");
        list->brushes.push_back(brush);
    }
    list->relayout();
    // The second brush still names shared.png, so the file has to stay. The next removal takes its
    // last user, and the file goes too.
    list->removeBrush(0);
    EXPECT_TRUE(QFile::exists(tips + QStringLiteral("shared.png")));
    list->removeBrush(0);
    EXPECT_FALSE(QFile::exists(tips + QStringLiteral("shared.png")));
    // Names that reach out of the folder delete nothing.
    list->removeBrush(0);
    list->removeBrush(0);
    EXPECT_TRUE(QFile::exists(window.dataPath + QStringLiteral("outside.png")));
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/absolute.png")));
}

TEST_F(BrushListTest, TheEraserToolKeepsItsOwnRecord)
{
    fill({-1, -1}, 0);
    tolv::CMangaEngine::instance().tool()->setEraserTool();
    EXPECT_EQ(list->currentBrush(), &state->eraserBrush);
    // The selection is remembered by the list, but while the eraser tool is on, the engine and its
    // stroke input keep the eraser's record.
    list->selectBrush(1);
    EXPECT_EQ(state->getBrush(), &state->eraserBrush);
    EXPECT_EQ(state->strokeInput.getBrush(), &state->eraserBrush);
    tolv::CMangaEngine::instance().tool()->setBrushTool();
    // The tool was changed on the engine directly, so the list is told to apply its brush again.
    // It then hands over the entry that was selected during erasing.
    list->applyActiveBrush();
    EXPECT_EQ(state->getBrush(), &list->brushes[1]);
}

TEST_F(BrushListTest, ResetKeepsTheGroupsAndGivesTheTenDefaults)
{
    // The two brushes are in groups, so the checks below show that the brushes are replaced and
    // ungrouped while the groups themselves remain.
    fill({0, 1}, 2);
    list->resetToDefaults();
    EXPECT_EQ(list->view.groups().size(), 2u);
    ASSERT_EQ(list->brushes.size(), 10u);
    EXPECT_EQ(list->activeIndex(), 0);
    EXPECT_EQ(state->getBrush(), &list->brushes[0]);
    struct Case {
        uint32_t kind;
        double size;
        uint8_t pressTrans;
        double minR;
        double alpha;
    };
    // One row per default brush, in list order. The sizes and opacities are compared exactly, so a
    // value that is only nearly equal, such as 0.1 + 0.2 for 0.3, would fail.
    const Case cases[] = {
        {0, 15, 0, 0.0, 1.0}, {0, 15, 0, 0.0, 1.0},  {0, 10, 1, 0.3, 1.0}, {3, 8.5, 1, 0.6, 1.0}, {4, 15, 0, 0.2, 1.0},
        {1, 50, 1, 0.8, 0.2}, {1, 100, 1, 0.8, 0.2}, {2, 80, 1, 0.5, 0.7}, {6, 80, 1, 0.8, 1.0},  {7, 50, 0, 0.0, 1.0},
    };
    for (size_t i = 0; i < 10; ++i) {
        const tolv::TBrushInfo& b = list->brushes[i];
        EXPECT_EQ(b.group, -1) << i;
        EXPECT_EQ(b.kind, cases[i].kind) << i;
        EXPECT_EQ(b.size, cases[i].size) << i;
        // storedSize is the size the list file is checked against, so it has to agree with the
        // working size from the start.
        EXPECT_EQ(b.storedSize, cases[i].size) << i;
        EXPECT_EQ(b.pressWidth, 1) << i;
        EXPECT_EQ(b.pressTrans, cases[i].pressTrans) << i;
        EXPECT_EQ(b.minR, cases[i].minR) << i;
        EXPECT_EQ(b.alpha, cases[i].alpha) << i;
    }
    EXPECT_EQ(list->brushes[0].name, AppContext::instance().brushListText(0).toStdU16String());
    EXPECT_EQ(list->brushes[1].iriNuki, 1);
    // This name comes from the brush editor's texts, while the first brush takes its name from the
    // list's own texts.
    EXPECT_EQ(list->brushes[4].name, AppContext::instance().brushEditText(33).toStdU16String());
    EXPECT_EQ(list->brushes[4].params.value[0], 40);
}

// A new user's list is made in the language of the start: each default brush is named by that
// language's text, the two air brushes alike.
TEST_F(BrushListTest, DefaultNamesAreTheLanguagesOwn)
{
    struct Case {
        LanguageKind language;
        const char* names[10];
    };
    const Case cases[] = {
        {15,
         {"Pen", "Pen (Pudar Masuk/Keluar)", "Pensel", "Pemadam", "Pen Tepi", "Berus Udara", "Berus Udara", "Cat Air",
          "Kabur", "Comot"}},
        {3, {"鋼筆", "鋼筆（入筆/出筆）", "鉛筆", "橡皮擦", "中空筆", "噴槍", "噴槍", "水彩", "模糊", "指尖"}},
        {9,
         {"Перо", "Перо (начало/конец штриха)", "Карандаш", "Ластик", "Контурное перо", "Аэрограф", "Аэрограф",
          "Акварель", "Размытие", "Палец"}},
    };
    AppContext& context = AppContext::instance();
    // The language belongs to the shared application context, so it is noted here and set back
    // after the loop.
    const LanguageKind kept = context.language();
    for (const Case& c : cases) {
        context.applyLanguage(c.language);
        // Names are stored in the records as plain text, so the list is made anew after each
        // change of language.
        list->resetToDefaults();
        ASSERT_EQ(list->brushes.size(), 10u);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(QString::fromStdU16String(list->brushes[i].name), QString::fromUtf8(c.names[i]))
                << c.language << " " << i;
    }
    context.applyLanguage(kept);
}

TEST_F(BrushListTest, WheelScrollsFifteenPixelsAStep)
{
    fill(std::vector<int32_t>(40, -1), 0);
    // The highest position expected below is 45. The range must reach beyond it, or a scroll
    // stopped at the end could pass for a correct step.
    ASSERT_GT(list->scrollBar->maximum(), 60);
    struct Case {
        QPoint angle;
        QPoint pixels;
        int value;
    };
    // Only a turn up scrolls up; a horizontal turn scrolls down; no turn at all does nothing.
    const Case cases[] = {{{0, -120}, {}, 15}, {{0, -120}, {}, 30}, {{0, 120}, {}, 15},
                          {{120, 0}, {}, 30},  {{}, {}, 30},        {{}, {0, 4}, 45}};
    // The cases build on one another, as the scroll bar is not reset: 0, 15, 30, 15, 30, 30, 45.
    // One event is one step of 15 whatever its size, so a pixel delta of 4 moves as far as an
    // angle of 120.
    for (const Case& c : cases) {
        QWheelEvent wheel(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), c.pixels, c.angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        EXPECT_EQ(list->scrollBar->value(), c.value) << c.angle.x() << "," << c.angle.y();
    }
}

TEST_F(BrushListTest, GroupsAreNamedThroughTheDialog)
{
    fill({-1}, 0);
    QString offered;
    // Takes the place of running the dialog modally: it fills in the name and returns true for
    // accepted. The cast to a reference throws if another kind of dialog is opened.
    list->dialogRunner = [&](QDialog& dialog) {
        auto& folder = dynamic_cast<DialogBrushFolder&>(dialog);
        offered = folder.name();
        folder.setName(QStringLiteral("Inks"));
        return true;
    };
    list->addGroup();
    // The dialog must open with this text already in the name field, read before the test replaced
    // it.
    EXPECT_EQ(offered, AppContext::instance().uiText(72));
    ASSERT_EQ(list->view.groups().size(), 1u);
    EXPECT_EQ(list->view.groups()[0].name, u"Inks");
    EXPECT_TRUE(list->view.groups()[0].open);
    // False stands for a cancelled dialog, after which no group may be added.
    list->dialogRunner = [](QDialog&) { return false; };
    list->addGroup();
    EXPECT_EQ(list->view.groups().size(), 1u);
}

TEST_F(BrushListTest, GearClickEditsTheActiveBrush)
{
    fill({-1, -1}, 0);
    list->selectBrush(1);
    int edits = 0;
    // Receives the list's own record by reference, so the new name is in the list as soon as the
    // function returns. True reports the edit as accepted, which has to lead to one save.
    list->brushEditor = [&](tolv::TBrushInfo& brush) {
        ++edits;
        brush.name = u"edited";
        return true;
    };
    const int saves = window.brushSaves;
    // The row area ends 20 pixels before the widget's right edge, and the gear is hit 6 pixels
    // inside that end. Row 1 is used because its brush is the active one.
    const QPoint gear(list->width() - 20 - 6, rowPoint(1).y());
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, gear);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, gear);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(list->brushes[1].name, u"edited");
    EXPECT_EQ(window.brushSaves, saves + 1);
    // Away from the gear a click only selects.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, rowPoint(0, 30));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, rowPoint(0, 30));
    EXPECT_EQ(edits, 1);
}

TEST_F(BrushListTest, ApplyingAScriptBrushReadsItsDeclarationsAndKeepsItsValues)
{
    QTemporaryDir scripts;
    tolv::setBrushScriptFolder(scripts.path().toStdU16String());
    {
        // The scope closes the file, so the script is fully on disk before the selection below
        // reads it.
        QFile file(scripts.filePath(QStringLiteral("wave.bs")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("function param1() return 'Width', 0, 80, 20 end\n"
                   "function param2() return 'Rough', 0, 100, 70 end\n");
    }
    tolv::TBrushInfo brush;
    brush.setKind(tolv::kBrushScript);
    brush.scriptFile = u"wave.bs";
    // Both values differ from the declared defaults of 20 and 70, so a default written over a
    // saved value would show.
    brush.params.value[0] = 55;
    brush.params.value[1] = 3;
    list->brushes.push_back(brush);
    list->selectBrush(0);
    // Refers to the record in the list, since the local brush was copied in and does not receive
    // the declarations.
    const tolv::TBrushParamTable& params = list->brushes[0].params;
    EXPECT_EQ(params.count, 2);
    EXPECT_EQ(params.label[0], u"Width");
    // Labels and limits come from the script, while the values 55 and 3 stay as the brush had
    // them.
    EXPECT_EQ(params.max[0], 80);
    EXPECT_EQ(params.value[0], 55);
    EXPECT_EQ(params.value[1], 3);
    tolv::setBrushScriptFolder(u"");
}

TEST_F(BrushListTest, TheEraserToolErasesWithItsRecordWhenTheListIsEmpty)
{
    // What the brush controls change (currentBrush) is what the engine draws with.
    QSignalSpy changed(list, &WidgetBrushList::brushChanged);
    tolv::CMangaEngine::instance().tool()->setEraserTool();
    // Cleared after the tool change, so what is recorded from here on comes from the two
    // applyActiveBrush calls, one refresh each.
    window.refreshes.clear();
    list->applyActiveBrush();
    EXPECT_EQ(list->currentBrush(), &state->eraserBrush);
    EXPECT_EQ(state->getBrush(), &state->eraserBrush);
    tolv::CMangaEngine::instance().tool()->setBrushTool();
    list->applyActiveBrush();
    EXPECT_EQ(state->getBrush(), &state->defaultBrush);
    // The controls follow the switch of records; no list entry changed.
    EXPECT_EQ(window.refreshes, (std::vector<uint32_t>{0x800000, 0x800000}));
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(BrushListTest, ApplyingABrushForgetsTheScriptBasePoint)
{
    fill({-1, -1}, 0);
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(200, 100, 350, 2));
    // Makes the canvas the current one, so that the list can reach its view and clear the script
    // cursor there.
    window.current = &canvas;
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // Any values other than -1 will do here, because -1 in both coordinates is what marks the
    // point as forgotten.
    snap.scriptOriginX = 12;
    snap.scriptOriginY = 34;
    canvasEngine(canvas).view->scriptCursor = 1;
    const int editorRefreshes = window.scriptEditorRefreshes;
    list->selectBrush(1);
    EXPECT_EQ(snap.scriptOriginX, -1.0);
    EXPECT_EQ(snap.scriptOriginY, -1.0);
    EXPECT_EQ(canvasEngine(canvas).view->scriptCursor, 0);
    EXPECT_EQ(window.scriptEditorRefreshes, editorRefreshes + 1);
    // The canvas is a local and ends before the window does, so the window must not keep pointing
    // at it.
    window.current = nullptr;
}

// A multi-image brush names a native document: each raster layer with something on it becomes a
// tip, in layer order, cropped to its content unless the brush is a ribbon; an empty layer and a
// folder give none.
TEST_F(BrushListTest, ANativeDocumentGivesOneTipPerRasterLayerWithContent)
{
    TDocumentFormats& formats = documentFormats();
    // The loader is a global entry in the format table, so the original is kept here and put back
    // at the end.
    const auto saved = formats.loadNative;
    // Builds a document in memory and ignores the path, so no file is needed. The opposite corners
    // (10, 20) and (19, 24) of the colour layer span 10 x 5 pixels, and (40, 1) and (42, 2) of the
    // grey one span 3 x 2.
    formats.loadNative = [](tolv::CMangaDocument& document, const QString&, tolv::TLoadOption&) {
        document.width = 64;
        document.height = 48;
        int32_t index = 0;
        tolv::CMangaLayer* colour = document.addLayer32(index, false, false);
        colour->image32.setPixel(10, 20, 0xff112233u);
        colour->image32.setPixel(19, 24, 0xff112233u);
        document.addLayer32(index, false, false);
        document.addFolder(index, false);
        tolv::CMangaLayer* grey = document.addLayer8(index, false, 0);
        grey->image8.setPixel(40, 1, 200);
        grey->image8.setPixel(42, 2, 200);
        return true;
    };
    struct Case {
        uint32_t kind;
        int32_t w0, h0, w1, h1;
    };
    // The bitmap brush expects those cropped sizes. The ribbon keeps the full 64 x 48 of the
    // document for both tips.
    const Case cases[] = {{tolv::kBrushBitmap, 10, 5, 3, 2}, {tolv::kBrushRibbon, 64, 48, 64, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tolv::TBrushInfo brush;
        brush.initBitmapBrush(u"multi.kzp", u"multi");
        // Set after initBitmapBrush, so that the ribbon case keeps the file name but differs in
        // kind.
        brush.kind = c.kind;
        list->loadTipImages(brush);
        ASSERT_NE(brush.tips, nullptr);
        EXPECT_EQ(brush.tips->tipCount(), 2);
        double scale = 0;
        const tolv::TBrushTip* first = brush.tips->getTip(0, scale);
        const tolv::TBrushTip* second = brush.tips->getTip(1, scale);
        EXPECT_EQ(first->width, c.w0);
        EXPECT_EQ(first->height, c.h0);
        EXPECT_EQ(second->width, c.w1);
        EXPECT_EQ(second->height, c.h1);
    }
    // A document that cannot be read leaves the one empty tip of 1 x 1.
    formats.loadNative = [](tolv::CMangaDocument&, const QString&, tolv::TLoadOption&) { return false; };
    tolv::TBrushInfo broken;
    broken.initBitmapBrush(u"broken.kzp", u"broken");
    list->loadTipImages(broken);
    // Even after a failed load there is a tip at index 0, so code that asks for the first tip
    // still gets one.
    EXPECT_EQ(broken.tips->tipCount(), 1);
    double scale = 0;
    EXPECT_EQ(broken.tips->getTip(0, scale)->width, 1);
    formats.loadNative = saved;
}

} // namespace
