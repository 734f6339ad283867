#pragma once

#include <cmath>

namespace tolv {

// Division by one denominator for a whole image, as a product where that gives the same bits.
// When the denominator is a power of two whose reciprocal does not overflow, the reciprocal is
// exact, and x * (1 / d) and x / d are roundings of the same real number, so they agree for every
// x: zeros, subnormal results, infinities and not-a-number alike. The noise's zooms are often
// powers of two, and a division costs as much as several products.
class CNoiseDivisor {
public:
    explicit CNoiseDivisor(double denom) : denom_(denom), reciprocal_(1.0 / denom)
    {
        int exponent = 0;
        byProduct_ =
            std::isfinite(denom) && std::fabs(std::frexp(denom, &exponent)) == 0.5 && std::isfinite(reciprocal_);
    }

    double of(double x) const { return byProduct_ ? x * reciprocal_ : x / denom_; }
    bool byProduct() const { return byProduct_; }

private:
    double denom_;
    double reciprocal_;
    bool byProduct_ = false;
};

} // namespace tolv
