#include <gtest/gtest.h>

#include <cstdint>

#include "engine/codec/psd_resource_signature.h"

namespace {

TEST(PsdResourceSignature, OnlyTheImageResourceMarkMatches)
{
    const uint8_t mark[] = {'8', 'B', 'I', 'M'};
    const uint8_t other[] = {'8', 'B', 'P', 'S'};
    EXPECT_TRUE(tolv::isPsdResourceSignature(mark));
    EXPECT_FALSE(tolv::isPsdResourceSignature(other));
    EXPECT_FALSE(tolv::isPsdResourceSignature(nullptr));
}

} // namespace
