/*
 * Drives the gradient preset list through its buttons and calls over a temporary data folder, and
 * checks both the rows and the JSON files kept below gradation_map. The fixture opens the list
 * with a callback that answers its dialogs, so no test waits for a user. A test that needs a known
 * start writes gradationMap.json before open(); otherwise the empty folder makes the list seed its
 * built-in presets. Opening a second list over the same folder stands for a restart of the
 * program. The last test looks at the pixels of a preset's icon.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_anchor.h"
#include "engine/geometry/display_scale.h"
#include "tests/support/ui_test_application.h"
#include "ui/gradation/dialog_grad_map_maker_settings.h"
#include "ui/gradation/grad_map_item.h"
#include "ui/gradation/widget_grad_map_list.h"

class GradMapListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(folder.isValid());
        // The slash is needed because the paths below are joined by plain concatenation.
        data = folder.path() + QStringLiteral("/");
    }

    std::unique_ptr<WidgetGradMapList> open()
    {
        auto list = std::make_unique<WidgetGradMapList>(data, nullptr);
        // Stands in for running a dialog. A message box is recorded as "title|text" and answered
        // with false, the settings dialog is filled in and accepted, and other dialogs count as
        // cancelled. The callback reads the fixture's members when it runs, so a test may change
        // them after open().
        list->dialogRunner = [this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                messages.push_back(box->windowTitle() + QStringLiteral("|") + box->text());
                return false;
            }
            if (auto* settings = qobject_cast<DialogGradMapMakerSettings*>(&dialog)) {
                // A null settingsName keeps the name the dialog offers; an empty one that is not
                // null would blank it. The lock is set from settingsLock in either case.
                settings->nameEdit->setText(settingsName.isNull() ? settings->nameEdit->text() : settingsName);
                settings->lockBox->setChecked(settingsLock);
                settings->accept();
                return true;
            }
            return false;
        };
        list->show();
        return list;
    }

    // Reads the file from disk, so a test sees what was really saved. Content that is no JSON
    // array comes back as an empty one.
    QJsonArray fileArray(const QString& name) const
    {
        QFile file(data + QStringLiteral("gradation_map/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        // A fresh data folder has no gradation_map yet, and QFile does not create missing folders.
        QDir().mkpath(data + QStringLiteral("gradation_map"));
        QFile file(data + QStringLiteral("gradation_map/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static void select(WidgetGradMapList& list, int row)
    {
        // Makes the row both current and selected in one step, dropping the earlier selection.
        list.selectionModel->setCurrentIndex(list.model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }

    QTemporaryDir folder;
    QString data;
    QStringList messages;
    QString settingsName;
    bool settingsLock = false;
};

TEST_F(GradMapListTest, FirstStartSeedsTheTwentyLockedPresetsOnce)
{
    auto list = open();
    ASSERT_EQ(list->gradientCount(), 20);
    ASSERT_EQ(list->model->rowCount(), 20);
    for (int i = 0; i < 20; ++i) {
        // Names count from 1 and rows from 0, so row 3 holds "Preset 4".
        EXPECT_EQ(list->itemAt(i)->name(), QStringLiteral("Preset %1").arg(i + 1));
        EXPECT_TRUE(list->itemAt(i)->isLocked());
    }
    // This record of what was imported keeps the presets from being seeded again, even when the
    // user's file is gone.
    EXPECT_EQ(fileArray(QStringLiteral("imported.json")), QJsonArray({QStringLiteral(":/GradationMap/preset1.json")}));
    // Preset 1: black, white at 32767, black; flat.
    const tolv::TGradient& first = *list->gradientAt(0);
    ASSERT_EQ(first.anchorCount(), 3);
    EXPECT_EQ(first.anchorAt(1)->color, 0xffffffffu);
    // 65535 is odd, so the middle is stored as 32767, about 0.49999; a comparison with 0.5 would
    // fail.
    EXPECT_DOUBLE_EQ(first.anchorAt(1)->pos, 32767.0 / 65535.0);
    EXPECT_EQ(first.anchorAt(2)->type, 0);
    // Row 0 is chosen at start; a locked row cannot be removed.
    EXPECT_EQ(list->currentGradient(), list->gradientAt(0));
    EXPECT_TRUE(list->copyButton->isEnabled());
    EXPECT_FALSE(list->removeButton->isEnabled());
    EXPECT_EQ(list->removeButton->toolTip(), QStringLiteral("Delete Selected Gradient"));
    EXPECT_EQ(list->settingsButton->toolTip(), QStringLiteral("Selected Gradient Settings"));
    EXPECT_EQ(list->addButton->toolTip(), QStringLiteral("Create New Gradient"));
    EXPECT_EQ(list->copyButton->toolTip(), QStringLiteral("Duplicate Selected Gradient"));

    // A second start reads the user's file and imports nothing again.
    list.reset();
    // Were the presets imported again, the count would be 40.
    EXPECT_EQ(open()->gradientCount(), 20);
}

TEST_F(GradMapListTest, RemovingEveryPresetLeavesAnEmptyListThatStaysEmpty)
{
    auto list = open();
    settingsLock = false;
    // Seeded presets are locked, so each turn first unlocks row 0 through the settings dialog,
    // which settingsLock = false answers, and then removes it. The row is chosen again in between,
    // so the removal does not depend on a selection that outlives the settings.
    while (list->gradientCount() > 0) {
        select(*list, 0);
        QTest::mouseClick(list->settingsButton, Qt::LeftButton);
        select(*list, 0);
        ASSERT_TRUE(list->removeButton->isEnabled());
        QTest::mouseClick(list->removeButton, Qt::LeftButton);
    }
    // The emptied list is written as [] and the file stays. An existing empty list thus differs
    // from a first start, where no file is found.
    EXPECT_EQ(fileArray(QStringLiteral("gradationMap.json")), QJsonArray());
    list.reset();
    EXPECT_EQ(open()->gradientCount(), 0);
    // The user's file gone while the import record stays: still empty.
    QFile::remove(data + QStringLiteral("gradation_map/gradationMap.json"));
    EXPECT_EQ(open()->gradientCount(), 0);
}

TEST_F(GradMapListTest, LockedPresetsRefuseOverwriteAndCopiesComeUnlocked)
{
    auto list = open();
    select(*list, 3);
    tolv::TGradient edited;
    edited.reset(u"mine", 0, 0);
    edited.addColorAnchor(0xff00ff00u, 1.0, 1, 0.0);
    edited.addColorAnchor(0xff0000ffu, 1.0, 1, 1.0);
    list->overwriteCurrent(edited);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Warning|Cannot overwrite")}));
    EXPECT_EQ(list->gradientAt(3)->name(), u"Preset 4");

    QTest::mouseClick(list->copyButton, Qt::LeftButton);
    // The copy goes to the end, row 20 behind rows 0 to 19. It keeps the name but not the lock.
    ASSERT_EQ(list->gradientCount(), 21);
    EXPECT_EQ(list->itemAt(20)->name(), QStringLiteral("Preset 4"));
    EXPECT_FALSE(list->itemAt(20)->isLocked());
    // After a reload nothing is current: the overwrite refuses too.
    EXPECT_EQ(list->currentGradient(), nullptr);
    list->overwriteCurrent(edited);
    // The count rises from 1 to 2, so the refusal without a current row is reported as well.
    EXPECT_EQ(messages.size(), 2);
    select(*list, 20);
    EXPECT_TRUE(list->removeButton->isEnabled());
    // The copy is current and unlocked, so this overwrite passes without a third message.
    list->overwriteCurrent(edited);
    list->save();
    // Reading the list back makes the name checked below come from the file.
    list->reload();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(list->itemAt(20)->name(), QStringLiteral("mine"));
    const QJsonArray written = fileArray(QStringLiteral("gradationMap.json"));
    // The unlocked copy is written with an explicit false; the member is not left out.
    EXPECT_EQ(written[20].toObject().value(QStringLiteral("locked")), QJsonValue(false));
    EXPECT_EQ(written[3].toObject().value(QStringLiteral("locked")), QJsonValue(true));
}

TEST_F(GradMapListTest, AddMakesABlackToWhitePresetNamedDashes)
{
    // An existing empty list keeps the built-in presets away, so the new one stands alone in row
    // 0.
    writeFile(QStringLiteral("gradationMap.json"), "[]");
    auto list = open();
    QTest::mouseClick(list->addButton, Qt::LeftButton);
    ASSERT_EQ(list->gradientCount(), 1);
    EXPECT_EQ(list->itemAt(0)->name(), QStringLiteral("----"));
    // The test never calls save(), so finding the preset in the file shows that the button itself
    // writes the list.
    const QJsonObject maker =
        fileArray(QStringLiteral("gradationMap.json"))[0].toObject().value(QStringLiteral("maker")).toObject();
    const QJsonArray anchors = maker.value(QStringLiteral("anchorList")).toArray();
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors[0].toObject().value(QStringLiteral("pos")).toInt(), 0);
    // Opaque black is 4278190080 as an unsigned number, too large for toInt().
    EXPECT_EQ(anchors[0].toObject().value(QStringLiteral("color")).toDouble(), double(0xff000000u));
    EXPECT_EQ(anchors[1].toObject().value(QStringLiteral("pos")).toInt(), 65535);
    EXPECT_EQ(anchors[1].toObject().value(QStringLiteral("color")).toDouble(), double(0xffffffffu));
    EXPECT_EQ(anchors[1].toObject().value(QStringLiteral("type")).toInt(), 1);
    // A user's file that exists never receives the built-in presets.
    EXPECT_EQ(fileArray(QStringLiteral("imported.json")), QJsonArray({QStringLiteral(":/GradationMap/preset1.json")}));
}

TEST_F(GradMapListTest, AFileWithoutLocksLoadsUnlockedAndTheOlderFormReads)
{
    writeFile(QStringLiteral("gradationMap.json"),
              R"([{"maker":{"name":"a","anchorList":[]}},{"name":"b","anchorList":[],"hue":0,"type":0,"wrap":0}])");
    auto list = open();
    ASSERT_EQ(list->gradientCount(), 2);
    EXPECT_FALSE(list->itemAt(0)->isLocked());
    EXPECT_FALSE(list->itemAt(1)->isLocked());
    EXPECT_EQ(list->itemAt(1)->name(), QStringLiteral("b"));
    // Row 0 is chosen at start and has no lock, so its removal is allowed at once.
    EXPECT_TRUE(list->removeButton->isEnabled());
}

TEST_F(GradMapListTest, AnUnreadableFileIsKeptAsideBeforeTheListIsWritten)
{
    // The object lacks its closing brace, so the bytes are neither valid JSON nor a list.
    const QByteArray damaged = "{\"not\": \"a list\"";
    writeFile(QStringLiteral("gradationMap.json"), damaged);
    auto list = open();
    EXPECT_EQ(list->gradientCount(), 0);
    // Adding a preset makes the list write its file, which would destroy the damaged bytes had
    // they not been set aside.
    QTest::mouseClick(list->addButton, Qt::LeftButton);
    // The end of the name is not fixed, so the file is found by pattern.
    const QStringList aside = QDir(data + QStringLiteral("gradation_map"))
                                  .entryList({QStringLiteral("gradationMap.json.bad-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(data + QStringLiteral("gradation_map/") + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_EQ(fileArray(QStringLiteral("gradationMap.json")).size(), 1);
}

TEST_F(GradMapListTest, ImportedTextAddsAPresetOrSaysItFailed)
{
    writeFile(QStringLiteral("gradationMap.json"), "[]");
    auto list = open();
    EXPECT_FALSE(list->importJsonText("{\"anchorList\": 5"));
    // This box has no title, so the recorded text begins with the separator.
    EXPECT_EQ(messages, QStringList({QStringLiteral("|Failed to import.")}));
    EXPECT_EQ(list->gradientCount(), 0);
    // A single anchor is enough for an import.
    EXPECT_TRUE(list->importJsonText(
        R"({"name":"in","anchorList":[{"alpha":255,"color":4278190080,"colorType":2,"pos":0,"type":1}],"hue":0,"type":0,"wrap":0,"ver":2})"));
    ASSERT_EQ(list->gradientCount(), 1);
    EXPECT_EQ(list->itemAt(0)->name(), QStringLiteral("in"));
    EXPECT_FALSE(list->itemAt(0)->isLocked());
}

TEST_F(GradMapListTest, TheIconShowsTheGradientWithTheNameAtTheBottomRight)
{
    tolv::TGradient gradient;
    gradient.addColorAnchor(0xff000000u, 1.0, 1, 0.0);
    gradient.addColorAnchor(0xffffffffu, 1.0, 1, 1.0);
    const QImage plain = GradMapItem::iconImage(gradient, QString(), false);
    // Both sides are cut to whole pixels: a scale of 1.25 gives 225 x 37, from 37.5.
    ASSERT_EQ(plain.size(), QSize(int(tolv::uiScale() * 180), int(tolv::uiScale() * 30)));
    EXPECT_EQ(plain.pixel(0, 0), 0xff000000u);
    EXPECT_GT(qRed(plain.pixel(plain.width() - 1, 0)), 0xf0);
    // The name's box, 4 pixels wider than the name, darkens the bottom right corner at half alpha;
    // the top left keeps the gradient.
    const int right = plain.width() - 1;
    const int bottom = plain.height() - 1;
    // White at half alpha falls to about 127, under the bound of 255 * 6 / 10 = 153.
    EXPECT_LT(qRed(plain.pixel(right, bottom)), qRed(plain.pixel(right, 0)) * 6 / 10);
    const QImage named = GradMapItem::iconImage(gradient, QStringLiteral("Name"), false);
    // Eight pixels in from the edge lies outside the 4-pixel box of an empty name but inside the
    // box of "Name", so only the named icon is dark there.
    EXPECT_LT(qRed(named.pixel(right - 8, bottom)), qRed(plain.pixel(right - 8, bottom)) * 6 / 10);
    EXPECT_EQ(named.pixel(0, 0), plain.pixel(0, 0));
    auto list = open();
    EXPECT_FALSE(list->itemAt(0)->icon().isNull());
}
