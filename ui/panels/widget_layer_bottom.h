#pragma once

#include <QWidget>

#include <vector>

class QToolButton;

// The layer panel's command buttons, each running the main window's layer command of the same
// name.
class WidgetLayerBottom : public QWidget {
    Q_OBJECT

public:
    explicit WidgetLayerBottom(QWidget* parent = nullptr);

    // Enabled while a canvas is open.
    void updatePanel();
    // Shows the 8-bit and 1-bit add buttons only in the professional menu mode.
    void setProfessionalMode(bool on);

    std::vector<QToolButton*> buttons;
};
