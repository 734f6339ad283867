#pragma once

#include <QWidget>

#include "ui/canvas/transform_bar_parts.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The free-transform bar under the document area while a transform floats: flip, anchor,
// perspective, interpolation, the four-corner mode, and apply or discard. It keeps no state of its
// own; every control writes into the current canvas's floating transform.
class WidgetTransform : public QWidget {
    Q_OBJECT

public:
    WidgetTransform(const TFloatingBarHost& host, QWidget* parent);

    // The free box shows whether the floating transform is in four-corner mode; nothing else changes.
    void syncFreeTransform();
    // 0 nearest neighbour, 1 bilinear, 2 bicubic.
    int interpolation() const;

    QPushButton* flipButton = nullptr;
    QComboBox* anchorBox = nullptr;
    QCheckBox* perspectiveBox = nullptr;
    QComboBox* filterBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QCheckBox* freeBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onFlip(bool checked);
    void onPersp();
    void onFreeTransFormChanged(bool checked);
    void onFilterSelect(int index);
    void onAnchorSelect(int index);

    TFloatingBarHost host_;
};
