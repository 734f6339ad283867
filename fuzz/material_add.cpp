// An image file added to the material library: any file a user drops or picks. Whatever it holds,
// it becomes one material whose files lie in the category's folder, or adds nothing and leaves no
// file behind.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_material_folder.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QGuiApplication>("fuzz_material_add");
    static const QString folder = fuzzMaterialDataFolder();
    const QString source = folder + QStringLiteral("/source.png");
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString categoryFolder = folder + QStringLiteral("/material2/item/");
    QDir(categoryFolder).removeRecursively();
    MaterialItemModel model;
    model.savingHeld = false;
    const MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Item), source, QString());
    model.flushLists();
    const QStringList files = QDir(categoryFolder).entryList(QDir::Files);
    if (!item) {
        if (model.item(MaterialItem::Item)->rowCount() != 0 || !files.isEmpty())
            std::abort();
        return 0;
    }
    if (!item->filePath().startsWith(categoryFolder) || !QFile::exists(item->filePath())
        || !QFile::exists(item->iconPath()) || !files.contains(QStringLiteral("material.ini")))
        std::abort();
    return 0;
}
