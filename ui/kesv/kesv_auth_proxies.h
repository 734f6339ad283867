#pragma once

#include "ui/kesv/kesv_api_proxy.h"

namespace Kesv {
class AuthUser;
class SignUpUser;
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

// Makes a new account of the user name, e-mail address and password with the application key; the
// answer's "apiKey" becomes the API key (empty when absent).
class KesvAuthSignUpProxy : public KesvApiProxy {
    Q_OBJECT

public:
    KesvAuthSignUpProxy(const Kesv::SignUpUser* user, QObject* parent);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    const Kesv::SignUpUser* user_;
};

// Completes a browser sign-in: the account's identity (the form's request key) and credential (the
// browser's token) are exchanged for the API key; the answer fills the account like a sign-in.
class KesvAuthExchangeProxy : public KesvAuthLoginProxy {
    Q_OBJECT

public:
    KesvAuthExchangeProxy(Kesv::AuthUser* user, QObject* parent);

protected:
    KesvApiReply* buildAndSend() override;
};

// Asks the service for the start page of a sign-in through a social network (0 Google, 1 Twitter,
// 2 Facebook), which returns to the program by the deliver scheme with the request key.
class KesvAuthSocialOpenWebProxy : public KesvApiProxy {
    Q_OBJECT

public:
    KesvAuthSocialOpenWebProxy(const QString& deliverScheme, const QString& requestKey, int provider, QObject* parent);
    // The page to open, filled by the answer.
    const QString& url() const { return url_; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    QString deliverScheme_;
    QString requestKey_;
    int provider_;
    QString url_;
};

// Allocates a visitor id for an installation without one; the answer's "visitorId" is kept.
class KesvAuthAllocateProxy : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvAuthAllocateProxy(QObject* parent);
    const QString& visitorId() const { return visitorId_; }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    QString visitorId_;
};
