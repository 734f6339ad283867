#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "engine/document/document_composite.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "ui/features/onionplay/onion_frame_cache.h"
#include "ui/features/onionplay/onion_frames_ahead.h"

namespace tolv {
class CMangaDocument;
}

// The onion-skin player: each advance shows the next animation frame of the document, fitted into the
// widget on white with a faint outline, over a white-to-grey backdrop. Frames are rendered once and then
// copied from the cache, which a resize or a quality change empties; the next frames the cache does
// not hold are finished on the thread pool while the current one shows.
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
    // Frames being finished on the pool for the coming ticks.
    int32_t framesAhead() const { return ahead_.pending(); }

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
    // Frame i composited and handed to the pool to be finished; false when it could not be.
    bool startFrame(tolv::CMangaDocument& document, const std::vector<int32_t>& frames, int32_t i, int32_t background,
                    bool highQuality);

    TDocumentSource source_;
    // The background under every frame, rendered once while the cache lives.
    tolv::CAnimationFrameRenderer composer_;
    COnionFramesAhead ahead_;
    // The quality the frames ahead are finished in.
    bool aheadQuality_ = true;
};
