#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "engine/image/image32.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip_set.h"
#include "engine/tile/image_tile.h"
#include "engine/uiview/brush_list_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/list_scroll_range.h"

class QAction;
class QDialog;
class QMenu;
class QScrollBar;

// The brush panel's list: it owns the user's brushes and, through its view, their groups. A press
// makes a brush the active one; the engine's paint state then points at that very record (or at
// its own eraser record while the eraser tool is current), so every change of the vector's entries
// applies the active brush again before the engine can draw. Group headers open and close, offer a
// menu to rename, delete and move the group, and brushes are dragged into order.
class WidgetBrushList : public QWidget {
    Q_OBJECT

public:
    // The roles of the canvases' host the list calls: the brush-script editor that follows it, the current canvas, and
    // the settings that keep the list and its folders.
    using THost = THostRoles<IHostViews, IHostCanvases, IHostSettings>;
    // Gives those roles at each use, null without a host: the list is made before the main window hands its
    // panels what they work with.
    using THostSource = std::function<THost()>;
    explicit WidgetBrushList(THostSource host, QWidget* parent = nullptr);
    // The engine goes back to its own brush when it still paints with one of these.
    ~WidgetBrushList() override;

    // Points the paint state and the stroke input at the active brush (its default record when
    // nothing is active, its eraser record under the eraser tool) and refreshes what shows it.
    void applyActiveBrush();
    // The record the brush controls show and change: the eraser record under the eraser tool, else
    // the active entry (null when the active index is invalid), else the engine's brush.
    tolv::TBrushInfo* currentBrush();
    int activeIndex() const { return view.activeBrush(); }
    // Makes a valid index the active brush and applies it; other indices do nothing.
    void selectBrush(int index);
    void relayout();
    void scrollToActive();
    void editActiveBrush();
    // A copy of the active brush, same group, at the end of the list; the original stays active.
    void duplicateActiveBrush();
    void removeActiveBrush();
    // Removes entry i, deleting its tip or script file when no other entry uses it; the first
    // entry becomes active.
    void removeBrush(int index);
    // Asks for a name and appends an open group of it.
    void addGroup();
    // Swaps group a with group n, and their brushes' group indices.
    void moveGroup(int a, int n);
    // Every brush gives way to the ten default brushes; the groups stay, empty.
    void resetToDefaults();
    void appendDefaultBrushes();
    // The groups and brushes become the given ones; the first brush is the active one.
    void replaceList(std::vector<tolv::BrushGroup> groups, std::vector<tolv::TBrushInfo> records);
    // The active brush's tip images into the panel's tip set, which the record then points to.
    void loadTipImages(tolv::TBrushInfo& brush);
    // The tips of a multi-image brush: one per raster layer of the native document, up to 32;
    // ribbon brushes take whole layers, the others each layer's content.
    void loadMultiTips(const QString& path, bool wholeLayers);
    // Adding brushes. Each addition but the import ends in finishAddedBrush: the last entry becomes
    // active, the list is saved and the active brush applied again.
    void finishAddedBrush();
    // The brush offered in the brush editor and appended when accepted.
    void addEditedBrush(tolv::TBrushInfo brush);
    // A new pen, or a bitmap brush of the tip file, offered in the brush editor; appended when accepted.
    void addBrushWithEditor();
    void addBitmapBrushWithEditor(const std::u16string& tipFile, const std::u16string& name);
    // The image saved as "<seconds>_canvas.png" in the tip folder becomes a bitmap brush in the editor.
    void addCanvasBrush(const tolv::CImageTile<tolv::CImage32>& image, const std::u16string& name);
    // A picture or native document, or a brush script, chosen in a file dialog.
    void addBitmapBrushFromFile(QWidget* parent);
    void addScriptBrushFromFile(QWidget* parent);
    // Whether the native document may become a multi-image brush: at most 2048 pixels a side and 32
    // layers; interactive says why not in a box.
    bool checkDocumentBrush(const QString& path, bool interactive);
    // Tries the script on a copy in the script folder under the script budget; a script that fails,
    // or runs too long for its test or its sample stroke, gives a warning and no brush (its copy is
    // removed). Otherwise a script brush of the copy with its declared defaults is appended.
    bool importScriptBrush(const QString& path);
    // Each brush file read into a new record appended in order, its tip or script extracted; the
    // active brush stays.
    void importBrushFiles(const QStringList& paths);
    // Copies a tip picture, or a native document without its cloud link, into the tip folder under a
    // free "<seconds since 1970>_<file name>"; gives the new name, empty for a document that does not
    // load, save and verify or without a data folder. A picture whose copy fails still gives its name.
    QString copyTipImageFile(const QString& source) const;
    // The per-user folders of tips and scripts in the host's data folder, ending in "/"; empty without a host.
    QString tipFolder() const;
    QString scriptFolder() const;

    // The group under the pointer when the context menu opened; -1 otherwise.
    int menuGroup() const { return menuGroup_; }

    std::vector<tolv::TBrushInfo> brushes;
    tolv::BrushListView view;
    QScrollBar* scrollBar = nullptr;
    // Runs the group menu at the global position and gives the chosen action; tests replace it.
    std::function<QAction*(QMenu& menu, const QPoint& position)> menuRunner;
    // Runs a modal dialog and tells whether it was accepted; tests replace it.
    std::function<bool(QDialog& dialog)> dialogRunner;
    // Edits a copy of a brush and tells whether the edit was accepted (the brush panel gives the
    // brush edit dialog; tests their own). Without one, editing and adding through it change nothing.
    std::function<bool(tolv::TBrushInfo& brush)> brushEditor;
    // The ground the list shares with the document area; the list's window colour without one (or
    // when it gives an invalid colour).
    std::function<QColor()> groundColour;

public slots:
    // Writes the current brush to a chosen brush file; reads chosen brush files.
    void onMenuExport();
    void onMenuImport();
    void onScroll(int value);
    void onRemove();
    void onMenuGroupName();
    void onMenuGroupDelete();
    void onMenuGroupUpper();
    void onMenuGroupLower();
    void drawGearIcon();

signals:
    void brushChanged(int index);
    // Another brush became current or the current one was edited: the views the flags name follow. This is the
    // brushes' state, not a document's.
    void brushStateChanged(tolv::RefreshFlags flags);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The engine goes back to its own brush before the records it may point at change.
    void releaseEngineBrush();
    // The event position in device pixels of the view.
    QPoint devicePosition(const QPointF& position) const;
    void openGroupMenu(const QPoint& globalPosition);
    bool runDialog(QDialog& dialog);
    // Asks for a group name starting from the text; false when the user cancels.
    bool askGroupName(QString& name);
    void saveBrushes();

    THostSource host_;
    ListScrollBarLink scrollLink_;
    tolv::TBrushTipSet tips_;
    tolv::CImage32 gear_;
    QAction* groupName_ = nullptr;
    QAction* groupDelete_ = nullptr;
    QAction* groupUpper_ = nullptr;
    QAction* groupLower_ = nullptr;
    int menuGroup_ = -1;
    int timerId_ = 0;
};
