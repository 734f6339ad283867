// One downloaded comic page from the service, exported: whatever the bytes of the native document or
// draft package, the export answers without a crash, and a failed page leaves nothing in the
// destination and no work file behind. A zip's bytes arrive as a package, anything else as a native
// document; the input's size picks the output type and the reduction, so that the corpus reaches
// every way through the export.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "fuzz/fuzz_input_file.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/comicexport/comic_page_export.h"

namespace {

const char* const formats[] = {"KZP", "PNG", "PSD", "JPEG", "BMP", "TIFF"};
constexpr size_t formatCount = sizeof(formats) / sizeof(formats[0]);

bool isEmptyFolder(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QApplication>("fuzz_comic_page_export");
    const bool package = size >= 2 && data[0] == 'P' && data[1] == 'K';
    const std::u16string path =
        writeFuzzInputFile(package ? u"fuzz_comic_page.dci" : u"fuzz_comic_page.kzp", data, size);
    if (path.empty())
        return 0;
    QTemporaryDir out;
    QTemporaryDir work;
    if (!out.isValid() || !work.isValid())
        return 0;
    ComicPageExportChoices choices;
    choices.format = QString::fromLatin1(formats[size % formatCount]);
    choices.factor = size % 4 == 0 ? 0.5 : 1.0;
    choices.psdRasterize = size % 3 != 0;
    choices.printPageNumber = true;
    ComicPageSource page;
    page.index = 1;
    page.path = QString::fromStdU16String(path);
    page.printNumber = 1;
    page.side = tolv::PageSide::right;
    const bool written = exportComicPage(choices, page, out.path(), work.path());
    if ((!written && !isEmptyFolder(out.path())) || !isEmptyFolder(work.path()))
        std::abort();
    return 0;
}
