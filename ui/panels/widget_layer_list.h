#pragma once

#include <memory>
#include <vector>

#include "engine/image/image32.h"
#include "engine/layerlist/layer_list_view.h"
#include "ui/canvas/widget_file_droppable_base.h"
#include "ui/panels/panel_canvas.h"

class ListScrollBarLink;
struct TOpenRefusal;
class QAction;
class QScrollBar;

namespace tolv {
class CMangaView;
}

// The layer dock's list: the current canvas's layers as rows drawn by the engine's LayerListView,
// with a scroll bar. Presses, drags and the wheel reach the engine view in device pixels; the panel
// carries out what it reports (range and toggle selections, selections from a layer's opacity,
// the properties editor), offers the layer context menu and takes dropped images as new layers.
// Every call works on the main window's current canvas and does nothing without one.
class WidgetLayerList : public WidgetFileDroppableBase, public PanelServicesHolder {
    Q_OBJECT

public:
    // Files of these suffixes (compared in lower case) are taken as new layers.
    static const QStringList imageSuffixes;
    // The scroll bar's width at the list's right edge, logical pixels.
    static constexpr int scrollBarWidth = 20;

    explicit WidgetLayerList(QWidget* parent = nullptr);
    ~WidgetLayerList() override;

    // The view sized to the widget and the scroll range to the rows.
    void relayout();
    // Scrolls the active layer's row to the top as far as the range allows.
    void scrollToActiveLayer();
    // The current document's remembered scroll position, after a canvas switch.
    void restoreScrollPosition();
    // A key went down or up on the canvas: held Ctrl marks the thumbnail under the pointer as the
    // source of a selection; the list repaints.
    void updateKeyState(const tolv::CMangaView* view);
    // The text of a vector layer's text object or of a text layer in the text editor (the canvas's
    // double click, a text layer's properties): an accepted edit is one undo entry named "Text",
    // a cancelled one leaves the text as it was. Nothing without a canvas or for other layers and
    // objects.
    void editVectorText(int layerIndex, int objectIndex);
    void editTextLayer(int layerIndex);
    // The layer's editor: the text dialog for a text layer, the 3D editor for a 3D layer, else the
    // property dialog, whose accepted result is one undo entry and whose Cancel takes its previews
    // back. Nothing without a canvas or outside the layers.
    void openLayerProperties(int layerIndex);
    // Adds the image file as a new 32-bit layer of the current canvas. False without a canvas or for
    // a suffix that is not an image's; true for an image suffix even when the file cannot be read
    // (nothing is added then, and the user is told why).
    bool importImageFile(const QString& path);
    // What a press does, given in device pixels with the button (1 left, 2 right): finishes a
    // floating edit and hands the press to the current canvas, which carries out what it asks.
    void mousePress(const QPoint& devicePosition, int button);

    // With a canvas open: a local image file among the dragged data.
    bool canDropMimeData(const QMimeData* mimeData) const override;
    QString dropHintText() const override;

    tolv::LayerListView& view() { return *view_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    // The number of rows shown: the layers whose folders are all open.
    int rowCount() const;
    // The layer clicked with the right button, -1 when none.
    int rightClickedLayer() const { return rightClicked_; }

    // The context menu's actions, in menu order.
    QAction* actionForeToLayerColour = nullptr;
    QAction* actionLayerColourToFore = nullptr;
    QAction* actionEntrenchEffect = nullptr;
    QAction* actionCombineInFolder = nullptr;
    QAction* actionMergeFolder = nullptr;
    QAction* actionImportAsSelection = nullptr;
    QAction* actionImportAsSelectionAdd = nullptr;

public slots:
    void onUiPixelRatioChanged();
    void onScroll(int value);
    void onSliderMoved(int value);
    void onMenuFore2Lc();
    void onMenuLc2Fore();
    void onMenuEntrenchEffect();
    void onMenuCombineInFolder();
    void onMenuImportAsSelection();
    void onMenuImportAsSelectionAdd();
    void onMenuMergeFolder();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The current canvas's view, which the list reads; null without a canvas.
    const tolv::CMangaView* currentView() const;
    QPoint devicePoint(const QPointF& position) const;
    // The gradation-map bar holds the canvas: the list takes no pointer input meanwhile.
    bool inputBlocked() const;
    void updateDragCursor();
    // The pointer at (x, y) of the list, or gone from it: a drag over the eyes shows or hides layers.
    void dragTo(int32_t x, int32_t y);
    void updateBars();
    void showContextMenu(const QPoint& globalPosition);
    void selectFromActiveLayer(bool add);
    // importImageFile's reading: the picture, when it can be read, joins pictures; one of a kind the
    // list takes that cannot be read joins refused with why. False for a file of another kind.
    bool readPictureFile(const QString& path, std::vector<tolv::CImage32>& pictures,
                         std::vector<TOpenRefusal>& refused) const;
    // The pictures as new layers, then the files that could not be read named with why.
    void addPictures(const std::vector<tolv::CImage32>& pictures, const std::vector<TOpenRefusal>& refused);

    std::unique_ptr<tolv::LayerListView> view_;
    QScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<ListScrollBarLink> scrollLink_;
    tolv::CImage32 gear_;
    int dragScrollTimer_ = 0;
    int rightClicked_ = -1;
};
