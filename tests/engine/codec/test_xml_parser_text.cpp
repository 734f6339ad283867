#include "engine/codec/xml_parser_text.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace {

// Two readable pages followed by one that is not: bytes placed at the end of the readable part
// are followed by nothing a reader may touch, so reading past them faults even in code that is
// not built with the address sanitizer (the system's TinyXml).
class XmlGuardedBytes {
public:
    XmlGuardedBytes()
    {
        page_ = size_t(sysconf(_SC_PAGESIZE));
        void* memory = mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        memory_ = static_cast<char*>(memory);
        if (mprotect(memory_ + 2 * page_, page_, PROT_NONE) != 0) {
            munmap(memory_, 3 * page_);
            memory_ = nullptr;
        }
    }
    ~XmlGuardedBytes()
    {
        if (memory_)
            munmap(memory_, 3 * page_);
    }
    XmlGuardedBytes(const XmlGuardedBytes&) = delete;
    XmlGuardedBytes& operator=(const XmlGuardedBytes&) = delete;

    bool valid() const { return memory_ != nullptr; }

    // The bytes copied so that their last one is the last readable byte.
    const char* placeAtEnd(const char* bytes, size_t size)
    {
        char* at = memory_ + 2 * page_ - size;
        std::memcpy(at, bytes, size);
        return at;
    }

private:
    size_t page_ = 0;
    char* memory_ = nullptr;
};

} // namespace

// Text cut inside a UTF-8 sequence, as a file or a reply may end: the text itself has no
// terminator, and the copy the parser reads is all there is after it. A UTF-8 byte order mark
// puts TinyXml into UTF-8 mode, where it steps over whole sequences.
TEST(XmlParserText, TextEndingInsideASequenceStaysInsideTheCopy)
{
    struct TCase {
        const char* name;
        std::string text;
        bool parses;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const TCase cases[] = {
        {"element text", bom + "<a>\xF0", false},
        {"attribute value", bom + "<a b=\"\xF0", false},
        {"element name", bom + "<\xF0>\xF0", false},
        {"three-byte lead", bom + "<a>\xE3", false},
        {"attribute name", bom + "<a b\xF0", false},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xF0", false},
        {"whole document", bom + "<a b=\"\xC3\xA9\"/>", true},
    };
    XmlGuardedBytes source;
    XmlGuardedBytes parsed;
    ASSERT_TRUE(source.valid() && parsed.valid());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* text = source.placeAtEnd(c.text.data(), c.text.size());
        const std::vector<char> copy = tolv::xmlParserText(std::string_view(text, c.text.size()));
        ASSERT_EQ(copy.size(), c.text.size() + tolv::xmlParserTextPadding);
        EXPECT_EQ(std::string(copy.data(), c.text.size()), c.text);

        TiXmlDocument document;
        document.Parse(parsed.placeAtEnd(copy.data(), copy.size()));
        EXPECT_EQ(document.Error(), !c.parses) << document.ErrorDesc();
        if (c.parses) {
            ASSERT_NE(document.RootElement(), nullptr);
            EXPECT_STREQ(document.RootElement()->Attribute("b"), "\xC3\xA9");
        }
    }
}
