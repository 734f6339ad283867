#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tolv {

// The floor square roots of the values below this, which the sub-sample rows of small dabs ask
// for many times per dab, from a table.
inline constexpr int64_t discSmallRootCount = 8192;

constexpr std::array<uint8_t, discSmallRootCount> makeDiscSmallRoots()
{
    std::array<uint8_t, discSmallRootCount> roots{};
    int64_t q = 0;
    for (int64_t v = 0; v < discSmallRootCount; ++v) {
        while ((q + 1) * (q + 1) <= v)
            ++q;
        roots[size_t(v)] = uint8_t(q);
    }
    return roots;
}

inline constexpr std::array<uint8_t, discSmallRootCount> discSmallRoots = makeDiscSmallRoots();

// Largest q with q * q <= v, for v >= 0.
inline int64_t discFloorSqrt(int64_t v)
{
    if (v < discSmallRootCount)
        return discSmallRoots[size_t(v)];
    int64_t q = int64_t(std::sqrt(double(v)));
    while (q > 0 && q * q > v)
        --q;
    while ((q + 1) * (q + 1) <= v)
        ++q;
    return q;
}

// The half widths floor(sqrt(R^2 - d^2 - 1)) of a disc of squared radius R^2, in whatever unit
// its caller measures, at whole offsets d from its centre, kept from one dab to the next: the dabs
// of a stroke mostly share one radius (a mouse, or a pen whose size does not follow the pressure),
// and from the second dab of a radius on the rows read their widths instead of taking square
// roots. A dab of another radius works them out as it goes and keeps nothing, so that strokes
// whose radius changes with every dab pay for no table. Radii of more than kMaxKeptLimit units are
// not kept, nor those whose widths all come from the small roots' table. Not for use from two
// threads at once, except after fillAll until the next startDab: then limit and at only read.
class TDiscWidths {
public:
    static constexpr int64_t kMaxKeptLimit = 4096;

    // Before each dab: the disc's squared radius. The second dab of a radius keeps it (where it
    // is worth keeping); otherwise a new radius resets and the same one leaves all as it was,
    // without a branch: the radii of a pen whose size follows the pressure change at every few
    // dabs, too unevenly to be foreseen.
    void startDab(int64_t radius2)
    {
        const bool same = radius2 == radius2_;
        if (radius2 > discSmallRootCount && same && !kept_) {
            keepRadius(radius2);
            return;
        }
        radius2_ = radius2;
        limitKnown_ = limitKnown_ && same;
        kept_ = kept_ && same;
        filled_ = filled_ && same;
    }

    // floor(sqrt(R^2 - 1)), the largest |d| that has a width; -1 for R^2 <= 0.
    int64_t limit()
    {
        if (!limitKnown_) {
            limit_ = radius2_ > 0 ? discFloorSqrt(radius2_ - 1) : -1;
            limitKnown_ = true;
        }
        return limit_;
    }

    // Every width of the current radius worked out now (once per kept radius), so that the bands
    // of a dab drawn on several threads may read them (and the limit) at once. Inline: the rows of
    // every dab of a radius that is not kept (a pen whose size follows the pressure) ask, and
    // find nothing to do.
    void fillAll()
    {
        limit();
        if (kept_ && !filled_)
            fillKept();
    }

    // After fillAll: the kept widths of the current radius, table[d] for |d| <= limit(); null
    // where the radius's widths are not kept.
    const int64_t* filledWidths() const { return kept_ && filled_ ? widths_.data() + limit_ : nullptr; }

    // The half width at offset d, or -1 where |d| exceeds the limit.
    int64_t at(int64_t d)
    {
        if (!kept_) {
            const int64_t room = radius2_ - d * d;
            return room > 0 ? discFloorSqrt(room - 1) : -1;
        }
        if (d < -limit_ || d > limit_)
            return -1;
        const size_t i = size_t(d + limit_);
        if (stamps_[i] != generation_) {
            stamps_[i] = generation_;
            widths_[i] = discFloorSqrt(radius2_ - d * d - 1);
        }
        return widths_[i];
    }

private:
    void keepRadius(int64_t radius2);
    void fillKept();

    int64_t radius2_ = -1;
    int64_t limit_ = -1;
    bool limitKnown_ = false;
    bool kept_ = false;
    // Every width of the current generation is stamped.
    bool filled_ = false;
    // The widths of the current radius are those whose stamp is the current generation.
    uint32_t generation_ = 0;
    std::vector<int64_t> widths_;
    std::vector<uint32_t> stamps_;
};

// The two kinds of rows a round dab measures its disc along: the rows of its sub-sample grid and
// the corner rows of its pixels (1/8 pixel units).
struct TDabWidths {
    TDiscWidths subRows;
    TDiscWidths cornerRows;
};

} // namespace tolv
