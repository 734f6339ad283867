#pragma once

#include <QString>
#include <QWidget>

class MaterialItem;
class MaterialItemDelegate;
class MaterialItemModel;
class MaterialItemPreview;
class MaterialItemView;
class QAction;
class QItemSelectionModel;
class QTabBar;
class QToolBar;

// The material panel: a tab per category, the category's tree, the preview of the current
// material and the commands that add materials (from a file or the canvas), add groups, place the
// current material on the canvas and remove entries. It owns the library's model and loads the
// library on its first show.
class WidgetMaterial : public QWidget {
    Q_OBJECT

public:
    explicit WidgetMaterial(QWidget* parent = nullptr);

    MaterialItemModel* model() const { return mModel; }
    MaterialItemView* view() const { return mView; }
    QTabBar* tabBar() const { return mTabBar; }
    MaterialItemPreview* preview() const { return mPreview; }

    // The size above which adding a category's material from the canvas asks first; 0 when the
    // category takes none from the canvas.
    static int canvasSizeLimit(int category);

    QAction* mActAddFromLocal = nullptr;
    QAction* mActAddFromCanvas = nullptr;
    QAction* mActAddFromCloud = nullptr;
    QAction* mActAddFolder = nullptr;
    QAction* mActPaste = nullptr;
    QAction* mActPreview = nullptr;
    QAction* mActRemove = nullptr;

signals:
    void dataLoaded();

public slots:
    // Adds the file where the current entry is and starts editing its name; an empty label is the
    // file's base name.
    void addMaterial(const QString& path, const QString& label);
    void addMaterial(const QString& path);
    // Places the material at the centre of the selection, or of the canvas without one.
    void pasteMaterial(MaterialItem* item);
    void on_mTabBar_currentChanged(int tab);
    void activateActions();
    void on_mActAddFromLocal_triggered();
    void on_mActAddFromCanvas_triggered();
    void on_mActAddFolder_triggered();
    void on_mActPaste_triggered();
    void on_mActRemove_triggered();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startEditing(MaterialItem* item);

    QTabBar* mTabBar = nullptr;
    MaterialItemView* mView = nullptr;
    MaterialItemPreview* mPreview = nullptr;
    QToolBar* mToolBar = nullptr;
    MaterialItemModel* mModel = nullptr;
    QItemSelectionModel* mSelectionModel = nullptr;
    MaterialItemDelegate* mDelegate = nullptr;
    bool mFirstShow = true;
};
