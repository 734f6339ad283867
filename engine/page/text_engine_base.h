#pragma once

namespace tolv {

// A text engine that renders text styles (the local fonts, or a service). A text style only keeps
// a pointer to the engine it was made with, so that it can be rendered again by the same one.
class CTextEngineBase {
public:
    virtual ~CTextEngineBase() = default;
};

} // namespace tolv
