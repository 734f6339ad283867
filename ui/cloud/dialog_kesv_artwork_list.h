#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "ui/kesv/kesv_artwork.h"

class KesvApiError;
class KesvApiProxy;
class QComboBox;
class QDialogButtonBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The modal browser of the signed-in user's cloud artworks: one page of 25 at a time, filtered by kind,
// title and unread annotations, in the chosen order; the chosen artwork goes back to the caller.
class DialogKesvArtworkList : public QDialog {
    Q_OBJECT

public:
    // The table's columns.
    enum Column { columnId, columnType, columnLocked, columnUnread, columnTitle, columnUpdatedAt, columnCount };

    explicit DialogKesvArtworkList(QWidget* parent = nullptr);
    ~DialogKesvArtworkList() override;

    // Lists only that kind, its choice fixed; a kind without an entry changes nothing.
    void setTypeFilterFixed(int artworkType);
    // Shows the button that opens an illustration in the reference window.
    bool allowOpenAsReference = false;

    // A new record of the chosen artwork's kind, not yet loaded, or null without a choice.
    std::unique_ptr<Kesv::ResourceBase> selectedArtwork() const;
    const Kesv::Artwork& currentArtwork() const { return current_; }
    // The version chosen in the list, -1 for the artwork's own.
    int selectedVersion() const { return selectedVersion_; }
    // The user chose to open the illustration in the reference window.
    bool openAsReferenceChosen() const { return openAsReferenceChosen_; }

    QToolButton* toolButton_reload = nullptr;
    QLabel* label_value_totalItems = nullptr;
    QLabel* label_currentPage = nullptr;
    QToolButton* toolButton_firstPage = nullptr;
    QToolButton* toolButton_previousPage = nullptr;
    QToolButton* toolButton_nextPage = nullptr;
    QToolButton* toolButton_lastPage = nullptr;
    QToolButton* toolButton_openAsReference = nullptr;
    QComboBox* comboBox_typeFilter = nullptr;
    QToolButton* button_hasUnreadFilter = nullptr;
    QLineEdit* lineEdit_titleFilter = nullptr;
    QComboBox* comboBox_ordering = nullptr;
    QTableView* tableView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;
    void reload();
    void loadFirstPage();
    void loadPreviousPage();
    void loadNextPage();
    void loadLastPage();
    void openAsReference();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void loadArtworkList();
    void selectArtwork();
    void onTitleFilterEditingFinished();
    void onArtworkListFetched(KesvApiError* error, KesvApiProxy* proxy);

private:
    int lastPage() const;
    void fillRows();

    QStandardItemModel* model_;
    QItemSelectionModel* selectionModel_;
    bool firstShow_ = true;
    bool typeFilterEnabled_ = true;
    int page_ = 1;
    int itemsPerPage_ = 25;
    int totalItems_ = -1;
    Kesv::ArtworkList artworks_;
    // The list being fetched; it replaces the shown one when its reply arrives.
    std::unique_ptr<Kesv::ArtworkList> fetching_;
    KesvApiProxy* running_ = nullptr;
    Kesv::Artwork current_;
    int selectedVersion_ = -1;
    bool openAsReferenceChosen_ = false;
    QString lastTitleFilter_;
};
