#pragma once

#include <QImage>

#include <array>

// The reduced levels of the reference picture: level k (1 to 8) at scale 2^-k, each made from the one
// above by taking the top-left pixel of every 2 x 2 block, so that a picture far zoomed out is drawn
// from a small image instead of being resampled from full size.
class ReferencePyramid {
public:
    static constexpr int levelCount = 8;

    // Sizes every level to int(W x 2^-k) by int(H x 2^-k), rounded up to even, at least 1, cleared.
    void build(const QImage& source);
    // Fills each level from the one above; level 1 from the picture.
    void downsample();
    // Level k of 1 .. levelCount; the picture for 0.
    const QImage& level(int k) const { return k <= 0 ? *source_ : levels_[size_t(k - 1)]; }
    // The level the view draws at scale s (device pixels per picture pixel): 0 (the picture) above
    // 1/2, k for s in (2^-(k+1), 2^-k] up to 7, -1 (nothing drawn) at 2^-8 and below.
    static int levelForScale(double s);

private:
    const QImage* source_ = nullptr;
    std::array<QImage, levelCount> levels_;
};
