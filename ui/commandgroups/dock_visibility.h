#pragma once

#include <QObject>

class QDockWidget;

// Whether the user left a dock hidden. The dock's own show and hide events keep it current, except
// while closing is set: from construction to the first show, while the layout is restored, and
// around the settings save at close, when the program shows and hides docks itself.
class DockVisibility : public QObject {
public:
    explicit DockVisibility(QDockWidget* dock);

    QDockWidget* const dock;
    bool hidden = false;
    bool closing = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
