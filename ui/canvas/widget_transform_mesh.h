#pragma once

#include <QWidget>

class ICanvasHost;
class QComboBox;

// The mesh-transform bar under the document area while a mesh transform floats: the
// interpolation of the commit and the mesh's columns and rows, which stay open only until the
// first pointer release on the canvas.
class WidgetTransformMesh : public QWidget {
    Q_OBJECT

public:
    // The division boxes offer 2 up to this many columns or rows.
    static constexpr int maxDivisions = 10;

    WidgetTransformMesh(ICanvasHost* host, QWidget* parent);

    int interpolation() const;
    // Columns and rows of the boxes: their index + 2.
    int columns() const;
    int rows() const;
    void setDivisionsEnabled(bool enabled);

    QComboBox* filterBox = nullptr;
    QComboBox* columnBox = nullptr;
    QComboBox* rowBox = nullptr;

private:
    void onDivisionChanged();
    void onFilterChanged(int index);

    ICanvasHost* host_;
};
