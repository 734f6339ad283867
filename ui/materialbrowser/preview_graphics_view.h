#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QSize>

// The picture of the cloud material browser's preview: the material's thumbnail fitted and centred
// over a checkerboard, or for a tile repeated over the whole pane at the tile's own pixel size, so that
// the user sees it at its real scale. Composed anew on every paint; nothing is drawn without a picture.
class PreviewGraphicsView : public QGraphicsView {
    Q_OBJECT

public:
    explicit PreviewGraphicsView(QWidget* parent = nullptr);

    void setImage(const QImage& image, int materialType, int tileWidth, int tileHeight);
    // The last picture drawn into the viewport.
    const QImage& composedImage() const { return composed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage source_;
    QImage composed_;
    int materialType_ = 0;
    QSize tileSize_;
};
