#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>

#include "ui/applink/app_link_dispatcher.h"

// Opens a cloud illustration or comic item, optionally at a version.
class KesvCustomUrlArtworksExecutor : public KesvCustomUrlExecutorBase {
public:
    explicit KesvCustomUrlArtworksExecutor(IAppLinkHost* host);
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return true; }

    // 0 none, 1 illustration, 2 comic item.
    int artworkKind = 0;
    qint64 comicId = -1;
    qint64 artworkId = -1;
    int versionNumber = 0;
    QString action;
};

// Installs a cloud brush or downloads a cloud material.
class KesvCustomUrlMaterialsExecutor : public KesvCustomUrlExecutorBase {
public:
    explicit KesvCustomUrlMaterialsExecutor(IAppLinkHost* host);
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return true; }

    QStringList materialKinds;
    int materialType = 0;
    qint64 materialId = -1;
    QString action;
    QRegularExpression pathPattern;
};

// The browser login's return, handed to the login manager.
class KesvCustomUrlAuthCallbackExecutor : public KesvCustomUrlExecutorBase {
public:
    using KesvCustomUrlExecutorBase::KesvCustomUrlExecutorBase;
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return false; }
};

// Shows a page of the tutorial library.
class KesvCustomUrlPubRedudLibrariesExecutor : public KesvCustomUrlExecutorBase {
public:
    using KesvCustomUrlExecutorBase::KesvCustomUrlExecutorBase;
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return false; }

    qint64 bookId = 0;
    qint64 pageId = 0;
};

// A new local canvas of the size, resolution, layer kind, background and comic guide the query asks.
class KesvCustomUrlNewCanvasExecutor : public KesvCustomUrlExecutorBase {
public:
    explicit KesvCustomUrlNewCanvasExecutor(IAppLinkHost* host);
    bool match(const QUrl& url) override;
    bool execute(const QUrl& url) override;
    bool requiresLogin() override { return false; }
    // Exactly "true".
    static bool isTrue(const QString& text);

    QStringList requiredKeys;
    QStringList comicGuideKeys;
    QStringList spreadKeys;
    QStringList sizeKeys;
    QHash<QString, QString> params;
};

// The link's text without scheme and query: "//v1/..." for an app link.
QString appLinkPathText(const QUrl& url);
// The id text passes a validator from bottom to the largest 32-bit value.
bool isAppLinkId(const QString& text, int bottom);
// A captured id as a 64-bit number; -1 for one beyond 64 bits.
qint64 appLinkIdValue(const QString& text);
