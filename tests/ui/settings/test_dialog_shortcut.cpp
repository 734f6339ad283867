/*
 * Drives the shortcut settings dialog against the ShortcutTable shared through AppContext and
 * checks the widgets and the table entries after the actions. Before a test the fixture fills the
 * table and swaps the canvas message box for a handler that records the question and returns a
 * preset answer, so no box blocks the run. Tests build the dialog in their own body, when the
 * table is already filled. Clearing, editing and initializing through the dialog change that
 * shared table, so teardown replaces it with an empty one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QTimer>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/settings/dialog_shortcut.h"
#include "ui/settings/dialog_shortcut_input.h"
#include "ui/settings/shortcut_key_name.h"

namespace {

void shortcutEditorApplication()
{
    uiTestApplication();
}

} // namespace

class DialogShortcutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shortcutEditorApplication();
        ShortcutTable& table = AppContext::instance().shortcutTable;
        // The ids fix the row numbers used below: three belong to File, with FileNew in row 0 and
        // FileEnvBrush, which has no default key, in row 2.
        table.resetToDefaults(
            {"FileNew", "FileOpen", "FileEnvBrush", "EditUndo", "ViewZoomIn", "ToolBrush", "OtherBrushWiden"});
        table.setTexts("FileNew", "New", "File");
        table.setTexts("FileOpen", "Open", "File");
        table.setTexts("FileEnvBrush", "Brush Settings", "File");
        table.setTexts("ViewZoomIn", "Zoom In", "View");
        // The handler reads answer when it is called, so a test may change it between two clicks.
        // It captures this, so it must be gone before the fixture is destroyed; the handler it
        // replaces is kept for TearDown.
        previousBox = setCanvasBox([this](const TCanvasBoxRequest& request) {
            asked << request.text;
            return answer;
        });
    }
    void TearDown() override
    {
        setCanvasBox(previousBox);
        AppContext::instance().shortcutTable = ShortcutTable();
    }

    static QString cell(const DialogShortcut& dialog, int row, int column)
    {
        const QTableWidgetItem* item = dialog.bindings->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    // Returns a copy, so it has to be fetched again after an action. An unknown id gives a default
    // entry with an empty key, so a check for an empty key means something only for an id
    // registered in SetUp.
    static ShortcutEntry tableEntry(const QString& id)
    {
        for (const ShortcutEntry& entry : AppContext::instance().shortcutTable.entries)
            if (entry.id == id)
                return entry;
        return {};
    }

    TCanvasBox previousBox;
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

TEST_F(DialogShortcutTest, OpensOnTheFileCategoryWithTheDefaultBindings)
{
    DialogShortcut dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shortcut Settings"));
    const QStringList categories = dialog.categoryModel->stringList();
    ASSERT_EQ(categories.size(), 10);
    EXPECT_EQ(categories.front(), QStringLiteral("File"));
    // The leading blank belongs to the expected text; "Filter" at index 3 has none.
    EXPECT_EQ(categories[1], QStringLiteral(" Edit"));
    EXPECT_EQ(categories[3], QStringLiteral("Filter"));
    EXPECT_EQ(categories.back(), QStringLiteral("Others"));
    EXPECT_EQ(dialog.categories->currentIndex().row(), 0);
    ASSERT_EQ(dialog.bindings->rowCount(), 3);
    EXPECT_EQ(cell(dialog, 0, 0), QStringLiteral("New"));
    EXPECT_EQ(cell(dialog, 0, 1), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(cell(dialog, 2, 1), QString());
    EXPECT_FALSE(dialog.bindings->item(0, 0)->flags() & Qt::ItemIsEditable);
    // No row is current on opening, and Edit and Clear need one. Initialize works on the whole
    // table and is available at once.
    EXPECT_FALSE(dialog.editButton->isEnabled());
    EXPECT_FALSE(dialog.clearButton->isEnabled());
    EXPECT_TRUE(dialog.initButton->isEnabled());
    EXPECT_EQ(dialog.sizeHint(), QSize(600, 300));
}

TEST_F(DialogShortcutTest, BindingTextJoinsTheModifiersWithoutBlanks)
{
    ShortcutEntry entry;
    // The key is itself the joining character, so Ctrl and "+" give "Ctrl++", the second plus
    // being the key.
    entry.key = QStringLiteral("+");
    entry.ctrl = true;
    EXPECT_EQ(shortcutBindingText(entry), QStringLiteral("Ctrl++"));
    // Qt's native text: its order of the modifiers and its names of the keys, as the menus show them.
    entry.shift = entry.alt = true;
    entry.key = QStringLiteral("F2");
    EXPECT_EQ(shortcutBindingText(entry), QStringLiteral("Ctrl+Alt+Shift+F2"));
    entry.key = QStringLiteral("Delete");
    EXPECT_EQ(shortcutBindingText(entry), QStringLiteral("Ctrl+Alt+Shift+Del"));
    // A key name Qt does not know, as a damaged Shortcut.ini may hold, is shown as written.
    entry.ctrl = entry.alt = false;
    entry.key = QStringLiteral("Foo");
    EXPECT_EQ(shortcutBindingText(entry), QStringLiteral("Shift+Foo"));

    DialogShortcut dialog;
    // One row is expected because ViewZoomIn is the one registered View command; its default shows
    // the plus key in a real cell.
    dialog.categories->setCurrentIndex(dialog.categoryModel->index(7));
    ASSERT_EQ(dialog.bindings->rowCount(), 1);
    EXPECT_EQ(cell(dialog, 0, 1), QStringLiteral("Ctrl++"));
}

TEST_F(DialogShortcutTest, KeyboardMovesInTheCategoryListKeepTheRowsInStep)
{
    DialogShortcut dialog;
    // The current row changes without a click: Clear must act on the shown category's entry.
    dialog.categories->setCurrentIndex(dialog.categoryModel->index(9));
    ASSERT_EQ(dialog.bindings->rowCount(), 1);
    dialog.bindings->setCurrentCell(0, 0);
    dialog.onClear();
    EXPECT_TRUE(tableEntry("OtherBrushWiden").key.isEmpty());
    // Row 0 of File is FileNew. Had the rows still stood for the first category, the clear would
    // have emptied this entry instead.
    EXPECT_EQ(tableEntry("FileNew").key, QStringLiteral("N"));
}

TEST_F(DialogShortcutTest, ClearingAnUnboundRowStillCountsAsAChangeAndTheTitleBarCloseAsks)
{
    DialogShortcut dialog;
    dialog.show();
    // Row 2 is FileEnvBrush, whose key is empty before and after the clear, so isModified() cannot
    // be a comparison of old and new bindings.
    dialog.bindings->setCurrentCell(2, 0);
    EXPECT_TRUE(dialog.clearButton->isEnabled());
    dialog.clearButton->click();
    EXPECT_TRUE(dialog.isModified());
    EXPECT_TRUE(asked.isEmpty());

    // Yes both answers the question and ends the dialog as accepted; the handler is asked exactly
    // once.
    answer = QMessageBox::Yes;
    dialog.close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), QStringLiteral("Shortcut changes have not been saved. Do you want to save?"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(DialogShortcutTest, UnchangedDialogClosesWithoutAQuestion)
{
    DialogShortcut dialog;
    dialog.show();
    dialog.close();
    EXPECT_TRUE(asked.isEmpty());
    // Rejected is 0, the value a dialog's result starts with, so this shows that nothing accepted
    // it.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST_F(DialogShortcutTest, InitializeAsksAndRestoresTheDefaults)
{
    DialogShortcut dialog;
    dialog.bindings->setCurrentCell(0, 0);
    dialog.onClear();
    answer = QMessageBox::Cancel;
    dialog.initButton->click();
    // The questions pile up in asked, so the latest one is read from the back.
    EXPECT_EQ(asked.back(), QStringLiteral("Restore default settings?"));
    EXPECT_TRUE(tableEntry("FileNew").key.isEmpty());
    answer = QMessageBox::Ok;
    dialog.initButton->click();
    EXPECT_EQ(tableEntry("FileNew").key, QStringLiteral("N"));
    // The visible row must follow the table: after the reset, N with Ctrl is back in both.
    EXPECT_EQ(cell(dialog, 0, 1), QStringLiteral("Ctrl+N"));
}

TEST_F(DialogShortcutTest, EditCapturesAKeyForTheCurrentRow)
{
    DialogShortcut dialog;
    dialog.bindings->setCurrentCell(2, 0);
    // The click on Edit runs a modal dialog and returns only when that has closed. The timer must
    // therefore be set before the click; it fires inside the modal loop and plays the user.
    QTimer::singleShot(0, [] {
        auto* input = qobject_cast<DialogShortcutInput*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->edited.id, QStringLiteral("FileEnvBrush"));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(input, &press);
        // click() does nothing on a disabled button, so this step relies on Ctrl+Shift+K being
        // free among the registered commands.
        input->buttons->button(QDialogButtonBox::Ok)->click();
    });
    dialog.editButton->click();
    const ShortcutEntry brush = tableEntry("FileEnvBrush");
    EXPECT_EQ(brush.key, QStringLiteral("K"));
    EXPECT_TRUE(brush.ctrl);
    EXPECT_TRUE(brush.shift);
    EXPECT_EQ(cell(dialog, 2, 1), QStringLiteral("Ctrl+Shift+K"));
    EXPECT_TRUE(dialog.isModified());
}

TEST_F(DialogShortcutTest, CancelledCaptureChangesNothing)
{
    DialogShortcut dialog;
    dialog.bindings->setCurrentCell(0, 0);
    QTimer::singleShot(0, [] {
        auto* input = qobject_cast<DialogShortcutInput*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
        QApplication::sendEvent(input, &press);
        // The press changed the input dialog's own entry. Rejecting drops it, so FileNew keeps N
        // and the settings dialog stays unmodified.
        input->reject();
    });
    dialog.editButton->click();
    EXPECT_EQ(tableEntry("FileNew").key, QStringLiteral("N"));
    EXPECT_FALSE(dialog.isModified());
}
