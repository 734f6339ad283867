#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TiXmlDocument;

namespace tolv {

// The XML parser descends once per nested element, so a forged part nested thousands deep would
// exhaust the stack; parts are refused before parsing when they nest deeper than this.
inline constexpr int xmlPartMaxDepth = 64;

// Whether no element of the text lies deeper than maxDepth. Comments, CDATA sections, declarations
// and quoted attribute values are stepped over as the parser steps over them; anything else that
// opens a tag without closing it counts as one level, so the answer errs on the safe side.
bool xmlNestingWithin(std::string_view text, int maxDepth);

// The most child elements named child that the first element named parent directly under the root
// keeps: the parser builds every element of a part, so a part listing millions of them is cut to
// what its reader takes before it is parsed. A count of 0 cuts nothing.
struct TXmlChildLimit {
    std::string_view parent;
    std::string_view child;
    int32_t count = 0;
};

// Where the children past the limit begin and where the parent's end tag begins, in text whose
// nesting is within xmlPartMaxDepth; false when nothing is cut.
bool xmlChildrenPastLimit(std::string_view text, const TXmlChildLimit& limit, size_t& from, size_t& to);

// Parses XML part bytes: nesting bounded as above, children cut to the limit, carriage returns and
// CR-LF pairs turned into line feeds as the parser's own file loader does. False when refused or
// when the text does not parse.
bool parseXmlPart(const uint8_t* data, size_t size, TiXmlDocument& document, const TXmlChildLimit& limit = {});
// The same for a part file, read whole; a missing or empty file fails.
bool loadXmlPartFile(const std::u16string& path, TiXmlDocument& document, const TXmlChildLimit& limit = {});

} // namespace tolv
