/*
 * Runs the commands that restore settings from the cloud and upload them, for palette, brushes and
 * materials, against a fake service, and checks panels, files, requests and message boxes. One
 * plain test covers the merging of brush sets; the others share a fixture that replaces the places
 * where the program would wait for a user. Tests steer it through its answer, option and uploadRun
 * fields and swap single download or upload dialogs through cloudSyncDialogs(). Those hooks
 * outlive a test, so TearDown() resets them. Passing true as the silent argument skips the
 * question.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_brush_up.h"
#include "ui/cloud/material_preference.h"
#include "ui/commandgroups/brush_set_merge.h"
#include "ui/commandgroups/settings_sync_commands.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include "ui/smalldialogs/dialog_restore_option.h"

namespace {

tolv::TBrushInfo namedBrush(const char16_t* name, int32_t group)
{
    tolv::TBrushInfo brush;
    brush.name = name;
    brush.group = group;
    return brush;
}

// Writes each brush as one comparable string, so order and group are checked together: "free" in
// group -1 becomes "free:0", "d" in group 2 becomes "d:3". The single digit holds for groups -1 to
// 8.
std::vector<std::u16string> namesOf(const std::vector<tolv::TBrushInfo>& brushes)
{
    std::vector<std::u16string> names;
    for (const tolv::TBrushInfo& brush : brushes)
        names.push_back(brush.name + u":" + std::u16string(1, char16_t(u'0' + (brush.group + 1))));
    return names;
}

} // namespace

TEST(BrushSetMerge, AppendKeepsGroupedBrushesFirstAndShiftsDownloadedGroups)
{
    struct TCase {
        const char* what;
        std::vector<tolv::TBrushInfo> local;
        std::vector<tolv::TBrushInfo> downloaded;
        BrushSetMerge merge;
        // Each brush as name ":" group + 1.
        std::vector<std::u16string> expected;
        size_t groups;
    };
    // Appending shifts a downloaded group index by the number of local groups: with A and B
    // present, group 0 becomes 2, written as 3. Downloaded grouped brushes go in before the first
    // ungrouped local brush. When no local brush is ungrouped, the downloaded set follows in its
    // own order, which is why "late" stays behind "dfree" in the second case.
    const TCase cases[] = {
        {"append",
         {namedBrush(u"a", 0), namedBrush(u"b", 1), namedBrush(u"free", -1)},
         {namedBrush(u"d", 0), namedBrush(u"dfree", -1)},
         BrushSetMerge::append,
         {u"a:1", u"b:2", u"d:3", u"free:0", u"dfree:0"},
         3},
        {"append, every local brush grouped",
         {namedBrush(u"a", 0), namedBrush(u"b", 1)},
         {namedBrush(u"d", 0), namedBrush(u"dfree", -1), namedBrush(u"late", 0)},
         BrushSetMerge::append,
         {u"a:1", u"b:2", u"d:3", u"dfree:0", u"late:3"},
         3},
        {"replace",
         {namedBrush(u"a", 0)},
         {namedBrush(u"d", 0), namedBrush(u"e", -1)},
         BrushSetMerge::replace,
         {u"d:1", u"e:0"},
         1},
    };
    for (const TCase& c : cases) {
        // Each case starts with two local groups, also the replacing one, so its final count of 1
        // shows that the local groups were dropped.
        std::vector<tolv::BrushGroup> groups = {{true, u"A"}, {true, u"B"}};
        std::vector<tolv::TBrushInfo> brushes = c.local;
        // Groups and brushes are changed in place, so each case works on copies of its own.
        mergeBrushSet(groups, brushes, {{false, u"D"}}, c.downloaded, c.merge);
        EXPECT_EQ(namesOf(brushes), c.expected) << c.what;
        ASSERT_EQ(groups.size(), c.groups) << c.what;
        EXPECT_EQ(groups.back().name, u"D") << c.what;
    }
}

// A fresh main window whose cloud calls reach a fake service; the restore option dialog answers with
// the test's choice, the sign-in prompt is refused, and every box is recorded and answered.
class SettingsSyncTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        // A library that exists: its first load reads it instead of restoring the stock sets.
        QDir().mkpath(data + QStringLiteral("material2"));
        pointServiceAt(server, data + QStringLiteral("Network.ini"));
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box.text);
            return answer;
        });
        // The service's refusals are shown as cloud boxes.
        setCloudBoxRunner([this](QMessageBox& box) {
            // Kept apart from boxes, so a test can tell a refusal by the service from a question
            // or notice of the commands.
            cloudErrors.push_back(box.text());
            return int(QMessageBox::Ok);
        });
        // Stands in for running a dialog; the returned bool is whether it was accepted. With
        // option 0 the full sync button is still checked, but the false result makes that a
        // cancel.
        window->hooks().dialogRunner = [this](QDialog& dialog) {
            if (auto* restore = qobject_cast<DialogRestoreOption*>(&dialog)) {
                (option == DialogRestoreOption::Append ? restore->append : restore->fullSync)->setChecked(true);
                return option != 0;
            }
            // The brush upload is recognised by its address, which works because brushUpload()
            // returns the dialog while it runs.
            if (&dialog == window->groups().settingsSync.brushUpload())
                return uploadRun ? uploadRun() : true;
            // Any dialog not matched above lands here, so an unexpected one shows up as an extra
            // sign-in prompt and is refused.
            ++signInPrompts;
            return false;
        };
    }
    void TearDown() override
    {
        // The replaced dialogs and box runners capture the fixture or a test's local variables by
        // reference. They have to be dropped before the next test, which would otherwise call into
        // dead objects.
        cloudSyncDialogs() = {};
        setCloudBoxRunner({});
        // The signed-in user is shared by the whole process; left set, it would make the
        // signed-out part of a later test pass the prompt.
        Kesv::authUser().setNull(true);
        resetNetworkIni();
        FreshMainWindowTest::TearDown();
    }
    static void signIn() { Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 12}}); }
    WidgetPaletteList& palette() { return *panelOf<WidgetPalette>(*window, "DockPalette")->list; }
    WidgetBrushList& brushList() { return *panelOf<WidgetBrush>(*window, "DockBrush")->list; }
    // The folder is appended to the path as it stands, so it needs its trailing slash. The body is
    // wrapped in a success envelope.
    void answerPalette(const char* folder, const char* body)
    {
        server.answer(QByteArray("/drive-api/v1/preferences/palettes/") + folder,
                      {200, "application/json", FakeCloudServer::envelope("S000000", "", body), {}, false});
    }

    QApplication& application = uiTestApplication();
    FakeCloudServer server;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // 0 cancels the option dialog.
    int option = DialogRestoreOption::FullSync;
    // Runs in place of the brush upload dialog and decides its result. Left unset, the upload
    // counts as accepted.
    std::function<bool()> uploadRun;
    std::vector<QString> boxes;
    std::vector<QString> cloudErrors;
    int signInPrompts = 0;
};

TEST_F(SettingsSyncTest, DownloadAllAsksSignInFirstThenBacksUpAndRestoresSilently)
{
    const QString backups = data + QStringLiteral("syncDownloadBK/");
    std::vector<QString> brushFolders;
    std::vector<QString> materialCalls;
    // The brush download reports failure on purpose: the palette and the materials are still
    // expected to be restored, so one failed part must not stop the others.
    cloudSyncDialogs().brushDown = [&brushFolders](QWidget*, Kesv::BrushPreference& set) {
        brushFolders.push_back(set.folder);
        return false;
    };
    cloudSyncDialogs().materialDown = [&materialCalls](QWidget*, Kesv::MaterialPreference& set) {
        materialCalls.push_back(set.folder);
        return true;
    };
    // Signed out: the prompt, refused; nothing asked, nothing backed up.
    window->onHelpSyncDownloadAll();
    EXPECT_EQ(signInPrompts, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(backups));

    signIn();
    // Being signed in moves the flow on to the question, and No has to end it before a backup
    // folder is created.
    answer = QMessageBox::No;
    window->onHelpSyncDownloadAll();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Settings restored from the cloud"));
    EXPECT_FALSE(QFileInfo::exists(backups));

    // Yes: the files as they were go into a backup, then the three restores run without asking.
    QSettings(data + QStringLiteral("Palette.ini"), QSettings::IniFormat).setValue(QStringLiteral("0/name"), "old");
    answerPalette("self/", R"({"colors":[{"label":"new","color":"#405060"}]})");
    // The answer still applies to the question of the whole download; the three restores behind it
    // must not bring up the option dialog.
    answer = QMessageBox::Yes;
    window->onHelpSyncDownloadAll();
    EXPECT_EQ(brushFolders, (std::vector<QString>{QStringLiteral("self/")}));
    EXPECT_EQ(materialCalls, (std::vector<QString>{QStringLiteral("self/")}));
    ASSERT_EQ(palette().count(), 1);
    EXPECT_EQ(palette().nameAt(0), QStringLiteral("new"));
    const QStringList first = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(first.size(), 1);
    const QString firstPalette = backups + first[0] + QStringLiteral("/Palette.ini");
    EXPECT_TRUE(QFile(firstPalette).exists());
    EXPECT_TRUE(QDir(backups + first[0] + QStringLiteral("/material2/tone")).exists());
    QFile old(firstPalette);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Finding the old name in the copy proves that the backup was taken before the restore rewrote
    // Palette.ini.
    EXPECT_TRUE(old.readAll().contains("old"));

    // A second download backs up the state it overwrites and keeps the first backup.
    window->onHelpSyncDownloadAll();
    // Sorting by name finds the first backup in front, so folder names have to ascend with time.
    // They must also differ for two backups made in quick succession, or the second would land in
    // the first.
    const QStringList both = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0], first[0]);
    QFile second(backups + both[1] + QStringLiteral("/Palette.ini"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // The first download left "new" in Palette.ini, and that is the state the second one
    // overwrites.
    EXPECT_TRUE(second.readAll().contains("new"));
    // Only the newest five stay.
    for (int i = 0; i < 6; ++i)
        window->groups().settingsSync.backUpSyncedSettings();
    // Two downloads and six direct calls make eight backups, so the three oldest have to be gone.
    EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
}

TEST_F(SettingsSyncTest, APaletteRestoreReplacesOrAppendsAndAFailedOneChangesNothing)
{
    palette().addColor(0xFF010203u, QStringLiteral("mine"));
    // The second colour cannot be parsed. It is kept with the value 0 instead of being dropped, so
    // the append ends with 1 + 2 = 3 entries.
    answerPalette("default/", R"({"colors":[{"label":"ink","color":"#203040"},{"label":"bad","color":"x"}]})");
    option = DialogRestoreOption::Append;
    window->ui->action(QStringLiteral("action_HelpRestorePalette"))->trigger();
    ASSERT_EQ(palette().count(), 3);
    EXPECT_EQ(palette().nameAt(0), QStringLiteral("mine"));
    // The service sends colours without alpha; "#203040" is stored fully opaque.
    EXPECT_EQ(palette().colorAt(1), 0xFF203040u);
    EXPECT_EQ(palette().colorAt(2), 0u);
    EXPECT_EQ(server.requests.back().path, QByteArray("/drive-api/v1/preferences/palettes/default/"));
    // The palette file follows.
    QSettings file(data + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    // Entry 0 is the local colour, so the first downloaded one is stored under 1.
    EXPECT_EQ(file.value(QStringLiteral("1/name")).toString(), QStringLiteral("ink"));

    option = DialogRestoreOption::FullSync;
    window->restorePalette(QStringLiteral("default/"));
    // A full sync drops the three present entries and takes the two of the set.
    EXPECT_EQ(palette().count(), 2);
    // Cancelled, or refused by the service: the palette stays.
    option = 0;
    const size_t sent = server.requests.size();
    window->restorePalette(QStringLiteral("default/"));
    // The option dialog comes before the download, so a cancel must not cost a request.
    EXPECT_EQ(server.requests.size(), sent);
    server.answer("/drive-api/v1/preferences/palettes/self/",
                  {200, "application/json", FakeCloudServer::envelope("E000001", "no", "{}"), {}, false});
    // Silent, so option 0 plays no part and the request is sent. The service's refusal must leave
    // the palette alone, yet it is still shown, as one cloud box.
    window->restorePalette(QStringLiteral("self/"), true);
    EXPECT_EQ(palette().count(), 2);
    EXPECT_EQ(cloudErrors.size(), 1u);
}

TEST_F(SettingsSyncTest, AnEmptyPaletteUploadsNothingAndAFullOneGoesWhole)
{
    // Silent and empty: the upload ends without a request and without a message.
    window->onHelpSyncUploadPalette(true);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(boxes.empty());
    // The question says what is uploaded; No sends nothing.
    palette().addColor(0xFF0A0B0Cu, QStringLiteral("c"));
    answer = QMessageBox::No;
    window->onHelpSyncUploadPalette();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Save cloud settings"));
    EXPECT_TRUE(server.requests.isEmpty());
    server.answer("/drive-api/v1/preferences/palettes/self/_put/",
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", "{}"), {}, false});
    window->onHelpSyncUploadPalette(true);
    ASSERT_EQ(server.requests.size(), 1);
    // The uploaded settings sit in the "body" object of the request's JSON, not at its top level.
    const QJsonObject body =
        QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
    // Alpha is left out on the way up: 0xFF0A0B0C is sent as "#0a0b0c", in lower case.
    EXPECT_EQ(body.value(QStringLiteral("colors")).toArray().at(0).toObject().value(QStringLiteral("color")).toString(),
              QStringLiteral("#0a0b0c"));
}

TEST_F(SettingsSyncTest, ASecondBrushUploadWhileOneRunsIsRefused)
{
    int made = 0;
    cloudSyncDialogs().brushUp = [&made](TBrushUploadSource) {
        ++made;
        return new QDialog;
    };
    // Called while the first upload's dialog is still being run, so the inner call finds an upload
    // in progress. It must be refused with a box and without making a second dialog.
    uploadRun = [this] {
        window->onHelpSyncUploadBrush(true);
        return true;
    };
    window->onHelpSyncUploadBrush(true);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Uploading Brush Settings. Please try again later."));
    // The pointer doubles as the sign that an upload is running; left set, it would block the next
    // one.
    EXPECT_EQ(window->groups().settingsSync.brushUpload(), nullptr);
    // A failed or cancelled upload says so and lets the next one start.
    uploadRun = [] { return false; };
    boxes.clear();
    window->onHelpSyncUploadBrush(true);
    EXPECT_EQ(made, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Failed to upload brush")));
    EXPECT_EQ(window->groups().settingsSync.brushUpload(), nullptr);
}

TEST_F(SettingsSyncTest, TheBrushUploadRecordsNewCloudIdsOnThePanelSoTheNextSendsOnlyTheSet)
{
    // Time is stepped by the test, so the dialog's waiting and polling take no real time.
    const SteppedClock clock(0);
    // This test needs the actual upload dialog; the cast to DialogSyncBrushUp in uploadRun depends
    // on it.
    installCloudDialogs();
    QDir(data).mkpath(QStringLiteral("brush_script"));
    QFile script(data + QStringLiteral("brush_script/up.bs"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("function main(x, y, p) end\n");
    // Closing flushes the script to disk, where the upload has to find it.
    script.close();
    tolv::TBrushInfo scripted;
    scripted.initScriptBrush(u"up.bs", u"Up");
    // The script brush sits at index 1, which the checks on brushes[1] and "1/cloudId" rely on.
    brushList().brushes = {namedBrush(u"pen", -1), scripted};
    server.answer("/drive-api/v1/materials/brushes/_create/",
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", R"({"id":102})"), {}, false});
    server.answer("/drive-api/v1/preferences/lamorabrushes/self/_put/",
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", "{}"), {}, false});
    uploadRun = [this] {
        auto* dialog = qobject_cast<DialogSyncBrushUp*>(window->groups().settingsSync.brushUpload());
        if (!dialog)
            return false;
        dialog->show();
        // The dialog does its work on timers and closes itself. Stepping idle time until it is
        // hidden, at most maxWaitMsec, lets the result be read afterwards.
        EXPECT_TRUE(waitSteppingIdleTime(
            *dialog, [dialog] { return !dialog->isVisible(); }, CloudPoll::maxWaitMsec));
        return dialog->result() == QDialog::Accepted;
    };
    window->onHelpSyncUploadBrush(true);
    EXPECT_TRUE(boxes.empty());
    // One request creates the script brush and one sends the set; the plain "pen" needs no
    // creation.
    ASSERT_EQ(server.requests.size(), 2);
    // The id from the creation answer has to reach both the panel's brush and Brush2.ini. If it
    // were lost, the next upload would create the same brush again.
    EXPECT_EQ(brushList().brushes[1].cloudId, 102);
    EXPECT_EQ(QSettings(data + QStringLiteral("Brush2.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("1/cloudId"))
                  .toLongLong(),
              102);

    server.requests.clear();
    window->onHelpSyncUploadBrush(true);
    EXPECT_TRUE(boxes.empty());
    // The script brush now has its cloud id, so the creation step falls away.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/drive-api/v1/preferences/lamorabrushes/self/_put/");
    // TearDown() resets cloudSyncDialogs() but not this second set of dialogs.
    cloudArtworkDialogs() = {};
}

TEST_F(SettingsSyncTest, BrushRestoresMergeAndASilentOneNeverLeavesTheListEmpty)
{
    // A first run without the service: the start-up tick's silent restore fails and the built-in
    // brushes appear.
    ASSERT_TRUE(brushList().brushes.empty());
    window->show();
    window->startupTick();
    // The number of built-in brushes is taken from the running program, so the later checks hold
    // whatever that number is.
    const size_t builtIn = brushList().brushes.size();
    EXPECT_GT(builtIn, 0u);
    EXPECT_EQ(brushList().activeIndex(), 0);

    // Append: the local groups A, B and a downloaded brush of downloaded group 0 end in group 2.
    brushList().view.groups() = {{true, u"A"}, {true, u"B"}};
    cloudSyncDialogs().brushDown = [](QWidget*, Kesv::BrushPreference& set) {
        set.groups().push_back({false, u"Cloud"});
        set.brushes().push_back(namedBrush(u"cloud pen", 0));
        return true;
    };
    option = DialogRestoreOption::Append;
    window->onHelpSyncDownloadBrush();
    ASSERT_EQ(brushList().view.groups().size(), 3u);
    EXPECT_EQ(brushList().view.groups()[2].name, u"Cloud");
    ASSERT_EQ(brushList().brushes.size(), builtIn + 1);
    // No local brush had a group: the downloaded grouped brush comes first.
    EXPECT_EQ(brushList().brushes[0].name, u"cloud pen");
    // Downloaded group 0 moves behind the two local groups: 0 + 2 = 2.
    EXPECT_EQ(brushList().brushes[0].group, 2);
    QSettings groups(data + QStringLiteral("BrushGroup.ini"), QSettings::IniFormat);
    // BrushGroup.ini holds one section per group, so the merged groups were written as well.
    EXPECT_EQ(groups.childGroups().size(), 3);

    // A silent restore of an empty set leaves the built-in brushes.
    cloudSyncDialogs().brushDown = [](QWidget*, Kesv::BrushPreference&) { return true; };
    // The option is still Append, but a silent restore replaces: "cloud pen" and the three groups
    // disappear. As the set is empty, the built-in brushes take their place.
    window->restoreBrush(QStringLiteral("default/"), true);
    EXPECT_EQ(brushList().brushes.size(), builtIn);
    EXPECT_TRUE(brushList().view.groups().empty());
}

TEST_F(SettingsSyncTest, ACancelledMaterialRestoreReturnsTheCallersOption)
{
    int downloads = 0;
    cloudSyncDialogs().materialDown = [&downloads](QWidget*, Kesv::MaterialPreference&) {
        ++downloads;
        return true;
    };
    option = 0;
    // The third argument is what comes back when the dialog is cancelled, so a caller can tell
    // which option holds without a choice by the user.
    EXPECT_EQ(window->restoreMaterial(QStringLiteral("default/"), false, DialogRestoreOption::Append),
              int(DialogRestoreOption::Append));
    EXPECT_EQ(downloads, 0);
    // The panel was made for it, hidden.
    ASSERT_NE(dockOf(*window, "DockMaterial"), nullptr);
    EXPECT_TRUE(dockOf(*window, "DockMaterial")->isHidden());
    option = DialogRestoreOption::FullSync;
    // Once the dialog is accepted, its choice wins over the option passed in: Append goes in,
    // FullSync comes back.
    EXPECT_EQ(window->restoreMaterial(QStringLiteral("default/"), false, DialogRestoreOption::Append),
              int(DialogRestoreOption::FullSync));
    EXPECT_EQ(downloads, 1);
}

namespace {

// A material of the library's model, appended to the parent.
void addSyncedMaterial(QStandardItem* parent, const QString& label)
{
    // Creating the item does not put it into the tree; appendRow() does, and from then on the
    // parent owns it.
    MaterialItem* item = MaterialItem::createMaterial(parent);
    item->setText(label);
    item->setFileName(label + QStringLiteral(".png"));
    parent->appendRow(item);
}

// Looks at the direct children only. A folder appears by its own label and its contents do not, so
// "cloud A" inside "G" is missing from the expected lists.
QStringList syncedLabels(const QStandardItem* category)
{
    QStringList labels;
    for (int row = 0; row < category->rowCount(); ++row)
        labels << category->child(row)->text();
    return labels;
}

} // namespace

TEST_F(SettingsSyncTest, AMaterialRestoreReplacesOrAppendsOnlyTheCategoriesItsSetFills)
{
    // The model belongs to the material panel, so the dock has to be made before the panel can be
    // looked up.
    window->showMaterialDock(false);
    MaterialItemModel& library = *panelOf<WidgetMaterial>(*window, "DockMaterial")->model();
    library.loadLibrary();
    addSyncedMaterial(library.item(MaterialItem::Item), QStringLiteral("local item"));
    addSyncedMaterial(library.item(MaterialItem::Tile), QStringLiteral("local tile"));
    addSyncedMaterial(library.item(MaterialItem::ZuvoItem), QStringLiteral("partner"));
    bool accepted = true;
    QStringList calls;
    cloudSyncDialogs().materialDown = [&](QWidget*, Kesv::MaterialPreference& set) {
        // Records the folder together with the partner flags, because two of the sets share a
        // folder and differ only in a flag.
        calls << set.folder + (set.partner ? QStringLiteral("+partner") : QString())
                + (set.orlet ? QStringLiteral("+orlet") : QString());
        // The set has a folder and a loose material for items, one tone and no tiles, which lets
        // the checks tell filled categories from unfilled ones.
        set.importFromJson(
            QJsonDocument::fromJson(R"({"items":{"groups":[{"label":"G","materials":[{"id":1,"label":"cloud A"}]}],)"
                                    R"("materials":[{"id":2,"label":"cloud B"}]},)"
                                    R"("tones":{"materials":[{"id":3,"label":"cloud tone"}]}})")
                .object());
        // Captured by reference, so the test can turn later downloads into failures without
        // installing a new dialog.
        return accepted;
    };

    window->restoreMaterial(QStringLiteral("self/"));
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::Item)), QStringList({"G", "cloud B"}));
    // A full sync empties the tiles even though the set brings none, while the partner category
    // below keeps its row.
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::Tile)), QStringList());
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::Tone)), QStringList({"cloud tone"}));
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::ZuvoItem)), QStringList({"partner"}));
    QSettings list(data + QStringLiteral("material2/item/material.ini"), QSettings::IniFormat);
    // The number in a key is the row counted from 1 across folders and materials together: "G" is
    // row 1, "cloud B" row 2.
    EXPECT_EQ(list.value(QStringLiteral("folder_1/label")).toString(), QStringLiteral("G"));
    EXPECT_EQ(list.value(QStringLiteral("material_2/label")).toString(), QStringLiteral("cloud B"));

    option = DialogRestoreOption::Append;
    window->restoreMaterial(QStringLiteral("self/"));
    // Appending does not merge equal labels, and the second folder goes before the loose materials
    // instead of at the end.
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::Item)), QStringList({"G", "G", "cloud B", "cloud B"}));
    // A download that did not finish changes nothing.
    accepted = false;
    window->restoreMaterial(QStringLiteral("self/"));
    // The set was filled before the download reported failure, so the result has to be checked
    // before anything is taken from it.
    EXPECT_EQ(library.item(MaterialItem::Item)->rowCount(), 4);

    // The stock set asks how; both partner sets follow it silently into their own categories.
    accepted = true;
    calls.clear();
    option = DialogRestoreOption::FullSync;
    window->onHelpRestoreMaterial();
    // The order matters: the stock set comes first because its dialog decides whether the partner
    // sets are restored at all.
    EXPECT_EQ(calls, QStringList({"default/", "zuvo_redud/+partner", "zuvo_redud/+partner+orlet"}));
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::Item)), QStringList({"G", "cloud B"}));
    // The same JSON goes to each call, so the flags alone decide that it lands in this category;
    // the local "partner" row is replaced.
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::ZuvoItem)), QStringList({"G", "cloud B"}));
    EXPECT_EQ(syncedLabels(library.item(MaterialItem::OrletItem)), QStringList({"G", "cloud B"}));
    // Cancelled, it restores none of the three.
    calls.clear();
    option = 0;
    window->onHelpRestoreMaterial();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(SettingsSyncTest, TheMaterialUploadDescribesTheLibraryAsStoredEvenBeforeThePanelWasShown)
{
    QDir().mkpath(data + QStringLiteral("material2/item"));
    QSettings stored(data + QStringLiteral("material2/item/material.ini"), QSettings::IniFormat);
    stored.setValue(QStringLiteral("material_1/label"), QStringLiteral("stored"));
    stored.setValue(QStringLiteral("material_1/filename"), QStringLiteral("stored.png"));
    // Writes the values out now, so that the library finds them in the file when it is loaded.
    stored.sync();
    QStringList seen;
    cloudSyncDialogs().materialUp = [&seen](QWidget*, MaterialItemModel& library) {
        seen = syncedLabels(library.item(MaterialItem::Item));
        return true;
    };
    // No dock was shown and no library loaded before this call, so the upload itself has to do
    // both before it hands over the model. An unloaded one would give an empty list.
    window->onHelpSyncUploadMaterial(true);
    EXPECT_EQ(seen, QStringList({"stored"}));
}

TEST_F(SettingsSyncTest, TheLibrarysFirstLoadRestoresTheStockAndBothPartnerSetsWithoutAsking)
{
    // SetUp() creates this folder to keep other tests from restoring; a missing folder is what
    // makes the first load fetch the sets.
    QDir(data + QStringLiteral("material2")).removeRecursively();
    QStringList calls;
    cloudSyncDialogs().materialDown = [&calls](QWidget*, Kesv::MaterialPreference& set) {
        calls << set.folder + (set.orlet ? QStringLiteral("+orlet") : QString());
        set.importFromJson(QJsonDocument::fromJson(R"({"items":{"materials":[{"id":1,"label":"cloud"}]}})").object());
        return true;
    };
    // A question would be cancelled: none is asked.
    option = 0;
    window->showMaterialDock(false);
    MaterialItemModel& library = *panelOf<WidgetMaterial>(*window, "DockMaterial")->model();
    // This load starts the three downloads, and they are finished when it returns.
    library.loadLibrary();
    EXPECT_EQ(calls, QStringList({"default/", "zuvo_redud/", "zuvo_redud/+orlet"}));
    for (int category : {MaterialItem::Item, MaterialItem::ZuvoItem, MaterialItem::OrletItem})
        EXPECT_EQ(syncedLabels(library.item(category)), QStringList({"cloud"})) << category;
    // The restored sets are stored too, each category in its own folder.
    QSettings list(data + QStringLiteral("material2/orletItem/material.ini"), QSettings::IniFormat);
    EXPECT_EQ(list.value(QStringLiteral("material_1/label")).toString(), QStringLiteral("cloud"));
    // Loaded once, the library is not restored again.
    calls.clear();
    // Showing the panel is another occasion to load the library, and it must not start the
    // downloads again.
    dockOf(*window, "DockMaterial")->show();
    EXPECT_TRUE(calls.isEmpty());
}
