/*
 * Feeds synthetic key events to the key capture dialog and reads back its labels, buttons and
 * gathered entry, without running a modal loop. A press is turned into a key name and modifier
 * flags in edited, and the combination is looked up in the shared ShortcutTable: a free one
 * enables OK, a taken one names its owner and offers Overwrite. Flags add up while a key is held,
 * so a test must send the releases before it expects a fresh combination. The table is refilled
 * before a test and emptied after it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "ui/settings/dialog_shortcut_input.h"
#include "ui/settings/shortcut_key_name.h"

namespace {

void keyInputApplication()
{
    uiTestApplication();
}

// A modifier key's own press arrives without its modifier, as the platforms deliver it; Qt adds it.
void press(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
{
    // The event carries no text, so the dialog has to work from the key code and the modifiers
    // alone. sendEvent delivers at once, so the result can be checked on the next line.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QApplication::sendEvent(&target, &event);
}

// The modifiers are those still held at that moment: N goes up with Ctrl still down, then Ctrl
// goes up with none.
void release(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &event);
}

} // namespace

class DialogShortcutInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyInputApplication();
        ShortcutTable& table = AppContext::instance().shortcutTable;
        // The tests collide with two defaults here: Ctrl+N of FileNew and plain B of ToolBrush.
        // Both get texts below because the owner label shows them.
        table.resetToDefaults({"FileNew", "FileNewClip", "ViewZoomIn", "ToolBrush", "ToolDotBrush"});
        table.setTexts("FileNew", "New", "File");
        table.setTexts("ToolBrush", "Brush", "Tool");
    }
    void TearDown() override { AppContext::instance().shortcutTable = ShortcutTable(); }

    // Returns a copy, so handing it to edited leaves the table alone until the dialog itself
    // writes to it.
    static ShortcutEntry tableEntry(const QString& id)
    {
        for (const ShortcutEntry& entry : AppContext::instance().shortcutTable.entries)
            if (entry.id == id)
                return entry;
        return {};
    }
    static bool okEnabled(const DialogShortcutInput& dialog)
    {
        return dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled();
    }
};

TEST_F(DialogShortcutInputTest, ModifierThenKeyReportsTheCommandThatHoldsIt)
{
    DialogShortcutInput dialog;
    dialog.edited = tableEntry("ToolBrush");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shortcut Settings"));
    EXPECT_EQ(dialog.prompt->text(), QStringLiteral("Enter the shortcut key"));
    // The entry comes in with its present key B, yet OK stays off until a key has been captured.
    EXPECT_FALSE(okEnabled(dialog));
    EXPECT_TRUE(dialog.overwrite->isHidden());

    // A modifier alone is an unfinished combination: it is shown with a trailing plus, and neither
    // a status nor a picture appears.
    press(dialog, Qt::Key_Control);
    EXPECT_EQ(dialog.combination->text(), QStringLiteral("Ctrl+"));
    EXPECT_TRUE(dialog.picture->isHidden());
    EXPECT_TRUE(dialog.status->text().isEmpty());

    press(dialog, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialog.combination->text(), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(dialog.status->text(), QStringLiteral("The key exists already"));
    EXPECT_EQ(dialog.owner->text(), QStringLiteral("File -> New"));
    // A taken combination cannot be confirmed with OK; Overwrite is the way to take it.
    EXPECT_FALSE(okEnabled(dialog));
    EXPECT_FALSE(dialog.overwrite->isHidden());
    EXPECT_EQ(dialog.overwrite->text(), QStringLiteral("Overwrite"));

    // Released and pressed anew: a fresh combination without the old Ctrl.
    release(dialog, Qt::Key_N, Qt::ControlModifier);
    release(dialog, Qt::Key_Control);
    press(dialog, Qt::Key_F5);
    EXPECT_EQ(dialog.combination->text(), QStringLiteral("F5"));
    EXPECT_FALSE(dialog.edited.ctrl);
    // No registered command holds F5, so the owner text and the Overwrite button left from Ctrl+N
    // must go away again.
    EXPECT_EQ(dialog.status->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.owner->text().isEmpty());
    EXPECT_TRUE(dialog.overwrite->isHidden());
    EXPECT_TRUE(okEnabled(dialog));
}

TEST_F(DialogShortcutInputTest, ReservedCloseKeyIsRefusedSilently)
{
    DialogShortcutInput dialog;
    dialog.edited = tableEntry("ToolBrush");
    dialog.show();
    press(dialog, Qt::Key_Control);
    press(dialog, Qt::Key_W, Qt::ControlModifier);
    // The refused W leaves the label as the Ctrl press made it.
    EXPECT_EQ(dialog.combination->text(), QStringLiteral("Ctrl+"));
    // ToolBrush came in with B, so an empty key shows that the old key was dropped and W was not
    // put in its place.
    EXPECT_TRUE(dialog.edited.key.isEmpty());
    EXPECT_TRUE(dialog.status->text().isEmpty());
    EXPECT_FALSE(okEnabled(dialog));
}

TEST_F(DialogShortcutInputTest, ShiftIsRecordedOnlyWhereItIsNotPartOfTheCharacter)
{
    struct Case {
        int key;
        const char* name;
        bool shift;
        const char* shown;
    };
    // Shift is kept for letters, digits and named keys, but dropped for signs: Key_Plus with Shift
    // gives "+" and no flag, while Key_7 with Shift gives "7" with the flag. The last row passes a
    // bare code that must come out as "^", also without Shift.
    const Case cases[] = {
        {Qt::Key_Plus, "+", false, "+"},
        {Qt::Key_A, "A", true, "Shift+A"},
        {Qt::Key_7, "7", true, "Shift+7"},
        {Qt::Key_BracketRight, "]", false, "]"},
        {Qt::Key_Delete, "Delete", true, "Shift+Del"},
        {Qt::Key_F12, "F12", true, "Shift+F12"},
        {0xC2, "^", false, "^"},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, because no release is sent and a key still held would pass
        // its flags on to the next press.
        DialogShortcutInput dialog;
        dialog.show();
        press(dialog, c.key, Qt::ShiftModifier);
        EXPECT_EQ(dialog.edited.key, QString::fromLatin1(c.name)) << c.name;
        EXPECT_EQ(dialog.edited.shift, c.shift) << c.name;
        // The stored name and the shown one can differ: "Delete" is kept in edited.key while the
        // label reads "Shift+Del".
        EXPECT_EQ(dialog.combination->text(), QString::fromLatin1(c.shown)) << c.name;
    }
}

TEST_F(DialogShortcutInputTest, KeysOutsideTheNameTableCaptureNothing)
{
    // An empty name means that the key cannot be bound. F13 lies just past the named F12, and
    // Key_Enter is the keypad's key, unlike Key_Return below.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Tab), int(Qt::Key_Space), int(Qt::Key_Home), int(Qt::Key_PageUp),
                    int(Qt::Key_Enter), int(Qt::Key_Shift), int(Qt::Key_F13)})
        EXPECT_TRUE(shortcutKeyName(key).isEmpty()) << key;
    EXPECT_EQ(shortcutKeyName(Qt::Key_Backslash), QStringLiteral("\\"));
    EXPECT_EQ(shortcutKeyName(Qt::Key_Return), QStringLiteral("Return"));
}

TEST_F(DialogShortcutInputTest, EscapeAndReturnAreCapturedNotObeyed)
{
    DialogShortcutInput dialog;
    dialog.show();
    press(dialog, Qt::Key_Escape);
    // QDialog by itself closes on Escape and presses its default button on Return, so the dialog
    // must take both keys before that handling.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.edited.key.isEmpty());
    release(dialog, Qt::Key_Escape);
    press(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Zero is the result a dialog starts with, and Accepted is 1, so Return has not confirmed
    // anything.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.edited.key, QStringLiteral("Return"));
    EXPECT_TRUE(okEnabled(dialog));
}

TEST_F(DialogShortcutInputTest, SecondKeyWhileHeldKeepsTheGatheredFlagsAndRepeatsAreIgnored)
{
    DialogShortcutInput dialog;
    dialog.show();
    press(dialog, Qt::Key_A, Qt::AltModifier);
    // A is still down, so Alt from the first press stays, Ctrl is added and B replaces A as the
    // key.
    press(dialog, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(dialog.edited.alt);
    EXPECT_TRUE(dialog.edited.ctrl);
    EXPECT_EQ(dialog.edited.key, QStringLiteral("B"));
    // The label shows the binding gathered so far, not only the modifiers of the last press.
    EXPECT_EQ(dialog.combination->text(), QStringLiteral("Ctrl+Alt+B"));
    // The repeat carries C instead of B, so that an effect would show in the key.
    press(dialog, Qt::Key_C, Qt::NoModifier, true);
    EXPECT_EQ(dialog.edited.key, QStringLiteral("B"));
    // A release nobody pressed here (the key that opened the dialog) must not spoil the next combination.
    release(dialog, Qt::Key_A);
    release(dialog, Qt::Key_B);
    release(dialog, Qt::Key_Return);
    // With A and B up nothing is held, so D starts from empty flags in spite of the stray Return
    // release.
    press(dialog, Qt::Key_D);
    EXPECT_FALSE(dialog.edited.alt);
    EXPECT_FALSE(dialog.edited.ctrl);
}

TEST_F(DialogShortcutInputTest, OverwriteMovesTheKeyToTheEditedCommand)
{
    DialogShortcutInput dialog;
    dialog.edited = tableEntry("ToolBrush");
    dialog.show();
    // No press of Ctrl comes first: the flag is taken from the modifiers of the N event.
    press(dialog, Qt::Key_N, Qt::ControlModifier);
    // Overwrite writes the table and accepts the dialog by itself; OK is not needed.
    dialog.overwrite->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(tableEntry("FileNew").key.isEmpty());
    // The old owner loses its modifier flags along with the key, so no lone Ctrl stays behind.
    EXPECT_FALSE(tableEntry("FileNew").ctrl);
    const ShortcutEntry brush = tableEntry("ToolBrush");
    EXPECT_EQ(brush.key, QStringLiteral("N"));
    EXPECT_TRUE(brush.ctrl);
    // The key moves, but the command's own label must survive the write.
    EXPECT_EQ(brush.label, QStringLiteral("Brush"));
}

TEST_F(DialogShortcutInputTest, OverwriteWithItsOwnKeyKeepsTheBinding)
{
    DialogShortcutInput dialog;
    dialog.edited = tableEntry("ToolBrush");
    dialog.show();
    press(dialog, Qt::Key_B);
    EXPECT_EQ(dialog.owner->text(), QStringLiteral("Tool -> Brush"));
    // Old owner and edited command are the same entry here. Writing B first and clearing the owner
    // afterwards would leave ToolBrush without a key.
    dialog.overwrite->click();
    EXPECT_EQ(tableEntry("ToolBrush").key, QStringLiteral("B"));
}
