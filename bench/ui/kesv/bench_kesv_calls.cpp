// The cloud client's call road against the fake service on 127.0.0.1: a thousand JSON fetches one after
// the other through proxies, beside the same requests on a bare network access manager (the peer), and
// the import of a page of ten thousand items.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <memory>

#include "app/service_endpoints.h"
#include "bench/ui/bench_ui_application.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr int kFetches = 1000;
constexpr int kPageItems = 10000;

// A fetch of the profile path that reads the envelope's body.
class FetchProxy : public KesvApiProxy {
public:
    QJsonObject body;

protected:
    KesvApiReply* buildAndSend() override
    {
        KesvJsonApiRequest request(QStringLiteral("profile/"), int(ApiFamily::auth));
        return sendApiRequest(apiManager(), request);
    }
    KesvApiError* parseReply(KesvApiReply* reply) override
    {
        body = static_cast<KesvJsonApiReply*>(reply)->body();
        return nullptr;
    }
};

// The fake service with the profile path answered, for the length of one benchmark.
struct TService {
    TService()
    {
        resetNetworkIni();
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        server.answer("/auth-api/v1/profile/", FakeCloudServer::envelopeReply("S000000", R"({"id":5,"name":"bench"})"));
    }
    ~TService() { resetNetworkIni(); }

    QTemporaryDir folder;
    FakeCloudServer server;
};

void benchKesvProxyFetches(benchmark::State& state)
{
    benchUiApplication();
    TService service;
    for (auto _ : state) {
        for (int i = 0; i < kFetches; ++i) {
            FetchProxy proxy;
            bool done = false;
            QObject::connect(&proxy, &KesvApiProxy::finished, [&done](KesvApiError*, KesvApiProxy*) { done = true; });
            proxy.send();
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            benchmark::DoNotOptimize(proxy.body);
        }
        service.server.requests.clear();
    }
    state.SetItemsProcessed(state.iterations() * kFetches);
}
BENCHMARK(benchKesvProxyFetches)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The peer: the same POSTs with the same body on a bare manager, the reply parsed as JSON.
void benchKesvBareFetches(benchmark::State& state)
{
    benchUiApplication();
    TService service;
    QNetworkAccessManager manager;
    const QUrl url(service.server.baseUrl() + QStringLiteral("/auth-api/v1/profile/"));
    for (auto _ : state) {
        for (int i = 0; i < kFetches; ++i) {
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
            std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArrayLiteral(R"({"body":{}})")));
            while (!reply->isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
        }
        service.server.requests.clear();
    }
    state.SetItemsProcessed(state.iterations() * kFetches);
}
BENCHMARK(benchKesvBareFetches)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void benchKesvListPageImport(benchmark::State& state)
{
    QJsonArray items;
    for (int i = 0; i < kPageItems; ++i) {
        items.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                 {QStringLiteral("name"), QStringLiteral("user %1").arg(i)},
                                 {QStringLiteral("description"), QStringLiteral("a member of the bench")},
                                 {QStringLiteral("url"), QStringLiteral("https://site.example/u/%1").arg(i)}});
    }
    const QJsonObject page{{QStringLiteral("totalItems"), kPageItems}, {QStringLiteral("items"), items}};
    for (auto _ : state) {
        Kesv::ResourceListTemplate<Kesv::User> list;
        list.importFromJson(page);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * kPageItems);
}
BENCHMARK(benchKesvListPageImport)->Unit(benchmark::kMillisecond);

} // namespace
