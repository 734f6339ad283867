#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

class QObject;

// The calls an owner (a cloud dialog, widget or manager) has started and not yet seen finish: one place
// to cancel them all when the user cancels or the owner closes or goes away, to tell when the last one
// is over, and to hand a finished call back for deletion. It is a second base beside the owner's QObject
// part and never changes a call's parent.
class NetworkAccess {
public:
    NetworkAccess() = default;
    NetworkAccess(const NetworkAccess&) = delete;
    NetworkAccess& operator=(const NetworkAccess&) = delete;
    // Aborts what still runs (this class's own abortAll, whatever an owner overrides).
    virtual ~NetworkAccess();

    // Registers the call (a KesvApiProxy) under the key, which the call keeps as its access key. A call
    // already under that key is displaced: neither aborted nor deleted.
    void insertRunningProxy(const QString& key, QObject* proxy);
    // Registers the call under a key of its own: "auto_", the local time as yyyyMMddhhmmss, "_" and a
    // new braced uuid, so that calls abort in the order they were registered.
    void addRunningProxy(QObject* proxy);
    // Unregisters the call under the key, aborting it first when asked, and deletes it once control is
    // back in the event loop. An unknown key does nothing.
    void removeRunningProxy(const QString& key, bool abort);
    // Unregisters a finished call by its access key, without aborting; its owner's finished slot calls
    // this first and may still read the call until the event loop runs. Null or unregistered calls do
    // nothing.
    void finishRunningProxy(QObject* proxy);
    // Aborts and unregisters every call. An abort may run the owner's finished slot at once, which may
    // come back here: each entry is looked up again before it is touched.
    virtual void abortAll();
    void abortAllIfRunning();
    // Aborts and unregisters every call without letting its end reach anyone: for an owner whose records
    // the calls fill are going away.
    void dropAll();
    // Whether the call is the one registered under its access key.
    bool isRunning(const QObject* proxy) const;
    // Closes the owner when no call is registered; owners call it at the end of each finished slot.
    void closeWhenIdle();
    // How many calls are registered.
    int runningCount() const { return int(runningProxies_.size()); }

protected:
    // What closing means for the owner: nothing here; the dialog and widget bases close themselves.
    virtual void closeOwner() {}

private:
    void abortRegistered();

    QMap<QString, QPointer<QObject>> runningProxies_;
};
