// Attribute texts of the document format: every text either converts or throws bad_lexical_cast, and
// nothing else; a number that converts reads back from its own decimal form unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <boost/lexical_cast.hpp>

#include "engine/codec/attribute_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const int value = tolv::textToIntOr(text, 0);
        if (!text.empty() && tolv::textToInt(std::to_string(value)) != value)
            std::abort();
    } catch (const boost::bad_lexical_cast&) {
    }
    try {
        tolv::textToInt64Or(text, 0);
    } catch (const boost::bad_lexical_cast&) {
    }
    try {
        tolv::textToDoubleOr(text, 0.0);
    } catch (const boost::bad_lexical_cast&) {
    }
    return 0;
}
