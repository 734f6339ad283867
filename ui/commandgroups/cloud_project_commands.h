#pragma once

class AnnotationCommands;
class CloudDocumentCommands;
struct CommandBars;
class ICloudProjectWindow;
class ICloudSignIn;
class ICommandWindow;
class IHostReview;
class QImage;
class WindowPanels;

namespace Kesv {
class BookBase;
class DraftComic;
class ImageContainerBase;
} // namespace Kesv

// The File menu's cloud artworks and comic projects: a chosen cloud artwork opened, a new team comic
// project made from the project form or from local pictures, and the book preview with its faces in the
// reference window. They reach the window through ICommandWindow and ICloudProjectWindow, after the sign-in,
// and open artworks as canvases through the cloud document commands.
class CloudProjectCommands {
public:
    CloudProjectCommands(ICommandWindow& window, IHostReview& review, ICloudProjectWindow& project,
                         CloudDocumentCommands& documents, ICloudSignIn& signIn, AnnotationCommands& annotations,
                         WindowPanels& panels, CommandBars& commandBars)
        : window_(window), review_(review), project_(project), documents_(documents), signIn_(signIn),
          annotations_(annotations), panels_(panels), commandBars_(commandBars)
    {
    }
    CloudProjectCommands(const CloudProjectCommands&) = delete;
    CloudProjectCommands& operator=(const CloudProjectCommands&) = delete;

    // A chosen cloud artwork: an image as a canvas (annotation mode on when it has unread annotations) or
    // in the reference window, a draft comic as the user chooses, another book in the project window.
    void onFileOpenCloud();
    // A new team comic project from the project form, created with its first pages and cover and opened
    // in the project window; nothing while a project is open.
    void onFileNewProject();
    // A new team comic project made from local pictures and documents, one page each, opened in the
    // project window; nothing while a project is open.
    void onFileNewProjectFromLocalImage();
    // How a draft comic opens: copied into a new project (moderators), in the project window, or in the
    // book preview.
    void openDraftComic(Kesv::DraftComic& draft);
    // The project form for a new comic project (a copy of the source when there is one), its creation on
    // the service and its opening in the project window.
    void createCloudProject(Kesv::ImageContainerBase* copySource);
    // The book's preview beside the main window.
    void showCloudBook(const Kesv::BookBase& book);
    // A book preview's face in the reference window, which shows first when hidden.
    void showFaceInReference(const QImage& face);
    // Hands the artwork list the book preview and the refresh of canvases after a change of details; with
    // false takes them back.
    void installArtworkListHooks(bool install);
    // The project button's "ProjectStatus": a project fetched, or none.
    void setProjectStatus(bool opened);
    // Brings an open project's window to the front; without one, asks for the sign-in the cloud list
    // needs. The project button shows whether a project is open.
    void raiseProjectOrChoose();

private:
    ICommandWindow& window_;
    // Whether the project window holds a project, and opening one in it.
    IHostReview& review_;
    ICloudProjectWindow& project_;
    CloudDocumentCommands& documents_;
    ICloudSignIn& signIn_;
    AnnotationCommands& annotations_;
    WindowPanels& panels_;
    CommandBars& commandBars_;
};
