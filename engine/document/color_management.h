#pragma once

namespace tolv {

// A document's colour management: the profiles it was made with and the display transforms
// built from them. A new document has no profile and colour management off, so its pixels are
// shown as they are.
class CColorManagement {
public:
    CColorManagement() = default;
    CColorManagement(const CColorManagement&) = delete;
    CColorManagement& operator=(const CColorManagement&) = delete;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool hasRgbProfile() const { return false; }

private:
    bool enabled_ = false;
};

} // namespace tolv
