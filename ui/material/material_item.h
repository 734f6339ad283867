#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QStandardItem>
#include <QString>
#include <QVariant>

#include <functional>

namespace tolv {
class CImage32;
struct TOpenProblem;
} // namespace tolv

// One entry of the material library: a category, a folder (a "group" to the user) or a material,
// an image the user places on a canvas as an item, a tile or a tone. Its state is the item's
// text, icon, flags and data roles, so that drags and the list file carry all of it. A material's
// image, icon and preview live in its category's folder of the library, below the data folder.
class MaterialItem : public QStandardItem {
public:
    enum Category : int { ZuvoItem = 0, OrletItem = 1, Tile = 2, Tone = 3, Item = 4 };
    static constexpr int categoryCount = 5;
    enum Kind : int { CategoryKind = 0, FolderKind = 1, MaterialKind = 2 };

    static constexpr int KindRole = Qt::UserRole + 10;
    static constexpr int CategoryRole = Qt::UserRole + 11;
    static constexpr int FileNameRole = Qt::UserRole + 12;
    static constexpr int ImageSizeRole = Qt::UserRole + 13;
    static constexpr int PathRole = Qt::UserRole + 14;
    static constexpr int CloudIdRole = Qt::UserRole + 15;
    static constexpr int CloudUuidRole = Qt::UserRole + 16;

    static constexpr int itemType = QStandardItem::UserType;

    MaterialItem() = default;

    int type() const override { return itemType; }
    QStandardItem* clone() const override;

    // The category's folder name and its title; empty for other values.
    static QString categoryName(int category);
    static QString categoryTitle(int category);
    // Icons of tiles and tones show the image and a repeat of it side by side.
    static QSize iconSize(int category);

    static MaterialItem* createCategory(Category category);
    // A folder named so, or "New Group" for an empty name, in the parent's category.
    static MaterialItem* createFolder(const QStandardItem* parent, const QString& name);
    static MaterialItem* createMaterial(const QStandardItem* parent);

    int kind() const { return data(KindRole).toInt(); }
    bool isCategory() const { return kind() == CategoryKind; }
    bool isFolder() const { return kind() == FolderKind; }
    bool isMaterial() const { return kind() == MaterialKind; }
    int category() const { return data(CategoryRole).toInt(); }
    void setCategory(int category) { setData(category, CategoryRole); }
    QString fileName() const { return data(FileNameRole).toString(); }
    void setFileName(const QString& name) { setData(name, FileNameRole); }
    QSize imageSize() const;
    void setImageSize(const QSize& size) { setData(size, ImageSizeRole); }
    qint64 cloudId() const { return data(CloudIdRole).toLongLong(); }
    void setCloudId(qint64 id) { setData(id, CloudIdRole); }
    QString cloudUuid() const { return data(CloudUuidRole).toString(); }
    void setCloudUuid(const QString& uuid) { setData(uuid, CloudUuidRole); }

    // The per-user data folder (ending in "/") the library lives in; set once by its owner.
    static void setDataFolder(const QString& folder);
    static QString dataFolder();
    // The library of the data folder, with and without the closing "/".
    static QString libraryFolder(const QString& dataFolder);
    static QString libraryRoot();
    QString folderPath() const;
    QString iconsFolder() const;
    QString previewsFolder() const;
    QString filePath() const;
    QString iconPath() const;
    QString previewPath() const;

    // The file an entry dropped from a drag names, by its roles. A full path is taken only when it
    // lies inside the library; otherwise the bare file name inside the category's folder. Empty when
    // the entry names no file.
    static QString dropFilePath(const QMap<int, QVariant>& item, const QString& dataFolder);

    // A name for a new material's files: the UTC time to the millisecond and the source's suffix,
    // with "_2", "_3" ... before the suffix while a file of that name exists in the folder.
    static QString newFileName(const QString& sourcePath, const QString& folder);

    // The material's image file as 32-bit pixels; false when it does not load.
    static bool loadImage(const MaterialItem& item, tolv::CImage32& image);
    // The icon and the preview written as PNG into their folders; false when a write fails.
    static bool makeIcon(const MaterialItem& item, const tolv::CImage32& image);
    static bool makePreview(const MaterialItem& item, const tolv::CImage32& image);
    // Writes one file; false when it failed.
    using TWrite = std::function<bool()>;
    // Takes a file's write to run later, off the user's thread.
    using TWriteLater = std::function<void(const QString& path, TWrite write)>;
    // A new material of the parent's category from an image file, copied into the library and
    // showing its icon; null, with nothing left in the library, when the copy fails or the image
    // does not load, and then problem (when given) says why: the picture read's reason, a file that
    // could not be copied as unreadable. The writes of its icon and preview files go to writeLater.
    // The caller inserts it.
    static MaterialItem* createFromFile(const QStandardItem* parent, const QString& sourcePath, const QString& label,
                                        const TWriteLater& writeLater, tolv::TOpenProblem* problem = nullptr);
    // Icon and preview of a material whose file is already in the category's folder.
    static bool makeIconAndPreview(MaterialItem& item);

    // The roles a placement on the canvas reads: category, file name and outside path.
    QMap<int, QVariant> placementRoles() const;

    // The payload of a material drag: the item as QStandardItem writes it, without its icon. A
    // payload that is not one of ours (too large, values of other types, sizes past its end) is
    // refused unread.
    static QByteArray toByteArray(const MaterialItem& item);
    static bool fromByteArray(MaterialItem& item, const QByteArray& bytes);

private:
    // The icon of a material of the category showing the image, as the icon file holds it; null
    // when it cannot be made.
    static QImage drawIcon(int category, const tolv::CImage32& image);
    // The preview of a material of the category, written as PNG into the folder.
    static bool writePreview(int category, const tolv::CImage32& image, const QString& folder, const QString& path);
};
