#pragma once

#include <QDialog>

#include <memory>

#include "ui/dialogs/dialog_position.h"
#include "ui/smalldialogs/size_fields.h"

class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class WidgetResizeImage;

namespace tolv {
class CMangaDocument;
}

// Canvas Size: a new width and height in px, cm or inches, where on a 3 x 3 grid the old content
// stays, and whether what falls outside is deleted; the content is not scaled. The new canvas is
// outlined on a thumbnail of the document.
class DialogResize : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    // The document gives the working resolution (72 without one) and the comic guide to fit to.
    explicit DialogResize(const tolv::CMangaDocument* document, QWidget* parent = nullptr);
    ~DialogResize() override;

    // Fills the fields from the canvas size; nothing for a side of 0 or less.
    void setSize(int width, int height);
    int widthPx() const;
    int heightPx() const;
    // 0..8 row by row from the top left; 4 when none is checked.
    int anchor() const;
    bool deleteOutsideCanvas() const;
    int workingDpi() const { return dpi_; }

    WidgetResizeImage* preview = nullptr;
    QRadioButton* anchors[9] = {};
    QCheckBox* deleteBox = nullptr;
    QPushButton* fitButton = nullptr;
    QPushButton* swapButton = nullptr;
    QDialogButtonBox* buttons = nullptr;
    std::unique_ptr<SizeFields> fields;

public slots:
    void accept() override;
    void onEditWidth();
    void onEditHeight();
    void onRadioChange();
    void onUnitButtonClick(bool checked);
    void onFitComicGuideClick();
    void onSwapWHClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onEdit(SizeFields::TDimension& dimension);
    void updateOk();
    void updatePreview();

    int dpi_ = 72;
    TGuideFit guide_;
};
