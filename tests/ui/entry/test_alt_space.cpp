/*
 * Alt+Space key events are handed to the canvas filter, and the canvas engine's key table shows
 * what arrived. One test follows a press, an auto-repeat release and a real release through the
 * same canvas; the other shows that neighbouring key combinations are refused and leave the table
 * empty.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <memory>

#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/entry/alt_space.h"

namespace {

TEST(AltSpace, ReachesTheCanvasAsSpaceAndGoesNoFurther)
{
    uiTestApplication();
    FakeCanvasHost host;
    auto canvas = std::make_unique<WidgetChild>(&host);
    ASSERT_TRUE(canvas->initDocument(100, 80, 600, 2));
    // Held by reference, so each later check sees the table as the latest event left it.
    const tolv::TKeyStateTable& keys = canvasEngine(*canvas).event->keyTable();

    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(passAltSpaceToCanvas(press, canvas.get()));
    // 0x20 is the space character's code. The check would fail if Alt were entered as a held key
    // too.
    EXPECT_TRUE(keys.isOnlyKeyHeld(0x20));
    // Space alone is the hand's chord.
    EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);

    // The last argument marks auto-repeat: the key is still physically down, so this release must
    // not clear Space.
    const QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::AltModifier, QString(), true);
    EXPECT_TRUE(passAltSpaceToCanvas(repeat, canvas.get()));
    EXPECT_TRUE(keys.isOnlyKeyHeld(0x20));

    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(passAltSpaceToCanvas(release, canvas.get()));
    EXPECT_TRUE(keys.isNoKeyHeld());

    // No canvas: still swallowed, so no window menu opens.
    EXPECT_TRUE(passAltSpaceToCanvas(press, nullptr));
}

TEST(AltSpace, OtherKeysAreLeftAlone)
{
    uiTestApplication();
    FakeCanvasHost host;
    auto canvas = std::make_unique<WidgetChild>(&host);
    ASSERT_TRUE(canvas->initDocument(100, 80, 600, 2));
    const QKeyEvent plainSpace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    const QKeyEvent altA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
    const QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
    // Each event misses one half of the chord: Space without Alt, Alt without Space, and Space
    // with the wrong modifier.
    for (const QKeyEvent* key : {&plainSpace, &altA, &ctrlSpace})
        EXPECT_FALSE(passAltSpaceToCanvas(*key, canvas.get())) << key->key() << " " << key->modifiers();
    EXPECT_TRUE(canvasEngine(*canvas).event->keyTable().isNoKeyHeld());
}

} // namespace
