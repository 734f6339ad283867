// Image files as the user opens them: the bytes go into an in-memory file that readPictureFile opens
// by its path as a layer, a reference or a material is opened (PNG through the engine's reader), that
// loadImageFile opens through Qt, the format found from the content, and that readQImage reads again
// in Qt's own format, as cloud pictures and video frames are. Any file must load or be refused; a
// loaded image has a size, and a refused picture is null.
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtGlobal>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"

namespace {

constexpr int kImageFuzzLimitMB = 16;

// One in-memory file for the whole run, rewritten for each input.
struct TImageFuzzFile {
    int fd = -1;
    QString path;

    TImageFuzzFile()
    {
        fd = memfd_create("redud-fuzz-image", 0);
        if (fd < 0)
            std::abort();
        path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        // The decoders' complaints about broken files would only slow the run down.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        // A lower decode limit keeps a mutated header from making runs allocate and decode
        // hundreds of megabytes; files within it take the same path through the loader.
        tolv::setImageReadLimitMB(kImageFuzzLimitMB);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TImageFuzzFile file;
    if (ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data, size, 0) != ssize_t(size))
        std::abort();
    tolv::CImage32 picture32;
    if (tolv::readPictureFile(file.path, picture32).ok() && (picture32.width <= 0 || picture32.height <= 0))
        std::abort();
    tolv::CImage32 image;
    if (tolv::loadImageFile(file.path, image) && (image.width <= 0 || image.height <= 0))
        std::abort();
    QImage picture;
    QImageReader reader(file.path);
    if (tolv::readQImage(reader, picture).ok() == picture.isNull())
        std::abort();
    return 0;
}
