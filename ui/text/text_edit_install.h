#pragma once

class IHostCanvases;
class IHostSettings;
class QWidget;

// Makes the text dialog the editor the canvas and the layer list run, previewing on the current canvas,
// keeping its choices in the settings and opening by the main window; any of them may be null.
void installTextEditDialog(IHostCanvases* canvases, IHostSettings* settings, const QWidget* mainWindow);
// The main window is going: the editor it installed no longer reaches it. An editor another window
// installed since stays.
void releaseTextEditDialog(const QWidget* mainWindow);
