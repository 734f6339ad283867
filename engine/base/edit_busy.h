#pragma once

namespace tolv {

// Process-wide flag held while a long edit command runs (and while the annotation detail panel is
// shown): edit commands and the main window's coarse timers do nothing while it is set. False at
// start; GUI thread only.
bool isEditBusy();
void setEditBusy(bool busy);

// A long edit command's hold on the flag: taken when it was free, given back when the scope ends
// on any path. A command whose scope did not get the flag returns at once without any effect.
class CEditBusyScope {
public:
    CEditBusyScope() : held_(!isEditBusy())
    {
        if (held_)
            setEditBusy(true);
    }
    ~CEditBusyScope()
    {
        if (held_)
            setEditBusy(false);
    }
    CEditBusyScope(const CEditBusyScope&) = delete;
    CEditBusyScope& operator=(const CEditBusyScope&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

} // namespace tolv
