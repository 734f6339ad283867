#pragma once

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QItemSelectionModel;
class QLabel;
class QListView;
class QStandardItemModel;
class QToolButton;

// The side of a tile's square thumbnail.
constexpr int timelapseTileSide = 192;

// The item roles of a timelapse tile (column 0).
constexpr int TimelapsePathRole = Qt::UserRole + 100;
constexpr int TimelapseStartRole = Qt::UserRole + 101;
constexpr int TimelapseEndRole = Qt::UserRole + 102;
constexpr int TimelapseFrameCountRole = Qt::UserRole + 103;

// The timelapse gallery: one tile per recorded timelapse, newest first, with its latest frame, start,
// end and number of frames; a double-click plays one, the context menu deletes one, Merge joins the
// selected ones into a new timelapse.
class DialogTimelapseList : public QDialog {
    Q_OBJECT

public:
    // root: the folder of the timelapses (timelapseRoot); empty shows none.
    explicit DialogTimelapseList(const QString& root, QWidget* parent = nullptr);

    // Rebuilds every tile from the timelapse folders.
    void refreshList();

    QStandardItemModel* model() const { return model_; }
    QItemSelectionModel* selection() const { return selection_; }

    // The path of the document whose canvas records into the timelapse folder, for the player to propose
    // the video beside it and under its name; empty when no open canvas does.
    std::function<QString(const QString& folder)> documentPathOf;

    QLabel* label = nullptr;
    QToolButton* buttonMerge = nullptr;
    QListView* listView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    // Plays the current tile's timelapse.
    void onSelected();
    void showContextMenuForItem(const QPoint& position);
    // Deletes the current tile's timelapse after asking; refused with more than one tile selected.
    void removeItem();
    // Joins the selected timelapses into a new one; refused with fewer than two.
    void onMergeClicked();

private:
    QString root_;
    QStandardItemModel* model_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
};
