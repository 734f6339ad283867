#pragma once

#include <QJsonObject>
#include <QString>

#include <utility>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_endpoints.h"

namespace Kesv {
class AuthUser;
class SignUpUser;
class SocialOpenWeb;
class User;
} // namespace Kesv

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

protected:
    KesvApiReply* buildAndSend() override;

public slots:
    void onReplyFinished(KesvApiReply* reply) override;
};

// What sign-in, exchange and sign-up share. The record counts as signed out from the moment the call
// is sent; the answer's profile fills it and its "apiKey" becomes the API key (empty when absent),
// unless a sign-out was asked for since the call went out. The record's secrets are forgotten once the
// call has finished, whatever its outcome.
class KesvAuthSignInProxy : public KesvApiProxy {
    Q_OBJECT

public:
    KesvAuthSignInProxy(const QString& path, Kesv::User* record, QObject* parent);

public slots:
    void onReplyFinished(KesvApiReply* reply) override;

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
    // The call's own keys beside the application key.
    virtual void addCredentials(QJsonObject& json) const = 0;
    virtual void forgetCredentials() = 0;

private:
    QString path_;
    Kesv::User* record_;
    quint64 signOutsAtSend_ = 0;
};

// Signs in with the account's identity and credential (e-mail and password).
class KesvAuthLoginProxy : public KesvAuthSignInProxy {
    Q_OBJECT

public:
    KesvAuthLoginProxy(Kesv::AuthUser* user, QObject* parent);

protected:
    KesvAuthLoginProxy(const QString& path, Kesv::AuthUser* user, QObject* parent);
    void addCredentials(QJsonObject& json) const override;
    void forgetCredentials() override;
    Kesv::AuthUser* user() const { return user_; }

private:
    Kesv::AuthUser* user_;
};

// Completes a browser sign-in: the account's identity (the form's request key) and credential (the
// browser's token) are exchanged for the API key; the answer fills the account like a sign-in.
class KesvAuthExchangeProxy : public KesvAuthLoginProxy {
    Q_OBJECT

public:
    KesvAuthExchangeProxy(Kesv::AuthUser* user, QObject* parent);

protected:
    void addCredentials(QJsonObject& json) const override;
};

// Registers a new account with the sign-up form's name, e-mail and password; the answer fills the
// record like a sign-in.
class KesvAuthSignUpProxy : public KesvAuthSignInProxy {
    Q_OBJECT

public:
    KesvAuthSignUpProxy(Kesv::SignUpUser* user, QObject* parent);

protected:
    void addCredentials(QJsonObject& json) const override;
    void forgetCredentials() override;

private:
    Kesv::SignUpUser* user_;
};

// Asks the service for the start page of a sign-in through a social network; the answer fills the
// record's address, through which the browser returns to the program by the deliver scheme.
class KesvAuthSocialOpenWebProxy : public KesvApiProxy {
    Q_OBJECT

public:
    KesvAuthSocialOpenWebProxy(Kesv::SocialOpenWeb* request, QObject* parent);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    Kesv::SocialOpenWeb* request_;
};

// Allocates a visitor id for an installation without one; the answer's "visitorId" is kept.
class KesvAuthAllocateProxy : public KesvApiProxy {
    Q_OBJECT

public:
    explicit KesvAuthAllocateProxy(QObject* parent);
    const QString& visitorId() const { return visitorId_; }
    // The id, handed over to the completion.
    QString takeRecord() { return std::exchange(visitorId_, QString()); }

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;

private:
    QString visitorId_;
};

namespace KesvEndpoint {
using AuthProfile = KesvEndpointOf<KesvEndpointId::authProfile, KesvAuthProfileProxy, Kesv::AuthUser*>;
using AuthLogout = KesvEndpointOf<KesvEndpointId::authLogout, KesvAuthLogoutProxy, Kesv::AuthUser*>;
using AuthLogin = KesvEndpointOf<KesvEndpointId::authLogin, KesvAuthLoginProxy, Kesv::AuthUser*>;
using AuthExchange = KesvEndpointOf<KesvEndpointId::authExchange, KesvAuthExchangeProxy, Kesv::AuthUser*>;
using AuthSignUp = KesvEndpointOf<KesvEndpointId::authSignUp, KesvAuthSignUpProxy, Kesv::SignUpUser*>;
using AuthSocialOpenWeb =
    KesvEndpointOf<KesvEndpointId::authSocialOpenWeb, KesvAuthSocialOpenWebProxy, Kesv::SocialOpenWeb*>;
using AuthAllocate = KesvEndpointOf<KesvEndpointId::authAllocate, KesvAuthAllocateProxy>;
} // namespace KesvEndpoint
