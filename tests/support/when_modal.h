#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs f on the next modal dialog of type T once it shows: the test's stand-in for the user in front of
// a dialog that a command runs with its own event loop.
template <typename T>
void whenModal(std::function<void(T&)> f)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, f] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            f(*dialog);
        }
    });
    poll->start(5);
}
