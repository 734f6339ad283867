#pragma once

#include <QWidget>

#include "ui/canvas/transform_bar_parts.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The mesh-transform bar under the document area while a mesh transform floats: the mesh's
// columns and rows (open only until the first pointer release on the canvas), the links that
// drag a whole column or row, the interpolation, and apply or discard.
class WidgetTransformMesh : public QWidget {
    Q_OBJECT

public:
    // The division boxes offer 1 up to this many cells.
    static constexpr int maxCells = 12;

    WidgetTransformMesh(const TFloatingBarHost& host, QWidget* parent);

    int interpolation() const;
    // Mesh points per direction: one more than the cells the box shows, i.e. its index + 2.
    int columns() const;
    int rows() const;
    void setDivisionsEnabled(bool enabled);

    QComboBox* columnBox = nullptr;
    QComboBox* rowBox = nullptr;
    QCheckBox* verticalLinkBox = nullptr;
    QCheckBox* horizontalLinkBox = nullptr;
    QComboBox* filterBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onDivX(int index);
    void onDivY(int index);
    // A division picked in one box; the other box moves first when the two would leave a single cell.
    void onDivision(int index, QComboBox* other);
    void applyMeshSize();
    void onAnchorLink(bool checked);
    void onFilterSelect(int index);

    TFloatingBarHost host_;
};
