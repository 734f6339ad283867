#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class KesvApiError;
class KesvApiProxy;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace Kesv {
class ImageContainerBase;
}

// The window of the one open cloud comic project. It works on its own copy of the project, fetched
// anew when opened; its pages are the project's canvases, which closing the project closes first.
class DialogProject : public QDialog {
    Q_OBJECT

public:
    explicit DialogProject(QWidget* parent = nullptr);
    ~DialogProject() override;

    bool isProjectOpen() const { return project_ != nullptr; }
    // The open project, or null.
    Kesv::ImageContainerBase* project() const { return project_.get(); }

    // Closes every canvas of the project with the given id; false when one refused to close.
    std::function<bool(qint64 projectId)> closeCanvasesOfProject;
    // The project was fetched (true), or closed (false).
    std::function<void(bool opened)> projectStatusChanged;
    // Whether a canvas of a page of the project with the given id has changes not saved.
    std::function<bool(qint64 projectId)> hasUnsavedCanvasOfProject;

    QListView* grid = nullptr;
    QStandardItemModel* model = nullptr;
    QPushButton* buttonClose = nullptr;
    QPushButton* buttonReload = nullptr;
    QPushButton* buttonPublish = nullptr;

public slots:
    // Opens a copy of the project; the caller keeps its object. Refused with a message while a project
    // is open. Without noWait it returns only once the project's load has ended.
    void openProject(Kesv::ImageContainerBase* project, bool justCreated = false, bool noWait = false);
    // True when no project is open afterwards; false when one of its canvases refused to close.
    bool closeProject();
    // Fetches the open project anew.
    void loadProject();
    // Hands the open comic or draft comic to the posting site, which only its owner may do, and offers
    // the user's posts page where the submission is completed.
    void publishProject();

signals:
    void projectLoadFinished();

private slots:
    void onFetchContainerFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    void setCommandsEnabled(bool enabled);
    // The end of the project's load: an error is shown, a success names the project.
    void finishContainerLoad(KesvApiError* error);

    std::unique_ptr<Kesv::ImageContainerBase> project_;
    KesvApiProxy* runningFetch_ = nullptr;
};
