#pragma once

#include <QRect>
#include <QWindow>

#include <cstdint>

class QEvent;

// When the main window back from maximised or full screen is given back its earlier place and size, and
// which they are. The window system answers un-maximising with a state change and a resize to the normal
// size in either order, and a window manager may send the size some hundred milliseconds after the state
// (openbox does, first moving the window with its maximised size): the fit is due after the state change
// and after each move or resize the window system makes within the answer's time, until one leaves the
// window where the fit puts it. A size the program gives the window meanwhile, other than by the fit, is
// left as it is, and so is a window that goes back to maximised, full screen or minimised.
class TRestoredFitWatch {
public:
    // How long after the state change the window system's resize still counts as its answer.
    static constexpr int64_t answerMsec = 2000;

    enum class TFitCause {
        none,
        // The window came back to its normal state.
        stateChange,
        // The window system moved or sized the window while its answer may still come.
        answer,
    };

    // Whether the fit is due once the window's event, at the state it leaves the window in, has been
    // handled, and why; now is the time in milliseconds. normal is the window's normal geometry as Qt
    // keeps it (QWidget::normalGeometry), which a state change into maximised or full screen takes as the
    // place to come back to: Qt replaces its own with the maximised one when the window comes back.
    TFitCause fitDue(const QEvent& event, Qt::WindowStates state, const QRect& normal, int64_t now);
    // The window's geometry before it was last maximised or made full screen; empty before then.
    const QRect& earlierGeometry() const { return earlier_; }
    // Runs the fit: the sizes it gives the window are no program size that ends the wait.
    template <typename Fit>
    void runFit(Fit&& fit)
    {
        fitting_ = true;
        fit();
        fitting_ = false;
    }
    // The window system's answer left the window in place: what it sends later is the user's.
    void settle() { awaiting_ = false; }

private:
    // Whether the window system's answer to un-maximising may still come, and until when.
    bool awaiting_ = false;
    bool fitting_ = false;
    int64_t answerUntil_ = 0;
    QRect earlier_;
};
