#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/document/manga_document.h"
#include "engine/io/psd_read.h"

// Any bytes as a PSD file into a document, plain and with both layer conversions. A refusal
// always says why, and a success carries no reason.
namespace {

void psdReadChecked(const uint8_t* data, size_t size, tolv::TPsdReadOptions& options)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    const bool ok = tolv::readPsdMemory(data, size, document, options, nullptr);
    if (ok != (options.problem.failure == tolv::TOpenFailure::none))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TPsdReadOptions options;
    psdReadChecked(data, size, options);
    options.reduceMonochrome = 1;
    options.lumaToAlpha = 1;
    psdReadChecked(data, size, options);
    return 0;
}
