#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/colour/bounded_json.h"
#include "engine/io/text_package.h"

// Any bytes as text.json through the bounded parser and the item reader, and as a colour text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    picojson::value root;
    if (tolv::parseBoundedJson(text, root, size_t(4) << 20, 100)) {
        tolv::TTextPackageItems items;
        tolv::parseTextJson(items, root, nullptr);
    }
    tolv::parseHexColor(text, 0xFF000000u);
    return 0;
}
