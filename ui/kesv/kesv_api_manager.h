#pragma once

#include <QList>
#include <QNetworkAccessManager>

class KesvApiProxy;

// The one network access manager every cloud call goes through. It remembers that a transfer failed
// until it is asked for again while no call is alive.
class KesvApiManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;
    bool networkAccessible = true;
};

// The manager, created on first use as a child of the application object.
KesvApiManager* apiManager();
// The flag of the existing manager; false when there is none.
bool isNetworkAccessible();
// Gives the manager up when no proxy is alive; the next apiManager() makes a new one.
bool releaseApiManager();
// Every proxy in the application object's tree, depth first.
QList<KesvApiProxy*> runningApiProxies();
