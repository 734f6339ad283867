/*
 * Pins the field values of a default-built TLayerBlend and TBlendParam; no expectation stops the
 * test, so one run reports every default that differs.
 */
#include <gtest/gtest.h>

#include "engine/pixel/blend_params.h"

namespace {

TEST(BlendParams, DefaultsAreThoseOtherCodeRelyOn)
{
    tolv::TLayerBlend lb;
    EXPECT_EQ(lb.op, tolv::PASTE_COPY);
    EXPECT_EQ(lb.opacity, 255);
    EXPECT_EQ(lb.reserved, 1);
    EXPECT_EQ(lb.rowSlot, -1);
    EXPECT_TRUE(lb.touchedRect.isNull());

    tolv::TBlendParam bp;
    EXPECT_EQ(bp.op, tolv::PASTE_COPY);
    EXPECT_EQ(bp.opacity, 255);
    EXPECT_EQ(bp.tolerance, 1);
    EXPECT_EQ(bp.rowSlot, -1);
}

} // namespace
