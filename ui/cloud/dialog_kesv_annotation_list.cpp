/*
 * Resolves a click on annotation marks to one annotation, asking the user only when several were
 * hit. chooseAnnotation is the entry: it fills a temporary dialog through addAnnotation, places it
 * near the click and returns the selected entry. Each row carries an index into annotations_,
 * which selectionChanged uses to set chosen_ and enable OK. The annotations are borrowed pointers,
 * so the result stays usable after the dialog is gone.
 */
#include "ui/cloud/dialog_kesv_annotation_list.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/page/annotation_data.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesvmodel/kesv_annotation.h"

namespace {

// The item role that holds a row's index into the listed annotations.
constexpr int annotationRowRole = Qt::UserRole + 1;
// The length limit handed to commentShortForm for a row's label.
constexpr int annotationLabelLength = 30;

enum class AnnotationListText { title = 8300 };

} // namespace

DialogKesvAnnotationList::DialogKesvAnnotationList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogKesvAnnotationList"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(268, 224);
    model_ = new QStandardItemModel(this);
    selectionModel_ = new QItemSelectionModel(model_, this);
    AppContext::removeHelpButton(this);
    listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setAlternatingRowColors(true);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listView, 1);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    listView->setModel(model_);
    // Has to follow setModel, which installs a selection model of its own and would replace this
    // one.
    listView->setSelectionModel(selectionModel_);
    setWindowTitle(AppContext::instance().accountText(int(AnnotationListText::title)));
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(selectionModel_, &QItemSelectionModel::selectionChanged, this, &DialogKesvAnnotationList::selectionChanged);
}

Kesv::Annotation* DialogKesvAnnotationList::chooseAnnotation(double x, double y,
                                                             const std::vector<tolv::CMangaAnnotationData*>& hits,
                                                             QWidget* view)
{
    if (hits.empty())
        return nullptr;
    // The cast checks nothing: the source of each hit passed in must really be a Kesv::Annotation.
    // A null hit gives null.
    if (hits.size() == 1)
        return hits.front() ? static_cast<Kesv::Annotation*>(hits.front()->source) : nullptr;
    DialogKesvAnnotationList dialog;
    for (tolv::CMangaAnnotationData* hit : hits) {
        // Null hits are skipped, and addAnnotation ignores a null source, so the list can have
        // fewer rows than there were hits.
        if (hit)
            dialog.addAnnotation(static_cast<Kesv::Annotation*>(hit->source));
    }
    if (view) {
        // Opens with its top left corner at the click, shifted back when it would cross the view's
        // right or bottom edge. With the right edge at 1000 and a click at 900, a width of 268
        // would reach 1168, so x becomes 732.
        QPoint at = view->mapToGlobal(QPoint(int(x), int(y)));
        const QPoint limit = view->mapToGlobal(view->rect().bottomRight());
        if (at.x() + dialog.width() > limit.x())
            at.setX(limit.x() - dialog.width());
        if (at.y() + dialog.height() > limit.y())
            at.setY(limit.y() - dialog.height());
        dialog.move(at);
    }
    // Closing the list in any way but OK gives null, even if a row was selected.
    return runCloudDialog(dialog) == QDialog::Accepted ? dialog.chosen() : nullptr;
}

void DialogKesvAnnotationList::addAnnotation(Kesv::Annotation* annotation)
{
    if (!annotation)
        return;
    // While rows are added, the view, selection and model emit nothing, so selectionChanged
    // doesn't run for a half-filled list. The view isn't told of the new rows either;
    // chooseAnnotation adds them all before the dialog runs.
    const QSignalBlocker blockView(listView);
    const QSignalBlocker blockSelection(selectionModel_);
    const QSignalBlocker blockModel(model_);
    const QString label = annotation->comments().isEmpty()
        ? QString()
        : Kesv::commentShortForm(annotation->comments().last().comment(), annotationLabelLength);
    auto* item = new QStandardItem(annotation->icon(-1), label);
    // Taken before the append below, so it is the position the annotation is about to get: 0 for
    // the first, 1 for the second.
    item->setData(int(annotations_.size()), annotationRowRole);
    model_->appendRow(item);
    annotations_.append(annotation);
}

void DialogKesvAnnotationList::clear()
{
    const QSignalBlocker blockView(listView);
    const QSignalBlocker blockSelection(selectionModel_);
    const QSignalBlocker blockModel(model_);
    selectionModel_->clear();
    model_->clear();
    // Emptied together with the model, so the indexes of rows added later start at 0 again and
    // match the list.
    annotations_.clear();
}

void DialogKesvAnnotationList::selectionChanged()
{
    // Starts from nothing chosen and OK disabled; every early return below leaves it so, and OK is
    // enabled only along with a chosen entry.
    chosen_ = nullptr;
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    if (annotations_.isEmpty())
        return;
    const QModelIndexList rows = selectionModel_->selectedRows(0);
    if (rows.size() != 1)
        return;
    const int index = rows.first().data(annotationRowRole).toInt();
    // The index comes from item data, so its range is checked before it is used on the list.
    if (index < 0 || index >= annotations_.size())
        return;
    chosen_ = annotations_[index];
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}
