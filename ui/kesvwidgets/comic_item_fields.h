#pragma once

#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The fields of a book's page that both the image's detail form and the form that adds a page show, under
// the object names the forms are known by. Each is made in the parent; the caller lays them out.

// The page's spread: automatic, centre, left and right (button ids 1 to 4), in that order.
std::array<QRadioButton*, 4> addPageSpreadRadios(QButtonGroup& group, QWidget* parent);
// The comic item types in their list order, each with its type as item data.
QComboBox* comicItemTypeCombo(QWidget* parent);
// A page number from 1 to 999, right-aligned.
QLineEdit* comicPageNumberEdit(QWidget* parent);
// The export colour modes 1 to 3, each with its mode as item data.
QComboBox* exportColorModeCombo(QWidget* parent);
