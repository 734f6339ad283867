#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Kesv {
class ImageContainerBase;
}

// The form that sets up a new team comic project, or a project copied from another book: team, title,
// page size in pixels and resolution, page colour mode and background, the pages and cover to create
// first, and a description. It only writes the project its caller owns; the caller creates it.
class DialogProjectConfig : public QDialog {
    Q_OBJECT

public:
    // The project must not be null; the copy source may be.
    DialogProjectConfig(Kesv::ImageContainerBase* project, Kesv::ImageContainerBase* copySource,
                        QWidget* parent = nullptr);

    // What to create after OK of a new project without copy source.
    int initialPageCount = 0;
    bool createsCoverPage = false;

    // Every value fits: a title, a page of 1 to 20000 pixels each way, a resolution above 0.
    bool isInputValid() const;

    QWidget* widget_forkFrom = nullptr;
    QLineEdit* text_forkFrom = nullptr;
    QComboBox* combo_team = nullptr;
    QLineEdit* text_title = nullptr;
    QLineEdit* text_canvasWidthPx = nullptr;
    QLineEdit* text_canvasHeightPx = nullptr;
    QComboBox* combo_dpiPages = nullptr;
    QComboBox* combo_colorModePages = nullptr;
    QToolButton* button_bgTransparent = nullptr;
    QToolButton* button_bgWhite = nullptr;
    QWidget* widget_npages = nullptr;
    QSpinBox* spin_initialNumberOfPages = nullptr;
    QToolButton* button_createCover = nullptr;
    QPlainTextEdit* text_description = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;
    void autoEnablePressOK();
    // Keeps the description within 4096 characters.
    void on_text_description_textChanged();

private:
    void applyToProject();

    Kesv::ImageContainerBase* project_;
    Kesv::ImageContainerBase* copySource_;
};
