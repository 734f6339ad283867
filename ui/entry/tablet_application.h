#pragma once

#include <QApplication>

class HeldKeyFilter;
class MainWindow;

namespace kbp_model {
class AppModel;
}

// The application object: turns off tablet-event compression so that every pen sample reaches the
// stroke, keeps the held-key table in step with the keyboard, and sends file-open and pen proximity
// events to the main window.
class TabletApplication : public QApplication {
    Q_OBJECT

public:
    TabletApplication(int& argc, char** argv);
    ~TabletApplication() override;

    void setMainWindow(MainWindow* window);
    MainWindow* mainWindow() const { return window_; }
    // The application's models; its theme's style sheet is applied to every widget as it loads.
    kbp_model::AppModel* appModel() const { return model_; }

    // What a file-open event names: the local file of a file URL, another URL as text, else the
    // event's file; empty for nothing.
    static QString pathOfFileOpen(const QUrl& url, const QString& file);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow* window_ = nullptr;
    kbp_model::AppModel* model_ = nullptr;
    HeldKeyFilter* heldKeys_ = nullptr;
};
