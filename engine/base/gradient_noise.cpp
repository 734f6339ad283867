#include "engine/base/gradient_noise.h"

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

const std::array<int, 512> noiseTable = [] {
    std::array<int, 512> table{};
    for (int i = 0; i < 512; ++i)
        table[size_t(i)] = noiseReference[i & 255];
    return table;
}();

double noiseFade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double noiseLerp(double a, double b, double t)
{
    return a + t * (b - a);
}

// Perlin's twelve gradients (four of them twice) as the sum of two signed coordinates, picked by
// the hash's low four bits without a branch: the hash is random, so a switch mispredicts half the
// time. Each sum is the same IEEE operation as writing it out, so the values do not change.
struct TNoiseGradient {
    uint8_t first;
    uint8_t second;
    double firstSign;
    double secondSign;
};
constexpr uint8_t gx = 0;
constexpr uint8_t gy = 1;
constexpr uint8_t gz = 2;
constexpr TNoiseGradient noiseGradients[16] = {
    {gx, gy, 1.0, 1.0},  {gx, gy, -1.0, 1.0},  {gx, gy, 1.0, -1.0},  {gx, gy, -1.0, -1.0},
    {gx, gz, 1.0, 1.0},  {gx, gz, -1.0, 1.0},  {gx, gz, 1.0, -1.0},  {gx, gz, -1.0, -1.0},
    {gy, gz, 1.0, 1.0},  {gy, gz, -1.0, 1.0},  {gy, gz, 1.0, -1.0},  {gy, gz, -1.0, -1.0},
    {gy, gx, 1.0, 1.0},  {gy, gz, -1.0, 1.0},  {gy, gx, 1.0, -1.0},  {gy, gz, -1.0, -1.0},
};

double noiseGrad(int hash, double x, double y, double z)
{
    const double coordinates[3] = {x, y, z};
    const TNoiseGradient& g = noiseGradients[hash & 0xF];
    return g.firstSign * coordinates[g.first] + g.secondSign * coordinates[g.second];
}

// The cell and the offset in it; integer parts beyond the 64-bit range are held there.
struct TNoiseAxis {
    int64_t cell = 0;
    double fraction = 0.0;
};

TNoiseAxis noiseAxis(double v, int repeat)
{
    if (!std::isfinite(v))
        return {};
    const double whole = std::trunc(std::clamp(v, -1e15, 1e15));
    TNoiseAxis axis{int64_t(whole), std::clamp(v, -1e15, 1e15) - whole};
    if (repeat > 0)
        axis.cell %= repeat;
    return axis;
}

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
    const int xi = int(ax.cell & 255);
    const int yi = int(ay.cell & 255);
    const int zi = int(az.cell & 255);
    const auto next = [repeat](int i) { return repeat > 0 ? (i + 1) % repeat : i + 1; };
    const double xf = ax.fraction;
    const double yf = ay.fraction;
    const double zf = az.fraction;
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
        total += gradientNoise(x * frequency, y * frequency, z * frequency, repeat, table) * amplitude;
        weights += amplitude;
        amplitude *= persistence;
        frequency *= 2.0;
    }
    return weights == 0.0 ? 0.0 : total / weights;
}

} // namespace tolv
