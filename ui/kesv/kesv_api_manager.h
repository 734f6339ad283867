#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

class KesvApiProxy;

// The one network access manager every cloud call goes through. It remembers that a transfer failed
// until it is asked for again while no call is alive.
// Marks the request of a call that was never sent because its host is a placeholder.
constexpr QNetworkRequest::Attribute notConfiguredAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 71);

// A request to a placeholder address (the service not configured) leaves the machine not at all, not
// even as a name lookup: its reply fails at once, marked, and reads as the not-configured error.
class KesvApiManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;
    bool networkAccessible = true;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

// The manager, created on first use as a child of the application object.
KesvApiManager* apiManager();
// The flag of the existing manager; false when there is none.
bool isNetworkAccessible();
// Gives the manager up when no proxy is alive; the next apiManager() makes a new one.
bool releaseApiManager();
// Every proxy in the application object's tree, depth first.
QList<KesvApiProxy*> runningApiProxies();
