#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "engine/codec/attribute_number.h"

namespace {

TEST(TextToNumber, EmptyTextGivesZeroOrDefault)
{
    EXPECT_EQ(tolv::textToInt(""), 0);
    EXPECT_EQ(tolv::textToIntOr("", 7), 7);
    EXPECT_EQ(tolv::textToInt64Or("", -3), -3);
    EXPECT_EQ(tolv::textToDouble(""), 0.0);
    EXPECT_EQ(tolv::textToDoubleOr("", 2.5), 2.5);
}

TEST(TextToNumber, WholeNumbersConvert)
{
    EXPECT_EQ(tolv::textToInt("-5"), -5);
    EXPECT_EQ(tolv::textToInt("+5"), 5);
    EXPECT_EQ(tolv::textToIntOr("2147483647", 0), 2147483647);
    EXPECT_EQ(tolv::textToInt64Or("4294967296", 0), 4294967296LL);
    EXPECT_EQ(tolv::textToDouble("0.5"), 0.5);
    EXPECT_EQ(tolv::textToDouble("1e3"), 1000.0);
}

TEST(TextToNumber, AnythingElseRaises)
{
    for (const char* text : {"12px", "-", "+", " 5", "5 ", "2147483648", "1.5", "x"})
        EXPECT_THROW(tolv::textToInt(text), boost::bad_lexical_cast) << text;
    for (const char* text : {"1e", "-", "0.5.", " 1", "1f", "e3"})
        EXPECT_THROW(tolv::textToDouble(text), boost::bad_lexical_cast) << text;
}

} // namespace
