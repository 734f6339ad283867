#include "ui/kesv/kesv_auth_proxies.h"

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// Sign-outs asked for in this run: a sign-in answer that comes after one is not taken.
quint64& signOutsAsked()
{
    static quint64 count = 0;
    return count;
}

} // namespace

KesvAuthProxy::KesvAuthProxy(const QString& path, Kesv::AuthUser* user, QObject* parent)
    : KesvApiProxy(parent), path_(path), user_(user)
{
}

KesvApiReply* KesvAuthProxy::buildAndSend()
{
    KesvJsonApiRequest request(path_, int(ApiFamily::auth));
    return sendApiRequest(apiManager(), request);
}

KesvAuthProfileProxy::KesvAuthProfileProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthProxy(kesvSuffix(KesvEndpointId::authProfile), user, parent)
{
}

KesvApiError* KesvAuthProfileProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        user()->importFromJson(json->body());
    return nullptr;
}

KesvAuthLogoutProxy::KesvAuthLogoutProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthProxy(kesvSuffix(KesvEndpointId::authLogout), user, parent)
{
}

KesvApiReply* KesvAuthLogoutProxy::buildAndSend()
{
    ++signOutsAsked();
    return KesvAuthProxy::buildAndSend();
}

void KesvAuthLogoutProxy::onReplyFinished(KesvApiReply* reply)
{
    if (reply == this->reply()) {
        currentApiKey().clear();
        user()->setNull(true);
    }
    KesvApiProxy::onReplyFinished(reply);
}

KesvAuthSignInProxy::KesvAuthSignInProxy(const QString& path, Kesv::User* record, QObject* parent)
    : KesvApiProxy(parent), path_(path), record_(record)
{
}

KesvApiReply* KesvAuthSignInProxy::buildAndSend()
{
    record_->setId(-1);
    signOutsAtSend_ = signOutsAsked();
    KesvJsonApiRequest request(path_, int(ApiFamily::auth));
    request.json.insert(QStringLiteral("appKey"), appKey());
    addCredentials(request.json);
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthSignInProxy::parseReply(KesvApiReply* reply)
{
    auto* json = qobject_cast<KesvJsonApiReply*>(reply);
    // The user asked to sign out while this answer was on its way: it signs nobody in.
    if (!json || signOutsAsked() != signOutsAtSend_)
        return nullptr;
    record_->importFromJson(json->body());
    currentApiKey() = json->body().value(QStringLiteral("apiKey")).toString();
    return nullptr;
}

void KesvAuthSignInProxy::onReplyFinished(KesvApiReply* reply)
{
    const bool own = reply == this->reply();
    KesvApiProxy::onReplyFinished(reply);
    if (own)
        forgetCredentials();
}

KesvAuthLoginProxy::KesvAuthLoginProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthLoginProxy(kesvSuffix(KesvEndpointId::authLogin), user, parent)
{
}

KesvAuthLoginProxy::KesvAuthLoginProxy(const QString& path, Kesv::AuthUser* user, QObject* parent)
    : KesvAuthSignInProxy(path, user, parent), user_(user)
{
}

void KesvAuthLoginProxy::addCredentials(QJsonObject& json) const
{
    json.insert(QStringLiteral("identity"), user_->identity());
    json.insert(QStringLiteral("credential"), user_->credential());
}

void KesvAuthLoginProxy::forgetCredentials()
{
    user_->clearCredentials();
}

KesvAuthExchangeProxy::KesvAuthExchangeProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthLoginProxy(kesvSuffix(KesvEndpointId::authExchange), user, parent)
{
}

void KesvAuthExchangeProxy::addCredentials(QJsonObject& json) const
{
    json.insert(QStringLiteral("requestKey"), user()->identity());
    json.insert(QStringLiteral("token"), user()->credential());
}

KesvAuthSignUpProxy::KesvAuthSignUpProxy(Kesv::SignUpUser* user, QObject* parent)
    : KesvAuthSignInProxy(kesvSuffix(KesvEndpointId::authSignUp), user, parent), user_(user)
{
}

void KesvAuthSignUpProxy::addCredentials(QJsonObject& json) const
{
    json.insert(QStringLiteral("name"), user_->signUpName());
    json.insert(QStringLiteral("email"), user_->email());
    json.insert(QStringLiteral("password"), user_->password());
}

void KesvAuthSignUpProxy::forgetCredentials()
{
    user_->clearCredentials();
}

KesvAuthSocialOpenWebProxy::KesvAuthSocialOpenWebProxy(Kesv::SocialOpenWeb* request, QObject* parent)
    : KesvApiProxy(parent), request_(request)
{
}

KesvApiReply* KesvAuthSocialOpenWebProxy::buildAndSend()
{
    KesvJsonApiRequest request(request_->basePath(), request_->apiId());
    request_->exportToJson(request.json);
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthSocialOpenWebProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        request_->importFromJson(json->body());
    return nullptr;
}

KesvAuthAllocateProxy::KesvAuthAllocateProxy(QObject* parent) : KesvApiProxy(parent)
{
}

KesvApiReply* KesvAuthAllocateProxy::buildAndSend()
{
    KesvJsonApiRequest request(kesvSuffix(KesvEndpointId::authAllocate), int(ApiFamily::auth));
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthAllocateProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        visitorId_ = json->body().value(QStringLiteral("visitorId")).toString();
    return nullptr;
}
