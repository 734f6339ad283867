/*
 * Drag and drop for the library tree: a drag is tagged with the kind of its first row, and a drop
 * inside a category or folder is checked so that folders stay ahead of materials and out of other
 * folders. mimeData() puts the tag beside the base class's own payload, canDropMimeData() judges
 * the place by that tag, and dropMimeData() asks it again before the base class inserts the rows.
 */
#include "ui/material/material_item_model.h"

#include <QMimeData>

#include "app/builtin_tables.h"
namespace {

// The drop checks test for the format alone, so these bytes are not read here.
constexpr const char* folderPayload = "DUMMY";

} // namespace

QStringList MaterialItemModel::mimeTypes() const
{
    // The base check in canDropMimeData() looks for one of these formats in the data, so the base
    // class's own have to stay in the list.
    QStringList types = QStandardItemModel::mimeTypes();
    types << materialFolderMimeType << materialItemMimeType;
    return types;
}

QMimeData* MaterialItemModel::mimeData(const QModelIndexList& indexes) const
{
    QMimeData* data = QStandardItemModel::mimeData(indexes);
    if (!data || indexes.isEmpty())
        return data;
    const QStandardItem* first = itemFromIndex(indexes.first());
    const int kind = first ? first->data(MaterialItem::KindRole).toInt() : -1;
    if (kind == MaterialItem::FolderKind)
        data->setData(materialFolderMimeType, QByteArray(folderPayload));
    else if (kind == MaterialItem::MaterialKind && first->type() == MaterialItem::itemType)
        data->setData(materialItemMimeType, MaterialItem::toByteArray(*static_cast<const MaterialItem*>(first)));
    return data;
}

bool MaterialItemModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                        const QModelIndex& parent) const
{
    const bool acceptable = QAbstractItemModel::canDropMimeData(data, action, row, column, parent);
    if (!acceptable || !parent.isValid())
        return acceptable;
    const bool folder = data->hasFormat(materialFolderMimeType);
    if (isFolderIndex(parent))
        return !folder;
    if (!isCategoryIndex(parent))
        return acceptable;
    // Row -1 is a drop onto the category itself, not between its rows, so there is no position to
    // compare.
    if (row == -1)
        return false;
    // With three folders in front, the first material row is 3: folders may land at rows 0 to 3
    // and materials at 3 or later, so row 3 takes either.
    if (folder)
        return row <= firstMaterialRow(parent);
    if (data->hasFormat(materialItemMimeType))
        return row >= firstMaterialRow(parent);
    return acceptable;
}

bool MaterialItemModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    if (isCategoryIndex(parent)) {
        const int first = firstMaterialRow(parent);
        if (data->hasFormat(materialFolderMimeType) && row > first)
            row = first;
        if (data->hasFormat(materialItemMimeType) && row < first)
            row = first;
    }
    return QStandardItemModel::dropMimeData(data, action, row, column, parent);
}
