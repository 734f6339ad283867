#pragma once

#include <QMdiArea>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "engine/base/progress.h"
#include "ui/canvas/widget_file_droppable_base.h"

class ICanvasHost;
class IHostCanvases;
class IHostFiles;
class QMimeData;
class QProgressBar;
class WidgetAutoSave;
class WidgetGradMap;
class WidgetMaterialPaste;
class WidgetProcessing;
class WidgetTransform;
class WidgetTransformMesh;

// The document area: one maximised, tabbed sub-window per open canvas.
class MdiArea : public QMdiArea {
    Q_OBJECT

public:
    explicit MdiArea(QWidget* parent);
};

// The main window's central widget: the document area above the bars that show only when needed,
// and the progress overlay of long loads and writes.
class WidgetCentral : public WidgetFileDroppableBase {
    Q_OBJECT

public:
    // The overlay shows only for work that still reports after this long.
    static constexpr int64_t progressDelayMsec = 1000;

    // The host hands its roles on to the bars and the autosave this area holds.
    WidgetCentral(ICanvasHost* host, QWidget* parent);
    ~WidgetCentral() override;

    void beginProgress();
    void endProgress();
    // The progress callback of loads and writes: always goes on.
    bool onProgress(const tolv::TProgressInfo& info);
    bool isProgressActive() const;
    bool isProgressShown() const;
    // What the overlay's bar shows: its format and value.
    QProgressBar* progressBar() const;

    // A drag carries at least one local file of a kind the program opens.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    // Replaces the clock that times the overlay (milliseconds); an empty function restores the
    // process clock.
    void setClock(std::function<int64_t()> clock);

    // The free-transform or the mesh-transform bar shows.
    bool hasFloatingBar() const;
    void hideFloatingBars();
    // The free-transform bar takes flip and anchor from the current canvas's floating transform.
    void updateTransformBar();

    MdiArea* mdiArea = nullptr;
    // The bars of a floating transform, hidden until one starts.
    WidgetTransform* transformBar = nullptr;
    WidgetTransformMesh* meshBar = nullptr;
    // Timed autosave and its notice, placed over the document area's top right.
    WidgetAutoSave* autoSave = nullptr;
    // The gradation-map bar, hidden until the gradation-map command shows it.
    WidgetGradMap* gradMap = nullptr;
    // The material paste bar, hidden until a dropped tone or tile floats over a canvas.
    WidgetMaterialPaste* materialPaste = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int64_t now() const;
    // A material list entry dragged within the program, dropped on the current canvas; false when
    // the drop carries no such entry.
    bool dropMaterialItem(QDropEvent* event);

    IHostCanvases* canvases_;
    IHostFiles* files_;
    // The progress strip, hidden until slow work reports.
    WidgetProcessing* processing_ = nullptr;
    std::function<int64_t()> clock_;
};

// The callback engine operations take: reports to the central widget that was created last.
bool centralProgressCallback(tolv::TProgressInfo info);

// One load or write that reports through centralProgressCallback: its time counts from here, and
// the progress bar goes when it ends.
class TCentralProgressScope {
public:
    TCentralProgressScope();
    ~TCentralProgressScope();
    TCentralProgressScope(const TCentralProgressScope&) = delete;
    TCentralProgressScope& operator=(const TCentralProgressScope&) = delete;
};
