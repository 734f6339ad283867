#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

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
// naming it.
class KesvCustomUrlSchemeDispathcer : public QObject {
    Q_OBJECT

public:
    KesvCustomUrlSchemeDispathcer(IAppLinkHost* host, QObject* parent = nullptr);
    ~KesvCustomUrlSchemeDispathcer() override;

    // The text begins, case-sensitively, with one of the two schemes and "://".
    static bool isCustomSchemeUrl(const QString& text);
    bool dispatch(const QUrl& url);

    std::vector<IKesvCustomUrlExecutor*> executors;
    // One pass of the wait for the start-up login check (at most 50 of them); tests shorten it.
    int loginWaitPassMs = 200;

private:
    IAppLinkHost* host_;
    void refuse(const QUrl& url) const;
};
