/*
 * Holds the shared network manager behind a guarded pointer and turns requests for placeholder
 * hosts aside before they are sent. The accessibility flag, cleared when a transfer fails, is set
 * again by apiManager() only while the application's object tree holds no proxy. The same search
 * of the tree decides whether the manager may be released, so a proxy outside that tree counts for
 * neither.
 */
#include "ui/kesv/kesv_api_manager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkRequest>
#include <QPointer>

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_proxy.h"

namespace {

QPointer<KesvApiManager>& currentApiManager()
{
    // The application object owns the manager; QPointer turns null when that parent deletes it, so
    // no dangling pointer is handed out.
    static QPointer<KesvApiManager> manager;
    return manager;
}

void collectApiProxies(const QObject* parent, QList<KesvApiProxy*>& found)
{
    for (QObject* child : parent->children()) {
        if (auto* proxy = qobject_cast<KesvApiProxy*>(child))
            found.append(proxy);
        // The search also goes below a proxy, so one parented to another proxy is found too.
        collectApiProxies(child, found);
    }
}

} // namespace

QNetworkReply* KesvApiManager::createRequest(Operation operation, const QNetworkRequest& request,
                                             QIODevice* outgoingData)
{
    // An empty address (one the request refused) fails by itself.
    if (request.url().host().isEmpty() || !isPlaceholderServiceUrl(request.url()))
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    qDebug() << "Cloud call not sent: the service is not configured";
    // An address without a scheme has no transport: the reply fails without touching the network.
    QNetworkRequest nowhere(request);
    nowhere.setUrl(QUrl());
    // The mark travels with the request; makeHttpError reads it back from the finished reply's
    // request().
    nowhere.setAttribute(notConfiguredAttribute, true);
    return QNetworkAccessManager::createRequest(operation, nowhere, outgoingData);
}

KesvApiManager* apiManager()
{
    QPointer<KesvApiManager>& manager = currentApiManager();
    if (manager) {
        if (!manager->networkAccessible) {
            qDebug() << "NetworkAccessibility" << manager->networkAccessible;
            if (runningApiProxies().isEmpty()) {
                qDebug() << "Reset NetworkAccessibility";
                manager->networkAccessible = true;
            }
        }
        return manager;
    }
    manager = new KesvApiManager(QCoreApplication::instance());
    return manager;
}

bool isNetworkAccessible()
{
    const QPointer<KesvApiManager>& manager = currentApiManager();
    return manager && manager->networkAccessible;
}

bool releaseApiManager()
{
    if (!runningApiProxies().isEmpty())
        return false;
    QPointer<KesvApiManager>& manager = currentApiManager();
    if (manager)
        manager->deleteLater();
    // deleteLater() leaves the old object alive until the event loop runs; clearing the pointer
    // now keeps apiManager() from returning it meanwhile.
    manager = nullptr;
    return true;
}

QList<KesvApiProxy*> runningApiProxies()
{
    QList<KesvApiProxy*> found;
    if (const QObject* application = QCoreApplication::instance())
        collectApiProxies(application, found);
    return found;
}
