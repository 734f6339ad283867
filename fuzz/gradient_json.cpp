// Gradient presets as JSON text. Any text must be read or refused; a gradient that was read must
// build its colour table, and its written form must read back and write again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TGradient gradient;
    if (!gradient.readJson(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    tolv::TGradientTable table;
    if (!gradient.buildTable(table, 0xff204060u, 0x80c0a0e0u))
        std::abort();

    std::string written;
    gradient.writeJson(written);
    tolv::TGradient again;
    std::string rewritten;
    if (!again.readJson(written))
        std::abort();
    again.writeJson(rewritten);
    if (rewritten != written)
        std::abort();
    return 0;
}
