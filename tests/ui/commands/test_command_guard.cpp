/*
 * Checks the guards that decide whether a command may run, whether menus are forbidden and which
 * canvas an edit or filter gets. The first test needs only plain Qt objects; the others use a real
 * canvas that the fake host and the fake window both point to. Those tests set busy states
 * directly in the engine or on the window and read the guard's answer straight after, without
 * sending any input events.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "engine/base/edit_busy.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/commands/fake_command_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commands/command_guard.h"

namespace {

// Runs the guard with the sender, recording whether the pre-step ran and what the action's
// enabled state was when it did.
struct TGuardRun {
    bool allowed;
    bool preStepRan;
};

// The pre-step sets the state of the expected action, so a changed answer shows that the guard
// reads that state afterwards. A null expected action is left alone.
TGuardRun guardWith(const QObject* sender, QAction* expected, bool enableInPreStep)
{
    bool ran = false;
    const bool allowed = isCommandAllowed(sender, expected, [&] {
        ran = true;
        if (expected)
            expected->setEnabled(enableInPreStep);
    });
    return {allowed, ran};
}

} // namespace

TEST(CommandGuard, OnlyActionsAreAskedAndThePreStepDecides)
{
    uiTestApplication();
    QAction disabled;
    disabled.setEnabled(false);
    QAction other;
    QPushButton button;
    QTimer timer;

    struct Case {
        const char* what;
        const QObject* sender;
        QAction* expected;
        bool enableInPreStep;
        // Holds allowed first, then preStepRan. {true, false} means let through without asking,
        // and {false, false} means refused without asking.
        TGuardRun result;
    };
    const Case cases[] = {
        {"no sender", nullptr, &disabled, false, {true, false}},
        {"plain button", &button, &disabled, false, {true, false}},
        {"timer", &timer, &disabled, false, {true, false}},
        {"action without an expected action", &other, nullptr, true, {false, false}},
        // The menu's update routine runs before the state is read: it may enable or disable.
        {"action enabled by the pre-step", &other, &disabled, true, {true, true}},
        {"action disabled by the pre-step", &other, &disabled, false, {false, true}},
    };
    for (const Case& c : cases) {
        // The pre-step of an earlier case may have left the shared action enabled, so each case
        // starts again from disabled.
        disabled.setEnabled(false);
        const TGuardRun run = guardWith(c.sender, c.expected, c.enableInPreStep);
        EXPECT_EQ(run.allowed, c.result.allowed) << c.what;
        EXPECT_EQ(run.preStepRan, c.result.preStepRan) << c.what;
    }
    // Without a pre-step the action's own state decides.
    EXPECT_FALSE(isCommandAllowed(&other, &disabled, {}));
    // The sender is enabled in both of these calls, yet the first is refused: the state of the
    // expected action counts, not that of the sender.
    EXPECT_TRUE(isCommandAllowed(&other, &other, {}));
}

class CanvasCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is constructed.
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(64, 48, 72, 2));
        canvas->resize(80, 60);
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
        window.current = canvas.get();
    }
    // The edit-busy flag lives outside the fixture, so it is cleared here to keep it from reaching
    // the next test.
    void TearDown() override { tolv::setEditBusy(false); }

    FakeCanvasHost host;
    FakeCommandWindow window;
    // Declared last and so destroyed first, while the host it was built with still exists.
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(CanvasCommandTest, MenuIsForbiddenByEachBusyConditionAndNotWithoutCanvas)
{
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"stroke", [this](bool on) { canvasEngine(*canvas).event->strokeHandler().strokeActive = on ? 1 : 0; }},
        {"tool drag", [this](bool on) { canvasEngine(*canvas).event->toolState().pointerDown = on ? 1 : 0; }},
        {"document busy", [this](bool on) { canvasEngine(*canvas).document->setBusy(on); }},
        {"engine edit busy", [](bool on) { tolv::setEditBusy(on); }},
        {"gradation-map bar", [this](bool on) { window.gradMapBar = on; }},
    };
    // Baseline: with no condition set the menu is free, so each later refusal comes from the one
    // condition its case switches on.
    EXPECT_FALSE(isMenuForbidden(window));
    for (const Case& c : cases) {
        c.set(true);
        EXPECT_TRUE(isMenuForbidden(window)) << c.what;
        // The busy condition stays set while the canvas is taken away. Even the engine flag and
        // the gradation-map bar, which are not part of the canvas, then forbid nothing.
        window.current = nullptr;
        EXPECT_FALSE(isMenuForbidden(window)) << c.what << " without a canvas";
        window.current = canvas.get();
        c.set(false);
        EXPECT_FALSE(isMenuForbidden(window)) << c.what;
    }
}

TEST_F(CanvasCommandTest, FilterTargetRefusesFloatingBarAndBusyCanvas)
{
    // Starts out as the canvas, so a null afterwards shows that the refusal cleared it. A
    // successful call sets it again.
    WidgetChild* target = canvas.get();
    window.floatingBar = true;
    EXPECT_FALSE(filterTargetCanvas(window, target));
    EXPECT_EQ(target, nullptr);
    // The floating edit is finished first; the paste is not stopped once a bar refuses.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"commitCurrentCanvasEdit"}));

    window.floatingBar = false;
    window.calls.clear();
    // A pointer held down makes the canvas busy. This refusal comes later than the one for the
    // bar, so the paste has already been cancelled by then.
    canvasEngine(*canvas).event->toolState().pointerDown = 1;
    EXPECT_FALSE(filterTargetCanvas(window, target));
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"commitCurrentCanvasEdit", "cancelMaterialPaste"}));

    canvasEngine(*canvas).event->toolState().pointerDown = 0;
    EXPECT_TRUE(filterTargetCanvas(window, target));
    EXPECT_EQ(target, canvas.get());

    // A locked layer takes no filter, though other edits of the document go on.
    canvasEngine(*canvas).document->getActiveLayer()->attributes.locked = 1;
    EXPECT_FALSE(filterTargetCanvas(window, target));
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(editTargetCanvas(window, target));
    EXPECT_EQ(target, canvas.get());
    canvasEngine(*canvas).document->getActiveLayer()->attributes.locked = 0;

    window.current = nullptr;
    EXPECT_FALSE(filterTargetCanvas(window, target));
    EXPECT_EQ(target, nullptr);
}

TEST_F(CanvasCommandTest, EndFilterPreviewReleasesVirtuallyHeldKeys)
{
    constexpr int shiftKey = 16;
    tolv::setVirtualKeyDown(shiftKey);
    ASSERT_TRUE(tolv::isKeyDown(shiftKey));
    endFilterPreview(canvas.get());
    EXPECT_FALSE(tolv::isKeyDown(shiftKey));
    tolv::setVirtualKeyDown(shiftKey);
    // The key was pressed again because the first call released it. Without a canvas the keys must
    // still be released.
    endFilterPreview(nullptr);
    EXPECT_FALSE(tolv::isKeyDown(shiftKey));
}
