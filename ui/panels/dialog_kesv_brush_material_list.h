#pragma once

#include <QHash>
#include <QStyledItemDelegate>

#include <memory>

#include "engine/paint/brush_info.h"
#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/panels/panel_canvas.h"

class KesvApiError;
class KesvApiProxy;
class QComboBox;
class QDialogButtonBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class WidgetBrushList;

namespace Kesv {
class FileBase;
class Material;
class MaterialList;
} // namespace Kesv

// The official cloud brushes, one page of 100 at a time, ordered and narrowed by usability and a search
// text; a double click downloads a brush into the brush panel while the list stays usable. Brushes that
// need a sign-in are shown disabled: the list never asks for one.
class DialogKesvBrushMaterialList : public DialogWithThumbnail, public PanelServicesHolder {
    Q_OBJECT

public:
    // What a brush row carries beside its text and icon; a detail row carries only brushRowRole (false).
    enum Role {
        positionRole = Qt::UserRole + 1,
        loginRequiredRole,
        brushRowRole,
        downloadingRole,
        titleRole,
        // The material's id: a download finds its row by it, whatever page is shown by then.
        materialIdRole,
    };
    static constexpr int itemsPerPage = 100;
    static constexpr int thumbnailWidth = 150;
    static constexpr int thumbnailHeight = 50;

    // Brushes go to the end of the list's brushes.
    explicit DialogKesvBrushMaterialList(WidgetBrushList* list, QWidget* parent = nullptr);
    ~DialogKesvBrushMaterialList() override;

    // Asks for the first page, then runs the dialog modally.
    int exec() override;
    // The brushes added to the list while the dialog was open.
    int addedBrushCount() const { return addedBrushCount_; }
    // The material of the current row; null without a selectable one.
    Kesv::Material* selectedMaterial() const;
    // The page shown; null before one came.
    Kesv::MaterialList* materialList() const { return materials_.records(); }
    QStandardItemModel* model() const { return model_; }
    // Where scripts and tip pictures go, each ending in "/": the brush panel's folders unless set.
    void setBrushFolders(const QString& scriptFolder, const QString& tipFolder);

    // The thumbnail loader's answer: the picture over white, fitted into 150 x 50 and centred on white,
    // captioned when the brush needs a sign-in.
    void setItemThumbnail(QStandardItem* item, const QString& localFile) override;

    // The ordering chosen last in this run of the program; each new dialog starts with it.
    static int lastOrderingIndex;
    // Fetches the brush material of the id and makes it a local brush as a double click in the list does,
    // each request under a wait dialog: the record, with its script or tip picture stored in the folders
    // (each ending in "/"). False, after its own message, when a step failed or was cancelled.
    static bool downloadBrush(qint64 materialId, tolv::TBrushInfo& brush, const QString& scriptFolder,
                              const QString& tipFolder);

    QToolButton* button_reload = nullptr;
    QToolButton* button_first = nullptr;
    QToolButton* button_prev = nullptr;
    QLabel* label_page = nullptr;
    QToolButton* button_next = nullptr;
    QToolButton* button_last = nullptr;
    QComboBox* combo_ordering = nullptr;
    QToolButton* button_usable = nullptr;
    QLabel* label_filterText = nullptr;
    QLineEdit* lineEdit_filterText = nullptr;
    QLabel* label_howto = nullptr;
    QTreeView* treeView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void on_button_first_clicked();
    void on_button_prev_clicked();
    void on_button_next_clicked();
    void on_button_last_clicked();
    void on_button_reload_clicked();
    void on_button_usable_clicked();
    void on_combo_ordering_currentIndexChanged(int index);
    void onFilterTextEditingFinished();
    void onCloseButtonClicked();
    void onBrushListClicked(const QModelIndex& index);
    void onBrushListDoubleClicked(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    // The dialog stays open when its last call ends.
    void closeOwner() override {}

private slots:

private:
    // The ends of a brush's detail fetch and of its tip's download (a null error on success).
    void onBrushFetched(Kesv::Material* fetched, KesvApiError* error);
    void onTipDownloaded(const Kesv::FileBase* tip, KesvApiError* error);
    // A brush being downloaded: its own copy of the material, which a new page cannot take away.
    struct TDownload {
        std::unique_ptr<Kesv::Material> material;
        tolv::TBrushInfo brush;
    };

    void buildForm();
    // The query of the next page, once the page shown has left the view.
    std::unique_ptr<Kesv::MaterialList> newMaterialQuery();
    void showMaterials();
    void onMaterialListFailed(const KesvApiError& error);
    void fetchBrush(const QModelIndex& index);
    void setControlsEnabled(bool on);
    // The brush row of the material id on the shown page; null when the page no longer shows it.
    QStandardItem* rowOfMaterial(qint64 id) const;
    // The row leaves its downloading state; the download is forgotten.
    void endDownload(qint64 id);
    void reportFailure(qint64 id, const QString& title);
    void addToBrushPanel(const tolv::TBrushInfo& brush);

    WidgetBrushList* list_;
    QStandardItemModel* model_;
    QItemSelectionModel* selectionModel_;
    // The pages of brushes; the fetch is one of the dialog's running calls.
    KesvPagedListModel<Kesv::MaterialList> materials_{this, itemsPerPage, this};
    QString filterText_;
    int addedBrushCount_ = 0;
    QString scriptFolder_;
    QString tipFolder_;
    QHash<qint64, std::shared_ptr<TDownload>> downloads_;
};

// Paints a brush row as its thumbnail and its HTML title (or "Downloading..." while it downloads), a
// detail row as its HTML text.
class DialogKesvBrushMaterialListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The texts of a row: the title with the tip's size, byte size and id, and the escaped description
// under the publisher and the publish time.
QString brushRowTitleHtml(const Kesv::Material& material);
QString brushRowDetailHtml(const Kesv::Material& material);
// "%1-%2 / %3" of the page: first and last entry shown, and the total.
QString brushPageRangeText(int page, int perPage, int total);
