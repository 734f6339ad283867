#pragma once

#include <QStandardItemModel>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ui/material/material_item.h"
#include "ui/material/material_list_file.h"

class MaterialFileWriter;

// The whole material library in memory: five category rows, each holding its folders first and
// then its materials, folders holding materials only. Every change inside a category rewrites that
// category's list file ("material.ini"), unless saving is held (from construction until the
// library is loaded, and for scratch models that never write). Those rewrites, and the icon and
// preview files of added materials, are written on a thread of the model's, which the model waits
// for before it reads them and when it goes away; saveCategory() and save() write at once.
// Folders and materials drag in formats of their own; drops keep folders before materials and
// refuse folders in folders.
class MaterialItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit MaterialItemModel(QObject* parent = nullptr);
    ~MaterialItemModel() override;

    bool savingHeld = true;

    QModelIndex categoryIndex(int row) const { return index(row, 0); }
    // The category row an index lies in (through its folder); invalid for the root.
    QModelIndex categoryIndexOf(const QModelIndex& index) const;
    MaterialItem* categoryItem(const QModelIndex& index) const;
    // The folder an index stands in: the folder itself, or a material's folder; else null.
    MaterialItem* folderItemOf(const QModelIndex& index) const;
    MaterialItem* materialItem(const QModelIndex& index) const;
    static int firstMaterialRow(const QStandardItem* item);
    int firstMaterialRow(const QModelIndex& index) const { return firstMaterialRow(itemFromIndex(index)); }
    bool isCategoryIndex(const QModelIndex& index) const;
    bool isFolderIndex(const QModelIndex& index) const;

    // A folder with the default name after the category's folders.
    MaterialItem* addFolder(const QModelIndex& index);
    // An image file added to the index's folder or category; null when it cannot be added, and then
    // problem (when given) says why.
    MaterialItem* addMaterialFile(const QModelIndex& index, const QString& path, const QString& label,
                                  tolv::TOpenProblem* problem = nullptr);

    // The category's list file; its folder is made.
    QString listFilePath(const QModelIndex& index) const;
    void loadCategory(int category);
    void saveCategory(int category);
    void saveAll();
    // Returns once every file the changes so far write is on disk, or reported as failed.
    void flushLists();
    // Returns once the icons and previews of the materials added so far are written, without
    // waiting for lists; for readers of those files.
    void waitForFiles() const;
    // The first show of the panel: loads the library, or on a first start migrates the older
    // library or fetches the default set.
    void loadLibrary();
    // Fetches the default set; false when nothing arrived.
    bool restoreDefaults();
    void migrateLegacy();
    static bool hasLegacyLibrary();

    // What fetches the cloud's default material set into a model; false when it failed. The main
    // window installs it; without one nothing is fetched.
    using TDefaultSetRestorer = std::function<bool(MaterialItemModel& model)>;
    static void setDefaultSetRestorer(TDefaultSetRestorer restorer);

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

public slots:
    void save(const QModelIndex& index);

signals:
    // A list file, or a material's icon or preview, could not be written (for a list, the old one
    // stays).
    void writeFailed(const QString& path);

private:
    void appendQuietly(QStandardItem* parent, QStandardItem* child);
    void migrateCategory(int category);
    // A material made from a file; its icon and preview are written on the writer's thread, and
    // its files are forced to disk before the list that names them.
    MaterialItem* createMaterialFromFile(const QStandardItem* parent, const QString& path, const QString& label,
                                         tolv::TOpenProblem* problem = nullptr);
    // The category's list rewritten on the writer thread.
    void saveLater(const QModelIndex& index);
    void queueList(int category);
    void reportFailures();
    // The kept lists follow inserted materials and are dropped at any other change.
    void listRowsInserted(const QModelIndex& parent, int first, int last);
    void dropKeptList(const QModelIndex& index);

    // Each category's list as its tree holds it, or none until it is next written; kept so that an
    // added material does not read all the others.
    std::array<std::optional<TMaterialList>, MaterialItem::categoryCount> keptLists;
    std::array<QStringList, MaterialItem::categoryCount> unsyncedFiles;
    std::unique_ptr<MaterialFileWriter> fileWriter;
};
