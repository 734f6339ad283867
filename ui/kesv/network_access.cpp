#include "ui/kesv/network_access.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include "ui/kesv/kesv_api_proxy.h"

NetworkAccess::~NetworkAccess()
{
    abortRegistered();
}

void NetworkAccess::insertRunningProxy(const QString& key, QObject* proxy)
{
    if (auto* call = qobject_cast<KesvApiProxy*>(proxy))
        call->setAccessKey(key);
    runningProxies_.insert(key, proxy);
}

void NetworkAccess::addRunningProxy(QObject* proxy)
{
    insertRunningProxy(QStringLiteral("auto_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
                           + QLatin1Char('_') + QUuid::createUuid().toString(),
                       proxy);
}

void NetworkAccess::removeRunningProxy(const QString& key, bool abort)
{
    const auto found = runningProxies_.find(key);
    if (found == runningProxies_.end())
        return;
    // The entry leaves first: an abort may report at once and bring the owner back here.
    const QPointer<QObject> proxy = found.value();
    runningProxies_.erase(found);
    if (!proxy)
        return;
    if (abort) {
        if (auto* call = qobject_cast<KesvApiProxy*>(proxy.data()))
            call->abort();
    }
    if (proxy)
        proxy->deleteLater();
}

bool NetworkAccess::isRunning(const QObject* proxy) const
{
    const auto* call = qobject_cast<const KesvApiProxy*>(proxy);
    if (!call || call->accessKey().isEmpty())
        return false;
    const auto found = runningProxies_.constFind(call->accessKey());
    return found != runningProxies_.constEnd() && found.value() == proxy;
}

void NetworkAccess::finishRunningProxy(QObject* proxy)
{
    // Only the call registered under the key leaves: a displaced one keeps the newer entry.
    if (isRunning(proxy))
        removeRunningProxy(qobject_cast<KesvApiProxy*>(proxy)->accessKey(), false);
}

void NetworkAccess::dropAll()
{
    for (const QPointer<QObject>& proxy : std::as_const(runningProxies_)) {
        if (proxy)
            QObject::disconnect(proxy, nullptr, nullptr, nullptr);
    }
    abortRegistered();
}

void NetworkAccess::abortAll()
{
    abortRegistered();
}

void NetworkAccess::abortRegistered()
{
    const QStringList keys = runningProxies_.keys();
    for (const QString& key : keys)
        removeRunningProxy(key, true);
    runningProxies_.clear();
}

void NetworkAccess::abortAllIfRunning()
{
    if (!runningProxies_.isEmpty())
        abortAll();
}

void NetworkAccess::closeWhenIdle()
{
    if (runningProxies_.isEmpty())
        closeOwner();
}
