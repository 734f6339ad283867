// Whole native documents from outside: the container checks, the verification and the load into a
// document that already holds a layer. A load either succeeds with 1 to 1024 layers or fails and
// leaves that document exactly as it was. Inputs whose page is larger than 1024 pixels on a side are
// passed over, since the page's canvas images alone would exceed the fuzzer's memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"
#include "engine/codec/xml_parser_text.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/page/manga_settings.h"
#include "fuzz/fuzz_input_file.h"

namespace {

void kzpLoadFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// Whether the page the XML part names fits the fuzzer's memory; unreadable parts pass.
bool kzpLoadFuzzSmallPage(const std::u16string& path)
{
    std::vector<uint8_t> xml;
    uint64_t start = 0;
    uint64_t end = 0;
    if (!tolv::readKzpXmlToMemory(path, xml, start, end))
        return true;
    const std::vector<char> text = tolv::xmlParserText(std::string(xml.begin(), xml.end()));
    TiXmlDocument parsed;
    parsed.Parse(text.data());
    const TiXmlElement* root = parsed.RootElement();
    if (!root)
        return true;
    try {
        return tolv::textToInt(tolv::xmlAttributeString(root, "width")) <= 1024
            && tolv::textToInt(tolv::xmlAttributeString(root, "height")) <= 1024;
    } catch (const boost::bad_lexical_cast&) {
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string path = writeFuzzInputFile(u"fuzz_kzp_load.kzp", data, size);
    if (path.empty())
        return 0;
    tolv::isKzpFile(path);
    tolv::verifyKzpFile(path);
    if (kzpLoadFuzzSmallPage(path)) {
        tolv::TMangaSettings settings;
        tolv::CMangaDocument document{nullptr, &settings};
        kzpLoadFuzzCheck(document.clearToEmpty(16, 8));
        int32_t index = -1;
        document.addLayer32(index, false, false)->setName(u"kept");
        tolv::TLoadOption option;
        if (tolv::loadKzpFile(document, path, nullptr, option, nullptr)) {
            kzpLoadFuzzCheck(document.layers.count() >= 1 && document.layers.count() <= 1024);
            kzpLoadFuzzCheck(document.getActiveIndex() >= 0 && document.getActiveIndex() < document.layers.count());
        } else {
            kzpLoadFuzzCheck(document.width == 16 && document.height == 8 && document.layers.count() == 1);
            kzpLoadFuzzCheck(document.getLayer(0)->attributes.name == u"kept");
        }
    }
    tolv::removeFile(path);
    return 0;
}
