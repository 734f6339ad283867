#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

class IAppLinkHost;

// The scheme word of app links ("kestrovapaint"), set by the program entry; empty before.
QString& appLinkScheme();

// One app-link command: match records what it parsed from the link, execute runs it.
class IKesvCustomUrlExecutor {
public:
    virtual ~IKesvCustomUrlExecutor() = default;
    virtual bool match(const QUrl& url) = 0;
    virtual bool execute(const QUrl& url) = 0;
    virtual bool requiresLogin() = 0;
};

// The rules every command shares: a link is taken only while the main window exists and only in the
// app-link scheme, and it runs only as the link that was matched last.
class KesvCustomUrlExecutorBase : public virtual IKesvCustomUrlExecutor {
public:
    explicit KesvCustomUrlExecutorBase(IAppLinkHost* host);
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return true; }

    QStringList acceptedActions;
    QUrl matchedUrl;

protected:
    IAppLinkHost* host;
};

// Hands each app link to the first command that takes it, after the login the command needs and the
// check that the link was made for the signed-in user. A link no command runs is refused with a box
// naming it. Links run one at a time: one that arrives while another waits (for the login check, a
// dialog, a download) runs after it, in arrival order, so it cannot take the first one's place.
class KesvCustomUrlSchemeDispathcer : public QObject {
    Q_OBJECT

public:
    // A link is outside text: one longer than this or with more query items is refused unread.
    static constexpr qsizetype maxLinkChars = 8192;
    static constexpr qsizetype maxLinkQueryItems = 256;
    // The refusal box shows at most this much of a link.
    static constexpr qsizetype shownLinkChars = 300;
    // The wait for the start-up login check: at most this many passes of loginWaitPassMs.
    static constexpr int loginWaitPasses = 50;

    KesvCustomUrlSchemeDispathcer(IAppLinkHost* host, QObject* parent = nullptr);
    ~KesvCustomUrlSchemeDispathcer() override;

    // The text begins, case-sensitively, with one of the two schemes and "://".
    static bool isCustomSchemeUrl(const QString& text);
    // The link as open-by-path receives it: refused over the caps before it is parsed.
    bool dispatchText(const QString& text);
    // True when the link ran now; false when it was refused or queued behind a link under way.
    bool dispatch(const QUrl& url);

    std::vector<IKesvCustomUrlExecutor*> executors;
    // One pass of the wait for the start-up login check, on the injectable clock.
    int loginWaitPassMs = 200;

private:
    IAppLinkHost* host_;
    bool dispatching_ = false;
    std::deque<QUrl> waiting_;
    bool dispatchOne(const QUrl& url);
    void waitForLoginCheck();
    void refuse(const QString& linkText) const;
};
