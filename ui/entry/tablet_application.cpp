/*
 * Owns the models and the held-key filter and routes application-wide events to the main window.
 * event() handles what is sent to the application object itself, file opening and pen proximity;
 * eventFilter() sees the events of the other objects before they do and picks out Alt+Space. The
 * window is set after construction and cleared before it is destroyed, so each path copes with a
 * null window.
 */
#include "ui/entry/tablet_application.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QTabletEvent>
#include <QUrl>

#include "app/theme_model.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/window_options.h"
#include "ui/entry/alt_space.h"
#include "ui/shell/held_key_filter.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

TabletApplication::TabletApplication(int& argc, char** argv)
    : QApplication(argc, argv), model_(new kbp_model::AppModel(this)), heldKeys_(new HeldKeyFilter(this))
{
    // Connected here, before a caller can reach the model and load a style sheet, so that the
    // first one is not missed.
    connect(model_->themeModel(), &kbp_model::ThemeModel::stylesheetLoaded, this, &QApplication::setStyleSheet);
    installEventFilter(this);
    // Installed last, so it runs first: a key the Alt+Space filter takes is held all the same.
    installEventFilter(heldKeys_);
}

TabletApplication::~TabletApplication() = default;

void TabletApplication::setMainWindow(MainWindow* window)
{
    window_ = window;
    // The filter keeps its own pointer to the window, so both are set and cleared together.
    heldKeys_->setMainWindow(window);
}

QString TabletApplication::pathOfFileOpen(const QUrl& url, const QString& file)
{
    // The URL takes precedence; the file name counts only when the URL is empty or invalid.
    if (url.isValid() && !url.isEmpty())
        return url.isLocalFile() ? url.toLocalFile() : url.toString();
    return file;
}

bool TabletApplication::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FileOpen: {
        const auto* open = static_cast<QFileOpenEvent*>(event);
        const QString path = pathOfFileOpen(open->url(), open->file());
        if (!path.isEmpty() && window_)
            window_->receivePaths(QStringList{path});
        // Counts as handled even when there is no path or no window to receive it.
        return true;
    }
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
        if (!window_)
            return true;
        // With this pen option on, proximity gets Qt's default handling and the canvas does not
        // hear of it.
        if (window_->groups().options.penOptions().ignoreTabletEvent)
            return QApplication::event(event);
        if (WidgetChild* child = window_->currentChild())
            child->input().onProximity(event);
        return true;
    default:
        return QApplication::event(event);
    }
}

bool TabletApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Every widget sees the key first here, so only the window's own copy counts.
        const auto* key = static_cast<QKeyEvent*>(event);
        // isWindowType() holds for the native window object, not for a top-level widget. Without
        // this test the canvas would get the same key again for each widget it is offered to.
        if (watched->isWindowType() && !key->isAutoRepeat()
            && passAltSpaceToCanvas(*key, window_ ? window_->currentChild() : nullptr))
            return true;
    }
    return QApplication::eventFilter(watched, event);
}
