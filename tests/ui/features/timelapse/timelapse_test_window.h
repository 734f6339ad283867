/*
 * Stands in for the main window so that dialogs can run in a test without waiting on a user. The
 * constructor registers the window in AppContext and the window services and swaps three hooks for
 * lambdas, which log each request in a public vector; the box and save hooks also reply from
 * fields the test can set. The destructor puts the earlier hooks back, so one test's window does
 * not leak into the next.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "tests/support/when_modal.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/window_services.h"
#include "ui/features/timelapse/mp4_export.h"

// Makes the application object before the window's widget.
struct TimelapseTestApplication {
    // Bases are constructed in the order listed, so this one must stay ahead of QWidget, which
    // cannot be constructed without a QApplication.
    TimelapseTestApplication() { uiTestApplication(); }
};

// The main window as the timelapse dialogs see it: a private data folder, message boxes recorded and
// answered, no folder opened and no file dialog shown.
class TimelapseTestWindow : private TimelapseTestApplication, public QWidget, public FakeCanvasHost {
public:
    TimelapseTestWindow()
    {
        // The trailing slash matters: paths are built by plain appending, as in root().
        dataPath = data.path() + QLatin1Char('/');
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        previousBox = setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            // Read when the box is requested, so a test may change it between boxes.
            return answer;
        });
        previousOpener = setFolderOpener([this](const QString& folder) { openedFolders.push_back(folder); });
        previousSave = setSaveFileDialog([this](QWidget*, const QString&, const QString& folder, const QString&) {
            proposedFolders.push_back(folder);
            return chosenFile;
        });
    }
    ~TimelapseTestWindow() override
    {
        setCanvasBox(previousBox);
        setFolderOpener(previousOpener);
        setSaveFileDialog(previousSave);
        // A window registered later keeps its registration when this one goes.
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }

    QString root() const { return dataPath + QStringLiteral("timelapse/"); }

    // Makes a timelapse folder holding frames of these names, each a w x h picture of one colour.
    QString makeTimelapse(const QString& name, const QStringList& frames, QSize size = {16, 12},
                          QColor colour = Qt::red) const
    {
        // QImage::save creates no directories, so the folder has to exist first.
        QDir().mkpath(root() + name);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        for (const QString& frame : frames)
            image.save(root() + name + QLatin1Char('/') + frame, "PNG");
        return root() + name;
    }

    QTemporaryDir data;
    std::vector<TCanvasBoxRequest> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::vector<QString> openedFolders;
    std::vector<QString> proposedFolders;
    QString chosenFile;

private:
    TCanvasBox previousBox;
    TFolderOpener previousOpener;
    TFileDialogHook previousSave;
};
