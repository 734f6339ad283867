/*
 * Checks how dialog settings are saved, listed, restored and deleted, using real files in a
 * temporary directory. The save dialog writes a preset file and adds an entry to files.json; the
 * restore dialog lists those entries and loads or deletes what they name. Separately, default.json
 * carries the last accepted settings to the next dialog when it is shown. The fixture's window
 * provides the data path, and a MessageCatcher must exist before any call that may open a message
 * box, since a modal box would otherwise block the test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_preset_index.h"
#include "ui/dialogs/dialog_restore_dialog_settings.h"
#include "ui/dialogs/dialog_save_dialog_settings.h"
#include "ui/dialogs/dialog_setting_restorable.h"

namespace {

// Acts as main window and canvas host for as long as it lives. The destructor clears the same
// globals that the constructor set, so nothing keeps a pointer to a destroyed window.
class PresetTestWindow : public QWidget, public FakeCanvasHost {
public:
    PresetTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
    }
    ~PresetTestWindow() override
    {
        AppContext::instance().mainWindow = nullptr;
        AppContext::instance().canvasHost = nullptr;
        setWindowServices({});
    }
};

// A dialog with one number as its settings.
class PresetTestDialog : public DialogSettingRestorableBase {
public:
    // A relative path with a closing slash; the fixture's folder() spells the same directory and
    // has to change with it.
    QString settingsDirectory() const override { return QStringLiteral("dialogSettings/PresetTestDialog/"); }
    QJsonObject toJson() const override
    {
        // The empty object stands for a dialog that has nothing to save.
        return empty ? QJsonObject() : QJsonObject{{QStringLiteral("value"), value}};
    }
    // A missing key reads as 0, which differs from the starting 1. Loading an object without the
    // key would therefore show up as a changed value.
    void fromJson(const QJsonObject& json) override { value = json.value(QStringLiteral("value")).toInt(); }
    QString defaultPresetNote() const override { return QStringLiteral("value %1").arg(value); }

    int value = 1;
    bool empty = false;
};

// Every message box the code under test opens is recorded and answered with OK.
class MessageCatcher {
public:
    // A modal box runs its own event loop inside the call under test. The timer fires in that
    // loop, stores the text and accepts the box, which lets the blocked call return.
    MessageCatcher()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text());
                box->accept();
            }
        });
        timer_.start(5);
    }
    // In order of appearance, so tests can check both the wording and how many boxes have opened
    // so far.
    std::vector<QString> texts;

private:
    QTimer timer_;
};

// The application exists before the fixture's window.
struct PresetTestApplication {
    PresetTestApplication()
    {
        // The other tests of this binary make their application themselves.
        if (!QApplication::instance())
            uiTestApplication();
    }
};

// Base classes are constructed before members, in the order listed, so the application exists by
// the time the window member, a QWidget, is built.
class DialogPresetTest : private PresetTestApplication, public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes the framework skip the test body, so no test runs
        // without its directory.
        ASSERT_TRUE(data.isValid());
        window.dataPath = data.path() + QLatin1Char('/');
    }
    QString folder() const { return data.path() + QStringLiteral("/dialogSettings/PresetTestDialog/"); }
    // A missing file and an empty one both give empty bytes; tests that need the difference ask
    // QFile::exists().
    QByteArray fileBytes(const QString& name) const
    {
        QFile file(folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        // A test may write a file before any preset was saved, when the folder does not exist yet.
        QDir().mkpath(folder());
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // array() is empty when the file is missing, broken or holds an object, so a size of 0 covers
    // all of these.
    QJsonArray index() const { return QJsonDocument::fromJson(fileBytes(QStringLiteral("files.json"))).array(); }
    // Saves a preset through the save dialog with the name.
    void savePreset(PresetTestDialog& owner, const QString& title)
    {
        DialogSaveDialogSettings save(&owner);
        // The title field is found by its object name, which has to stay the same for this lookup
        // to work. accept() is called directly, without a modal loop.
        save.findChild<QLineEdit*>(QStringLiteral("lineEditTitle"))->setText(title);
        save.accept();
    }

    QTemporaryDir data;
    PresetTestWindow window;
};

TEST_F(DialogPresetTest, LastSettingsFollowOkAndNotCancel)
{
    MessageCatcher messages;
    {
        PresetTestDialog first;
        first.show();
        // With no default.json yet, showing the dialog leaves the starting value and opens no
        // message.
        EXPECT_EQ(first.value, 1);
        first.value = 12;
        first.accept();
    }
    // The comparison is byte for byte, so the file must be compact JSON without spaces or a line
    // end.
    EXPECT_EQ(fileBytes(QStringLiteral("default.json")), QByteArray("{\"value\":12}"));
    {
        PresetTestDialog second;
        second.show();
        EXPECT_EQ(second.value, 12);
        second.value = 30;
        second.reject();
    }
    PresetTestDialog third;
    third.show();
    // Still 12: the 30 was set in a dialog that was rejected, so it never reached the file.
    EXPECT_EQ(third.value, 12);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DialogPresetTest, BrokenFilesAreIgnoredAndAMissingPresetIsReported)
{
    MessageCatcher messages;
    // An array root, a cut-off object, an empty file, an object without settings and a file one
    // byte over the limit. Any of them must leave the value at 1, and without a message.
    for (const QByteArray& bytes : {QByteArray("[1, 2]"), QByteArray("{\"value\": 4"), QByteArray(""), QByteArray("{}"),
                                    QByteArray(int(maxPresetFileBytes) + 1, ' ')}) {
        writeFile(QStringLiteral("default.json"), bytes);
        PresetTestDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.value, 1) << bytes.left(20).toStdString();
    }
    EXPECT_TRUE(messages.texts.empty());
    PresetTestDialog dialog;
    // A preset asked for by name is reported when its file is missing, whereas a missing
    // default.json passes silently.
    dialog.restoreSettings(QStringLiteral("gone.json"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], QStringLiteral("A system error has occurred. /nThe process cannot be completed."));
    EXPECT_EQ(dialog.value, 1);
}

TEST_F(DialogPresetTest, AnEmptyObjectLeavesNoFile)
{
    PresetTestDialog dialog;
    dialog.empty = true;
    // With nothing to save the call returns false; accept() must not leave an empty file behind
    // either.
    EXPECT_FALSE(dialog.saveSettings(QStringLiteral("default.json")));
    dialog.accept();
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("default.json")));
}

TEST_F(DialogPresetTest, PresetsAreListedRestoredAndDeleted)
{
    MessageCatcher messages;
    PresetTestDialog owner;
    for (int i = 0; i < 3; ++i) {
        owner.value = 10 + i;
        savePreset(owner, QStringLiteral("p%1").arg(i));
    }
    const QJsonArray entries = index();
    ASSERT_EQ(entries.size(), 3);
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject entry = entries[i].toObject();
        EXPECT_EQ(entry.value(QStringLiteral("title")).toString(), QStringLiteral("p%1").arg(i));
        EXPECT_EQ(entry.value(QStringLiteral("note")).toString(), QStringLiteral("value %1").arg(10 + i));
        const QString name = entry.value(QStringLiteral("fileName")).toString();
        // Names must differ even when presets are saved in quick succession, and must not depend
        // on the title.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}_[0-9]{14}\\.json$")).match(name).hasMatch())
            << name.toStdString();
        EXPECT_EQ(fileBytes(name), QStringLiteral("{\"value\":%1}").arg(10 + i).toUtf8());
        files << name;
    }
    // removeDuplicates() returns how many entries it removed, so 0 means three different names and
    // no preset written over another.
    EXPECT_EQ(files.removeDuplicates(), 0);
    // The middle preset carries a preview file, which goes with it.
    QJsonArray withPreview = entries;
    QJsonObject middle = withPreview[1].toObject();
    middle.insert(QStringLiteral("preview"), QStringLiteral("middle.png"));
    // toObject() returned a copy, so the changed entry has to be put back into the array.
    withPreview[1] = middle;
    ASSERT_TRUE(writePresetIndex(folder(), withPreview));
    writeFile(QStringLiteral("middle.png"), "png");

    DialogRestoreDialogSettings restore(&owner);
    restore.show();
    auto* model = static_cast<QStandardItemModel*>(restore.tableView()->model());
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->item(2, 0)->text(), QStringLiteral("p2"));
    EXPECT_EQ(restore.tableView()->selectionModel()->selectedRows().first().row(), 0);
    // Removal acts on the current row, so the middle preset p1 is made current first.
    restore.tableView()->setCurrentIndex(model->index(1, 0));
    restore.onItemRemoveClicked();
    EXPECT_EQ(index().size(), 2);
    EXPECT_FALSE(QFile::exists(folder() + files[1]));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("middle.png")));
    // The rows close up: p2 moves from row 2 to row 1, and the view has to keep matching the
    // shortened index.
    EXPECT_EQ(model->item(1, 0)->text(), QStringLiteral("p2"));
    restore.tableView()->selectRow(1);
    // Set to 0 so that the 12 below can come from nowhere but the restored file of p2.
    owner.value = 0;
    restore.accept();
    EXPECT_EQ(owner.value, 12);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(DialogPresetTest, TheLastPresetStaysAndAMissingIndexIsSaid)
{
    MessageCatcher messages;
    PresetTestDialog owner;
    {
        DialogRestoreDialogSettings restore(&owner);
        restore.show();
        ASSERT_EQ(messages.texts.size(), 1u);
        // Showing the list without a files.json opens this message; the dialog can still be
        // constructed and shown.
        EXPECT_EQ(messages.texts[0], QStringLiteral("No previous data was found."));
    }
    // An empty title is accepted and still produces a listed entry.
    savePreset(owner, QString());
    DialogRestoreDialogSettings restore(&owner);
    restore.show();
    auto* model = static_cast<QStandardItemModel*>(restore.tableView()->model());
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->item(0, 0)->text(), QString());
    restore.onItemRemoveClicked();
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], QStringLiteral("Cannot delete all settings."));
    // With one entry left the removal is refused, and the index on disk keeps it.
    EXPECT_EQ(index().size(), 1);
}

TEST_F(DialogPresetTest, AnObjectIndexListsNothingAndIsReplaced)
{
    MessageCatcher messages;
    writeFile(QStringLiteral("files.json"), "{\"title\": \"x\"}");
    PresetTestDialog owner;
    {
        DialogRestoreDialogSettings restore(&owner);
        restore.show();
        // The index file exists but its root is an object: the list is empty, and unlike a missing
        // index this opens no message.
        EXPECT_EQ(restore.tableView()->model()->rowCount(), 0);
    }
    savePreset(owner, QStringLiteral("only"));
    // Saving does not try to extend the object; the file becomes an array holding the new preset
    // alone.
    EXPECT_EQ(index().size(), 1);
    EXPECT_TRUE(messages.texts.empty());
}

// Entries name files to read and delete: only bare names inside the folder count.
TEST_F(DialogPresetTest, IndexEntriesCannotReachOutsideTheFolder)
{
    MessageCatcher messages;
    PresetTestDialog owner;
    writeFile(QStringLiteral("kept.json"), "{\"value\":5}");
    const QString outside = data.path() + QStringLiteral("/outside.json");
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"value\":99}");
    }
    // The first entry climbs out of the folder by a relative name and has an absolute preview
    // path, the second names the index itself, and the third is an ordinary preset.
    const QJsonArray entries{QJsonObject{{QStringLiteral("title"), QStringLiteral("evil")},
                                         {QStringLiteral("fileName"), QStringLiteral("../../outside.json")},
                                         {QStringLiteral("preview"), outside}},
                             QJsonObject{{QStringLiteral("title"), QStringLiteral("self")},
                                         {QStringLiteral("fileName"), QStringLiteral("files.json")}},
                             QJsonObject{{QStringLiteral("title"), QStringLiteral("kept")},
                                         {QStringLiteral("fileName"), QStringLiteral("kept.json")}}};
    ASSERT_TRUE(writePresetIndex(folder(), entries));
    DialogRestoreDialogSettings restore(&owner);
    restore.show();
    restore.tableView()->selectRow(0);
    restore.accept();
    // Had the outside file been read, the value would be 99.
    EXPECT_EQ(owner.value, 1);
    // Once the first entry is gone the second moves up to row 0, so the same row is removed twice.
    // Both entries leave the index, 3 to 1, while the files they name stay on disk.
    restore.tableView()->setCurrentIndex(restore.tableView()->model()->index(0, 0));
    restore.onItemRemoveClicked();
    restore.tableView()->setCurrentIndex(restore.tableView()->model()->index(0, 0));
    restore.onItemRemoveClicked();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("files.json")));
    EXPECT_EQ(index().size(), 1);
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
