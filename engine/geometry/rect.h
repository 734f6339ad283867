#pragma once

#include <cstdint>
#include <vector>

namespace tolv {

// Integer rectangle: left, top, width, height; right and bottom edges are exclusive.
// All four fields 0 is the null rectangle, meaning "no area": union, intersection, alignment and
// inflation treat it as empty. A zero size at a non-zero origin is not null. Negative sizes are
// kept as they are except by clipToSize.
struct TRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    TRect() = default;
    TRect(int32_t x_, int32_t y_, int32_t w_, int32_t h_) : x(x_), y(y_), w(w_), h(h_) {}

    void set(int32_t x_, int32_t y_, int32_t w_, int32_t h_)
    {
        x = x_;
        y = y_;
        w = w_;
        h = h_;
    }
    void assign(const TRect& other) { *this = other; }
    void clear() { set(0, 0, 0, 0); }
    // (x + d, y + d, w - 2d, h - 2d).
    void setInset(int32_t x_, int32_t y_, int32_t w_, int32_t h_, int32_t d)
    {
        set(x_ + d, y_ + d, w_ - 2 * d, h_ - 2 * d);
    }

    bool isNull() const { return x == 0 && y == 0 && w == 0 && h == 0; }
    bool equals(const TRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator==(const TRect& o) const { return equals(o); }
    // True for exactly (0, 0, width, height).
    bool equalsSize(int32_t width, int32_t height) const { return x == 0 && y == 0 && w == width && h == height; }
    bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // Coinciding edges count as inside.
    bool containsRect(const TRect& o) const { return o.x >= x && o.y >= y && x + w >= o.x + o.w && y + h >= o.y + o.h; }
    // True when the rectangle touches an image of the given size.
    bool overlapsArea(int32_t width, int32_t height) const { return x + w > 0 && y + h > 0 && x < width && y < height; }

    // Inline: the brush walk unites every dab's square.
    void unite(const TRect& other)
    {
        if (other.isNull())
            return;
        if (isNull()) {
            *this = other;
            return;
        }
        if (other.x < x) {
            w += x - other.x;
            x = other.x;
        }
        if (other.y < y) {
            h += y - other.y;
            y = other.y;
        }
        if (x + w < other.x + other.w)
            w = other.x + other.w - x;
        if (y + h < other.y + other.h)
            h = other.y + other.h - y;
    }
    void unitePoint(int32_t px, int32_t py) { unite(TRect(px, py, 1, 1)); }
    // Moves the left and top edges down to the grid and grows the size to grid multiples reaching the
    // old right and bottom edges; with step 128 this is the tile range of an area. A step below 1
    // leaves that axis as it is.
    void alignOut(int32_t ax, int32_t ay);
    void alignOut(int32_t step) { alignOut(step, step); }
    // Grows by dx on the left and right and dy on the top and bottom; negative values shrink.
    void inflate(int32_t dx, int32_t dy);
    // Divides all four fields by n, truncating toward zero; n = 0 leaves the rectangle as it is.
    void divide(int32_t n);
    void clipToSize(int32_t width, int32_t height);

    // Appends to list (not cleared) the parts of this rectangle that other leaves uncovered: at most
    // three pieces, some of which may have zero or negative size and are to be skipped by the caller.
    // code tells the case: 0 other null, 1 equal, 2 apart, 3 other inside, 4 one side cut,
    // 5 one corner cut, 6 one band left, 7 other covers this. Returns false only when other equals
    // this rectangle.
    bool subtract(const TRect& other, std::vector<TRect>& list, int& code) const;

    // Bounding-box size of this rectangle's w x h turned by angle radians about its centre.
    void rotatedSize(double angle, double& outWidth, double& outHeight) const;
};

// Writes the intersection of a and b into out (which may be a or b); touching or apart rectangles,
// and a null argument, give the null rectangle.
void intersectRect(TRect& out, const TRect& a, const TRect& b);

// The largest rectangle of aspect ratio aw:ah that fits in w x h, at (0, 0); ah = 0 counts as square.
void fitAspect(int32_t w, int32_t h, int32_t aw, int32_t ah, TRect& out);

// Double-precision box; empty while its width or height is negative.
struct TRectD {
    double x = 0.0;
    double y = 0.0;
    double w = -1.0;
    double h = -1.0;

    TRectD() = default;
    TRectD(double x_, double y_, double w_, double h_) : x(x_), y(y_), w(w_), h(h_) {}

    bool isEmpty() const { return w < 0.0 || h < 0.0; }
    // Grows the box to include the point; an empty box becomes the point itself.
    void unitePoint(double px, double py);
};

} // namespace tolv
