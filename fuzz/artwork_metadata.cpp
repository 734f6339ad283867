// Whether a native document from outside names a cloud artwork: whatever the bytes, the answer comes
// without a crash, and a file that is said to name one is never also reported unreadable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>

#include "engine/base/file.h"
#include "engine/base/file_paths.h"
#include "ui/cloud/artwork_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return 0;
    static const std::u16string folder = tolv::systemTempFolderPath();
    if (folder.empty())
        return 0;
    const std::u16string path = folder + u"fuzz_artwork_metadata.kzp";
    {
        tolv::CFile file;
        if (!file.openWrite(path))
            return 0;
        if (size > 0)
            file.write(data, int64_t(size));
    }
    bool failed = false;
    if (readArtworkMetadata(failed, QString::fromStdU16String(path)) && failed)
        std::abort();
    return 0;
}
