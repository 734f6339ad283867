#include "ui/kesv/kesv_auth_proxies.h"

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_resources.h"

KesvAuthProxy::KesvAuthProxy(const QString& path, Kesv::AuthUser* user, QObject* parent)
    : KesvApiProxy(parent)
    , path_(path)
    , user_(user)
{
}

KesvApiReply* KesvAuthProxy::buildAndSend()
{
    KesvJsonApiRequest request(path_, int(ApiFamily::auth));
    return sendApiRequest(apiManager(), request);
}

KesvAuthProfileProxy::KesvAuthProfileProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthProxy(QStringLiteral("profile/"), user, parent)
{
}

KesvApiError* KesvAuthProfileProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        user()->importFromJson(json->body());
    return nullptr;
}

KesvAuthLogoutProxy::KesvAuthLogoutProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthProxy(QStringLiteral("logout/"), user, parent)
{
}

void KesvAuthLogoutProxy::onReplyFinished(KesvApiReply* reply)
{
    if (reply == this->reply()) {
        currentApiKey().clear();
        user()->setNull();
    }
    KesvApiProxy::onReplyFinished(reply);
}

KesvAuthLoginProxy::KesvAuthLoginProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthProxy(QStringLiteral("login/"), user, parent)
{
}

KesvApiReply* KesvAuthLoginProxy::buildAndSend()
{
    KesvJsonApiRequest request(QStringLiteral("login/"), int(ApiFamily::auth));
    request.json.insert(QStringLiteral("appKey"), appKey());
    request.json.insert(QStringLiteral("identity"), user()->identity());
    request.json.insert(QStringLiteral("credential"), user()->credential());
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthLoginProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply)) {
        user()->importFromJson(json->body());
        currentApiKey() = json->body().value(QStringLiteral("apiKey")).toString();
    }
    return nullptr;
}

KesvAuthSignUpProxy::KesvAuthSignUpProxy(const Kesv::SignUpUser* user, QObject* parent)
    : KesvApiProxy(parent)
    , user_(user)
{
}

KesvApiReply* KesvAuthSignUpProxy::buildAndSend()
{
    KesvJsonApiRequest request(QStringLiteral("signup/"), int(ApiFamily::auth));
    request.json.insert(QStringLiteral("appKey"), appKey());
    request.json.insert(QStringLiteral("name"), user_->name);
    request.json.insert(QStringLiteral("email"), user_->email);
    request.json.insert(QStringLiteral("password"), user_->password);
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthSignUpProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        currentApiKey() = json->body().value(QStringLiteral("apiKey")).toString();
    return nullptr;
}

KesvAuthExchangeProxy::KesvAuthExchangeProxy(Kesv::AuthUser* user, QObject* parent)
    : KesvAuthLoginProxy(user, parent)
{
}

KesvApiReply* KesvAuthExchangeProxy::buildAndSend()
{
    KesvJsonApiRequest request(QStringLiteral("exchange/"), int(ApiFamily::auth));
    request.json.insert(QStringLiteral("appKey"), appKey());
    request.json.insert(QStringLiteral("requestKey"), user()->identity());
    request.json.insert(QStringLiteral("token"), user()->credential());
    return sendApiRequest(apiManager(), request);
}

KesvAuthSocialOpenWebProxy::KesvAuthSocialOpenWebProxy(const QString& deliverScheme, const QString& requestKey,
                                                       int provider, QObject* parent)
    : KesvApiProxy(parent)
    , deliverScheme_(deliverScheme)
    , requestKey_(requestKey)
    , provider_(provider)
{
}

KesvApiReply* KesvAuthSocialOpenWebProxy::buildAndSend()
{
    KesvJsonApiRequest request(QStringLiteral("social_open_web/"), int(ApiFamily::auth));
    request.json.insert(QStringLiteral("deliverScheme"), deliverScheme_);
    request.json.insert(QStringLiteral("requestKey"), requestKey_);
    request.json.insert(QStringLiteral("provider"), provider_ == 0   ? QStringLiteral("google")
                                                    : provider_ == 1 ? QStringLiteral("twitter")
                                                                     : QStringLiteral("facebook"));
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthSocialOpenWebProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        url_ = json->body().value(QStringLiteral("url")).toString();
    return nullptr;
}

KesvAuthAllocateProxy::KesvAuthAllocateProxy(QObject* parent)
    : KesvApiProxy(parent)
{
}

KesvApiReply* KesvAuthAllocateProxy::buildAndSend()
{
    KesvJsonApiRequest request(QStringLiteral("allocate/"), int(ApiFamily::auth));
    return sendApiRequest(apiManager(), request);
}

KesvApiError* KesvAuthAllocateProxy::parseReply(KesvApiReply* reply)
{
    if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
        visitorId_ = json->body().value(QStringLiteral("visitorId")).toString();
    return nullptr;
}
