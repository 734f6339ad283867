#pragma once

class QButtonGroup;
class QToolBar;
class QToolButton;

// The cloud, undo and annotation bars above the option bars, with their buttons. The buttons only
// click; the main window's commands act. Bars and buttons are children of the main window.
struct CommandBars {
    QToolBar* networkBar = nullptr;
    QToolButton* network = nullptr;
    QToolButton* publish = nullptr;
    QToolButton* material = nullptr;
    QToolButton* annotations = nullptr;
    QToolButton* artworkDetail = nullptr;
    QToolButton* versions = nullptr;
    QToolButton* project = nullptr;

    QToolBar* undoBar = nullptr;
    QToolButton* undo = nullptr;
    QToolButton* redo = nullptr;
    QToolButton* clearLayer = nullptr;

    // Hidden until annotation mode. The four filter buttons are one exclusive group whose ids are the
    // filters 1 (hide all) to 4 (show all, inactive ones too).
    QToolBar* annotationBar = nullptr;
    QToolButton* annotationReload = nullptr;
    QToolButton* annotationMarkBulk = nullptr;
    QToolButton* annotationAdd = nullptr;
    QButtonGroup* annotationFilters = nullptr;
};
