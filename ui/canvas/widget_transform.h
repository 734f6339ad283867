#pragma once

#include <QWidget>

class ICanvasHost;
class QCheckBox;
class QComboBox;

namespace tolv {
class CMangaTransform;
}

// The free-transform bar under the document area while a free transform floats: the
// interpolation of the commit, the anchor of handle drags, the flip, and apply or discard.
class WidgetTransform : public QWidget {
    Q_OBJECT

public:
    WidgetTransform(ICanvasHost* host, QWidget* parent);

    // Flip and anchor as the floating transform holds them, without acting on it.
    void refresh(const tolv::CMangaTransform& transform);
    // 0 nearest neighbour, 1 bilinear, 2 bicubic.
    int interpolation() const;

    QComboBox* filterBox = nullptr;
    QComboBox* anchorBox = nullptr;
    QCheckBox* flipBox = nullptr;

private:
    void onFilterChanged(int index);
    void onAnchorChanged(int index);
    void onFlipToggled(bool checked);

    ICanvasHost* host_;
};
