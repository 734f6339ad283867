// Whether a native document from outside names a cloud artwork: whatever the bytes, the answer comes
// without a crash, and a file that is said to name one is never also reported unreadable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>

#include "fuzz/fuzz_input_file.h"
#include "ui/kesv/artwork_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string path = writeFuzzInputFile(u"fuzz_artwork_metadata.kzp", data, size);
    if (path.empty())
        return 0;
    bool failed = false;
    if (readArtworkMetadata(failed, QString::fromStdU16String(path)) && failed)
        std::abort();
    return 0;
}
