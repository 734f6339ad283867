#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/document/manga_document.h"
#include "engine/io/text_package.h"

// Any bytes as a zipped canvas-and-text package into a document. The refusals that name a reason
// always carry one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    tolv::TOpenProblem problem;
    const int32_t code = tolv::importCanvasTextPackageMemory(document, data, size, nullptr, &problem);
    const bool named = code == tolv::PACKAGE_UNSUPPORTED || code == tolv::PACKAGE_TOO_LARGE;
    if (named != (problem.failure != tolv::TOpenFailure::none))
        std::abort();
    return 0;
}
