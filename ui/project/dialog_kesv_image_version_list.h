#pragma once

#include <QDialog>

class WidgetKesvImageVersionList;

namespace Kesv {
class ResourceBase;
}

// The modal review window of one cloud image's versions: a shell around the version list that follows its
// title and ends with its choice. It is accepted only while a version is selected; the caller then opens
// that version as a canvas, or in the reference window when that was chosen.
class DialogKesvImageVersionList : public QDialog {
    Q_OBJECT

public:
    // The resource is copied; it must be an image.
    explicit DialogKesvImageVersionList(const Kesv::ResourceBase* resource, QWidget* parent = nullptr);

    WidgetKesvImageVersionList* versionListWidget() const { return versionListWidget_; }
    bool isOpenAsReferenceChosen() const;
    int selectedVersionNumber() const;
    // The main window's size less 40 pixels each way.
    QSize sizeHint() const override;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    WidgetKesvImageVersionList* versionListWidget_;
    bool firstShow_ = true;
};

// Installs the version list as the cloud commands' version dialog.
void installProjectDialogs();
