// The quick reads of native documents from outside: the summary and the stored thumbnail. Either
// fails cleanly; a thumbnail that is read has a size a canvas can have.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/format/kzp_container.h"
#include "engine/image/image32.h"
#include "fuzz/fuzz_input_file.h"

namespace {

void kzpSummaryFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string path = writeFuzzInputFile(u"fuzz_kzp_summary.kzp", data, size);
    if (path.empty())
        return 0;
    tolv::TDocInfo info;
    if (tolv::loadKzpInfo(path, info))
        kzpSummaryFuzzCheck(info.layerCount >= 0 && info.comicFrameCount >= 0);
    tolv::CImage32 thumbnail;
    int32_t width = 0;
    int32_t height = 0;
    if (tolv::loadKzpThumbnail(thumbnail, path, width, height))
        kzpSummaryFuzzCheck(thumbnail.width >= 1 && thumbnail.width <= 32760 && thumbnail.height >= 1
                            && thumbnail.height <= 32760);
    tolv::removeFile(path);
    return 0;
}
