#pragma once

#include <cstdint>

namespace tolv {

// One pen sample. Input sources clear every slot, then set position, pressure, the auxiliary
// value and the time.
struct TStrokePoint {
    double x = 0;
    double y = 0;
    double pressure = 0; // 0..1
    double reserved0 = 0;
    double aux = 0; // -1 marks erasing
    double reserved1 = 0;
    uint64_t time = 0; // milliseconds of elapsedMsec
};

} // namespace tolv
