#pragma once

#include <QtGlobal>

#include "ui/applink/app_link_host.h"

class CloudSession;
class CloudDocumentCommands;
class ICommandWindow;
class ISyncWindow;
class KesvCustomUrlSchemeDispathcer;
class QObject;
class QString;
class WindowPanels;

// What the app links do in the window: a new canvas of the link's size, a cloud artwork opened, a cloud
// brush or material installed, a page of the tutorial library shown, after the sign-in when they need
// one. They reach the window through ICommandWindow and ISyncWindow, and open cloud artworks through the cloud document
// commands.
class AppLinkCommands : public IAppLinkHost {
public:
    AppLinkCommands(ICommandWindow& window, CloudDocumentCommands& cloud, ISyncWindow& sync, CloudSession& session,
                    WindowPanels& panels)
        : window_(window), cloud_(cloud), sync_(sync), session_(session), panels_(panels)
    {
    }
    AppLinkCommands(const AppLinkCommands&) = delete;
    AppLinkCommands& operator=(const AppLinkCommands&) = delete;

    // The dispatcher of the program's own links, which runs them through this group; the parent owns it.
    void buildDispatcher(QObject* parent);
    // Runs the link given as text; false when it was not run.
    bool dispatchText(const QString& text);

    bool hasLinkWindow() const override;
    LoginManager* appLinkLoginManager() const override;
    bool requireSignUp() override;
    bool createLinkCanvas(const TLinkCanvas& link) override;
    bool openCloudArtwork(int kind, qint64 comicId, qint64 artworkId, int version) override;
    bool installCloudMaterial(int type, qint64 materialId) override;
    bool showLibraryPage(qint64 bookId, qint64 pageId) override;

private:
    // A brush link's brush, downloaded and appended to the brush list as its active entry.
    bool installCloudBrush(qint64 materialId);

    ICommandWindow& window_;
    CloudDocumentCommands& cloud_;
    ISyncWindow& sync_;
    CloudSession& session_;
    WindowPanels& panels_;
    KesvCustomUrlSchemeDispathcer* dispatcher_ = nullptr;
};
