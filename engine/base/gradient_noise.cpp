/*
 * Computes lattice noise by hashing the eight corners of the cell around a point through a
 * permutation table, then blending the corners' gradient values by the position inside the cell.
 * The fractal form sums that noise at doubling frequencies and passes the same table and period to
 * each octave.
 */
#include "engine/base/gradient_noise.h"

#include "engine/base/noise_lattice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tolv {

namespace {

constexpr int noiseReference[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Written twice so that a table value plus a stepped cell number needs no wrapping: the largest
// index is 255 + 256 = 511.
const std::array<int, 512> noiseTable = [] {
    std::array<int, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[size_t(i)] = noiseReference[i & 255];
    return table;
}();

} // namespace

const int* referenceNoisePermutation()
{
    return noiseTable.data();
}

double gradientNoise(double x, double y, double z, int repeat, const int* table)
{
    const int* p = table ? table : noiseTable.data();
    const TNoiseAxis ax = noiseAxis(x, repeat);
    const TNoiseAxis ay = noiseAxis(y, repeat);
    const TNoiseAxis az = noiseAxis(z, repeat);
    // Without a repeat, this mask still gives the lattice a period of 256 cells.
    const int xi = int(ax.cell & 255);
    const int yi = int(ay.cell & 255);
    const int zi = int(az.cell & 255);
    // With repeat 4, cell 3 is followed by cell 0. Without a repeat, 255 is followed by 256, which
    // reads the same entries as 0 through the table's second copy.
    const auto next = [repeat](int i) { return repeat > 0 ? (i + 1) % repeat : i + 1; };
    const double xf = ax.fraction;
    const double yf = ay.fraction;
    const double zf = az.fraction;
    // The three letters give the corner in x, y, z order: a is the point's own cell on that axis
    // and b the next one. For each b, the matching fraction is passed below minus 1, which
    // measures the offset from that farther corner.
    const int aaa = p[p[p[xi] + yi] + zi];
    const int aba = p[p[p[xi] + next(yi)] + zi];
    const int aab = p[p[p[xi] + yi] + next(zi)];
    const int abb = p[p[p[xi] + next(yi)] + next(zi)];
    const int baa = p[p[p[next(xi)] + yi] + zi];
    const int bba = p[p[p[next(xi)] + next(yi)] + zi];
    const int bab = p[p[p[next(xi)] + yi] + next(zi)];
    const int bbb = p[p[p[next(xi)] + next(yi)] + next(zi)];
    const double u = noiseFade(xf);
    const double v = noiseFade(yf);
    const double w = noiseFade(zf);
    // The blend goes along x, then y, then z; y1 is the near z face and y2 the far one.
    const double y1 = noiseLerp(noiseLerp(noiseGrad(aaa, xf, yf, zf), noiseGrad(baa, xf - 1, yf, zf), u),
                                noiseLerp(noiseGrad(aba, xf, yf - 1, zf), noiseGrad(bba, xf - 1, yf - 1, zf), u), v);
    const double y2 =
        noiseLerp(noiseLerp(noiseGrad(aab, xf, yf, zf - 1), noiseGrad(bab, xf - 1, yf, zf - 1), u),
                  noiseLerp(noiseGrad(abb, xf, yf - 1, zf - 1), noiseGrad(bbb, xf - 1, yf - 1, zf - 1), u), v);
    return (noiseLerp(y1, y2, w) + 1.0) / 2.0;
}

double fractalNoise(double x, double y, double z, int octaves, double persistence, int repeat, const int* table)
{
    double total = 0.0;
    double frequency = 1.0;
    double amplitude = 1.0;
    double weights = 0.0;
    for (int i = 0; i < std::max(octaves, 1); ++i) {
        // The period applies to the scaled position, so with repeat 4 the second octave repeats
        // every 2 units and the sum still every 4.
        total += gradientNoise(x * frequency, y * frequency, z * frequency, repeat, table) * amplitude;
        // Three octaves at persistence 0.5 weigh 1, 0.5 and 0.25, so the total is divided by 1.75.
        weights += amplitude;
        amplitude *= persistence;
        frequency *= 2.0;
    }
    // A negative persistence can cancel the weights: two octaves at -1 give 1 - 1 = 0.
    return weights == 0.0 ? 0.0 : total / weights;
}

} // namespace tolv
