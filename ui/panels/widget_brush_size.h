#pragma once

#include <QListWidget>

#include <vector>

// The brush size list: picking a size gives it to the engine's brush.
class WidgetBrushSize : public QListWidget {
    Q_OBJECT

public:
    explicit WidgetBrushSize(QWidget* parent = nullptr);

    // The 24 sizes offered when no list was stored.
    static std::vector<double> defaultSizes();
    void setSizes(const std::vector<double>& sizes);
    const std::vector<double>& sizes() const { return sizes_; }

private:
    void onSizePicked(int row);

    std::vector<double> sizes_;
};
