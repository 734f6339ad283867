#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/wide_string_copy.h"

namespace {

TEST(WideStringCopy, CopiesEveryUnitAndEndsWithZero)
{
    // An embedded zero and a surrogate pair are copied unit for unit.
    const std::u16string cases[] = {u"", u"ab", std::u16string(u"a\0b", 3), u"\U0001F600x"};
    for (const std::u16string& text : cases) {
        char16_t* copy = tolv::copyWideString(text);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::u16string(copy, text.size()), text);
        EXPECT_EQ(copy[text.size()], u'\0');
        std::free(copy);
    }
}

} // namespace
