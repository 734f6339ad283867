#pragma once

#include <QWindow>

#include <cstdint>

class QEvent;

// When the main window back from maximised or full screen is to be fitted into its working area. The
// window system answers un-maximising with a state change and a resize to the normal size in either order,
// and a window manager may send the size some hundred milliseconds after the state (openbox does): the fit
// is due after the state change and after each move or resize the window system makes within the answer's
// time. A size the program gives the window meanwhile is left as it is, and so is a window that goes back
// to maximised, full screen or minimised.
class TRestoredFitWatch {
public:
    // How long after the state change the window system's resize still counts as its answer.
    static constexpr int64_t answerMsec = 2000;

    // Whether a fit is due once the window's event, at the state it leaves the window in, has been
    // handled; now is the time in milliseconds.
    bool fitDue(const QEvent& event, Qt::WindowStates state, int64_t now);

private:
    // Whether the window system's answer to un-maximising may still come, and until when.
    bool awaiting_ = false;
    int64_t answerUntil_ = 0;
};
