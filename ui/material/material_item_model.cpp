/*
 * Keeps the library tree and its list files in step. The model's own row and data signals drive
 * the saving: a change first updates or drops the category's kept list, then saveLater() queues
 * that list on the file writer, reading the tree again only if the kept list is gone. savingHeld
 * stops the queueing while loadLibrary() fills the tree, and also marks that loading is still to
 * be done. Much of the code relies on a category's row number being its Category value, and on
 * folders standing before materials in a category.
 */
#include "ui/material/material_item_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QSettings>

#include "app/builtin_tables.h"
#include "ui/material/material_file_writer.h"
#include "ui/material/material_item.h"
#include "ui/material/material_list_file.h"

namespace {

// A list file names at most this many folders and materials per category; anything beyond is
// not a library this program wrote.
constexpr int maxListEntries = 100000;
// Image sides as a list file states them are held to this.
constexpr int maxImageSide = 1 << 20;

// The categories a library holds files for, in the order they are loaded and migrated.
constexpr MaterialItem::Category libraryCategories[] = {MaterialItem::Tile, MaterialItem::Tone, MaterialItem::Item};
// The order in which saveAll() writes: the three categories loadLibrary() reads, then the
// remaining two.
constexpr MaterialItem::Category savedCategories[] = {MaterialItem::Tile, MaterialItem::Tone, MaterialItem::Item,
                                                      MaterialItem::ZuvoItem, MaterialItem::OrletItem};
// The older library's folder.
constexpr const char* legacyFolderName = "material";

// One restorer shared by all models. As a local static it is built on first use, so it can be
// installed before any model exists.
MaterialItemModel::TDefaultSetRestorer& defaultSetRestorer()
{
    static MaterialItemModel::TDefaultSetRestorer restorer;
    return restorer;
}

MaterialItem* asMaterialItem(QStandardItem* item)
{
    return item && item->type() == MaterialItem::itemType ? static_cast<MaterialItem*>(item) : nullptr;
}

// A null item gives -1 because 0 is CategoryKind. An item that has no kind role also reads as 0
// and so counts as a category.
int kindOf(const QStandardItem* item)
{
    return item ? item->data(MaterialItem::KindRole).toInt() : -1;
}

int boundedSide(const QVariant& value)
{
    // A side out of range becomes 0 and is not clamped: 1048576 is kept, 1048577 and -5 both give
    // 0, and so does text that is no number.
    const int side = value.toInt();
    return side < 0 || side > maxImageSide ? 0 : side;
}

// A file name read from a list file, reduced to a bare name inside the category's folder.
QString bareFileName(const QString& stored)
{
    // Backslashes are turned first so that fileName() cuts at either separator: "..\x\a.png"
    // becomes "a.png". A stored ".." would survive the cut and still lead out of the folder, so it
    // gives an empty name.
    const QString name = QFileInfo(QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

} // namespace

// The writer's callback only posts a queued call, so reportFailures() and the signal it emits run
// on the model's own thread, whichever thread the callback came from.
MaterialItemModel::MaterialItemModel(QObject* parent)
    : QStandardItemModel(parent), fileWriter(std::make_unique<MaterialFileWriter>([this] {
          QMetaObject::invokeMethod(this, &MaterialItemModel::reportFailures, Qt::QueuedConnection);
      }))
{
    // The model owns the prototype and clones it when it has to make items itself, so that rows
    // rebuilt from a drop are MaterialItem objects and pass the type check in asMaterialItem().
    setItemPrototype(new MaterialItem);
    // Appended in enum order, which makes row and Category value the same number; item(category)
    // and category.row() depend on it. The signals are connected further down, so these rows
    // trigger no save.
    for (int category = 0; category < MaterialItem::categoryCount; ++category)
        appendRow(MaterialItem::createCategory(MaterialItem::Category(category)));
    // An empty list matches a category that is still empty, so materials added from here on can be
    // inserted into it without a read of the tree.
    for (std::optional<TMaterialList>& kept : keptLists)
        kept.emplace();
    // The kept list has to be brought up to date before saveLater(), which passes its present
    // content to the writer.
    connect(this, &QStandardItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        listRowsInserted(parent, first, last);
        saveLater(parent);
    });
    const auto changed = [this](const QModelIndex& index) {
        dropKeptList(index);
        saveLater(index);
    };
    connect(this, &QStandardItemModel::rowsMoved, this,
            [changed, this](const QModelIndex& parent, int, int, const QModelIndex& destination) {
                // A move touches two places. The destination's list is dropped here, the source's
                // by the call below, which also queues the source category.
                dropKeptList(destination);
                changed(parent);
            });
    connect(this, &QStandardItemModel::rowsRemoved, this, changed);
    connect(this, &QStandardItemModel::dataChanged, this, changed);
    // A reset or a new layout may change any category, and the invalid index makes dropKeptList()
    // drop all the lists. Nothing is queued for writing here.
    connect(this, &QStandardItemModel::modelReset, this, [this] { dropKeptList(QModelIndex()); });
    connect(this, &QStandardItemModel::layoutChanged, this, [this] { dropKeptList(QModelIndex()); });
}

MaterialItemModel::~MaterialItemModel()
{
    // Every change made is written before the model goes, and a failure is still told.
    flushLists();
    // Taking the items down is no change to write.
    disconnect(this, nullptr, this, nullptr);
}

void MaterialItemModel::setDefaultSetRestorer(TDefaultSetRestorer restorer)
{
    defaultSetRestorer() = std::move(restorer);
}

// Climbs at most two levels, material to folder to category. The material test has to come first:
// a material in a folder needs both steps, while one directly in the category arrives after the
// first and skips the second. An invalid index has no item, reads as kind -1 and gives an invalid
// result.
QModelIndex MaterialItemModel::categoryIndexOf(const QModelIndex& index) const
{
    QModelIndex at = index;
    if (kindOf(itemFromIndex(at)) == MaterialItem::MaterialKind)
        at = at.parent();
    if (kindOf(itemFromIndex(at)) == MaterialItem::FolderKind)
        at = at.parent();
    return at.isValid() && kindOf(itemFromIndex(at)) == MaterialItem::CategoryKind ? at : QModelIndex();
}

MaterialItem* MaterialItemModel::categoryItem(const QModelIndex& index) const
{
    const QModelIndex category = categoryIndexOf(index);
    return category.isValid() ? asMaterialItem(itemFromIndex(category)) : nullptr;
}

// A material that stands directly in a category gives null, which addMaterialFile() takes as the
// sign to use the category instead.
MaterialItem* MaterialItemModel::folderItemOf(const QModelIndex& index) const
{
    QModelIndex at = index;
    if (kindOf(itemFromIndex(at)) == MaterialItem::MaterialKind)
        at = at.parent();
    MaterialItem* item = asMaterialItem(itemFromIndex(at));
    return item && item->isFolder() ? item : nullptr;
}

MaterialItem* MaterialItemModel::materialItem(const QModelIndex& index) const
{
    MaterialItem* item = asMaterialItem(itemFromIndex(index));
    return item && item->isMaterial() ? item : nullptr;
}

// Counts the rows ahead of the first material. With folders in front this is also where the next
// folder goes; without materials it equals the row count.
int MaterialItemModel::firstMaterialRow(const QStandardItem* item)
{
    if (!item)
        return 0;
    int row = 0;
    while (row < item->rowCount() && kindOf(item->child(row)) != MaterialItem::MaterialKind)
        ++row;
    return row;
}

bool MaterialItemModel::isCategoryIndex(const QModelIndex& index) const
{
    return index.isValid() && kindOf(itemFromIndex(index)) == MaterialItem::CategoryKind;
}

bool MaterialItemModel::isFolderIndex(const QModelIndex& index) const
{
    return index.isValid() && kindOf(itemFromIndex(index)) == MaterialItem::FolderKind;
}

// The index may be the category or anything inside it. The insertion raises rowsInserted, which
// drops the kept list, since the folders may be renumbered, and queues the category's list.
MaterialItem* MaterialItemModel::addFolder(const QModelIndex& index)
{
    MaterialItem* category = categoryItem(index);
    if (!category)
        return nullptr;
    MaterialItem* folder = MaterialItem::createFolder(category, QString());
    category->insertRow(firstMaterialRow(category), folder);
    return folder;
}

MaterialItem* MaterialItemModel::addMaterialFile(const QModelIndex& index, const QString& path, const QString& label,
                                                 tolv::TOpenProblem* problem)
{
    QStandardItem* parent = folderItemOf(index);
    if (!parent)
        parent = categoryItem(index);
    if (!parent)
        return nullptr;
    // The item is created before it joins the tree, so its files are already noted in
    // unsyncedFiles when the insertion queues the list that names them.
    MaterialItem* item = createMaterialFromFile(parent, path, label, problem);
    if (item)
        parent->appendRow(item);
    return item;
}

MaterialItem* MaterialItemModel::createMaterialFromFile(const QStandardItem* parent, const QString& path,
                                                        const QString& label, tolv::TOpenProblem* problem)
{
    MaterialItem* item = MaterialItem::createFromFile(
        parent, path, label,
        [this](const QString& file, MaterialItem::TWrite write) { fileWriter->writeFile(file, std::move(write)); },
        problem);
    // The paths wait here until queueList() hands them over with the category's next list. The
    // category comes from item data, so its range is checked before it is used as an array index.
    if (item && item->category() >= 0 && item->category() < MaterialItem::categoryCount)
        unsyncedFiles[size_t(item->category())] << item->filePath() << item->iconPath() << item->previewPath();
    return item;
}

QString MaterialItemModel::listFilePath(const QModelIndex& index) const
{
    const MaterialItem* category = categoryItem(index);
    if (!category)
        return QString();
    const QString folder =
        MaterialItem::libraryRoot() + QLatin1Char('/') + MaterialItem::categoryName(category->category());
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + materialSettingsFileName;
}

void MaterialItemModel::appendQuietly(QStandardItem* parent, QStandardItem* child)
{
    // Loading appends without writing: the file is what is being read.
    const bool held = std::exchange(savingHeld, true);
    parent->appendRow(child);
    savingHeld = held;
}

// Appends the list file's folders and then its materials to whatever the category already holds,
// so a second call would add them again. Folders and materials are numbered from 1, and the first
// missing number ends each run.
void MaterialItemModel::loadCategory(int category)
{
    QStandardItem* row = item(category);
    if (!row)
        return;
    // Writes still queued must reach the disk first, or the file read below could be older than
    // the tree.
    flushLists();
    QSettings list(listFilePath(categoryIndex(category)), QSettings::IniFormat);
    QMap<int, QStandardItem*> folders;
    for (int n = 1; n <= maxListEntries; ++n) {
        const QVariant label = list.value(QStringLiteral("folder_%1/label").arg(n));
        if (!label.isValid())
            break;
        MaterialItem* folder = MaterialItem::createFolder(row, label.toString());
        appendQuietly(row, folder);
        folders.insert(n, folder);
    }
    for (int n = 1; n <= maxListEntries; ++n) {
        list.beginGroup(QStringLiteral("material_%1").arg(n));
        const QVariant fileName = list.value(QStringLiteral("filename"));
        if (!fileName.isValid()) {
            list.endGroup();
            break;
        }
        // Without a folder number, or with one no folder has, the material goes directly into the
        // category. Folder 0 is such a number, and listRowsInserted() uses it for materials
        // outside folders.
        QStandardItem* parent = folders.value(list.value(QStringLiteral("folder"), -1).toInt(), row);
        MaterialItem* material = MaterialItem::createMaterial(parent);
        material->setText(list.value(QStringLiteral("label")).toString());
        material->setFileName(bareFileName(fileName.toString()));
        material->setImageSize(
            QSize(boundedSide(list.value(QStringLiteral("width"))), boundedSide(list.value(QStringLiteral("height")))));
        material->setIcon(QIcon(material->iconPath()));
        material->setCloudId(list.value(QStringLiteral("cloud_id"), -1).toLongLong());
        material->setCloudUuid(list.value(QStringLiteral("cloud_uuid")).toString());
        list.endGroup();
        // All values are set before this, so the item enters the tree complete and raises no
        // dataChanged, which would drop the kept list for each material.
        appendQuietly(parent, material);
    }
}

// Unlike saveLater(), this returns only after the writer has been flushed. While saving is held it
// does nothing.
void MaterialItemModel::saveCategory(int category)
{
    if (savingHeld || !item(category))
        return;
    queueList(category);
    flushLists();
}

// The category must be a valid row, as both callers check. A dropped list is read from the tree
// again here, and the copy stays for the next change.
void MaterialItemModel::queueList(int category)
{
    std::optional<TMaterialList>& kept = keptLists[size_t(category)];
    if (!kept)
        kept = materialListOf(*item(category));
    // The exchange empties the category's file names as it passes them on, so later lists do not
    // ask for the same files again.
    fileWriter->writeList(listFilePath(categoryIndex(category)), *kept,
                          std::exchange(unsyncedFiles[size_t(category)], {}));
}

void MaterialItemModel::flushLists()
{
    fileWriter->flush();
    reportFailures();
}

// Failures are not reported from here, so a reader of the files has to cope with one that is
// missing.
void MaterialItemModel::waitForFiles() const
{
    fileWriter->flushFiles();
}

void MaterialItemModel::reportFailures()
{
    for (const QString& path : fileWriter->takeFailures())
        emit writeFailed(path);
}

void MaterialItemModel::saveLater(const QModelIndex& index)
{
    if (savingHeld)
        return;
    // An index outside the categories, such as the root, queues nothing. The row check keeps extra
    // top-level rows from indexing past the arrays.
    const QModelIndex category = categoryIndexOf(index);
    if (category.isValid() && category.row() < MaterialItem::categoryCount)
        queueList(category.row());
}

void MaterialItemModel::listRowsInserted(const QModelIndex& parent, int first, int last)
{
    // Materials inserted into a category or one of its folders are inserted into the kept list
    // where the tree order puts them. Anything else may renumber folders, and the list is read
    // again when next written.
    const QModelIndex category = categoryIndexOf(parent);
    const QStandardItem* into = itemFromIndex(parent);
    const QStandardItem* row = itemFromIndex(category);
    bool materials = category.isValid() && category.row() < MaterialItem::categoryCount
        && (into == row || (into && into->parent() == row));
    for (int r = first; materials && r <= last; ++r)
        materials = kindOf(into->child(r)) == MaterialItem::MaterialKind;
    if (!materials) {
        dropKeptList(parent);
        return;
    }
    std::optional<TMaterialList>& kept = keptLists[size_t(category.row())];
    // With no kept list there is nothing to update; queueList() will read the new rows along with
    // the rest of the tree.
    if (!kept)
        return;
    // An add to the category comes last; only other inserts count the entries before them.
    size_t at = kept->materials.size();
    int folder = 0;
    // Appending to the category's end skips the count, which keeps adding many materials one by
    // one cheap.
    if (into != row || last != row->rowCount() - 1) {
        // Take folder A with 3 materials, folder B with 2 and 4 more in the category, and insert
        // one at row 1 of B. The loop passes A, giving folder 1 and position 3; B itself makes
        // folder 2, and its one earlier material makes position 4. The new entry goes in at 4 with
        // folder number 2.
        const auto materialsBefore = [](const QStandardItem* item, int end) {
            size_t count = 0;
            for (int r = 0; r < end; ++r)
                count += kindOf(item->child(r)) == MaterialItem::MaterialKind ? 1 : 0;
            return count;
        };
        at = 0;
        // For an insert into the category the rows before the new ones count; for one into a
        // folder, the rows before that folder.
        const int end = into == row ? first : parent.row();
        for (int r = 0; r < end; ++r) {
            const QStandardItem* child = row->child(r);
            if (kindOf(child) == MaterialItem::FolderKind) {
                ++folder;
                at += materialsBefore(child, child->rowCount());
            } else if (kindOf(child) == MaterialItem::MaterialKind) {
                ++at;
            }
        }
        // The loop counted folders on the way, but a material directly in the category belongs to
        // none of them, which is number 0.
        if (into == row) {
            folder = 0;
        } else {
            ++folder;
            at += materialsBefore(into, first);
        }
    }
    // A position past the end shows that the kept list no longer matches the tree, and inserting
    // there would be undefined. The list is dropped and read again when next written.
    if (at > kept->materials.size()) {
        dropKeptList(parent);
        return;
    }
    std::vector<TMaterialListEntry> entries;
    for (int r = first; r <= last; ++r)
        entries.push_back(materialListEntryOf(*into->child(r), folder));
    kept->materials.insert(kept->materials.begin() + std::ptrdiff_t(at), std::make_move_iterator(entries.begin()),
                           std::make_move_iterator(entries.end()));
}

void MaterialItemModel::dropKeptList(const QModelIndex& index)
{
    // A change at the top may move whole categories.
    const QModelIndex category = categoryIndexOf(index);
    if (!category.isValid() || category.row() >= MaterialItem::categoryCount) {
        for (std::optional<TMaterialList>& kept : keptLists)
            kept.reset();
        return;
    }
    keptLists[size_t(category.row())].reset();
}

// Each call waits for its own write, so on return all the lists are on disk or reported as failed.
void MaterialItemModel::saveAll()
{
    for (MaterialItem::Category category : savedCategories)
        saveCategory(category);
}

void MaterialItemModel::save(const QModelIndex& index)
{
    const QModelIndex category = categoryIndexOf(index);
    if (category.isValid())
        saveCategory(category.row());
}

bool MaterialItemModel::hasLegacyLibrary()
{
    return QFileInfo(MaterialItem::dataFolder() + QLatin1String(legacyFolderName)).isDir();
}

// False also when no restorer is installed, which leaves the marker in place in loadLibrary().
bool MaterialItemModel::restoreDefaults()
{
    return defaultSetRestorer() && defaultSetRestorer()(*this);
}

// Three states are told apart: no library folder is a first start, a folder without the marker is
// a finished library and is simply read, and a folder with the marker is a start that was cut
// short and is done again.
void MaterialItemModel::loadLibrary()
{
    // Saving is released at the end of a load, so a later call returns here and does not fill the
    // tree twice.
    if (!savingHeld)
        return;
    const QString root = MaterialItem::libraryRoot();
    const QString marker = root + QLatin1Char('/') + materialInitMarkerName;
    if (!QFileInfo(root).isDir()) {
        QDir().mkpath(root);
        // Opening for writing creates the empty marker, and the temporary closes it at once; its
        // existence is all that is tested.
        QFile(marker).open(QIODevice::WriteOnly);
    } else if (!QFileInfo::exists(marker)) {
        for (MaterialItem::Category category : libraryCategories)
            loadCategory(category);
        savingHeld = false;
        return;
    }
    // A first start, or one that did not finish: the older library, else the cloud's default set.
    // The marker stays until either has arrived, so a failed download is tried again next time.
    bool arrived = true;
    if (hasLegacyLibrary())
        migrateLegacy();
    else
        arrived = restoreDefaults();
    // Saving has to be released first, since saveCategory() does nothing while it is held. The
    // marker goes last: if the program stops before the lists are written, the next start still
    // sees an unfinished library.
    savingHeld = false;
    saveAll();
    if (arrived)
        QFile::remove(marker);
}
