#pragma once

#include <QDialog>

#include <memory>

#include "ui/dialogs/dialog_position.h"
#include "ui/smalldialogs/size_fields.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolv {
class CMangaDocument;
}

// Image Size: scales the document to a new pixel size, typed in px, cm or inches, by a percentage or
// fitted to the comic guide, optionally keeping its proportions, and sets its resolution either
// keeping the print size (the pixels follow) or the pixel size (the print size follows). No side
// exceeds the largest canvas: a resolution change that would is scaled down whole, keeping the
// proportions, and shown so.
class DialogReso : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    explicit DialogReso(QWidget* parent = nullptr);
    ~DialogReso() override;

    // Fills the dialog from the document; nothing for a side of 0 or less.
    void setDocument(const tolv::CMangaDocument& document);
    int widthPx() const;
    int heightPx() const;
    int dpi() const;
    int workingDpi() const { return dpi_; }
    // The largest width and height the proportions allow (20000 each without them).
    int maxWidth() const;
    int maxHeight() const;

    std::unique_ptr<SizeFields> fields;
    QLineEdit* dpiField = nullptr;
    QLabel* currentDpiLabel = nullptr;
    QCheckBox* fixedPrintBox = nullptr;
    QCheckBox* constrainBox = nullptr;
    QComboBox* percentBox = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* fitButton = nullptr;
    QPushButton* fitWidthButton = nullptr;
    QPushButton* fitHeightButton = nullptr;
    QWidget* percentRow = nullptr;
    QWidget* fitPairRow = nullptr;
    QWidget* fitOneRow = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QPushButton* resetButton = nullptr;

public slots:
    void accept() override;
    void onEditWidth(const QString& text);
    void onEditHeight(const QString& text);
    void onEditDpi(const QString& text);
    void onUnitButtonClicked(bool checked);
    void onAspectClicked(bool checked);
    void onFitComicGuideClicked();
    void onPowerButtonClicked();
    void onResetButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool complete() const;
    void updateOk();
    void updateVisibility();
    void updateLimits();
    void clampToLimits();
    // The other dimension from this one by the opening proportions.
    void followProportions(const SizeFields::TDimension& from, SizeFields::TDimension& to, int fromSide, int toSide);
    // A typed width or height: the edited field's dimension follows it, the other one the proportions when
    // they are kept, both stay within the limits.
    void onEditSide(SizeFields::TDimension& edited, SizeFields::TDimension& other, int editedSide, int otherSide);

    int openWidth_ = 0;
    int openHeight_ = 0;
    int openDpi_ = 0;
    int dpi_ = 0;
    int constrainedMaxWidth_ = SizeFields::maxSide;
    int constrainedMaxHeight_ = SizeFields::maxSide;
    TGuideFit guide_;
};
