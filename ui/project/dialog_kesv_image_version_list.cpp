/*
 * Shows the versions of one cloud image in a modal dialog and turns the user's pick into a
 * TImageVersionChoice. The list widget holds the selection and raises the signals, the dialog
 * turns them into accept or reject, and runImageVersionList reads the pick once the dialog has
 * ended. installProjectDialogs registers that function, so it has to run before a cloud command
 * asks for a version.
 */
#include "ui/project/dialog_kesv_image_version_list.h"

#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/common/window_services.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/project/widget_kesv_image_version_list.h"

namespace {

// What the dialog leaves of the main window around it.
constexpr int versionDialogInset = 40;

TImageVersionChoice runImageVersionList(QWidget* parent, Kesv::ImageBase& image)
{
    DialogKesvImageVersionList dialog(&image, parent);
    TImageVersionChoice choice;
    // A dismissed dialog returns the choice as constructed, with nothing read from the widget.
    if (runCloudDialog(dialog) != QDialog::Accepted)
        return choice;
    choice.accepted = true;
    choice.version = dialog.selectedVersionNumber();
    choice.asReference = dialog.isOpenAsReferenceChosen();
    return choice;
}

} // namespace

DialogKesvImageVersionList::DialogKesvImageVersionList(const Kesv::ResourceBase* resource, QWidget* parent)
    : QDialog(parent), versionListWidget_(new WidgetKesvImageVersionList(resource, this))
{
    setObjectName(QStringLiteral("DialogKesvImageVersionList"));
    AppContext::removeHelpButton(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(versionListWidget_);
    connect(versionListWidget_, &QWidget::windowTitleChanged, this, &QDialog::setWindowTitle);
    connect(versionListWidget_, &WidgetKesvImageVersionList::openVersionClicked, this,
            &DialogKesvImageVersionList::accept);
    connect(versionListWidget_, &WidgetKesvImageVersionList::closeButtonClicked, this, &QDialog::reject);
    // Both ways of opening end in the same accept; isOpenAsReferenceChosen tells them apart
    // afterwards.
    connect(versionListWidget_, &WidgetKesvImageVersionList::openAsReferenceClicked, this,
            &DialogKesvImageVersionList::accept);
}

bool DialogKesvImageVersionList::isOpenAsReferenceChosen() const
{
    return versionListWidget_->openAsReferenceChosen();
}

int DialogKesvImageVersionList::selectedVersionNumber() const
{
    return versionListWidget_->currentVersionNumber();
}

// A main window of 1280 by 800 gives 1240 by 760; without a main window the layout's own hint is
// used.
QSize DialogKesvImageVersionList::sizeHint() const
{
    const QWidget* main = windowServices().window;
    if (!main)
        return QDialog::sizeHint();
    return main->size() - QSize(versionDialogInset, versionDialogInset);
}

// With no version selected the call does nothing and the dialog stays open.
void DialogKesvImageVersionList::accept()
{
    if (versionListWidget_->selectedVersion())
        QDialog::accept();
}

void DialogKesvImageVersionList::showEvent(QShowEvent* event)
{
    // The list is told once that its owner is up; later shows of the same dialog skip this.
    if (firstShow_) {
        versionListWidget_->ownerShown();
        firstShow_ = false;
    }
    QDialog::showEvent(event);
}

void installProjectDialogs()
{
    cloudArtworkDialogs().versionList = runImageVersionList;
}
