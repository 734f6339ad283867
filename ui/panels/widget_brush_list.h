#pragma once

#include <QListWidget>

#include <memory>
#include <vector>

namespace tolv {
struct TBrushInfo;
class TBrushTipSet;
}

// The brushes of the brush panel. The current row is the active brush, which the brush tool
// paints with.
class WidgetBrushList : public QListWidget {
    Q_OBJECT

public:
    explicit WidgetBrushList(QWidget* parent = nullptr);
    // The engine goes back to its own brush when it still paints with one of these.
    ~WidgetBrushList() override;

    void addBrush(const tolv::TBrushInfo& brush);
    // Appends a brush that paints with the tips, which the list keeps from now on.
    void addBrush(const tolv::TBrushInfo& brush, std::unique_ptr<tolv::TBrushTipSet> tips);
    bool hasBrushes() const { return !brushes_.empty(); }
    // The active record, or null without brushes.
    tolv::TBrushInfo* activeBrush() const;
    // Rows again from the records, keeping the active one.
    void refresh();
    // The active record becomes the engine's brush and the brush panels show it.
    void applyActiveBrush();

private:
    std::vector<std::unique_ptr<tolv::TBrushInfo>> brushes_;
    // The tips of brushes made from image files; the records point into them.
    std::vector<std::unique_ptr<tolv::TBrushTipSet>> tipSets_;
};
