/*
 * Takes an app link from text or QUrl to the command that runs it. dispatchText and dispatch check
 * the size caps, dispatch lets one link through at a time and queues the rest, and dispatchOne
 * picks the executor, settles the login and executes. Login waits and dialogs run nested event
 * loops, so another link can arrive, or the dispatcher be destroyed, in the middle of a call; the
 * queue and the QPointer guards exist for that.
 */
#include "ui/applink/app_link_dispatcher.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QUrlQuery>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "ui/applink/app_link_executors.h"
#include "ui/applink/app_link_host.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_resources.h"

// Handed out by reference so that the program entry can assign it. While it is empty,
// KesvCustomUrlExecutorBase::match takes no link.
QString& appLinkScheme()
{
    static QString scheme;
    return scheme;
}

KesvCustomUrlExecutorBase::KesvCustomUrlExecutorBase(IAppLinkHost* host) : host(host)
{
}

bool KesvCustomUrlExecutorBase::match(const QUrl& url)
{
    // Cleared before any test, so that after a refusal here execute cannot run an earlier link.
    matchedUrl.clear();
    if (!url.isValid() || url.isEmpty() || appLinkScheme().isEmpty())
        return false;
    if (!url.toString().startsWith(appLinkScheme() + QStringLiteral("://")))
        return false;
    if (!host || !host->hasLinkWindow())
        return false;
    matchedUrl = url;
    return true;
}

// Checks the window again, because it may have closed between match and execute while the login
// was awaited.
bool KesvCustomUrlExecutorBase::execute(const QUrl& url)
{
    return host && host->hasLinkWindow() && !matchedUrl.isEmpty() && matchedUrl.url() == url.url();
}

KesvCustomUrlSchemeDispathcer::KesvCustomUrlSchemeDispathcer(IAppLinkHost* host, QObject* parent)
    : QObject(parent), host_(host)
{
    // The order matters: dispatchOne takes the first executor that matches. The dispatcher owns
    // them and deletes them in its destructor.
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
    // Without the test for an empty scheme, any text starting with "://" would count as an app
    // link.
    return (!appLinkScheme().isEmpty() && text.startsWith(appLinkScheme() + QStringLiteral("://")))
        || text.startsWith(authCallbackScheme() + QStringLiteral("://"));
}

namespace {

// Query items as QUrlQuery would split them, counted on the raw text without parsing it.
qsizetype rawQueryItemCount(const QString& text)
{
    const qsizetype start = text.indexOf(QLatin1Char('?'));
    if (start < 0)
        return 0;
    const qsizetype end = text.indexOf(QLatin1Char('#'), start);
    // Counts separators plus one: "a?x=1&y=2#f" has the query "x=1&y=2" and gives 2. A length of
    // -1 makes mid run to the end when there is no fragment.
    const QStringView query = QStringView(text).mid(start + 1, end < 0 ? -1 : end - start - 1);
    return query.isEmpty() ? 0 : query.count(QLatin1Char('&')) + 1;
}

bool isWithinLinkCaps(const QString& text)
{
    return text.size() <= KesvCustomUrlSchemeDispathcer::maxLinkChars
        && rawQueryItemCount(text) <= KesvCustomUrlSchemeDispathcer::maxLinkQueryItems;
}

// Text ids: the first is looked up with messageText, the two below with accountText.
enum class AppLinkMessageText { wrongUser = 10175 };
enum class AppLinkAccountText { invalidUrl = 8324, invalidUrlFormat = 8325 };

} // namespace

bool KesvCustomUrlSchemeDispathcer::dispatchText(const QString& text)
{
    // Checked on the raw text, so an oversized link is never parsed in full. dispatch checks again
    // for callers that already hold a QUrl.
    if (!isWithinLinkCaps(text)) {
        refuse(text);
        return false;
    }
    return dispatch(QUrl(text, QUrl::TolerantMode));
}

bool KesvCustomUrlSchemeDispathcer::dispatch(const QUrl& url)
{
    if (!isWithinLinkCaps(url.toString())) {
        refuse(url.toString());
        return false;
    }
    // Executors keep what match parsed in their own fields, so running a second link now would
    // overwrite the one still waiting to execute.
    if (dispatching_) {
        waiting_.push_back(url);
        return false;
    }
    // The dispatcher goes with the main window, which may close while a link waits.
    const QPointer<KesvCustomUrlSchemeDispathcer> alive(this);
    dispatching_ = true;
    const bool ran = dispatchOne(url);
    // alive is tested first because waiting_ is gone once the dispatcher is. Each link is copied
    // out and removed before it runs, as more may be queued meanwhile.
    while (alive && !waiting_.empty()) {
        const QUrl next = waiting_.front();
        waiting_.pop_front();
        dispatchOne(next);
    }
    if (alive)
        dispatching_ = false;
    // Tells about the link passed in; results of the queued ones are not reported to the caller.
    return ran;
}

