#pragma once

#include <QWidget>

#include <functional>

#include "engine/document/composite_targets.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "ui/dialogs/onion_frame_cache.h"

namespace tolv {
class CMangaDocument;
}

// The onion-skin player: each advance shows the next animation frame of the document, fitted into the
// widget on white with a faint outline, over a white-to-grey backdrop. Frames are rendered once and then
// copied from the cache, which a resize or a quality change empties.
class WidgetOnionFrame : public QWidget {
    Q_OBJECT

public:
    // The document whose frames play; none shows nothing.
    using TDocumentSource = std::function<tolv::CMangaDocument*()>;

    explicit WidgetOnionFrame(TDocumentSource source, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void clearCache();
    // The counter moves on and its frame is rendered or taken from the cache.
    void advance(bool highQuality);
    // The backdrop and the frame into the view.
    void redraw();

    TOnionFrameCache cache;
    bool fromCache = false;
    int counter = 0;
    // Frames rendered (not copied) so far.
    int rendered = 0;
    tolv::CImageView view;
    tolv::CImage32 frameImage;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderFrame(bool highQuality);

    TDocumentSource source_;
    // The background under every frame, rendered once while the cache lives.
    tolv::CAnimationFrameRenderer composer_;
};
