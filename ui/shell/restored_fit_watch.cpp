/*
 * Tells after each window event whether the earlier geometry is to be put back. A state change
 * starts or cancels the wait, and moves and resizes are judged against it, so events have to be
 * passed in the order they arrive.
 */
#include "ui/shell/restored_fit_watch.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

TRestoredFitWatch::TFitCause TRestoredFitWatch::fitDue(const QEvent& event, Qt::WindowStates state, const QRect& normal,
                                                       int64_t now)
{
    const bool normalState = !state.testAnyFlags(enlarged | Qt::WindowMinimized);
    switch (event.type()) {
    case QEvent::WindowStateChange: {
        const Qt::WindowStates old = static_cast<const QWindowStateChangeEvent&>(event).oldState();
        // Only the step from a state that is not enlarged stores the geometry; going on from
        // maximised to full screen keeps the first one.
        if (state.testAnyFlags(enlarged) && !old.testAnyFlags(enlarged) && normal.isValid())
            earlier_ = normal;
        const bool restored = normalState && old.testAnyFlags(enlarged);
        // Set on every state change, so minimising or maximising again also cancels a wait still
        // running.
        awaiting_ = restored;
        // With now at 5000, events up to and including 7000 count.
        answerUntil_ = now + answerMsec;
        return restored ? TFitCause::stateChange : TFitCause::none;
    }
    case QEvent::Resize:
        if (!event.spontaneous()) {
            // A resize made inside runFit arrives here too; fitting_ keeps it from ending the
            // wait.
            if (!fitting_)
                awaiting_ = false;
            return TFitCause::none;
        }
        [[fallthrough]];
    case QEvent::Move:
        return awaiting_ && now <= answerUntil_ && normalState && event.spontaneous() ? TFitCause::answer
                                                                                      : TFitCause::none;
    default:
        return TFitCause::none;
    }
}
