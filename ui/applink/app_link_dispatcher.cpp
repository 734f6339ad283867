#include "ui/applink/app_link_dispatcher.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QUrlQuery>

#include "app/app_context.h"
#include "ui/applink/app_link_executors.h"
#include "ui/applink/app_link_host.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_resources.h"

QString& appLinkScheme()
{
    static QString scheme;
    return scheme;
}

KesvCustomUrlExecutorBase::KesvCustomUrlExecutorBase(IAppLinkHost* host)
    : host(host)
{
}

bool KesvCustomUrlExecutorBase::match(const QUrl& url)
{
    matchedUrl.clear();
    if (!url.isValid() || url.isEmpty() || appLinkScheme().isEmpty())
        return false;
    if (!url.toString().startsWith(appLinkScheme() + QStringLiteral("://")))
        return false;
    if (!AppContext::instance().mainWindow)
        return false;
    matchedUrl = url;
    return true;
}

bool KesvCustomUrlExecutorBase::execute(const QUrl& url)
{
    return AppContext::instance().mainWindow && !matchedUrl.isEmpty() && matchedUrl.url() == url.url();
}

KesvCustomUrlSchemeDispathcer::KesvCustomUrlSchemeDispathcer(IAppLinkHost* host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
    executors = {new KesvCustomUrlArtworksExecutor(host), new KesvCustomUrlMaterialsExecutor(host),
                 new KesvCustomUrlNewCanvasExecutor(host), new KesvCustomUrlAuthCallbackExecutor(host),
                 new KesvCustomUrlPubRedudLibrariesExecutor(host)};
}

KesvCustomUrlSchemeDispathcer::~KesvCustomUrlSchemeDispathcer()
{
    for (IKesvCustomUrlExecutor* executor : executors)
        delete executor;
    executors.clear();
}

bool KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(const QString& text)
{
    return (!appLinkScheme().isEmpty() && text.startsWith(appLinkScheme() + QStringLiteral("://"))) ||
           text.startsWith(authCallbackScheme() + QStringLiteral("://"));
}

bool KesvCustomUrlSchemeDispathcer::dispatch(const QUrl& url)
{
    const QString u0 = QUrlQuery(url).queryItemValue(QStringLiteral("u0"), QUrl::PrettyDecoded);
    IKesvCustomUrlExecutor* chosen = nullptr;
    for (IKesvCustomUrlExecutor* executor : executors)
        if (executor->match(url)) {
            chosen = executor;
            break;
        }
    if (!chosen) {
        refuse(url);
        return false;
    }
    // A link that needs the account waits (a bounded time) for the start-up login check.
    for (int pass = 0; pass < 50; ++pass) {
        const LoginManager* login = host_->appLinkLoginManager();
        if (!chosen->requiresLogin() || !login || login->profileChecked)
            break;
        QEventLoop loop;
        QTimer::singleShot(loginWaitPassMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (chosen->requiresLogin()) {
        if (!Kesv::authUser().isLoggedIn()) {
            if (!host_->requireSignUp())
                return false;
            postAnalyticsEvent(QStringLiteral("RequireLogin"), QStringLiteral("KesvCustomUrlSchemeDispathcer::dispatch"),
                               QString());
        }
        if (!u0.isEmpty() && u0 != QString::number(Kesv::authUser().id())) {
            QMessageBox box(QMessageBox::Warning, QString(), AppContext::instance().messageText(10175),
                            QMessageBox::Close);
            runCloudBox(box);
            return false;
        }
    }
    if (chosen->execute(url))
        return true;
    refuse(url);
    return false;
}

void KesvCustomUrlSchemeDispathcer::refuse(const QUrl& url) const
{
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Warning, QString(), context.accountText(8324), QMessageBox::Ok);
    // The link is outside text: shown as it is, never as markup, and a login token in it is not shown.
    box.setTextFormat(Qt::PlainText);
    QUrl shown = url;
    QUrlQuery query(shown);
    if (query.hasQueryItem(QStringLiteral("token"))) {
        query.removeAllQueryItems(QStringLiteral("token"));
        query.addQueryItem(QStringLiteral("token"), QStringLiteral("***"));
        shown.setQuery(query);
    }
    box.setInformativeText(context.accountText(8325).arg(shown.toString()));
    runCloudBox(box);
}
