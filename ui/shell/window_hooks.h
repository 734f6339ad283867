#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QDialog;
class QUrl;

// What tests put in place of the main window's effects outside itself; each left empty, the window does
// the real thing.
struct TWindowHooks {
    // The clock of the ticks (milliseconds).
    std::function<int64_t()> clock;
    // Opens a file as a canvas. Returns false, having said why, on failure.
    std::function<bool(const QString& path, bool addToRecent, bool quiet)> documentOpener;
    // Runs a command's modal dialog, true when accepted.
    std::function<bool(QDialog& dialog)> dialogRunner;
    // Shows a folder in the file browser.
    std::function<bool(const QUrl& folder)> folderOpener;
    // Told the name of each command slot as it starts, unless another command is running (a menu
    // handler run as a guard's pre-step, say): which slot a sender reaches.
    std::function<void(const char* slot)> commandLog;
};
