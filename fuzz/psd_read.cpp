#include <cstddef>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/io/psd_read.h"

// Any bytes as a PSD file into a document, plain and with both layer conversions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    tolv::readPsdMemory(data, size, document, options, nullptr);
    options.reduceMonochrome = 1;
    options.lumaToAlpha = 1;
    tolv::readPsdMemory(data, size, document, options, nullptr);
    return 0;
}
