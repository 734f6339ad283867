#pragma once

#include <QStandardItemModel>

#include <functional>

#include "ui/material/material_item.h"

// The whole material library in memory: five category rows, each holding its folders first and
// then its materials, folders holding materials only. Every change inside a category rewrites that
// category's list file ("material.ini"), unless saving is held (from construction until the
// library is loaded, and for scratch models that never write). Folders and materials drag in
// formats of their own; drops keep folders before materials and refuse folders in folders.
class MaterialItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit MaterialItemModel(QObject* parent = nullptr);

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
    // An image file added to the index's folder or category; null when it cannot be added.
    MaterialItem* addMaterialFile(const QModelIndex& index, const QString& path, const QString& label);

    // The category's list file; its folder is made.
    QString listFilePath(const QModelIndex& index) const;
    void loadCategory(int category);
    void saveCategory(int category);
    void saveAll();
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

private:
    void appendQuietly(QStandardItem* parent, QStandardItem* child);
    void migrateCategory(int category);
};
