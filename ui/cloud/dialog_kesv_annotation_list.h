#pragma once

#include <QDialog>
#include <QList>

#include <vector>

class QDialogButtonBox;
class QItemSelectionModel;
class QListView;
class QStandardItemModel;

namespace Kesv {
class Annotation;
}

namespace tolv {
class CMangaAnnotationData;
}

// The small pick list shown when a click hits several annotation marks at once.
class DialogKesvAnnotationList : public QDialog {
    Q_OBJECT

public:
    explicit DialogKesvAnnotationList(QWidget* parent = nullptr);

    // The annotation a click at (x, y) of the view meant: the only hit at once, the one the user
    // picks from a list opened at the point when several overlap, null for none or a cancelled list.
    static Kesv::Annotation* chooseAnnotation(double x, double y, const std::vector<tolv::CMangaAnnotationData*>& hits,
                                              QWidget* view);

    // One row: the annotation's state icon and the start of its last comment. Null adds nothing.
    void addAnnotation(Kesv::Annotation* annotation);
    void clear();
    // The chosen annotation: set while exactly one row is selected.
    Kesv::Annotation* chosen() const { return chosen_; }

    QListView* listView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private slots:
    void selectionChanged();

private:
    QStandardItemModel* model_;
    QItemSelectionModel* selectionModel_;
    QList<Kesv::Annotation*> annotations_;
    Kesv::Annotation* chosen_ = nullptr;
};
