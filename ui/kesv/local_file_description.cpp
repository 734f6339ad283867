#include "ui/kesv/local_file_description.h"

#include <QFileInfo>

#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/kesvmodel/kesv_file.h"

bool describeLocalImageFile(const QString& path, Kesv::ImageFile& file)
{
    file.importFromFileName(path);
    if (QFileInfo(path).suffix().toLower() != QLatin1String("kzp"))
        return true;
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    if (!tolv::loadKzpFile(document, path.toStdU16String(), nullptr, load, nullptr))
        return false;
    file.importFromMangaEngine(document);
    return true;
}
