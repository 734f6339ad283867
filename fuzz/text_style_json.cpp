#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/font_family.h"
#include "engine/text/text_style.h"
#include "engine/text/text_style_json.h"

// Any bytes as a stored text style: read into a style with a family and a line, written back when
// read, and read again from what was written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tolv::CFontFamilyBase own(u"Own", u"Own", 0, false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    tolv::TTextStyle style;
    style.setFamily(&own);
    style.addLine(u"line");
    if (tolv::textStyleFromJson(style, text)) {
        std::string written;
        tolv::textStyleToJson(style, written);
        tolv::TTextStyle back;
        if (!tolv::textStyleFromJson(back, written))
            __builtin_trap();
    }
    return 0;
}
