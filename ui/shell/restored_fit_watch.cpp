#include "ui/shell/restored_fit_watch.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

bool TRestoredFitWatch::fitDue(const QEvent& event, Qt::WindowStates state, int64_t now)
{
    const bool normal = !state.testAnyFlags(enlarged | Qt::WindowMinimized);
    switch (event.type()) {
    case QEvent::WindowStateChange: {
        const bool restored =
            normal && static_cast<const QWindowStateChangeEvent&>(event).oldState().testAnyFlags(enlarged);
        awaiting_ = restored;
        answerUntil_ = now + answerMsec;
        return restored;
    }
    case QEvent::Resize:
        if (!event.spontaneous()) {
            awaiting_ = false;
            return false;
        }
        [[fallthrough]];
    case QEvent::Move:
        return awaiting_ && now <= answerUntil_ && normal && event.spontaneous();
    default:
        return false;
    }
}
