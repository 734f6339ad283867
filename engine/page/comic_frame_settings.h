#pragma once

namespace tolv {

// The frame sizes of a comic frame object (centimetres) and whether its frame is drawn open.
struct TComicFrameSettings {
    double innerWidth = 18.0;
    double innerHeight = 27.0;
    double outerWidth = 22.0;
    double outerHeight = 31.0;
    double cutSize = 0.3;
    bool open = false;
    double openOffset = 0.0;
};

} // namespace tolv
