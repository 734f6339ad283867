/*
 * Exercises the material library from picture import to the files on disk: icons and previews, the
 * list file of a category, drag and drop, the first start, migration of an older library and
 * failing writes. Tests build a MaterialItemModel over a temporary data folder, change its tree,
 * and compare the tree or the files with what is expected. Changes made through the model are
 * written on a writer thread, so a test calls flushLists or destroys the model before it relies on
 * those files. The data folder, the default set restorer and the stock table are static state
 * shared by all models, which the fixture sets up and resets around a test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include "app/builtin_tables.h"
#include "engine/image/image32.h"
#include "tests/support/picture_side_cases.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_list_file.h"
#include "ui/material/stock_materials.h"

namespace {

// Returns the one application of the process, made on first use and never deleted. Qt allows a
// single instance, so one that already exists is taken over instead of making a second.
QApplication& materialTestApplication()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have
    // to be static like the application itself.
    static int argc = 1;
    static char name[] = "test_ui_material";
    static char* argv[] = {name, nullptr};
    static QApplication* app =
        QApplication::instance() ? static_cast<QApplication*>(QApplication::instance()) : new QApplication(argc, argv);
    return *app;
}

// An image whose pixel colour is given per pixel.
QString writeImage(const QString& path, int w, int h, const std::function<QRgb(int, int)>& colour)
{
    // ARGB32 saved as PNG is lossless, so the tests can compare colours for exact equality after
    // the picture has gone through a file.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour(x, y));
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The expected backdrop behind a fitted picture: cells of 4 x 4 pixels that repeat every 8. Pixel
// (0,0) has both halves true, so they are equal and it is grey; (4,0) differs in x alone and is
// white; (4,4) is grey again.
QRgb checker(int x, int y)
{
    return ((x % 8) < 4) != ((y % 8) < 4) ? 0xFFFFFFFFu : 0xFFF0F0F0u;
}

// gtest makes a new fixture object for each test, so both temporary folders start empty and are
// removed afterwards. What the tests do share is the static state, and SetUp and TearDown both
// clear it.
class MaterialLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first, as the icons are pixmaps and those need a running
        // QGuiApplication.
        materialTestApplication();
        ASSERT_TRUE(data.isValid());
        // The folder is handed over with its closing slash, while the paths the tests build
        // themselves add their own separator to data.path().
        MaterialItem::setDataFolder(data.path() + QLatin1Char('/'));
        MaterialItemModel::setDefaultSetRestorer(nullptr);
        setStockMaterials({});
    }
    void TearDown() override
    {
        // The restorers set by the tests capture locals of the test body by reference. Those
        // locals are gone by now, so the callback must be dropped before another model could call
        // it.
        MaterialItemModel::setDefaultSetRestorer(nullptr);
        setStockMaterials({});
    }

    QString library() const { return data.path() + QStringLiteral("/material2"); }
    // The path of a category's list: for "item" it is material2/item/material.ini below the data
    // folder.
    QString listFile(const char* category) const
    {
        return library() + QLatin1Char('/') + QLatin1String(category) + QStringLiteral("/material.ini");
    }
    // Takes the direct children only, in row order; what lies inside a folder needs a second call
    // on that folder.
    static QStringList childTexts(const QStandardItem* parent)
    {
        QStringList texts;
        for (int r = 0; r < parent->rowCount(); ++r)
            texts << parent->child(r)->text();
        return texts;
    }

    // Source pictures live apart from the data folder, so a file found in the library was put
    // there by the model and is not the test's own input.
    QTemporaryDir data;
    QTemporaryDir sources;
};

TEST_F(MaterialLibraryTest, ATileIconShowsTheFittedImageAndItsRepeat)
{
    // Left half red, right half blue: the 48 x 24 fit splits exactly at column 24.
    const QString source = writeImage(sources.filePath(QStringLiteral("tile.png")), 600, 300,
                                      [](int x, int) { return x < 300 ? 0xFFFF0000u : 0xFF0000FFu; });
    // The icon is 104 x 48: the fitted picture in columns 0 to 47, a gap of 8, then a 48 x 48
    // sample from column 56. The 600 x 300 source shrinks to 48 x 24 and is centred, which leaves
    // 12 rows of checker above and below it.
    MaterialItemModel model;
    // While savingHeld is true, changes to the tree are not written. These tests skip loadLibrary,
    // which leaves the flag false, so they clear it themselves.
    model.savingHeld = false;
    // With an empty name the material takes its text from the file: tile.png becomes "tile".
    MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Tile), source, QString());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("tile"));
    EXPECT_EQ(item->imageSize(), QSize(600, 300));
    // The icon shows at once; its file follows from the writer's thread.
    const QImage shown = item->icon().pixmap(QSize(104, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
    // Waits for the writer thread; without it the icon file might not exist yet or be incomplete
    // when it is read.
    model.flushLists();
    const QImage icon(item->iconPath());
    ASSERT_EQ(icon.size(), QSize(104, 48));
    EXPECT_EQ(shown, icon.convertToFormat(QImage::Format_ARGB32));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 104; ++x) {
            // Stays 0, fully transparent, for the gap in columns 48 to 55, which neither branch
            // below touches.
            QRgb expected = 0;
            if (x < 48)
                expected = y >= 12 && y < 36 ? (x < 24 ? 0xFFFF0000u : 0xFF0000FFu) : checker(x, y);
            else if (x >= 56)
                expected = 0xFFFF0000u; // the image's own top-left 48 x 48 pixels
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 4992 of them.
            ASSERT_EQ(icon.pixel(x, y), expected) << x << "," << y;
        }
    // A tile's preview is the whole image.
    EXPECT_EQ(QImage(item->previewPath()).size(), QSize(600, 300));
}

TEST_F(MaterialLibraryTest, AToneIconSamplesItsTopLeftCorner)
{
    // The top-left 192 x 192 pixels are green in their left half and yellow in their right half.
    const QString source = writeImage(sources.filePath(QStringLiteral("tone.png")), 1000, 400, [](int x, int) {
        // Black lies outside the sampled corner, so a sample taken too wide would show it.
        return x < 96 ? 0xFF00FF00u : (x < 192 ? 0xFFFFFF00u : 0xFF000000u);
    });
    MaterialItemModel model;
    model.savingHeld = false;
    MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Tone), source, QStringLiteral("dots"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("dots"));
    model.flushLists();
    const QImage icon(item->iconPath());
    ASSERT_EQ(icon.size(), QSize(104, 48));
    // The 192 x 192 corner is reduced by 4 to 48 x 48, so the colour change at source column 96
    // lands at 96 / 4 = 24, which is icon column 56 + 24 = 80.
    for (int y = 0; y < 48; ++y) {
        for (int x = 48; x < 56; ++x)
            ASSERT_EQ(icon.pixel(x, y), 0u);
        for (int x = 56; x < 104; ++x)
            ASSERT_EQ(icon.pixel(x, y), x < 80 ? 0xFF00FF00u : 0xFFFFFF00u) << x << "," << y;
    }
    // Other categories' previews fit 256 x 256.
    EXPECT_EQ(QImage(item->previewPath()).size(), QSize(256, 102));
}

TEST_F(MaterialLibraryTest, AListFileIsReadUpToItsGapsAndWrittenBackInTreeOrder)
{
    // The category's folder has to exist before the list is written into it by hand.
    QDir().mkpath(library() + QStringLiteral("/item"));
    {
        // The inner scope matters: QSettings writes its pending values at the latest when it is
        // destroyed, and the model must find the finished file.
        QSettings list(listFile("item"), QSettings::IniFormat);
        list.setValue(QStringLiteral("folder_1/label"), QString());
        list.setValue(QStringLiteral("folder_2/label"), QStringLiteral("Faces"));
        list.setValue(QStringLiteral("folder_4/label"), QStringLiteral("after a gap"));
        const struct {
            int n;
            const char* label;
            const char* file;
            int folder;
            qint64 cloud;
        } rows[] = {{1, "eye", "eye.png", 2, 7},
                    {2, "lost", "lost.png", 9, 0},
                    {3, "evil", "../../evil.png", -1, 0},
                    {5, "unread", "u.png", -1, 0}};
        // What the rows probe: "eye" belongs to the second folder, "lost" names a folder 9 that
        // does not exist, "evil" carries a path that climbs out of the category, and number 4 is
        // left out so that "unread" stands behind a gap. The width "wide" is no number.
        for (const auto& row : rows) {
            list.beginGroup(QStringLiteral("material_%1").arg(row.n));
            list.setValue(QStringLiteral("label"), QLatin1String(row.label));
            list.setValue(QStringLiteral("filename"), QLatin1String(row.file));
            list.setValue(QStringLiteral("width"), QStringLiteral("wide"));
            list.setValue(QStringLiteral("height"), 40);
            // A material directly in the category has no folder key at all, so -1 stays in this
            // table and is not written.
            if (row.folder != -1)
                list.setValue(QStringLiteral("folder"), row.folder);
            if (row.cloud > 0) {
                list.setValue(QStringLiteral("cloud_id"), row.cloud);
                list.setValue(QStringLiteral("cloud_uuid"), QStringLiteral("u-7"));
            }
            list.endGroup();
        }
    }
    MaterialItemModel model;
    model.loadCategory(MaterialItem::Item);
    const QStandardItem* category = model.item(MaterialItem::Item);
    // Reading stops at the first missing number, so folder_4 and material_5 do not appear. The
    // empty folder label turns into "New Group", and "lost" falls back to the category itself
    // because its folder is unknown.
    EXPECT_EQ(childTexts(category), QStringList({"New Group", "Faces", "lost", "evil"}));
    EXPECT_EQ(childTexts(category->child(1)), QStringList({"eye"}));
    auto* eye = static_cast<MaterialItem*>(category->child(1)->child(0));
    // A width that does not parse becomes 0, and the valid height beside it is kept.
    EXPECT_EQ(eye->imageSize(), QSize(0, 40));
    EXPECT_EQ(eye->cloudId(), 7);
    auto* evil = static_cast<MaterialItem*>(category->child(3));
    // Only the last part of the stored name survives, so the material's path stays inside its
    // category's folder whatever the list says.
    EXPECT_EQ(evil->fileName(), QStringLiteral("evil.png"));
    EXPECT_EQ(evil->filePath(), library() + QStringLiteral("/item/evil.png"));

    // Writing renumbers in tree order and drops what was not read.
    model.savingHeld = false;
    // The list is read back with no flushLists in between, so saveCategory has to have the file
    // written when it returns.
    model.saveCategory(MaterialItem::Item);
    QSettings list(listFile("item"), QSettings::IniFormat);
    // Materials inside folders are numbered before the category's own, which makes "eye" 1, "lost"
    // 2 and "evil" 3. Folder 4 and material 5 were never in the tree and so vanish from the file.
    EXPECT_EQ(list.childGroups(), QStringList({"folder_1", "folder_2", "material_1", "material_2", "material_3"}));
    EXPECT_EQ(list.value(QStringLiteral("material_1/label")).toString(), QStringLiteral("eye"));
    EXPECT_EQ(list.value(QStringLiteral("material_1/folder")).toInt(), 2);
    EXPECT_EQ(list.value(QStringLiteral("material_1/cloud_id")).toLongLong(), 7);
    // The unknown folder 9 is gone for good: a material at category level is written without a
    // folder key, and one with no cloud id without a cloud_id key.
    EXPECT_FALSE(list.contains(QStringLiteral("material_2/folder")));
    EXPECT_FALSE(list.contains(QStringLiteral("material_2/cloud_id")));
    EXPECT_EQ(list.value(QStringLiteral("material_3/filename")).toString(), QStringLiteral("evil.png"));
}

TEST_F(MaterialLibraryTest, ChangesRewriteTheirCategoryAndFoldersStayFirst)
{
    const QString source =
        writeImage(sources.filePath(QStringLiteral("a.png")), 20, 10, [](int, int) { return 0xFF808080u; });
    MaterialItemModel model;
    model.savingHeld = false;
    // A category is a top-level row, so its index stays usable here while rows are added below it.
    const QModelIndex items = model.categoryIndex(MaterialItem::Item);
    MaterialItem* a = model.addMaterialFile(items, source, QStringLiteral("a"));
    MaterialItem* b = model.addMaterialFile(items, source, QStringLiteral("b"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->fileName(), b->fileName()) << "two adds in one millisecond share no file";
    // The index of a material is accepted as the place for a folder: the folder goes into that
    // material's category, before the materials, and not under "b".
    MaterialItem* folder = model.addFolder(model.indexFromItem(b));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(childTexts(model.item(MaterialItem::Item)), QStringList({"New Group", "a", "b"}));

    // Renaming rewrites the list file, once the writer's thread is through.
    a->setText(QStringLiteral("renamed"));
    // The rename is saved on the writer thread, so the file may be read only after this wait.
    model.flushLists();
    QSettings list(listFile("item"), QSettings::IniFormat);
    EXPECT_EQ(list.value(QStringLiteral("material_1/label")).toString(), QStringLiteral("renamed"));
    // Other categories were never written.
    EXPECT_FALSE(QFile::exists(listFile("tile")));
    // Whole category rows come and go without writing.
    QFile::remove(listFile("item"));
    // Row 5 is a top-level row. Inserting and removing a whole category changes no category's list
    // of materials, so neither call may bring the file removed above back.
    model.insertRow(5, MaterialItem::createCategory(MaterialItem::Item));
    model.removeRow(5);
    EXPECT_FALSE(QFile::exists(listFile("item")));
}

TEST_F(MaterialLibraryTest, DropsKeepFoldersBeforeMaterialsAndNoFolderInAFolder)
{
    const QString source =
        writeImage(sources.filePath(QStringLiteral("m.png")), 8, 8, [](int, int) { return 0xFF112233u; });
    MaterialItemModel model;
    model.savingHeld = false;
    const QModelIndex tiles = model.categoryIndex(MaterialItem::Tile);
    // Added in this order the rows under Tile are F1, F2, m1, m2, with "inside" below F1. The row
    // numbers in the drops below rely on that.
    MaterialItem* first = model.addFolder(tiles);
    MaterialItem* second = model.addFolder(tiles);
    first->setText(QStringLiteral("F1"));
    second->setText(QStringLiteral("F2"));
    ASSERT_TRUE(model.addMaterialFile(tiles, source, QStringLiteral("m1")));
    ASSERT_TRUE(model.addMaterialFile(tiles, source, QStringLiteral("m2")));
    ASSERT_TRUE(model.addMaterialFile(model.indexFromItem(first), source, QStringLiteral("inside")));

    // mimeData hands its result to the caller, so the test has to own and free it.
    std::unique_ptr<QMimeData> folderDrag(model.mimeData({model.indexFromItem(first)}));
    std::unique_ptr<QMimeData> materialDrag(model.mimeData({model.index(3, 0, tiles)}));
    ASSERT_TRUE(folderDrag->hasFormat(materialFolderMimeType));
    // The bytes are a fixed word and do not describe the folder. The drop further down
    // nevertheless has to bring the folder along with its material.
    EXPECT_EQ(folderDrag->data(materialFolderMimeType), QByteArray("DUMMY"));
    ASSERT_TRUE(materialDrag->hasFormat(materialItemMimeType));

    // Folders fill rows 0 and 1, materials rows 2 and 3. Refused are a folder inside a folder, a
    // folder dropped on the category with no row (-1), a folder between m1 and m2 (3) and a
    // material between the two folders (1). A material may go into a folder.
    EXPECT_FALSE(model.canDropMimeData(folderDrag.get(), Qt::MoveAction, 0, 0, model.indexFromItem(second)));
    EXPECT_FALSE(model.canDropMimeData(folderDrag.get(), Qt::MoveAction, -1, 0, tiles));
    EXPECT_FALSE(model.canDropMimeData(folderDrag.get(), Qt::MoveAction, 3, 0, tiles));
    EXPECT_TRUE(model.canDropMimeData(materialDrag.get(), Qt::MoveAction, 0, 0, model.indexFromItem(second)));
    EXPECT_FALSE(model.canDropMimeData(materialDrag.get(), Qt::MoveAction, 1, 0, tiles));

    // The first folder moved behind the second keeps its material and is numbered 2 in the file.
    ASSERT_TRUE(model.dropMimeData(folderDrag.get(), Qt::MoveAction, 2, 0, tiles));
    // A drop inserts a new row and leaves the source in place, so the test removes the source
    // itself. The rows go from F1, F2, F1, m1, m2 to F2, F1, m1, m2; the drop was behind the
    // source, which is why the source is still row 0.
    model.removeRow(0, tiles);
    const QStandardItem* category = model.item(MaterialItem::Tile);
    EXPECT_EQ(childTexts(category), QStringList({"F2", "F1", "m1", "m2"}));
    EXPECT_EQ(childTexts(category->child(1)), QStringList({"inside"}));
    model.flushLists();
    QSettings list(listFile("tile"), QSettings::IniFormat);
    EXPECT_EQ(list.value(QStringLiteral("folder_2/label")).toString(), QStringLiteral("F1"));
    // "inside" is number 1 although m1 and m2 were added before it, since materials in folders are
    // counted first.
    EXPECT_EQ(list.value(QStringLiteral("material_1/label")).toString(), QStringLiteral("inside"));
    EXPECT_EQ(list.value(QStringLiteral("material_1/folder")).toInt(), 2);
}

TEST_F(MaterialLibraryTest, TheFirstStartFetchesTheDefaultSetAndKeepsTryingUntilItArrives)
{
    // These two steer and count the fetches. The restorer holds them by reference, so they have to
    // outlive the models that call it.
    int fetches = 0;
    bool succeed = false;
    MaterialItemModel::setDefaultSetRestorer([&](MaterialItemModel&) {
        ++fetches;
        return succeed;
    });
    const QString marker = library() + QStringLiteral("/doInitialize.txt");
    {
        // Each start gets a model of its own in its own scope, so the previous one has been
        // destroyed, with its writes done, before the next one looks at the disk.
        MaterialItemModel model;
        model.loadLibrary();
        EXPECT_EQ(fetches, 1);
        // Even after a failed fetch saving is released and the lists are written; the marker file
        // alone tells the next start to try again.
        EXPECT_FALSE(model.savingHeld);
        EXPECT_TRUE(QFile::exists(marker)) << "a failed fetch is tried again at the next start";
        EXPECT_TRUE(QFile::exists(listFile("zuvoItem")));
    }
    succeed = true;
    {
        MaterialItemModel model;
        model.loadLibrary();
        EXPECT_EQ(fetches, 2);
        // The successful fetch removes the marker, and that is what turns the third start into a
        // normal one.
        EXPECT_FALSE(QFile::exists(marker));
    }
    // A normal start reads the lists and fetches nothing.
    MaterialItemModel model;
    model.loadLibrary();
    EXPECT_EQ(fetches, 2);
    EXPECT_FALSE(model.savingHeld);
}

TEST_F(MaterialLibraryTest, TheOlderLibraryIsMigratedWithItsGroupsAndStockIdentity)
{
    // The older library sits in "material" beside the newer "material2", with group.ini for the
    // groups and list.ini for the entries of a category.
    const QString old = data.path() + QStringLiteral("/material/tone");
    QDir().mkpath(old + QStringLiteral("/pics"));
    const QString stockFile =
        writeImage(old + QStringLiteral("/pics/stock.png"), 4, 4, [](int, int) { return 0xFF445566u; });
    writeImage(old + QStringLiteral("/mine.png"), 4, 4, [](int, int) { return 0xFF010203u; });
    writeImage(data.path() + QStringLiteral("/outside.png"), 4, 4, [](int, int) { return 0xFF000000u; });
    QFile stock(stockFile);
    ASSERT_TRUE(stock.open(QIODevice::ReadOnly));
    // The digest is taken from the file just written and not from a constant, so the table matches
    // whatever bytes the PNG writer of this Qt build produces.
    const QByteArray digest = QCryptographicHash::hash(stock.readAll(), QCryptographicHash::Sha1).toHex();
    // Table and digest are declared before the model and therefore outlive it.
    const std::array<TStockMaterial, 1> table = {{{24009, "e3dd4e28-ba39-439e-a50d-b7b8d53ea77b", digest.constData()}}};
    setStockMaterials(table);
    {
        // Both settings objects are destroyed at the end of this scope, which puts group.ini and
        // list.ini on disk before the model looks for them.
        QSettings groups(old + QStringLiteral("/group.ini"), QSettings::IniFormat);
        groups.setValue(QStringLiteral("0/name"), QStringLiteral("Dots"));
        QSettings list(old + QStringLiteral("/list.ini"), QSettings::IniFormat);
        list.setValue(QStringLiteral("0/path"), QStringLiteral("pics/stock.png"));
        list.setValue(QStringLiteral("0/group"), 0);
        list.setValue(QStringLiteral("0/name"), QStringLiteral("old name"));
        list.setValue(QStringLiteral("0/sha1"), QString::fromLatin1(digest));
        list.setValue(QStringLiteral("1/path"), QStringLiteral("mine.png"));
        list.setValue(QStringLiteral("1/name"), QStringLiteral("mine"));
        list.setValue(QStringLiteral("1/cloudId"), 55);
        list.setValue(QStringLiteral("1/uuid"), QStringLiteral("u55"));
        // This picture does exist, so it is the path leading out of the old library that has to
        // keep the entry out, not a missing file.
        list.setValue(QStringLiteral("2/path"), QStringLiteral("../../outside.png"));
        list.setValue(QStringLiteral("2/name"), QStringLiteral("outside"));
    }
    int fetches = 0;
    MaterialItemModel::setDefaultSetRestorer([&](MaterialItemModel&) { return ++fetches > 0; });
    MaterialItemModel model;
    model.loadLibrary();
    // Migrating fills the library, so the default set is not fetched, although this data folder
    // has no newer library yet either.
    EXPECT_EQ(fetches, 0);
    const QStandardItem* tones = model.item(MaterialItem::Tone);
    EXPECT_EQ(childTexts(tones), QStringList({"Dots", "mine"}));
    ASSERT_EQ(tones->child(0)->rowCount(), 1);
    auto* stocked = static_cast<MaterialItem*>(tones->child(0)->child(0));
    // Entry 0 had no cloud id in its list. The id and uuid come from the stock table, found
    // through the matching SHA-1, whereas "mine" keeps the 55 and u55 of its own entry.
    EXPECT_EQ(stocked->cloudId(), 24009);
    EXPECT_EQ(stocked->cloudUuid(), QStringLiteral("e3dd4e28-ba39-439e-a50d-b7b8d53ea77b"));
    auto* mine = static_cast<MaterialItem*>(tones->child(1));
    EXPECT_EQ(mine->cloudId(), 55);
    EXPECT_EQ(mine->cloudUuid(), QStringLiteral("u55"));
    EXPECT_TRUE(QFile::exists(mine->filePath()));
    EXPECT_FALSE(QFile::exists(library() + QStringLiteral("/doInitialize.txt")));
    QSettings list(listFile("tone"), QSettings::IniFormat);
    // "mine" is number 2, behind the stock picture in the folder "Dots".
    EXPECT_EQ(list.value(QStringLiteral("material_2/cloud_id")).toLongLong(), 55);
}

TEST_F(MaterialLibraryTest, DragPayloadsRoundTripAndMalformedOnesAreRefused)
{
    MaterialItem original;
    original.setText(QStringLiteral("dots"));
    original.setData(MaterialItem::MaterialKind, MaterialItem::KindRole);
    original.setCategory(MaterialItem::Tone);
    original.setFileName(QStringLiteral("20261215.png"));
    original.setCloudId(12);
    MaterialItem copy;
    ASSERT_TRUE(MaterialItem::fromByteArray(copy, MaterialItem::toByteArray(original)));
    EXPECT_EQ(copy.text(), QStringLiteral("dots"));
    EXPECT_EQ(copy.category(), int(MaterialItem::Tone));
    EXPECT_EQ(copy.cloudId(), 12);

    original.setFileName(QStringLiteral("../../etc/passwd"));
    // A file name with a path in it does not fail the whole payload: the item is still read, but
    // without a file name, and so it has no file path either.
    ASSERT_TRUE(MaterialItem::fromByteArray(copy, MaterialItem::toByteArray(original)));
    EXPECT_TRUE(copy.fileName().isEmpty());
    EXPECT_TRUE(copy.filePath().isEmpty());

    MaterialItem junk;
    // The length is given explicitly because the zero bytes in front would end a C string at once;
    // 12 is 4 bytes, the 7 letters and the closing zero.
    EXPECT_FALSE(MaterialItem::fromByteArray(junk, QByteArray("\x00\x00\x00\x09garbage", 12)));
    // One byte more than 1 MiB.
    EXPECT_FALSE(MaterialItem::fromByteArray(junk, QByteArray((1 << 20) + 1, 'x')));
}

// The list is written as QSettings writes it, byte for byte: sections and keys in name order,
// texts escaped and quoted by its rules, in UTF-8; texts with what only QSettings' own escapes
// handle go through QSettings; an empty category is an empty file, also over an older list.
TEST_F(MaterialLibraryTest, TheListFileHoldsTheBytesQSettingsWrites)
{
    // Texts the direct writer has to encode itself, exactly as QSettings does: blanks at either
    // end, separators, quotes, backslashes, brackets and letters outside ASCII.
    const QString plainTexts[] = {QStringLiteral("eye"),
                                  QString(),
                                  QStringLiteral(" lead"),
                                  QStringLiteral("trail "),
                                  QStringLiteral("a;b"),
                                  QStringLiteral("a,b"),
                                  QStringLiteral("x=y"),
                                  QStringLiteral("quote\"q"),
                                  QStringLiteral("back\\s"),
                                  QStringLiteral("[br] #h %20 a/b"),
                                  QString::fromUtf8("\u00fcmlaut \u00a0\u65e5\u672c \uffe5")};
    // Texts the direct writer passes on: control characters, a leading @ and a character beyond
    // the 16-bit range. For a list holding one of them materialListBytes returns nothing.
    const QString ownEscapes[] = {QStringLiteral("tab\tx"),   QStringLiteral("new\nline"),
                                  QStringLiteral("@Variant"), QString::fromUtf8("\U0001F600"),
                                  QString(QChar(0x7F)),       QString(QChar(0x85))};
    struct TListCase {
        std::vector<QString> labels;
        bool withFolders;
    };
    // The order of the cases counts: the first four can be written directly, and the check c < 4
    // below depends on it. The cases with own escapes have to stay behind them.
    std::vector<TListCase> cases = {{{}, false}, {{}, true}};
    // Enough materials that their numbers sort apart from their order (1, 10, 11, 2, ...).
    cases.push_back({std::vector<QString>(std::begin(plainTexts), std::end(plainTexts)), true});
    // Three-digit numbers sort among the others too (1, 10, 100, 101, ..., 11, ...).
    std::vector<QString> many;
    for (int i = 0; i < 123; ++i)
        many.push_back(QStringLiteral("m%1").arg(i));
    cases.push_back({many, true});
    for (const QString& text : ownEscapes)
        cases.push_back({{QStringLiteral("before"), text}, false});
    const QString settingsPath = data.filePath(QStringLiteral("settings.ini"));
    const QString directPath = data.filePath(QStringLiteral("direct.ini"));
    for (size_t c = 0; c < cases.size(); ++c) {
        MaterialItemModel model;
        MaterialItem* category = static_cast<MaterialItem*>(model.item(MaterialItem::Item));
        MaterialItem* folder = nullptr;
        if (cases[c].withFolders) {
            category->appendRow(MaterialItem::createFolder(category, QStringLiteral("Faces; eyes")));
            folder = MaterialItem::createFolder(category, QStringLiteral("second"));
            category->appendRow(folder);
        }
        for (size_t i = 0; i < cases[c].labels.size(); ++i) {
            // With folders present, materials 1, 4, 7 and so on go into the second folder. They
            // are numbered before the others, so the numbers in the file differ from the order of
            // creation.
            QStandardItem* parent = folder && i % 3 == 1 ? static_cast<QStandardItem*>(folder) : category;
            MaterialItem* material = MaterialItem::createMaterial(parent);
            material->setText(cases[c].labels[i]);
            material->setFileName(cases[c].labels[i] + QStringLiteral(".png"));
            material->setImageSize(QSize(int(i) * 37, 1000 - int(i)));
            if (i % 4 == 2) {
                // The id is larger than 32 bits can hold, so a writer that narrowed it would give
                // other bytes than QSettings.
                material->setCloudId(123456789012LL + qint64(i));
                material->setCloudUuid(cases[c].labels[i] + QStringLiteral("-uuid"));
            }
            parent->appendRow(material);
        }
        // Both over the same older list, which neither keeps anything of.
        for (const QString& path : {settingsPath, directPath}) {
            QFile::remove(path);
            QFile old(path);
            // QSettings normally merges into a file that is already there. The section [zeta]
            // occurs in none of the lists, so a writer that does not clear the old content is
            // caught, even with an empty category.
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("[zeta]\nx=1\n\n[material_1]\nlabel=old\nwidth=5\n");
        }
        // One list serves both writers, so a difference in the bytes can come only from the
        // writing.
        const TMaterialList list = materialListOf(*category);
        writeMaterialListSettings(settingsPath, list);
        writeMaterialList(directPath, list);
        QFile settings(settingsPath);
        QFile direct(directPath);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
        // Kept in a variable because it is compared and then looked at again, while a second
        // readAll would return nothing.
        const QByteArray expected = settings.readAll();
        EXPECT_EQ(direct.readAll(), expected) << "case " << c;
        EXPECT_EQ(materialListBytes(list).has_value(), c < 4) << "case " << c;
        if (c == 0) {
            EXPECT_TRUE(expected.isEmpty());
        }
    }
}

// A missing file gives a marker text, because an empty result would look the same as the valid
// empty file of an empty category.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Changes are written on the model's writer thread, and the model keeps each category's list so
// that an added material does not read all the others. After every kind of change, what the
// writer leaves is the list QSettings writes for the tree as it then is.
TEST_F(MaterialLibraryTest, WhatTheWriterLeavesIsTheListOfTheTreeAfterEveryKindOfChange)
{
    const QString source =
        writeImage(sources.filePath(QStringLiteral("s.png")), 6, 4, [](int, int) { return 0xFF102030u; });
    MaterialItemModel model;
    model.savingHeld = false;
    QStandardItem* category = model.item(MaterialItem::Item);
    const QModelIndex items = model.categoryIndex(MaterialItem::Item);
    // Filled in by early steps and used by later ones. The removal step deletes the item behind
    // first, so a step added after it must not use that pointer.
    MaterialItem* first = nullptr;
    MaterialItem* folder = nullptr;
    const auto add = [&](const QModelIndex& where, const char* label) {
        MaterialItem* item = model.addMaterialFile(where, source, QLatin1String(label));
        // The assertion leaves only this lambda; the test goes on and compares the file anyway.
        ASSERT_NE(item, nullptr) << label;
    };
    // Makes a material without a picture file, so that rows can enter the tree past
    // addMaterialFile. The tree owns the item once it is inserted.
    const auto quietMaterial = [&](const char* label) {
        MaterialItem* material = MaterialItem::createMaterial(category);
        material->setText(QLatin1String(label));
        material->setFileName(QLatin1String(label) + QStringLiteral(".png"));
        return material;
    };
    // The steps are one sequence over one tree, not independent cases: a step relies on the rows
    // the earlier ones left, so moving or removing one changes what the later ones test.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"an add to the category",
         [&] {
             add(items, "a");
             first = static_cast<MaterialItem*>(category->child(0));
         }},
        {"a second add", [&] { add(items, "b"); }},
        {"a folder before them", [&] { folder = model.addFolder(items); }},
        {"an add to the folder, numbered before the category's own", [&] { add(model.indexFromItem(folder), "in"); }},
        {"an add after it", [&] { add(items, "c"); }},
        {"a second folder after the first", [&] { model.addFolder(items); }},
        {"adds to the second folder and again to the first",
         [&] {
             add(model.index(1, 0, items), "second");
             // Adding to the first folder while the second already holds a material shifts
             // numbers: "in" is 1 and "second" was 2, now "in 2" takes 2 and "second" becomes 3. A
             // list that merely grows at its end would be wrong here.
             add(model.indexFromItem(folder), "in 2");
         }},
        {"a material inserted among the category's own",
         [&] { category->insertRow(MaterialItemModel::firstMaterialRow(category) + 1, quietMaterial("between")); }},
        {"a material inserted first in a folder", [&] { folder->insertRow(0, quietMaterial("folder head")); }},
        {"a rename", [&] { first->setText(QStringLiteral("renamed")); }},
        {"a change while saving is held, then an add",
         [&] {
             // The changes made under the hold are not written at that time. The add that follows
             // has to write them too, so the list the model keeps must not be taken as current
             // after a hold.
             model.savingHeld = true;
             first->setCloudId(77);
             first->setCloudUuid(QStringLiteral("u77"));
             model.savingHeld = false;
             add(items, "d");
         }},
        {"rows appended while saving is held, then an add",
         [&] {
             // The same with whole rows: q1 and q2 arrive unsaved, and the next add has to be
             // numbered behind them.
             model.savingHeld = true;
             category->appendRows({quietMaterial("q1"), quietMaterial("q2")});
             model.savingHeld = false;
             add(items, "e");
         }},
        {"two rows appended at once",
         [&] {
             // Both rows arrive in a single insertion, so the model has to take in the whole range
             // and not just one row.
             category->appendRows({quietMaterial("r1"), quietMaterial("r2")});
         }},
        {"a removal", [&] { category->removeRow(MaterialItemModel::firstMaterialRow(category)); }},
        {"an add after the removal", [&] { add(items, "f"); }},
    };
    const QString expectedPath = data.filePath(QStringLiteral("expected.ini"));
    for (const auto& step : steps) {
        step.apply();
        model.flushLists();
        QFile::remove(expectedPath);
        // The expected list is built from the tree from scratch, which makes it independent of the
        // list the model keeps between changes.
        ASSERT_TRUE(writeMaterialListSettings(expectedPath, materialListOf(*category)));
        ASSERT_EQ(fileBytes(listFile("item")), fileBytes(expectedPath)) << "after " << step.change;
    }
}

TEST_F(MaterialLibraryTest, AModelDestroyedRightAfterItsAddsHasWrittenEverything)
{
    const QString source = writeImage(sources.filePath(QStringLiteral("s.png")), 300, 200,
                                      [](int x, int) { return x < 150 ? 0xFFFF0000u : 0xFF0000FFu; });
    QStringList files;
    {
        // The model goes out of scope without flushLists, so its destructor has to finish the
        // queued writes.
        MaterialItemModel model;
        model.savingHeld = false;
        for (const char* label : {"one", "two", "three"}) {
            MaterialItem* item =
                model.addMaterialFile(model.categoryIndex(MaterialItem::Tone), source, QLatin1String(label));
            ASSERT_NE(item, nullptr);
            // The paths are noted now, because the items are deleted together with the model.
            files << item->iconPath() << item->previewPath();
        }
    }
    // A second model reads from disk, so nothing the first one held in memory can hide a lost
    // write.
    MaterialItemModel reread;
    reread.loadCategory(MaterialItem::Tone);
    EXPECT_EQ(childTexts(reread.item(MaterialItem::Tone)), QStringList({"one", "two", "three"}));
    for (const QString& file : files)
        EXPECT_FALSE(QImage(file).isNull()) << file.toStdString();
}

// A write that fails on the writer's thread is told through the model, by itself once the event
// loop runs, and at the latest when the model waits for its writes; the material is still added.
TEST_F(MaterialLibraryTest, AFailedBackgroundWriteIsReported)
{
    const QString source =
        writeImage(sources.filePath(QStringLiteral("s.png")), 6, 4, [](int, int) { return 0xFF102030u; });
    // A directory named material.ini cannot be opened as a file, and a plain file named "icons" or
    // "previews" stands where a folder is needed. The three cases use different categories, so the
    // obstacle of one does not disturb the next.
    const struct {
        MaterialItem::Category category;
        const char* blocked;
        bool directory;
    } cases[] = {{MaterialItem::Item, "material.ini", true},
                 {MaterialItem::Tile, "icons", false},
                 {MaterialItem::Tone, "previews", false}};
    for (const auto& c : cases) {
        MaterialItemModel model;
        model.savingHeld = false;
        const QString folder = library() + QLatin1Char('/') + MaterialItem::categoryName(c.category) + QLatin1Char('/');
        const QString blocked = folder + QLatin1String(c.blocked);
        ASSERT_TRUE(QDir().mkpath(c.directory ? blocked : folder));
        if (!c.directory) {
            QFile file(blocked);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The spy has to be in place before the add, or a failure reported early would be missed.
        QSignalSpy failed(&model, &MaterialItemModel::writeFailed);
        MaterialItem* item = model.addMaterialFile(model.categoryIndex(c.category), source, QString());
        ASSERT_NE(item, nullptr) << c.blocked;
        (void)QTest::qWaitFor([&failed] { return !failed.isEmpty(); }, 5000);
        // The wait above gives the event loop the chance to deliver the report by itself; this
        // call is the last point at which it has to arrive.
        model.flushLists();
        // For the list the reported path is the blocked path itself. For an icon or preview it is
        // the file inside the blocked folder, which carries the same name as the material's own
        // file.
        const QString path = c.directory ? blocked : blocked + QLatin1Char('/') + item->fileName();
        // Exactly one report: it must not come a second time from flushLists, and the writes that
        // are not blocked must succeed.
        ASSERT_EQ(failed.size(), 1) << c.blocked;
        EXPECT_EQ(failed.at(0).at(0).toString(), path);
    }
}

// A source that is no image adds nothing: no entry, no file in the category's folder, no list.
TEST_F(MaterialLibraryTest, ASourceThatIsNoImageLeavesNothingBehind)
{
    const QString valid =
        writeImage(sources.filePath(QStringLiteral("valid.png")), 5, 3, [](int, int) { return 0xFF0000FFu; });
    // A real PNG, cut in two ways below: at half its length, and after the 8 bytes of the PNG
    // signature, where the format is recognised but no picture follows.
    const QByteArray png = fileBytes(valid);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty.png", QByteArray()},
                 {"garbage.png", QByteArray("not an image at all")},
                 {"truncated.png", png.left(png.size() / 2)},
                 {"header only.png", png.left(8)}};
    MaterialItemModel model;
    model.savingHeld = false;
    const QString folder = library() + QStringLiteral("/item");
    for (const auto& c : cases) {
        QFile file(sources.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing puts the bytes on disk before the model opens the file.
        file.close();
        EXPECT_EQ(model.addMaterialFile(model.categoryIndex(MaterialItem::Item), file.fileName(), QString()), nullptr)
            << c.name;
    }
    EXPECT_EQ(model.addMaterialFile(model.categoryIndex(MaterialItem::Item),
                                    sources.filePath(QStringLiteral("missing.png")), QString()),
              nullptr);
    // Lets a list write that was queued by mistake reach the folder before it is checked.
    model.flushLists();
    EXPECT_EQ(model.item(MaterialItem::Item)->rowCount(), 0);
    // Hidden and system files are included, so a leftover temporary file would be found as well.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
        << QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

// Materials are added from pictures up to the largest canvas and read back at their size: 20000 and
// 20001 wide, a strip of 800 x 30000, real WebPs, a 600-dpi A4 page in group 4 and a grey JPEG of 5800 x 5800; 32761
// wide, a PNG whose data inflates to 4 GiB past its one row and WebPs whose data cannot fill their canvas add nothing
// and leave no file.
TEST_F(MaterialLibraryTest, PicturesUpToTheLargestCanvasBecomeMaterials)
{
    MaterialItemModel model;
    model.savingHeld = false;
    const QDir folder(library() + QStringLiteral("/item"));
    int added = 0;
    for (const TPictureSideCase& c : pictureSideCases) {
        // Adds the case's name to any failure below, as the assertions do not carry it themselves.
        SCOPED_TRACE(c.name);
        const QString source = writePictureSideCase(sources.path(), c);
        ASSERT_FALSE(source.isEmpty());
        // Taken before the add, so a refused picture can be shown to leave the folder as it was,
        // although earlier cases have already put files in it.
        const QStringList before = folder.entryList(QDir::Files);
        MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Item), source, QString());
        ASSERT_EQ(item != nullptr, c.opens);
        if (!item) {
            EXPECT_EQ(folder.entryList(QDir::Files), before);
            continue;
        }
        ++added;
        EXPECT_EQ(item->imageSize(), QSize(int(c.width), int(c.height)));
        tolv::CImage32 image;
        // Reads the stored picture back from the library, which shows that the file holds the full
        // size and not just that the entry claims it.
        ASSERT_TRUE(MaterialItem::loadImage(*item, image));
        EXPECT_EQ(image.width, int32_t(c.width));
        EXPECT_EQ(image.height, int32_t(c.height));
        // The last pixel of the last row is opaque black in the pictures that open; it would
        // differ if the data ended early or the rows were shifted.
        EXPECT_EQ(image.getPixel(image.width - 1, image.height - 1), 0xff000000u);
    }
    model.flushLists();
    // One row for each picture accepted, so a refused one has left no entry behind.
    EXPECT_EQ(model.item(MaterialItem::Item)->rowCount(), added);
}

} // namespace
