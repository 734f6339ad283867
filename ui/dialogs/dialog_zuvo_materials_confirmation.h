#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// The partner materials' terms: the brand's materials are for private use only, and Ok can be pressed
// only while "Agree" is ticked. The dialog stores nothing; the canvas records the agreement.
class DialogZuvoMaterialsConfirmation : public QDialog {
    Q_OBJECT

public:
    // Brand 0 is Zuvo, any other Orlet.
    explicit DialogZuvoMaterialsConfirmation(int brand, QWidget* parent = nullptr);

    QLabel* label = nullptr;
    QCheckBox* checkAgree = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void onAgreeClicked(bool);

private:
    int brand_;
};

// Makes the dialog the canvases' question before a partner material is first placed.
void installPartnerTermsDialog();
