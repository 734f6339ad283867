// Gradient presets as JSON text. Any text must be read or refused; a gradient that was read must
// build its colour table, and written and read again it must settle: the reader pins only the first
// anchor of an empty gradient to an end, so an anchor written at 6 / 65535 (0.0001, its place beside
// the start) comes back at 0 when it is read first, and that may take one more write and read. From
// then on the text stays the same, except that anchors sharing a position may trade places (the
// pinning again, and a sort that need not keep the order of equal positions): the anchor lists are
// compared as sets, and each written list must be in position order.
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

// The gradient written, read back into a fresh one and written again.
std::string gradientFuzzCycle(const std::string& written)
{
    tolv::TGradient again;
    gradientFuzzCheck(again.readJson(written));
    std::string rewritten;
    again.writeJson(rewritten);
    return rewritten;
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
    const std::string settled = gradientFuzzCycle(written);
    gradientFuzzCheck(gradientFuzzCanonical(gradientFuzzCycle(settled)) == gradientFuzzCanonical(settled));
    return 0;
}
