#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/io/png_read.h"
#include "ui/features/timelapse/timelapse_folders.h"

// The bytes as a timelapse frame's name, whose time is valid only when its first 14 characters are
// digits, and as the frame file whose PNG header gives its size, or a code and no size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = QString::fromUtf8(bytes);
    if (timelapseFrameTime(name).isValid()) {
        if (name.size() < 14)
            std::abort();
        for (qsizetype i = 0; i < 14; ++i)
            if (!name[i].isDigit())
                std::abort();
    }

    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(bytes);
    file.close();
    int32_t width = -1;
    int32_t height = -1;
    const int32_t code = tolv::readPngSize(file.fileName().toStdU16String(), &width, &height);
    if (code == 0 && (width < 1 || height < 1))
        std::abort();
    if (code < tolv::PNG_READ_OK || code > tolv::PNG_READ_FAILED)
        std::abort();
    return 0;
}