// Keeps the event loop running until the profile check ends, the login manager goes away or the
// passes run out: 50 passes of 200 ms make 10 seconds. Without a login manager, or with the check
// already done, it returns at once.
void KesvCustomUrlSchemeDispathcer::waitForLoginCheck()
{
    LoginManager* login = host_->appLinkLoginManager();
    if (!login || login->profileChecked)
        return;
    QEventLoop loop;
    const QPointer<LoginManager> watched(login);
    connect(login, &LoginManager::profileFinished, &loop, &QEventLoop::quit);
    tolv::MsecTimer pass;
    int passes = 0;
    pass.setCallback([&] {
        if (++passes >= loginWaitPasses || !watched || watched->profileChecked)
            loop.quit();
        else
            pass.start(loginWaitPassMs);
    });
    // Single-shot, so the callback must restart the timer for each further pass.
    pass.setSingleShot(true);
    pass.start(loginWaitPassMs);
    loop.exec();
}

bool KesvCustomUrlSchemeDispathcer::dispatchOne(const QUrl& url)
{
    const QString u0 = QUrlQuery(url).queryItemValue(QStringLiteral("u0"), QUrl::PrettyDecoded);
    IKesvCustomUrlExecutor* chosen = nullptr;
    // Matching comes before the login step, so a link no command knows is refused without making
    // the user wait or sign in.
    for (IKesvCustomUrlExecutor* executor : executors)
        if (executor->match(url)) {
            chosen = executor;
            break;
        }
    if (!chosen) {
        refuse(url.toString());
        return false;
    }
    if (chosen->requiresLogin()) {
        // A link that needs the account waits (a bounded time) for the start-up login check, and after
        // it goes on as if the check had ended.
        const QPointer<KesvCustomUrlSchemeDispathcer> alive(this);
        waitForLoginCheck();
        if (!alive)
            return false;
        if (!Kesv::authUser().isLoggedIn()) {
            // Declining to sign up drops the link quietly, without the refusal box.
            if (!host_->requireSignUp())
                return false;
            postAnalyticsEvent(QStringLiteral("RequireLogin"),
                               QStringLiteral("KesvCustomUrlSchemeDispathcer::dispatch"), QString());
        }
        // A link without u0 is open to any account. The ids are compared as decimal text, so "042"
        // does not equal user 42.
        if (!u0.isEmpty() && u0 != QString::number(Kesv::authUser().id())) {
            QMessageBox box(QMessageBox::Warning, QString(),
                            AppContext::instance().messageText(int(AppLinkMessageText::wrongUser)), QMessageBox::Close);
            runCloudBox(box);
            return false;
        }
    }
    if (chosen->execute(url))
        return true;
    refuse(url.toString());
    return false;
}

void KesvCustomUrlSchemeDispathcer::refuse(const QString& linkText) const
{
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Warning, QString(), context.accountText(int(AppLinkAccountText::invalidUrl)),
                    QMessageBox::Ok);
    // The link is outside text: shown as it is, never as markup, cut past a readable length, and a login
    // token in it is not shown.
    box.setTextFormat(Qt::PlainText);
    const bool cut = linkText.size() > shownLinkChars;
    // Only the first 300 characters are parsed, since the text may be one refused for its length.
    QUrl shown(linkText.left(shownLinkChars), QUrl::TolerantMode);
    QUrlQuery query(shown);
    if (query.hasQueryItem(QStringLiteral("token"))) {
        // Removing every token item and adding one puts the mask last: "?token=ab&x=1" is shown as
        // "?x=1&token=***".
        query.removeAllQueryItems(QStringLiteral("token"));
        query.addQueryItem(QStringLiteral("token"), QStringLiteral("***"));
        shown.setQuery(query);
    }
    QString text = shown.toString();
    if (cut)
        text += QStringLiteral("...");
    box.setInformativeText(context.accountText(int(AppLinkAccountText::invalidUrlFormat)).arg(text));
    runCloudBox(box);
}
