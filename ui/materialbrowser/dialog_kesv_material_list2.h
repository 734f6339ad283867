#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesv/material_list_model.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvwidgets/page_buttons.h"

class KesvApiError;
class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QWidget;
class PreviewGraphicsView;

// The cloud material browser: the user narrows the published tiles, tones, items and partner sets by
// type, size class or exact size, usability and a search text, orders and pages through them 100 at a
// time, previews one and pastes it onto the canvas or stocks it into the material library. The dialog
// lives as long as the material panel and keeps every list it fetched, since the details it fetched
// point into them.
class DialogKesvMaterialList2 : public QDialog {
    Q_OBJECT

public:
    // The canvas the browser serves: its resolution, 0 while no canvas is open.
    using TCanvasDpi = std::function<int()>;

    DialogKesvMaterialList2(QWidget* parent, bool showPartnerButtons);
    ~DialogKesvMaterialList2() override;

    void setCanvasDpiSource(TCanvasDpi source) { canvasDpi_ = std::move(source); }
    // The window the browser opens over the first time it shows; without one, its parent's window.
    void setPlacementWindow(QWidget* window) { placementWindow_ = window; }
    // The list of the latest fetch; null before the first.
    Kesv::MaterialList* materialList() const { return lists_.empty() ? nullptr : lists_.back().get(); }
    // The fetched lists still kept: the latest and those something still points into.
    int keptListCount() const { return int(lists_.size()); }
    int totalItems() const { return state_.totalItems(); }
    int currentPage() const { return state_.currentPage(); }
    Kesv::Material* shownMaterial() const { return shownMaterial_; }

