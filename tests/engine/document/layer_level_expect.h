#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Slot by slot: the same tiles allocated, the same fills where none is, the same pixels where
// one is.
template <class Level>
void expectSameLevel(const Level& a, const Level& b, const std::string& where)
{
    ASSERT_EQ(a.width(), b.width()) << where;
    ASSERT_EQ(a.height(), b.height()) << where;
    for (int32_t row = 0; row < a.tilesY(); ++row) {
        for (int32_t col = 0; col < a.tilesX(); ++col) {
            typename Level::Pixel fa = 0;
            typename Level::Pixel fb = 0;
            const auto* ta = a.tileAndFill(col, row, fa);
            const auto* tb = b.tileAndFill(col, row, fb);
            const std::string slot = where + " tile " + std::to_string(col) + "," + std::to_string(row);
            ASSERT_EQ(ta != nullptr, tb != nullptr) << slot;
            if (ta)
                EXPECT_TRUE(ta->equals(*tb)) << slot;
            else
                EXPECT_EQ(fa, fb) << slot;
        }
    }
}

// Pixel by pixel, whether a slot holds a tile or only a fill.
template <class Level>
void expectSameLevelPixels(const Level& a, const Level& b, const std::string& where)
{
    ASSERT_EQ(a.width(), b.width()) << where;
    ASSERT_EQ(a.height(), b.height()) << where;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixelValue(x, y), b.pixelValue(x, y)) << where << " pixel " << x << "," << y;
}
