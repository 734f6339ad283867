#pragma once

#include <cstdint>

// The resolution of an opened image from its dots per metre, rounded half away from zero and held to
// the resolutions a document offers; 0 (no resolution, or none that makes sense) lets the document
// take its default.
int32_t imageDpiFromDotsPerMetre(int dotsPerMetre);
