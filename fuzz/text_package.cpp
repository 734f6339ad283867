#include <cstddef>
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/io/text_package.h"

// Any bytes as a zipped canvas-and-text package into a document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::importCanvasTextPackageMemory(document, data, size, nullptr);
    return 0;
}