    QToolButton* button_tile = nullptr;
    QToolButton* button_tone = nullptr;
    QToolButton* button_item = nullptr;
    QToolButton* button_zuvoItem = nullptr;
    QToolButton* button_orletItem = nullptr;
    QToolButton* button_fit = nullptr;
    QToolButton* button_large = nullptr;
    // Never shown: the size classes offered are fit, large and small.
    QToolButton* button_medium = nullptr;
    QToolButton* button_small = nullptr;
    QToolButton* button_customSize = nullptr;
    // Checked and never shown: every list asks for official materials.
    QToolButton* button_official = nullptr;
    QToolButton* button_usable = nullptr;
    QToolButton* button_detail = nullptr;
    QWidget* widget_filterBasic = nullptr;
    QWidget* widget_filterCustomSize = nullptr;
    // A tone's screen ruling and density, each asked within 5 of the value.
    QWidget* widget_filterDetail = nullptr;
    QComboBox* combo_lpi = nullptr;
    QComboBox* combo_density = nullptr;
    // Width, height and resolution ranges, then the search text.
    QList<QLineEdit*> conditionEdits;
    QLineEdit* text_filterText = nullptr;
    // Never shown: the lists are not narrowed to a team's materials.
    QWidget* widget_filterTeam = nullptr;
    QComboBox* combo_team = nullptr;
    QToolButton* button_reloadTeam = nullptr;
    // Never shown: every show hides it, and signing in is the program's own command.
    QWidget* widget_signup = nullptr;
    QWidget* widget_navigation = nullptr;
    QToolButton* button_firstPage = nullptr;
    QToolButton* button_prevPage = nullptr;
    QToolButton* button_nextPage = nullptr;
    QToolButton* button_lastPage = nullptr;
    QLabel* label_page = nullptr;
    QComboBox* combo_ordering = nullptr;
    QListView* listView = nullptr;
    QGroupBox* group_preview = nullptr;
    PreviewGraphicsView* previewView = nullptr;
    QLineEdit* text_publisher = nullptr;
    QLineEdit* text_title = nullptr;
    QLineEdit* text_size = nullptr;
    QLineEdit* text_date = nullptr;
    QPlainTextEdit* text_description = nullptr;
    QPushButton* button_paste = nullptr;
    QPushButton* button_stock = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

signals:
    void materialListFetched();
    void materialFetched(Kesv::Material* material);
    void materialFileDownloaded();
    void publishedMaterialPaste(const QString& path, int type, Kesv::Material* material,
                                Kesv::MaterialList::ZuvoCategory category);
    void publishedMaterialStore(const QString& path, int type, Kesv::Material* material);
    void typeFilterButtonClicked(int type, Kesv::MaterialList::ZuvoCategory category);

public slots:
    // Checks the type button of the material panel's category without fetching; the show that follows
    // fetches.
    void setTypeFilterButtonChecked(int type, bool zuvo, bool orlet);
    void fetchMaterialList();
    void on_listView_clicked();
    void onPasteButtonClicked();
    void onStockButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // Lays the cards out again over the list's new width.
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void setPublishedMaterialListView();
    void setPreview(Kesv::Material* material);
    void onMaterialTypeFilterButtonClicked();
    void onComboOrderingCurrentIndexChanged(int index);
    void onConditionsTextBoxEditingFinished();

private:
    // A failure hands no list; a list that came joins the kept ones as the one on show.
    // The page that came joins the lists kept, since the cached details point into them.
    void onMaterialPageShown();
    // Clears the grid and lays the cards out again: after a resize, a list reply and a late thumbnail.
    void relayoutList();
    // The form from top to bottom: the type and size buttons, the rows they open, the search text, the
    // page row, the list, the chosen material's preview, the buttons.
    void buildForm(bool showPartnerButtons);
    QWidget* buildFilters(bool showPartnerButtons);
    void buildTypeAndSizeRow(bool showPartnerButtons);
    void buildConditionRows();
    QWidget* buildTeamAndTextRow();
    void buildSignupRow();
    void buildNavigation();
    void buildList();
    void buildPreview();
    void connectFilters();
    int currentMaterialType() const;
    Kesv::MaterialList::ZuvoCategory currentPartnerCategory() const;
    void disableControls();
    void enableControls();
    void setControlsEnabled(bool on);
    void updatePasteStockEnabled();
    // The filters as the list model's record, and the condition texts an edit is compared with.
    MaterialListFilter filter() const;
    QStringList conditionTexts() const;
    void clearPreview();
    void fetchMaterial();
    void downloadMaterialFile();
    void loadThumbnail(QStandardItem* item, Kesv::Material* material);
    void setItemThumbnail(QStandardItem* item, const QString& localFile);
    // What the detail fetch, the file download and a thumbnail's download go on to on success.
    void onFetchMaterialFinishedEvent(Kesv::Material* record);
    void onDownloadMaterialFileFinishedEvent();
    void onThumbnailDownloaded(const Kesv::FileBase& thumbnail);
    PageButtons pageButtons() const;
    // A page button: the page it leads to is asked for.
    void onPageStep(PageStep step);
    // Drops the lists nothing points into any more: not shown, holding no cached,
    // shown, fetched or downloading material.
    void pruneLists();

    QStandardItemModel* model_ = nullptr;
    // Every list that came, the latest last: the detail cache and the shown material point into them.
    std::vector<std::unique_ptr<Kesv::MaterialList>> lists_;
    Kesv::Material* shownMaterial_ = nullptr;
    Kesv::FileBase* previewFile_ = nullptr;
    QHash<QUuid, QIcon> thumbnailIcons_;
    // Where each downloaded thumbnail was written, by its uuid.
    QHash<QUuid, QString> thumbnailFiles_;
    // The thumbnails coming down, one download per uuid, with the descriptors they write.
    QHash<QUuid, std::shared_ptr<Kesv::FileBase>> thumbnailDownloads_;
    // The materials the detail fetches still out fill.
    QList<const Kesv::Material*> fetching_;
    // The running download keeps what it hands over, whatever the list shows by its end.
    QObject* downloadTrigger_ = nullptr;
    std::unique_ptr<Kesv::FileBase> downloadFile_;
    Kesv::Material* downloadMaterial_ = nullptr;
    Kesv::MaterialList::ZuvoCategory downloadCategory_ = Kesv::MaterialList::none;
    TCanvasDpi canvasDpi_;
    QPointer<QWidget> placementWindow_;
    QButtonGroup* typeGroup_ = nullptr;
    bool firstShow_ = true;
    bool filtersConnected_ = false;
    // The list state: query, pages and their fetch, whose calls live below the dialog, ordering, the
    // conditions of the last fetch and the cached details.
    MaterialListModel state_{this};
};
