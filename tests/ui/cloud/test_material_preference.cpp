/*
 * Checks how a set of materials moves between a JSON document, the set's own scratch model and the
 * panel's model. Import builds folders and materials in the scratch model and leaves the panel
 * alone; applyCategory then copies one category over to the panel. Export goes the other way and
 * reads the panel directly, with no import before it. Trees are compared as short text, and the
 * fixture points the material files at a temporary folder before each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

// A broken literal is reported with its text, but the test goes on with an empty object; the fatal
// ASSERT macros cannot be used in a function that returns a value.
QJsonObject materialPreferenceJson(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// A category's tree as "Folder[Label#id,...];Label#id": folders with their materials, then materials.
QString materialTreeText(const QStandardItem* category)
{
    // Parts follow row order, so the text also pins where each row stands: a folder "Mine" holding
    // A with id 1, then a loose Old with id -1, reads "Mine[A#1];Old#-1".
    QStringList parts;
    auto material = [](const QStandardItem* item) {
        return item->text() + QLatin1Char('#') + QString::number(item->data(MaterialItem::CloudIdRole).toLongLong());
    };
    for (int row = 0; row < category->rowCount(); ++row) {
        // The cast is unchecked and relies on the rows below a category being MaterialItem
        // objects.
        const auto* child = static_cast<const MaterialItem*>(category->child(row));
        if (!child->isFolder()) {
            parts << material(child);
            continue;
        }
        QStringList inner;
        // A folder inside a folder is printed as "<folder>" instead of being skipped, so one that
        // slips through shows up as a mismatch.
        for (int i = 0; i < child->rowCount(); ++i)
            inner << (static_cast<const MaterialItem*>(child->child(i))->isFolder() ? QStringLiteral("<folder>")
                                                                                    : material(child->child(i)));
        parts << child->text() + QLatin1Char('[') + inner.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return parts.join(QLatin1Char(';'));
}

// appendRow hands the item to its parent, so the returned pointer is only borrowed and must not be
// deleted by the caller.
MaterialItem* addLibraryMaterial(QStandardItem* parent, const QString& label, qint64 id)
{
    MaterialItem* item = MaterialItem::createMaterial(parent);
    item->setText(label);
    item->setCloudId(id);
    parent->appendRow(item);
    return item;
}

// The folder is returned so that a test can nest materials, or a further folder, below it; its
// parent owns it.
MaterialItem* addLibraryFolder(QStandardItem* parent, const QString& name)
{
    MaterialItem* folder = MaterialItem::createFolder(parent, name);
    parent->appendRow(folder);
    return folder;
}

} // namespace

// The application is obtained while the fixture is constructed, before SetUp and before a test
// builds a model. The data folder is a static setting of MaterialItem, so it is set again for each
// test, with the trailing slash that paths are appended to.
class MaterialPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        MaterialItem::setDataFolder(data.path() + QLatin1Char('/'));
    }

    QApplication& application = cloudTestApplication();
    QTemporaryDir data;
};

TEST_F(MaterialPreferenceTest, ImportBuildsTheTreeInItsOwnModelAndListsItsMaterialsInOrder)
{
    // Ids read through a double and truncate toward zero; a string or a missing id reads as 0; an empty
    // label names the folder "New Group".
    const char* document = R"({"items":{"groups":[{"label":"Trees","materials":[{"id":12.9,"label":"Oak"},)"
                           R"({"label":"NoId"}]},{"label":""}],"materials":[{"id":"12","label":"Str"},)"
                           R"({"id":-0.5,"label":"Neg"}]},"tones":{"materials":[{"id":7,"label":"Dots"}]},)"
                           R"("zuvoCategory":"orlet"})";
    // One document is read under three flag settings. Only the home of its "items" changes: the
    // own category, or one of the two partner categories. The tones land in Tone each time.
    const struct {
        const char* what;
        bool partner;
        bool orlet;
        int itemsCategory;
    } cases[] = {
        {"own set", false, false, MaterialItem::Item},
        {"first partner", true, false, MaterialItem::ZuvoItem},
        {"second partner", true, true, MaterialItem::OrletItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialItemModel panel;
        Kesv::MaterialPreference set(&panel);
        set.partner = c.partner;
        set.orlet = c.orlet;
        set.importFromJson(materialPreferenceJson(document));
        const MaterialItemModel& scratch = set.scratchModel();
        // Every category is visited, and those not named below must be empty, so a material filed
        // in the wrong place fails as well.
        for (int category = 0; category < MaterialItem::categoryCount; ++category) {
            QString expected;
            if (category == c.itemsCategory)
                expected = QStringLiteral("Trees[Oak#12,NoId#0];New Group[];Str#0;Neg#0");
            else if (category == MaterialItem::Tone)
                expected = QStringLiteral("Dots#7");
            EXPECT_EQ(materialTreeText(scratch.item(category)), expected) << category;
        }
        // The suffix "uuid" would appear for an item that already had a cloud uuid; the expected
        // list has none, so import must leave it empty.
        QStringList listed;
        for (const MaterialItem* item : set.items())
            listed << item->text() + QLatin1Char('/') + QString::number(item->category())
                    + (item->cloudUuid().isEmpty() ? QString() : QStringLiteral("uuid"));
        const QString items = QString::number(c.itemsCategory);
        // The order is that of the tree: materials in folders first, then the loose ones, then the
        // next category. "Dots/3" pins the number of Tone.
        EXPECT_EQ(listed, QStringList({"Oak/" + items, "NoId/" + items, "Str/" + items, "Neg/" + items, "Dots/3"}));
        // The panel is not touched.
        for (int category = 0; category < MaterialItem::categoryCount; ++category)
            EXPECT_EQ(panel.item(category)->rowCount(), 0);
    }
}

TEST_F(MaterialPreferenceTest, MalformedDocumentsReadAsFarAsTheyMakeSenseWithinBounds)
{
    // Both arrays go past their bound, by 50 and by 5, so the counts expected below can only come
    // from the cut.
    QJsonArray manyMaterials;
    for (int i = 0; i < Kesv::MaterialPreference::maxMaterials + 50; ++i)
        manyMaterials.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    QJsonArray manyGroups;
    for (int i = 0; i < Kesv::MaterialPreference::maxGroups + 5; ++i)
        manyGroups.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("g")}});
    const QString longLabel(1000, QLatin1Char('x'));
    // A category of the wrong type adds nothing, whereas a wrong element inside a proper array
    // still takes a row: [1,"x",null] gives three materials and [7,[]] gives two folders.
    const struct {
        const char* what;
        QJsonObject document;
        int folders;
        int materials;
    } cases[] = {
        {"categories of the wrong type",
         materialPreferenceJson(R"({"items":5,"tiles":[{"materials":[{"id":1}]}],"tones":"x"})"), 0, 0},
        // Elements that are no objects read as empty ones: id 0, no label; the service refuses them later.
        {"groups not an array, materials not objects",
         materialPreferenceJson(R"({"items":{"groups":{"label":"a"},"materials":[1,"x",null]}})"), 0, 3},
        {"a group that is no object", materialPreferenceJson(R"({"items":{"groups":[7,[]]}})"), 2, 0},
        {"more materials than a set holds",
         QJsonObject{{QStringLiteral("items"), QJsonObject{{QStringLiteral("materials"), manyMaterials}}}}, 0,
         Kesv::MaterialPreference::maxMaterials},
        {"more groups than a category holds",
         QJsonObject{{QStringLiteral("tiles"), QJsonObject{{QStringLiteral("groups"), manyGroups}}}},
         Kesv::MaterialPreference::maxGroups, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Import needs no panel, since it writes to the scratch model only.
        Kesv::MaterialPreference set(nullptr);
        set.importFromJson(c.document);
        // Only direct children of a category are looked at, which is enough because import puts
        // its folders there.
        int folders = 0;
        for (int category = 0; category < MaterialItem::categoryCount; ++category) {
            const QStandardItem* root = set.scratchModel().item(category);
            for (int row = 0; row < root->rowCount(); ++row)
                folders += static_cast<const MaterialItem*>(root->child(row))->isFolder() ? 1 : 0;
        }
        EXPECT_EQ(folders, c.folders);
        EXPECT_EQ(set.items().size(), c.materials);
    }
    Kesv::MaterialPreference named(nullptr);
    named.importFromJson(QJsonObject{
        {QStringLiteral("items"),
         QJsonObject{{QStringLiteral("groups"), QJsonArray{QJsonObject{{QStringLiteral("label"), longLabel}}}},
                     {QStringLiteral("materials"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("label"), longLabel}}}}}}});
    // The size is asserted first because the next line indexes the list. The label of 1000
    // characters is cut to the same length for a material and for a folder.
    ASSERT_EQ(named.items().size(), 1);
    EXPECT_EQ(named.items()[0]->text().size(), Kesv::MaterialPreference::maxLabelLength);
    EXPECT_EQ(named.scratchModel().item(MaterialItem::Item)->child(0)->text().size(),
              Kesv::MaterialPreference::maxLabelLength);
}

TEST_F(MaterialPreferenceTest, ExportDescribesTheUploadedMaterialsOfItemsTilesAndTones)
{
    MaterialItemModel panel;
    QStandardItem* items = panel.item(MaterialItem::Item);
    QStandardItem* trees = addLibraryFolder(items, QStringLiteral("Trees"));
    addLibraryMaterial(trees, QStringLiteral("Oak"), 12);
    // An id of -1 marks a material without a cloud id and is left out, while 0 is written like
    // other ids; the expected JSON therefore has Zero but not Never.
    addLibraryMaterial(trees, QStringLiteral("Never"), -1);
    addLibraryMaterial(trees, QStringLiteral("Zero"), 0);
    // A folder inside a folder is no part of the form, nor is what it holds.
    addLibraryMaterial(addLibraryFolder(trees, QStringLiteral("Inner")), QStringLiteral("Deep"), 5);
    // A folder without materials is still written, with an empty array.
    addLibraryFolder(items, QStringLiteral("Empty"));
    addLibraryMaterial(items, QStringLiteral("Loose"), 3);
    addLibraryMaterial(items, QStringLiteral("New"), -1);
    addLibraryMaterial(panel.item(MaterialItem::Tone), QStringLiteral("Dots"), 7);
    // The partner categories are filled to show that export skips them: neither 99 nor 98 may turn
    // up in the result.
    addLibraryMaterial(panel.item(MaterialItem::ZuvoItem), QStringLiteral("Partner"), 99);
    addLibraryMaterial(panel.item(MaterialItem::OrletItem), QStringLiteral("Other"), 98);

    Kesv::MaterialPreference set(&panel);
    QJsonObject written;
    set.exportToJson(written);
    // QJsonObject compares by content, so key order does not matter, but the order of array
    // elements does. The document is printed in full when they differ.
    EXPECT_EQ(written,
              materialPreferenceJson(
                  R"({"items":{"groups":[{"label":"Trees","materials":[{"id":12,"label":"Oak"},)"
                  R"({"id":0,"label":"Zero"}]},{"label":"Empty","materials":[]}],)"
                  R"("materials":[{"id":3,"label":"Loose"}]},"tiles":{"groups":[],"materials":[]},)"
                  R"("tones":{"groups":[],"materials":[{"id":7,"label":"Dots"}]},"zuvoCategory":"orlet"})"))
        << QJsonDocument(written).toJson().toStdString();

    // With nothing in the panel, the three categories are still written with both of their arrays,
    // and so is the "zuvoCategory" key.
    MaterialItemModel empty;
    QJsonObject nothing;
    Kesv::MaterialPreference(&empty).exportToJson(nothing);
    EXPECT_EQ(nothing,
              materialPreferenceJson(R"({"items":{"groups":[],"materials":[]},)"
                                     R"("tiles":{"groups":[],"materials":[]},)"
                                     R"("tones":{"groups":[],"materials":[]},"zuvoCategory":"orlet"})"));
}

TEST_F(MaterialPreferenceTest, PathsAndTheFetchOfTheSecondPartnersSet)
{
    Kesv::MaterialPreference set(nullptr);
    EXPECT_EQ(set.apiId(), 2);
    EXPECT_EQ(set.path(), QStringLiteral("preferences/materials/self/"));
    // The folder replaces the last segment "self/" and has to bring its own slash, as nothing is
    // added behind it.
    set.folder = QStringLiteral("zuvo_redud/");
    EXPECT_EQ(set.path(), QStringLiteral("preferences/materials/zuvo_redud/"));
    EXPECT_TRUE(set.fetchRequestJson().isEmpty());
    // The partner flag alone asks for nothing special; the request gets its extra key only once
    // both flags are set.
    set.partner = true;
    EXPECT_TRUE(set.fetchRequestJson().isEmpty());
    set.orlet = true;
    EXPECT_EQ(set.fetchRequestJson(), QJsonObject({{QStringLiteral("zuvoCategory"), QStringLiteral("orlet")}}));
}

TEST_F(MaterialPreferenceTest, ACloneOwnsACopyOfTheTreeThatOutlivesTheSource)
{
    MaterialItemModel panel;
    auto source = std::make_unique<Kesv::MaterialPreference>(&panel);
    source->folder = QStringLiteral("default/");
    source->partner = true;
    source->importFromJson(
        materialPreferenceJson(R"({"items":{"groups":[{"label":"G","materials":[{"id":1,"label":"A"}]}]},)"
                               R"("tiles":{"materials":[{"id":2,"label":"B"}]}})"));
    std::unique_ptr<Kesv::MaterialPreference> copy(source->clone());
    // The source goes away before the checks, so items still pointing into its model would dangle
    // here.
    source.reset();
    EXPECT_EQ(copy->folder, QStringLiteral("default/"));
    EXPECT_TRUE(copy->partner);
    // The panel is shared, not copied: both sets point at the same model, which the test keeps
    // alive.
    EXPECT_EQ(copy->targetModel(), &panel);
    ASSERT_EQ(copy->items().size(), 2);
    EXPECT_EQ(copy->items()[0]->text(), QStringLiteral("A"));
    // The listed items must be those of the copy's own tree, not merely equal ones.
    EXPECT_EQ(copy->items()[0]->model(), &copy->scratchModel());
    EXPECT_EQ(copy->items()[1]->cloudId(), 2);
    // The partner flag was set before the import, so the folder sits in the first partner
    // category.
    EXPECT_EQ(materialTreeText(copy->scratchModel().item(MaterialItem::ZuvoItem)), QStringLiteral("G[A#1]"));
}

TEST_F(MaterialPreferenceTest, ApplyingACategoryAppendsFoldersAfterThePanelsFoldersAndMaterialsAfterItsMaterials)
{
    // The panel starts with one folder and one loose material, so the place of the added rows can
    // be seen between and after them.
    MaterialItemModel panel;
    QStandardItem* items = panel.item(MaterialItem::Item);
    addLibraryFolder(items, QStringLiteral("Mine"));
    addLibraryMaterial(items, QStringLiteral("Old"), -1);
    Kesv::MaterialPreference set(&panel);
    set.importFromJson(materialPreferenceJson(
        R"({"items":{"groups":[{"label":"Mine","materials":[{"id":1,"label":"A"}]}],"materials":[{"id":2,"label":"B"}]}})"));
    ASSERT_EQ(set.items().size(), 2);
    // The import left these values unset; they are given here so that the copies in the panel can
    // be checked for them.
    set.items()[0]->setFileName(QStringLiteral("a.png"));
    set.items()[0]->setImageSize(QSize(30, 20));
    set.items()[0]->setCloudUuid(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));
    // A folder that somehow lies inside a downloaded folder is not copied.
    addLibraryMaterial(addLibraryFolder(set.scratchModel().item(MaterialItem::Item)->child(0), QStringLiteral("In")),
                       QStringLiteral("Deep"), 9);

    // Tile is empty in this set and is applied as well, to show that its folders on disk are made
    // even when no row is added.
    set.applyCategory(MaterialItem::Item);
    set.applyCategory(MaterialItem::Tile);
    // Folders of the same name are not merged: the downloaded Mine becomes a second folder behind
    // the first and ahead of Old, and B goes to the end. The nested folder In and its Deep are
    // missing from the copy.
    EXPECT_EQ(materialTreeText(items), QStringLiteral("Mine[];Mine[A#1];Old#-1;B#2"));
    // Row 1 is the added folder, as row 0 is still the panel's own empty one.
    const auto* a = static_cast<const MaterialItem*>(items->child(1)->child(0));
    EXPECT_EQ(a->category(), MaterialItem::Item);
    EXPECT_EQ(a->fileName(), QStringLiteral("a.png"));
    EXPECT_EQ(a->imageSize(), QSize(30, 20));
    EXPECT_EQ(a->cloudUuid(), QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));
    // The icon path is put together from the data folder, the category's folder and the file name.
    EXPECT_EQ(a->iconPath(), data.path() + QStringLiteral("/material2/item/icons/a.png"));
    // The folders of both categories exist, the empty one's too, and nothing was added to the tiles.
    for (const char* folder :
         {"material2/item/icons", "material2/item/previews", "material2/tile/icons", "material2/tile/previews"})
        EXPECT_TRUE(QDir(data.filePath(QLatin1String(folder))).exists()) << folder;
    EXPECT_EQ(panel.item(MaterialItem::Tile)->rowCount(), 0);
}
