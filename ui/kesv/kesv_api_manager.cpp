#include "ui/kesv/kesv_api_manager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include "ui/kesv/kesv_api_proxy.h"

namespace {

QPointer<KesvApiManager>& currentApiManager()
{
    static QPointer<KesvApiManager> manager;
    return manager;
}

void collectApiProxies(const QObject* parent, QList<KesvApiProxy*>& found)
{
    for (QObject* child : parent->children()) {
        if (auto* proxy = qobject_cast<KesvApiProxy*>(child))
            found.append(proxy);
        collectApiProxies(child, found);
    }
}

} // namespace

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
