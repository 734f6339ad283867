#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;

namespace tolv {
struct TComicGuide;
}

// The comic guide of a document in centimetres: the finished page, the safe line inside it, the
// bleed, and for a spread the spine between its two pages.
class DialogComicGuide : public QDialog {
    Q_OBJECT

public:
    explicit DialogComicGuide(QWidget* parent = nullptr);

    void loadFrom(const tolv::TComicGuide& guide);
    // The values into the guide, which is then present and shown.
    void writeTo(tolv::TComicGuide& guide) const;

    QCheckBox* spread = nullptr;
    QDoubleSpinBox* finishedWidth = nullptr;
    QDoubleSpinBox* finishedHeight = nullptr;
    QDoubleSpinBox* safeWidth = nullptr;
    QDoubleSpinBox* safeHeight = nullptr;
    QDoubleSpinBox* bleed = nullptr;
    QDoubleSpinBox* spine = nullptr;
};
