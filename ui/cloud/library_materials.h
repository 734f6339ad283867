#pragma once

#include <QStandardItem>

#include "ui/material/material_item.h"

// The library entry an item of the panel's model is, or none for any other item.
inline const MaterialItem* asLibraryEntry(const QStandardItem* item)
{
    return item && item->type() == MaterialItem::itemType ? static_cast<const MaterialItem*>(item) : nullptr;
}

// Visits the materials of a library category: those at its top and those in its folders. Folders lie one
// level deep and hold materials only; anything below that is not part of the library's form.
template <class Visit>
void forEachCategoryMaterial(const QStandardItem* category, Visit visit)
{
    auto visitMaterial = [&visit](const QStandardItem* item) {
        if (const MaterialItem* entry = asLibraryEntry(item); entry && entry->isMaterial())
            visit(*entry);
    };
    for (int row = 0; category && row < category->rowCount(); ++row) {
        const MaterialItem* child = asLibraryEntry(category->child(row));
        if (child && child->isFolder()) {
            for (int inner = 0; inner < child->rowCount(); ++inner)
                visitMaterial(child->child(inner));
        } else {
            visitMaterial(child);
        }
    }
}
