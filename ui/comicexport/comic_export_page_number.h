#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QSpinBox;
class WidgetColorButton;
struct ComicExportSettings;

namespace Kesv {
class BookBase;
}

// Page 3 of the comic export wizard: whether and how a page number is printed on every page item.
class ComicExportPageNumber : public QWidget {
    Q_OBJECT

public:
    ComicExportPageNumber(const Kesv::BookBase* project, const ComicExportSettings& settings, QWidget* parent);

    void readInto(ComicExportSettings& settings) const;
    QString summaryText() const;
    QString positionText() const;
    QString pageTypeText() const;

    QCheckBox* printBox() const { return print_; }
    QCheckBox* blindBox() const { return blind_; }
    QComboBox* positionBox() const { return position_; }
    QComboBox* numberingBox() const { return numbering_; }
    QSpinBox* startBox() const { return start_; }
    QDoubleSpinBox* horizontalBox() const { return hSpace_; }
    // The twelve controls after the print check box, in their order on the page.
    QList<QWidget*> controls() const;

public slots:
    void enableUi();

private:
    QCheckBox* print_ = nullptr;
    QComboBox* position_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QDoubleSpinBox* fontSize_ = nullptr;
    QDoubleSpinBox* edgeWidth_ = nullptr;
    WidgetColorButton* textColour_ = nullptr;
    WidgetColorButton* edgeColour_ = nullptr;
    QComboBox* numbering_ = nullptr;
    QSpinBox* start_ = nullptr;
    QDoubleSpinBox* vSpace_ = nullptr;
    QDoubleSpinBox* hSpace_ = nullptr;
    QCheckBox* blind_ = nullptr;
    QCheckBox* antialias_ = nullptr;
};
