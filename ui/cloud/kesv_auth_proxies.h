#pragma once

#include "ui/cloud/kesv_api_proxy.h"

namespace Kesv {
class AuthUser;
}

// A JSON call of the authentication family about the signed-in account.
class KesvAuthProxy : public KesvApiProxy {
    Q_OBJECT

public:
    KesvAuthProxy(const QString& path, Kesv::AuthUser* user, QObject* parent);
    Kesv::AuthUser* user() const { return user_; }

protected:
    KesvApiReply* buildAndSend() override;

private:
    QString path_;
    Kesv::AuthUser* user_;
};

// Reads the signed-in user's profile into the account; the API key is left as it is.
class KesvAuthProfileProxy : public KesvAuthProxy {
    Q_OBJECT

public:
    KesvAuthProfileProxy(Kesv::AuthUser* user, QObject* parent);

protected:
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// Ends the login on the service. Whatever the answer, the API key is cleared and the account signed
// out when the call ends.
class KesvAuthLogoutProxy : public KesvAuthProxy {
    Q_OBJECT

public:
    KesvAuthLogoutProxy(Kesv::AuthUser* user, QObject* parent);

public slots:
    void onReplyFinished(KesvApiReply* reply) override;
};

// Signs in with the account's identity and credential (e-mail and password) and the application key;
// the answer's profile fills the account and its "apiKey" becomes the API key (empty when absent).
class KesvAuthLoginProxy : public KesvAuthProxy {
    Q_OBJECT

public:
    KesvAuthLoginProxy(Kesv::AuthUser* user, QObject* parent);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};
