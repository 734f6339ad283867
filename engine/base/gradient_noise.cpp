#include "engine/base/gradient_noise.h"

#include <cmath>

namespace tolv {

namespace {

// The permutation of the published improved-noise reference, twice over so that a hash plus a
// cell index (at most 255 + 256) needs no wrap.
constexpr int32_t noisePermutationBase[256] = {
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225,
    140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148,
    247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, 32,
    57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175,
    74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122,
    60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54,
    65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169,
    200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64,
    52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212,
    207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213,
    119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9,
    129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104,
    218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241,
    81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157,
    184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93,
    222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180,
};

struct TNoisePermutation {
    int32_t values[512] = {};
    constexpr TNoisePermutation()
    {
        for (int32_t i = 0; i < 512; ++i)
            values[i] = noisePermutationBase[i & 255];
    }
};

constexpr TNoisePermutation noisePermutation;

// The coordinate's integer part as a double (a coordinate that is not finite counts as 0, so
// that no conversion leaves the range of an int).
double noiseWhole(double& c)
{
    if (!std::isfinite(c))
        c = 0.0;
    return std::trunc(c);
}

// The low 8 bits of the truncated coordinate, as the two's complement int would give them.
int32_t noiseCell(double whole)
{
    const int32_t low = int32_t(std::fmod(whole, 256.0));
    return low & 255;
}

} // namespace

double noiseWrap(double coordinate, int32_t repeat)
{
    if (repeat <= 0)
        return coordinate;
    const double n = noiseWhole(coordinate);
    const double r = std::fmod(n, double(repeat));
    return coordinate - (n - r);
}

int32_t noiseInc(int32_t index, int32_t repeat)
{
    return repeat > 0 ? (index + 1) % repeat : index + 1;
}

double noiseFade(double t)
{
    return ((6 * t - 15) * t + 10) * t * t * t;
}

double noiseLerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

double noiseGrad(int32_t hash, double x, double y, double z)
{
    switch (hash & 15) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x + z;
    case 5:
        return -x + z;
    case 6:
        return x - z;
    case 7:
        return -x - z;
    case 8:
        return y + z;
    case 9:
        return -y + z;
    case 10:
        return y - z;
    case 11:
        return -y - z;
    case 12:
        return y + x;
    case 13:
        return -y + z;
    case 14:
        return y - x;
    default:
        return -y - z;
    }
}

double gradientNoise(double x, double y, double z, int32_t repeat)
{
    const int32_t* p = noisePermutation.values;
    x = noiseWrap(x, repeat);
    y = noiseWrap(y, repeat);
    z = noiseWrap(z, repeat);
    const double wx = noiseWhole(x);
    const double wy = noiseWhole(y);
    const double wz = noiseWhole(z);
    const int32_t xi = noiseCell(wx);
    const int32_t yi = noiseCell(wy);
    const int32_t zi = noiseCell(wz);
    const double xf = x - wx;
    const double yf = y - wy;
    const double zf = z - wz;
    const double u = noiseFade(xf);
    const double v = noiseFade(yf);
    const double w = noiseFade(zf);
    // Next cells stay within 0..256 and table values within 0..255, so every index is below 512.
    const int32_t xi1 = noiseInc(xi, repeat);
    const int32_t yi1 = noiseInc(yi, repeat);
    const int32_t zn = noiseInc(zi, repeat);
    const int32_t a = p[xi];
    const int32_t b = p[xi1];
    const int32_t aa = p[a + yi];
    const int32_t ab = p[a + yi1];
    const int32_t ba = p[b + yi];
    const int32_t bb = p[b + yi1];
    double x1 = noiseLerp(noiseGrad(p[aa + zi], xf, yf, zf), noiseGrad(p[ba + zi], xf - 1, yf, zf), u);
    double x2 = noiseLerp(noiseGrad(p[ab + zi], xf, yf - 1, zf), noiseGrad(p[bb + zi], xf - 1, yf - 1, zf), u);
    const double y1 = noiseLerp(x1, x2, v);
    x1 = noiseLerp(noiseGrad(p[aa + zn], xf, yf, zf - 1), noiseGrad(p[ba + zn], xf - 1, yf, zf - 1), u);
    x2 = noiseLerp(noiseGrad(p[ab + zn], xf, yf - 1, zf - 1), noiseGrad(p[bb + zn], xf - 1, yf - 1, zf - 1), u);
    const double y2 = noiseLerp(x1, x2, v);
    return (noiseLerp(y1, y2, w) + 1) * 0.5;
}

double fractalNoise(double x, double y, double z, int32_t octaves, double persistence, int32_t repeat)
{
    double total = 0;
    double frequency = 1;
    double amplitude = 1;
    double sum = 0;
    const int32_t count = octaves < 1 ? 1 : octaves;
    for (int32_t i = 0; i < count; ++i) {
        total += gradientNoise(x * frequency, y * frequency, z * frequency, repeat) * amplitude;
        sum += amplitude;
        amplitude *= persistence;
        frequency *= 2;
    }
    return total / sum;
}

} // namespace tolv
