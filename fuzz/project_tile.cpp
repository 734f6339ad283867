// A project page's thumbnail file as the service's download left it on disk: the bytes go into a temporary file that
// the project window makes into the page's tile. Any file must become a tile of the grid's size or leave the
// page's icon as it was.
#include <QApplication>
#include <QIcon>
#include <QListView>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_input_file.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/project/dialog_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QApplication>("fuzz_project_tile");
    static DialogProject* window = new DialogProject;
    const std::u16string path = writeFuzzInputFile(u"fuzz_project_tile.png", data, size);
    if (path.empty())
        return 0;
    auto* item = new QStandardItem(QStringLiteral("page"));
    item->setData(1, int(DialogProject::ItemRole::unreadAnnotations));
    window->model->appendRow(item);
    const qint64 before = item->icon().cacheKey();
    // Each input is a new file under the same name.
    window->setItemThumbnail(item, QString::fromStdU16String(path));
    const QSize grid = window->grid->gridSize();
    if (item->icon().cacheKey() != before && item->icon().availableSizes() != QList<QSize>{grid})
        std::abort();
    window->model->clear();
    return 0;
}
