#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace tolv {
class CImage32;
}

// A copy of an engine image shown at its natural size (the layer preview of the layer properties,
// the print preview).
class WidgetImage : public QWidget {
    Q_OBJECT

public:
    explicit WidgetImage(const tolv::CImage32& image, QWidget* parent = nullptr);
    // Copies the image; the owner lays out and repaints.
    void setImage(const tolv::CImage32& image);
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QSize size_;
};

// A picture from a file or a resource path shown at its natural size; one that does not load is
// 0 x 0 and paints nothing.
class WidgetResource : public QWidget {
    Q_OBJECT

public:
    explicit WidgetResource(const QString& path, QWidget* parent = nullptr);
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QSize size_;
};
