#pragma once

#include <memory>

#include <QString>

class ICommandWindow;
class ICloudSignIn;
class ICloudDocumentWindow;
class WidgetChild;

namespace Kesv {
class ImageBase;
}

// The information box of the cloud commands: the title (empty for the program's), the text and the
// informative text.
void showCloudInformation(const QString& title, const QString& text, const QString& informative);

// The cloud document commands of the cloud bar and the Window menu: the details and the versions of the
// current canvas's artwork (they need a canvas, a login and a cloud save, offered for a local document),
// and posting the canvas (a local copy, an illustration the user owns, or the pages of the open project).
// They reach the window through ICommandWindow, ICloudSignIn and
// ICloudDocumentWindow.
class CloudDocumentCommands {
public:
    CloudDocumentCommands(ICommandWindow& window, ICloudSignIn& signIn, ICloudDocumentWindow& cloud)
        : window_(window), signIn_(signIn), cloud_(cloud)
    {
    }
    CloudDocumentCommands(const CloudDocumentCommands&) = delete;
    CloudDocumentCommands& operator=(const CloudDocumentCommands&) = delete;

    void onArtworkDetailClicked();
    void onVersionsClicked();
    void onPublishClicked();

private:
    // The common checks of the details and versions, each message its general message: a copy of the
    // current canvas's cloud image, or null when a check stopped the command.
    std::unique_ptr<Kesv::ImageBase> currentCloudImageCopy(int signUpMessage, int localText, int localInformative);
    // Writes the canvas as a native file into private temporary folders and hands it to the posting
    // dialog; the folders go when it ends.
    void postLocalCopy(WidgetChild& canvas);

    ICommandWindow& window_;
    ICloudSignIn& signIn_;
    ICloudDocumentWindow& cloud_;
};
