// Filter scripts come from files other people share. Any bytes, loaded as a filter script and run on a
// layer of each depth with a short budget and a small memory cap, must end (in success or an error
// text a message can show) without crashing, whatever numbers the script hands the host functions.
// The first four bytes size the layers (width and height, 1 to 320 each), so that the host functions'
// bounds on work and memory meet layers of every shape; the rest is the script.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/text_helpers.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"

namespace {

constexpr size_t kSizeBytes = 4;
constexpr int32_t kMaxSide = 320;
// The most bytes a cut message may take: four a unit, and the ellipsis.
constexpr size_t kMaxMessageBytes = tolv::kShownMessageUnits * 4 + 3;

int32_t sideFrom(const uint8_t* bytes)
{
    return 1 + int32_t((uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8) % kMaxSide);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kSizeBytes)
        return 0;
    const int32_t width = sideFrom(data);
    const int32_t height = sideFrom(data + 2);
    const std::string source(reinterpret_cast<const char*>(data + kSizeBytes), size - kSizeBytes);
    tolv::CLuaSandbox::TLimits limits;
    limits.memoryBytes = 16u << 20;
    limits.budgetMsec = 50;
    limits.totalMsec = 150;
    const uint32_t fore = 0xFF000000u;
    const uint32_t back = 0xFFFFFFFFu;
    tolv::CImageTile<tolv::CImage32> colour;
    tolv::CImageTile<tolv::CImage8> grey;
    if (!colour.resize(width, height) || !grey.resize(width, height))
        std::abort();
    colour.setPixel(width / 2, height / 3, 0xFF336699u);
    grey.setPixel(width / 3, height / 2, 200);
    tolv::CMangaFilterProgram program;
    program.setLimits(limits);
    if (!program.load(source.c_str())) {
        if (program.errorMessage().empty() || program.isLoaded() || program.errorMessage().size() > kMaxMessageBytes)
            std::abort();
        return 0;
    }
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, width, height);
    if (!program.runOnImage32(applier, &colour, 350, &fore, &back)
        && (program.errorMessage().empty() || program.errorMessage().size() > kMaxMessageBytes))
        std::abort();
    program.runOnImage8(applier, &grey, 350, &fore, &back);
    if (colour.width() != width || grey.height() != height || applier.cancel)
        std::abort();
    if (program.isLoaded() && program.sandbox().memoryInUse() > limits.memoryBytes)
        std::abort();
    return 0;
}
