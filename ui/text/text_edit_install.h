#pragma once

class ICanvasHost;
class QWidget;

// Makes the text dialog the editor the canvas and the layer list run, previewing on the host's current
// canvas and opening by the main window; either may be null.
void installTextEditDialog(ICanvasHost* host, const QWidget* mainWindow);
// The main window is going: the editor it installed no longer reaches it. An editor another window
// installed since stays.
void releaseTextEditDialog(const QWidget* mainWindow);
