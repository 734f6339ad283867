// Gradient presets as JSON text. Any text must be read or refused; a gradient that was read must
// build its colour table, and its written form must read back and write again to the same anchors,
// still in position order. Anchors that share a position may trade places on the way: the reader
// pins only the first anchor of an empty gradient to an end and the sort need not keep the order
// of equal positions, so the anchor lists are compared as sets.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <picojson.h>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_table.h"

namespace {

void gradientFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// The written text with its anchors in a fixed order, after checking that they are in position order.
std::string gradientFuzzCanonical(const std::string& written)
{
    picojson::value root;
    gradientFuzzCheck(picojson::parse(root, written).empty() && root.is<picojson::object>());
    picojson::value& list = root.get<picojson::object>()["anchorList"];
    gradientFuzzCheck(list.is<picojson::array>());
    picojson::array& anchors = list.get<picojson::array>();
    for (size_t i = 1; i < anchors.size(); ++i)
        gradientFuzzCheck(anchors[i - 1].get("pos").get<double>() <= anchors[i].get("pos").get<double>());
    std::sort(anchors.begin(), anchors.end(),
              [](const picojson::value& a, const picojson::value& b) { return a.serialize() < b.serialize(); });
    return root.serialize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tolv::TGradient gradient;
    if (!gradient.readJson(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    tolv::TGradientTable table;
    gradientFuzzCheck(gradient.buildTable(table, 0xff204060u, 0x80c0a0e0u));

    std::string written;
    gradient.writeJson(written);
    tolv::TGradient again;
    gradientFuzzCheck(again.readJson(written));
    std::string rewritten;
    again.writeJson(rewritten);
    gradientFuzzCheck(gradientFuzzCanonical(rewritten) == gradientFuzzCanonical(written));
    return 0;
}
