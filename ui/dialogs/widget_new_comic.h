#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QShowEvent;
class QSpinBox;

namespace tolv {
class CMangaDocument;
}

// The "Comic" page of the new-image dialog: the finish line and the safe line of the page in
// centimetres, bleed and spine in millimetres, spread, the manuscript paper, the resolution and the
// background, filled by templates of common book formats. It computes the canvas size and, once the
// canvas exists, writes the comic guide into its document and draws the four-panel frames.
class WidgetNewComic : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxSide = 20000;
    static constexpr int maxDpi = 2400;
    // What a side is when a size it needs does not parse.
    static constexpr int unparsableSide = 1000;

    WidgetNewComic(QWidget* parent, int templateGroup);

    int canvasWidth() const;
    int canvasHeight() const;
    // The resolution text, 1 to 2400.
    int dpi() const;
    int backgroundIndex() const;
    void setBackgroundIndex(int index);
    // Writes the guide into the new canvas's document; draws the panel frames for a four-panel template.
    void applyToCanvas(tolv::CMangaDocument& document);
    // The frame width counts only for the four-panel templates.
    void updateFrameWidthState();
    // The template row selected, -1 for none.
    int templateRow() const;

    QComboBox* templateBox = nullptr;
    QComboBox* manuscriptBox = nullptr;
    QComboBox* dpiBox = nullptr;
    QComboBox* backgroundBox = nullptr;
    QGroupBox* finishGroup = nullptr;
    QLineEdit* finishWidth = nullptr;
    QLineEdit* finishHeight = nullptr;
    QGroupBox* safeGroup = nullptr;
    QLineEdit* safeWidth = nullptr;
    QLineEdit* safeHeight = nullptr;
    QLineEdit* bleed = nullptr;
    QSpinBox* frameWidthBox = nullptr;
    QLabel* frameWidthCaption = nullptr;
    QCheckBox* spreadBox = nullptr;
    QLineEdit* spine = nullptr;

public slots:
    void onTemplateSelect(int index);
    void onKeyUp(const QString& text);
    void onKeyUp(const QString& text, bool keepTemplate);
    void onCheckSpread();
    void onSpin(int value);
    void updateCaption();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The construction steps, in the order the widgets are made: the focus chain follows it.
    void buildTemplateBox();
    void buildChoiceBoxes();
    void buildSizeFields();
    void buildFrameWidthRow();
    void layOut();
    QFormLayout* upperForm();
    QFormLayout* lowerForm();
    void connectControls();

    int templateGroup_ = 0;
};
