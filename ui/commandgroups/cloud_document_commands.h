#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QtGlobal>

class ICommandWindow;
class IHostFiles;
class ICloudProjectWindow;
class ICloudSignIn;
class ICloudDocumentWindow;
class QMdiSubWindow;
class WidgetChild;
class WindowPanels;
struct TCloudDocument;

namespace tolv {
class CMangaDocument;
}

namespace Kesv {
class ArtworkBase;
class ImageBase;
} // namespace Kesv

// The information box of the cloud commands: the title (empty for the program's), the text and the
// informative text.
void showCloudInformation(const QString& title, const QString& text, const QString& informative);

// The cloud document commands of the cloud bar and the Window menu: the details and the versions of the
// current canvas's artwork (they need a canvas, a login and a cloud save, offered for a local document),
// and posting the canvas (a local copy, an illustration the user owns, or the pages of the open project);
// with them, the canvases linked to cloud artworks (cloud_canvases.cpp): a version opened as a canvas,
// the canvases of an artwork or a project item found, fetched again or closed. They reach the window
// through ICommandWindow, ICloudSignIn, ICloudDocumentWindow and ICloudProjectWindow, and show versions in
// the reference panel.
class CloudDocumentCommands {
public:
    CloudDocumentCommands(ICommandWindow& window, IHostFiles& files, ICloudSignIn& signIn, ICloudDocumentWindow& cloud,
                          ICloudProjectWindow& project, WindowPanels& panels)
        : window_(window), files_(files), signIn_(signIn), cloud_(cloud), project_(project), panels_(panels)
    {
    }
    CloudDocumentCommands(const CloudDocumentCommands&) = delete;
    CloudDocumentCommands& operator=(const CloudDocumentCommands&) = delete;

    void onArtworkDetailClicked();
    void onVersionsClicked();
    void onPublishClicked();

    // Opens the version of the artwork, asking first when a canvas of it is open (Cancel brings that
    // canvas to the front); the opened canvas, or null.
    WidgetChild* openCloudImage(Kesv::ArtworkBase* artwork, int version);
    // The canvas of the artwork at that version (match 1), else the one at its highest version
    // (match 2), else null (match 0).
    QMdiSubWindow* findCloudCanvas(qint64 artworkId, int version, int* match) const;
    // The canvas of the artwork at the version (match 1), else the one of its highest other version
    // (match 2); null and match 0 when no canvas shows the artwork.
    WidgetChild* findCanvasOfArtwork(qint64 artworkId, int version, int& match) const;
    // Each closes the chosen canvases in turn and is false at the first that refuses: those of an
    // artwork, the project with every cloud canvas (at logout), those of a project item.
    bool closeCanvasesOfArtwork(qint64 artworkId);
    bool closeProjectAndCloudCanvases();
    bool closeCanvasesOfProjectItem(qint64 itemId);
    bool hasChangedCanvasOfProjectItem(qint64 itemId) const;
    // Every canvas linked to the artwork fetches it again.
    void refreshCanvasesOfArtwork(const Kesv::ArtworkBase& artwork);

private:
    // The version (-1 the latest) of the cloud image brought down into a private file, the artwork read
    // anew; an empty path when it did not come.
    TCloudDocument downloadCloudVersion(Kesv::ArtworkBase& artwork, int version);
    // The first canvas of a cloud image that has no version yet: after a note, a new canvas as File > New
    // makes it, linked to the image; null when the user cancels.
    WidgetChild* newCanvasOfVersionlessImage(Kesv::ArtworkBase& artwork);
    // A draft page opened as a page of the open comic project may take the project's page, if the user wants.
    void offerDraftConversion(WidgetChild* child, const Kesv::ArtworkBase& artwork, const QString& contentType);
    bool closeCanvasesWhere(const std::function<bool(const tolv::CMangaDocument&)>& chosen);

    // The common checks of the details and versions, each message its general message: a copy of the
    // current canvas's cloud image, or null when a check stopped the command.
    std::unique_ptr<Kesv::ImageBase> currentCloudImageCopy(int signUpMessage, int localText, int localInformative);
    // Writes the canvas as a native file into private temporary folders and hands it to the posting
    // dialog; the folders go when it ends.
    void postLocalCopy(WidgetChild& child);

    ICommandWindow& window_;
    // Opens a downloaded version as a canvas.
    IHostFiles& files_;
    ICloudSignIn& signIn_;
    ICloudDocumentWindow& cloud_;
    ICloudProjectWindow& project_;
    WindowPanels& panels_;
};
