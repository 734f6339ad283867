#pragma once

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/network_access.h"

class KesvApiError;
class QDialog;
class QThreadPool;

// The one service call a progress dialog's chain has out at a time, kept in the dialog's registry of
// running calls. Each answer starts the next step; an answer from a call the dialog
// has already dropped is ignored.
namespace cloudchain {

// Sends the call with its answer going to the dialog's slot; false when no call went out (no service
// address), so nothing will answer.
template <class Dialog>
bool run(NetworkAccess& calls, KesvApiProxy* proxy, Dialog* dialog, void (Dialog::*slot)(KesvApiError*, KesvApiProxy*))
{
    calls.addRunningProxy(proxy);
    QObject::connect(proxy, &KesvApiProxy::finished, dialog, slot);
    proxy->send();
    return proxy->reply() != nullptr;
}
// Takes the answered call off the registry (released once its signal is done); false when it is not a
// running call.
bool take(NetworkAccess& calls, KesvApiProxy* proxy);
// take(), and a failed call shows its error and rejects the dialog; true when the running call
// succeeded.
bool finish(NetworkAccess& calls, KesvApiError* error, KesvApiProxy* proxy, QDialog& dialog);
// Where the chains read, convert and hash their files while the window stays live: apart from the pool
// the engine's own parallel work waits on. A dialog that is cancelled drops what its work makes.
QThreadPool& preparationPool();

} // namespace cloudchain
