#pragma once

#include <QtGlobal>

#include <cstdint>

class LoginManager;

// A new canvas asked for by a link: size in pixels, resolution, the kind of its one layer (1 8-bit,
// 2 32-bit), the background and the comic page guide with its lengths in pixels at that resolution.
struct TLinkCanvas {
    int32_t width = 0;
    int32_t height = 0;
    int32_t dpi = 0;
    int32_t layerKind = 2;
    bool transparent = false;
    // 0xAARRGGBB; ignored when transparent.
    uint32_t background = 0xFFFFFFFF;
    bool comicGuide = false;
    bool spread = false;
    int32_t outerWidth = 0;
    int32_t outerHeight = 0;
    int32_t innerWidth = 0;
    int32_t innerHeight = 0;
    int32_t bleed = 0;
    int32_t spineWidth = 0;
};

// What an artwork link names: the kinds of KesvCustomUrlArtworksExecutor::artworkKind.
enum class TAppLinkArtwork { none = 0, illustration = 1, comicItem = 2 };

// What the app-link commands do in the main window.
class IAppLinkHost {
public:
    virtual ~IAppLinkHost() = default;
    // Whether the main window is there to run links in; no link is taken without it.
    virtual bool hasLinkWindow() const = 0;
    // The login state holder whose start-up check a link that needs a login waits for; may be null.
    virtual LoginManager* appLinkLoginManager() const = 0;
    // Offers the way to sign in to a user who is not; true when the user went on.
    virtual bool requireSignUp() = 0;
    // Adds a new canvas named "Untitled"; true once it is there.
    virtual bool createLinkCanvas(const TLinkCanvas& canvas) = 0;
    // Opens a cloud illustration or comic item (of comicId), kinds of TAppLinkArtwork, at a version
    // (0 the latest) through the image open dialog; false when it was not opened.
    virtual bool openCloudArtwork(int kind, qint64 comicId, qint64 artworkId, int version) = 0;
    // Installs a cloud brush or material (type 1 brush, 2 item, 5 tile, 6 tone); false when it failed.
    virtual bool installCloudMaterial(int type, qint64 materialId) = 0;
    // Shows a page of the tutorial library; false when it is not there.
    virtual bool showLibraryPage(qint64 bookId, qint64 pageId) = 0;
};
