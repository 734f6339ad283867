#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace tolv {
class CImage32;
}

// A picture shown at its natural size from the top-left corner; the owner lays out and repaints.
class WidgetPictureBase : public QWidget {
    Q_OBJECT

public:
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override { return picture_.size(); }

protected:
    explicit WidgetPictureBase(QWidget* parent);
    void setPicture(const QImage& picture) { picture_ = picture; }
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A copy of an engine image shown at its natural size (the layer preview of the layer properties,
// the print preview).
class WidgetImage : public WidgetPictureBase {
    Q_OBJECT

public:
    explicit WidgetImage(const tolv::CImage32& image, QWidget* parent = nullptr);
    // Copies the image; the owner lays out and repaints.
    void setImage(const tolv::CImage32& image);
};

// A picture from a file or a resource path shown at its natural size; one that does not load is
// 0 x 0 and paints nothing.
class WidgetResource : public WidgetPictureBase {
    Q_OBJECT

public:
    explicit WidgetResource(const QString& path, QWidget* parent = nullptr);
};
