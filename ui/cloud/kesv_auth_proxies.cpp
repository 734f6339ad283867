/*
 * Sends the account calls of the authentication family and applies their answers to the shared
 * account and API key. The base sends an empty request to its path, login adds its keys to the
 * body, and each subclass handles its own answer.
 */
#include "ui/cloud/kesv_auth_proxies.h"

#include "app/service_endpoints.h"
#include "ui/cloud/kesv_api_manager.h"
#include "ui/cloud/kesv_api_reply.h"
#include "ui/cloud/kesv_api_request.h"
#include "ui/cloud/kesv_resources.h"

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
    // A reply that is not JSON leaves the account as it was and still reports no error.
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
    // Only the reply this call is waiting for may sign the user out. It happens before the base
    // handler, so whatever that sets off already sees the cleared key and account.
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
        // An answer without the key replaces an earlier API key with an empty one.
        currentApiKey() = json->body().value(QStringLiteral("apiKey")).toString();
    }
    return nullptr;
}
