// Filter scripts come from files other people share. Any bytes, loaded as a filter script and run on a
// small layer of each depth with a short budget and a small memory cap, must end (in success or an
// error text) without crashing, whatever numbers the script hands the host functions.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    tolv::CLuaSandbox::TLimits limits;
    limits.memoryBytes = 16u << 20;
    limits.budgetMsec = 50;
    limits.totalMsec = 150;
    const uint32_t fore = 0xFF000000u;
    const uint32_t back = 0xFFFFFFFFu;
    tolv::CImageTile<tolv::CImage32> colour;
    tolv::CImageTile<tolv::CImage8> grey;
    if (!colour.resize(24, 16) || !grey.resize(24, 16))
        std::abort();
    colour.setPixel(3, 4, 0xFF336699u);
    grey.setPixel(5, 6, 200);
    tolv::CMangaFilterProgram program;
    program.setLimits(limits);
    if (!program.load(source.c_str())) {
        if (program.errorMessage().empty() || program.isLoaded())
            std::abort();
        return 0;
    }
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, 24, 16);
    if (!program.runOnImage32(applier, &colour, 350, &fore, &back) && program.errorMessage().empty())
        std::abort();
    program.runOnImage8(applier, &grey, 350, &fore, &back);
    if (colour.width() != 24 || grey.height() != 16)
        std::abort();
    return 0;
}
