// A category's list file of the material library, read at every first show of the material panel
// from the per-user data folder, where a sync, an older version or any of the user's programs may
// have written it. Whatever it holds, reading ends and every file name stays inside the category,
// and the list written back holds the bytes QSettings writes for it.
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_material_folder.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QGuiApplication>("fuzz_material_ini");
    static const QString folder = fuzzMaterialDataFolder();
    MaterialItemModel model;
    const QString path = model.listFilePath(model.categoryIndex(MaterialItem::Item));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    model.loadCategory(MaterialItem::Item);
    const QString categoryFolder = folder + QStringLiteral("/material2/item/");
    const QStandardItem* category = model.item(MaterialItem::Item);
    for (int r = 0; r < category->rowCount(); ++r) {
        const QStandardItem* child = category->child(r);
        for (int c = -1; c < child->rowCount(); ++c) {
            const auto* item = static_cast<const MaterialItem*>(c < 0 ? child : child->child(c));
            if (item->isMaterial() && !item->fileName().isEmpty() && !item->filePath().startsWith(categoryFolder))
                std::abort();
        }
    }
    const QString settingsPath = folder + QStringLiteral("/settings.ini");
    const QString directPath = folder + QStringLiteral("/direct.ini");
    QFile::remove(settingsPath);
    QFile::remove(directPath);
    const TMaterialList list = materialListOf(*category);
    writeMaterialListSettings(settingsPath, list);
    writeMaterialList(directPath, list);
    QFile settings(settingsPath);
    QFile direct(directPath);
    if (!settings.open(QIODevice::ReadOnly) || !direct.open(QIODevice::ReadOnly)
        || settings.readAll() != direct.readAll())
        std::abort();
    return 0;
}
