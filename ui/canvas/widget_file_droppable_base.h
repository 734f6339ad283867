#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class IHostInput;
class QMimeData;

// A widget that takes files dragged in from outside. While a drag crosses the main window, the main
// window asks every such widget whether it could take the data and keeps the answer here, so that a
// hint shows over each one that could, not only over the widget under the pointer. Every drag event
// is passed on to the host the main window hands each target it marks; subclasses run these handlers
// first, then accept the event and, on a drop, take the data.
class WidgetFileDroppableBase : public QWidget {
    Q_OBJECT

public:
    explicit WidgetFileDroppableBase(QWidget* parent = nullptr);

    // True when this widget can take the dragged data.
    virtual bool canDropMimeData(const QMimeData* mimeData) const = 0;
    // What a drop here does; a line feed starts a new line.
    virtual QString dropHintText() const = 0;

    // Whether this widget could take the drag in progress; only the main window writes it.
    bool acceptsCurrentDrag = false;
    // The host that marks every drop target as a drag crosses this one; null passes nothing on.
    void setDropHost(IHostInput* host) { dropHost_ = host; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A subclass's drop: the base handling above, then the dropped URLs (none when the data carries none).
    QList<QUrl> takeDroppedUrls(QDropEvent* event);

private:
    IHostInput* dropHost_ = nullptr;
};

// The data carries URLs and at least one URL's local file has one of the suffixes (given in lower
// case; the file's suffix is compared in lower case).
bool carriesLocalFileWithSuffix(const QMimeData* mimeData, const QStringList& suffixes);
