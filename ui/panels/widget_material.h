#pragma once

#include <QString>
#include <QWidget>

#include "ui/kesvmodel/kesv_material.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_view.h"
#include "ui/panels/panel_canvas.h"

class DialogKesvMaterialList2;
class MaterialItemDelegate;
class MaterialItemModel;
class MaterialItemPreview;
class QAction;
class QItemSelectionModel;
class QTabBar;
class QToolBar;

// The material panel: a tab per category, the category's tree, the preview of the current
// material and the commands that add materials (from a file or the canvas), add groups, place the
// current material on the canvas and remove entries. It owns the library's model and loads the
// library on its first show.
class WidgetMaterial : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetMaterial(QWidget* parent = nullptr);
    ~WidgetMaterial() override;

    MaterialItemModel* model() const { return mModel; }
    MaterialItemView* view() const { return mView; }
    QTabBar* tabBar() const { return mTabBar; }
    MaterialItemPreview* preview() const { return mPreview; }

    // The size above which adding a category's material from the canvas asks first; 0 when the
    // category takes none from the canvas.
    static int canvasSizeLimit(int category);
    // The library category a cloud material of the type and partner set goes into.
    static MaterialItem::Category categoryForCloud(int type, Kesv::MaterialList::ZuvoCategory partner);
    // The cloud browser, made on the first use of the cloud command and kept; null before.
    DialogKesvMaterialList2* cloudDialog() const { return mCloudDialog; }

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
    // file's base name. False when it could not be added, and then problem (when given) says why.
    bool addMaterial(const QString& path, const QString& label, tolv::TOpenProblem* problem = nullptr);
    void addMaterial(const QString& path);
    // Places the material at the centre of the selection, or of the canvas without one.
    void pasteMaterial(MaterialItem* item);
    void on_mTabBar_currentChanged(int tab);
    void activateActions();
    void on_mActAddFromLocal_triggered();
    void on_mActAddFromCanvas_triggered();
    // Runs the cloud browser on the current tab's type.
    void on_mActAddFromCloud_triggered();
    void on_mActAddFolder_triggered();
    void on_mActPaste_triggered();
    void on_mActRemove_triggered();
    // A downloaded cloud material (the file is the caller's and goes away after the call): added at
    // the end of the category with its cloud id and file uuid, which is then shown and made current.
    void addMaterial(const QString& path, Kesv::Material* material, MaterialItem::Category category);
    // The browser's type buttons switch the tab along.
    void changeCategoryFromCloud(int type, Kesv::MaterialList::ZuvoCategory partner);
    // Places a downloaded cloud material on the canvas without keeping it in the library.
    void pasteFromCloud(const QString& path, int type, Kesv::Material* material,
                        Kesv::MaterialList::ZuvoCategory partner);
    // Copies a downloaded cloud material into the library where the current entry is.
    void storeFromCloud(const QString& path, int type, Kesv::Material* material);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startEditing(MaterialItem* item);
    // The user's files that could not be added, named with why in one warning, as every command
    // that reads the user's pictures names them.
    void tellRefused(const TMaterialRefusals& refused);
    // A library file the model's writer could not write: the user learns the library is not as shown.
    void reportWriteFailure(const QString& path);
    // Marks a library entry as the cloud material it was made from and makes it current.
    void markCloudMaterial(MaterialItem* item, const Kesv::Material& material);

    QTabBar* mTabBar = nullptr;
    MaterialItemView* mView = nullptr;
    MaterialItemPreview* mPreview = nullptr;
    QToolBar* mToolBar = nullptr;
    MaterialItemModel* mModel = nullptr;
    QItemSelectionModel* mSelectionModel = nullptr;
    MaterialItemDelegate* mDelegate = nullptr;
    DialogKesvMaterialList2* mCloudDialog = nullptr;
    bool mFirstShow = true;
};
