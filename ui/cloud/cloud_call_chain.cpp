#include "ui/cloud/cloud_call_chain.h"

#include <QDialog>

#include "ui/kesv/kesv_api_error.h"

bool CloudCallChain::take(KesvApiProxy* proxy)
{
    if (!isRunning(proxy))
        return false;
    finishRunningProxy(proxy);
    return true;
}

bool CloudCallChain::finish(KesvApiError* error, KesvApiProxy* proxy, QDialog& dialog)
{
    if (!take(proxy))
        return false;
    if (error) {
        error->showApiError(false);
        dialog.reject();
        return false;
    }
    return true;
}
