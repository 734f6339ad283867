#pragma once

#include <QCoreApplication>

#include "engine/base/msec_timer.h"
#include "tests/support/stepped_clock.h"
#include "ui/kesvwidgets/dialog_network_access.h"

// Accepts the network dialog as its OK does and carries out the deferred close on one stepped tick of
// its own timer, which runs while it is shown; a dialog that refused is hidden again. The test has no
// stepped clock of its own in place. Its result: 0 when it refused.
inline int acceptOnStep(DialogNetworkAccessBase& dialog)
{
    SteppedClock clock{0};
    dialog.show();
    dialog.accept();
    SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
    tolv::msecClockStepped();
    QCoreApplication::processEvents();
    dialog.hide();
    return dialog.result();
}
