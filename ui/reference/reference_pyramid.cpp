/*
 * Keeps half-size copies of a picture and tells which of them suits a drawing scale. build keeps
 * the picture's address and sizes the levels, then downsample fills them in ascending order, as
 * each one reads the level before it.
 */
#include "ui/reference/reference_pyramid.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image32_halve.h"

namespace {

// The finest reduced level drawn: below its range the picture is too small to be seen.
constexpr int referenceFinestDrawnLevel = 7;

// A side of 6 at level 1 gives 3, made even as 4; a side of 3 at level 2 gives 0, raised to 1.
int referenceLevelSide(int side, int level)
{
    int reduced = int(std::ldexp(double(side), -level));
    reduced += reduced & 1;
    return std::max(reduced, 1);
}

} // namespace

void ReferencePyramid::build(const QImage& source)
{
    // Only the address is kept, so the picture must outlive its use here.
    source_ = &source;
    for (int k = 1; k <= levelCount; ++k) {
        QImage& level = levels_[size_t(k - 1)];
        level = QImage(referenceLevelSide(source.width(), k), referenceLevelSide(source.height(), k),
                       QImage::Format_ARGB32);
        level.fill(0);
    }
}

void ReferencePyramid::downsample()
{
    if (!source_)
        return;
    for (int k = 1; k <= levelCount; ++k) {
        const QImage& above = level(k - 1);
        QImage& target = levels_[size_t(k - 1)];
        if (above.isNull() || target.isNull() || above.format() != QImage::Format_ARGB32)
            continue;
        tolv::halveTopLeft32(reinterpret_cast<const uint32_t*>(above.constBits()), above.width(), above.height(),
                             int32_t(above.bytesPerLine() / 4), reinterpret_cast<uint32_t*>(target.bits()),
                             target.width(), target.height(), int32_t(target.bytesPerLine() / 4));
    }
}

int ReferencePyramid::levelForScale(double s)
{
    if (s > 0.5)
        return 0;
    for (int k = 1; k <= referenceFinestDrawnLevel; ++k)
        if (s > std::ldexp(1.0, -(k + 1)))
            return k;
    return -1;
}
