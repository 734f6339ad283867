#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class KesvApiError;
class KesvApiReply;
class KesvApiProxy;

// An owner's member function that takes a call's end: the error (null on success) and the call.
template <class Owner>
using KesvCompletion = void (Owner::*)(KesvApiError*, KesvApiProxy*);

// One cloud call from its sending until its result has been delivered: finished(error, proxy) with a
// null error on success. The proxy keeps the parsed result; its owner deletes it.
class KesvApiProxy : public QObject {
    Q_OBJECT

public:
    explicit KesvApiProxy(QObject* parent = nullptr);
    ~KesvApiProxy() override;

    // Starts the call. A proxy that builds no request sends nothing and never finishes.
    void send();
    // Starts the call with finished connected first to the completion: a member function of the
    // context or a callable. The end reaches it only while the context lives.
    template <class Context, class Completion>
    void send(const Context* context, Completion completion)
    {
        connect(this, &KesvApiProxy::finished, context, std::move(completion));
        send();
    }
    // Runs the call and waits for its end in front of the user, under a small modal window showing the
    // text when one is installed: 1 when it succeeded, 0 when it failed (the error shown) or was
    // cancelled (nothing shown).
    int runProxyWithDialog(const QString& text);
    // How a call is waited for in front of the user: sends it, waits for its end and answers as
    // runProxyWithDialog does.
    using Wait = std::function<int(KesvApiProxy& call, const QString& text)>;
    // The window that shows the wait and offers Cancel is a widget, which lives above the client and
    // is installed here (installCallWaitDialog); without one the call is waited for in a local loop and
    // cannot be cancelled by the user. Returns the wait installed before.
    static Wait setWait(Wait wait);

    KesvApiReply* reply() const { return reply_; }
    const QString& accessKey() const { return accessKey_; }
    void setAccessKey(const QString& key) { accessKey_ = key; }

signals:
    void finished(KesvApiError* error, KesvApiProxy* proxy);

public slots:
    // Ends a running call with the cancelled error; does nothing before sending or after the end.
    void abort();
    virtual void onReplyFinished(KesvApiReply* reply);

protected:
    // Builds and sends the request; the base sends nothing.
    virtual KesvApiReply* buildAndSend();
    // Reads a successful (or retryable) reply into the proxy's result; a returned error is delivered.
    virtual KesvApiError* parseReply(KesvApiReply* reply);

private:
    KesvApiReply* reply_ = nullptr;
    QString accessKey_;
};
