#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "ui/project/spread_join.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Page Merge": joins the loaded pages of a comic project into one spread document. setup loads the
// pages, checks their guides against the project and fills the form; OK joins copies of the pages, so a
// join that fails changes nothing and may be tried again.
class DialogKesvCreateSpreadComicItem : public QDialog {
    Q_OBJECT

public:
    // The pages are the caller's, in the order the caller gives them; they are read, never changed.
    explicit DialogKesvCreateSpreadComicItem(std::vector<SpreadSourcePage*> pages, QWidget* parent = nullptr);
    ~DialogKesvCreateSpreadComicItem() override;

    // Not owned; must outlive the dialog. False when the dialog must not be shown: a page did not load
    // or does not fit the project's template, which the user has been told.
    bool setup(const Kesv::Comic* project, int dpi, int colorMode, int targetType);
    // After Accepted the caller takes the spread over; null otherwise.
    std::unique_ptr<tolv::CMangaDocument> takeJoinedDocument();

    QGroupBox* groupBoxTargetItems = nullptr;
    QGridLayout* layoutTargetItems = nullptr;
    QGroupBox* groupBoxCreateImageProperty = nullptr;
    QLabel* labelColorMode = nullptr;
    QLineEdit* lineEditColorMode = nullptr;
    QLabel* labelDpi = nullptr;
    QLineEdit* lineEditDpi = nullptr;
    QLabel* labelComicItemType = nullptr;
    QLineEdit* lineEditComicItemType = nullptr;
    QGroupBox* groupBoxJoinCond = nullptr;
    QLabel* labelRasterize = nullptr;
    QComboBox* comboRasterize = nullptr;
    QLabel* labelPageProgDir = nullptr;
    QComboBox* comboPageProgDir = nullptr;
    QCheckBox* checkBoxKeepBleed = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;

private:
    void fillForm();

    std::vector<SpreadSourcePage*> pages_;
    const Kesv::Comic* project_ = nullptr;
    SpreadJoinSettings settings_;
    std::unique_ptr<tolv::CMangaDocument> joinedDocument_;
};
