#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QWidget>

#include <cstdint>

namespace tolv {
struct CMangaPalette;
}

// One tab page of the palette generator: a grid of swatches generated from a base colour, a top row
// of hue variations and rows of saturation and brightness below. A click makes a swatch the
// foreground colour; a double click adds it to the palette. The grid is generated on every paint.
class WidgetGeneratedPalette : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSide = 30;
    static constexpr int rowGap = 10;
    static constexpr int swatchRadius = 13;

    // Based on the engine's foreground colour.
    explicit WidgetGeneratedPalette(QWidget* parent = nullptr);

    // Both repaint at once.
    void setBaseColor(uint32_t colour);
    void setSettings(const QJsonObject& settings);
    QJsonObject settings() const { return settings_; }

    uint32_t baseColor = 0xff000000u;
    int hoverColumn = -1;
    int hoverRow = -1;
    // The colour last painted in each (column, row); kept between paints, read by picking.
    QHash<QPair<int, int>, uint32_t> cellColors;

signals:
    // A click made a swatch the engine's foreground colour; the colour panel shows it once told.
    void foregroundPicked();
    // A double click asks for the swatch as a new palette entry.
    void paletteEntryChosen(const tolv::CMangaPalette& entry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The hovered cell's colour, opaque; false when the hover lies outside the grid.
    bool hoveredColour(uint32_t& colour) const;

    QJsonObject settings_;
};
