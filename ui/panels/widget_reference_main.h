#pragma once

#include <QImage>

#include "ui/canvas/widget_file_droppable_base.h"

// The reference view: one picture to look at while drawing, scaled to fit the view. Pictures and
// native documents dropped on it are shown here.
class WidgetReferenceMain : public WidgetFileDroppableBase {
    Q_OBJECT

public:
    // What a drop may carry (compared in lower case), and what the view can open.
    static const QStringList dropSuffixes;
    static const QStringList openSuffixes;

    explicit WidgetReferenceMain(QWidget* parent = nullptr);

    // Shows the picture or the flattened native document of the file. False, the shown picture
    // kept, for another suffix or a file that cannot be read.
    bool openPath(const QString& path);
    const QImage& picture() const { return picture_; }
    const QString& path() const { return path_; }

    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QString path_;
};
