#include "ui/cloud/cloud_call_chain.h"

#include <QDialog>
#include <QThreadPool>

#include "ui/kesv/kesv_api_error.h"

namespace cloudchain {

bool take(NetworkAccess& calls, KesvApiProxy* proxy)
{
    if (!calls.isRunning(proxy))
        return false;
    calls.finishRunningProxy(proxy);
    return true;
}

bool finish(NetworkAccess& calls, KesvApiError* error, KesvApiProxy* proxy, QDialog& dialog)
{
    if (!take(calls, proxy))
        return false;
    if (error) {
        error->showApiError(false);
        dialog.reject();
        return false;
    }
    return true;
}

QThreadPool& preparationPool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace cloudchain
