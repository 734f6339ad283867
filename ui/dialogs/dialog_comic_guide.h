#pragma once

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tolv {
class CMangaDocument;
}

// The comic page guide of a document: the finished page and the safe line in centimetres, the bleed
// and a spread's spine in millimetres, with four publishing templates that fill in the sizes. The
// fields are texts; one that does not read as a number counts as 0.
class DialogComicGuide : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogComicGuide(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The document's guide, or without one a guide derived from the canvas.
    void loadFromDocument(const tolv::CMangaDocument& document);
    // The fields into the document's guide, which is then present and shown.
    void applyToDocument(tolv::CMangaDocument& document) const;

    QComboBox* templates = nullptr;
    QLineEdit* finishedWidth = nullptr;
    QLineEdit* finishedHeight = nullptr;
    QLineEdit* safeWidth = nullptr;
    QLineEdit* safeHeight = nullptr;
    QLineEdit* bleed = nullptr;
    QCheckBox* spread = nullptr;
    QLineEdit* spine = nullptr;

    // The remembered position goes (tests start from a fresh run).
    static void resetMemory();

public slots:
    void valueChanged();
    void comboTemplateChanged(int index);
};
