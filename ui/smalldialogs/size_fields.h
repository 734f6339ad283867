#pragma once

#include <QLineEdit>
#include <QString>
#include <QToolButton>

class QButtonGroup;
class QGridLayout;
class QObject;
class QWidget;

namespace tolv {
struct TComicGuide;
}

// The size grid of the canvas size and image size dialogs: one row of px, cm and inch fields for the
// width and one for the height, under three exclusive unit buttons. A field edited derives the two
// others of its dimension at the working resolution; width and height are never linked here.
class SizeFields {
public:
    // The largest canvas side.
    static constexpr int maxSide = 20000;
    enum class Unit { px = 0, cm = 1, inch = 2 };

    // One dimension: its three fields.
    struct TDimension {
        QLineEdit* px = nullptr;
        QLineEdit* cm = nullptr;
        QLineEdit* inch = nullptr;

        bool owns(const QObject* field) const;
        bool complete() const;
        // The px field as a whole number, 0 when it is not one.
        int pixels() const;
        // Fills the two other fields from the one given; a derived value of 0 or less empties its field.
        void deriveFrom(const QLineEdit* source, int dpi);
        void setPixels(int pixels, int dpi);
        void setCentimetres(double cm, int dpi);
    };

    // Builds the grid into the layout with the two row labels.
    SizeFields(QWidget* parent, QGridLayout* grid, const QString& widthLabel, const QString& heightLabel);

    // Validators: px 1..the limits, cm and inch 0..the limits at the resolution.
    void setLimits(int maxWidth, int maxHeight, int dpi);
    // The unit's two fields enabled, the four others not; the button of the unit checked.
    void selectUnit(Unit unit);
    // The unit of a unit button, or -1 for another object.
    int unitOf(const QObject* button) const;
    bool complete() const { return width.complete() && height.complete(); }
    // Every width field's edits go to one of the owner's slots, every height field's to another, and the
    // unit buttons' clicks to a third.
    template <class TOwner, class TWidthSlot, class THeightSlot, class TUnitSlot>
    void connectTo(TOwner* owner, TWidthSlot onWidth, THeightSlot onHeight, TUnitSlot onUnit) const
    {
        for (QLineEdit* field : {width.px, width.cm, width.inch})
            QObject::connect(field, &QLineEdit::textEdited, owner, onWidth);
        for (QLineEdit* field : {height.px, height.cm, height.inch})
            QObject::connect(field, &QLineEdit::textEdited, owner, onHeight);
        for (QToolButton* button : unitButtons)
            QObject::connect(button, &QToolButton::clicked, owner, onUnit);
    }
    // A px value above the limit is replaced by it; true when one was.
    static bool clamp(TDimension& dimension, int limit, int dpi);

    TDimension width;
    TDimension height;
    QToolButton* unitButtons[3] = {};
    QButtonGroup* unitGroup = nullptr;
};

// What the size dialogs' "fit to the comic guide" buttons fit to: the guide's finished page (both pages of a
// spread, with the spine between) and its bleed around it, in centimetres. Nothing without a guide.
struct TGuideFit {
    bool present = false;
    double width = 0.0;
    double height = 0.0;

    static TGuideFit of(const tolv::TComicGuide& guide);
};

// Lengths as the size fields write them: cm with 1 decimal, inches with 3, pixels cut toward zero;
// empty for a value of 0 or less (and for a resolution of 0).
namespace size_units {
QString pxToCm(double px, int dpi);
QString pxToInch(double px, int dpi);
QString cmToPx(double cm, int dpi);
QString inchToPx(double inch, int dpi);
QString cmToInch(double cm);
QString inchToCm(double inch);
} // namespace size_units
