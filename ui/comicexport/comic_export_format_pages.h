#pragma once

#include <QString>
#include <QWidget>

#include "engine/document/export_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class WidgetJpegOptions;
class WidgetSelectColorProfile;
class WidgetTiffOptions;
struct ComicExportSettings;

// Page 0 of the comic export wizard: the file type.
class ComicExportFormat : public QWidget {
    Q_OBJECT

public:
    ComicExportFormat(const ComicExportSettings& settings, QWidget* parent);

    QComboBox* combo() const { return combo_; }
    QString format() const;
    QString summaryText() const;

private:
    QComboBox* combo_ = nullptr;
};

// Page 1: the options of the chosen type, the rasterize options and the CMYK conversion. It says when
// the page's completeness may have changed (cmykStatChanged).
class ComicExportOption : public QWidget {
    Q_OBJECT

public:
    ComicExportOption(const ComicExportSettings& settings, QWidget* parent);

    // The choices of this page into the record.
    void readInto(ComicExportSettings& settings) const;
    tolv::TExportOptions exportOptions();
    QString summaryText() const;

    bool psdRasterize() const;
    bool useCmyk() const;
    bool cmykAvailable() const { return cmykAvailable_; }
    WidgetSelectColorProfile* colorProfileWidget() const { return profiles_; }
    // The parts a test looks at.
    QWidget* pngGroup() const { return pngGroup_; }
    WidgetJpegOptions* jpegGroup() const { return jpeg_; }
    WidgetTiffOptions* tiffGroup() const { return tiff_; }
    QWidget* psdGroup() const { return psdGroup_; }
    QWidget* rasterizeGroup() const { return rasterGroup_; }
    QCheckBox* psdRasterizeBox() const { return psdRaster_; }
    QCheckBox* cmykBox() const { return cmyk_; }
    QWidget* cmykDetails() const { return cmykDetails_; }
    QCheckBox* transparentBox() const { return transparent_; }
    QComboBox* colourBox() const { return rasterColour_; }
    QLabel* displayProfileLabel() const { return displayProfile_; }

    // The text up to a line break at place 2 or later, or its first maxLength characters, whichever
    // is shorter, with the suffix; a text shorter than that stays as it is.
    static QString elideText(const QString& text, int maxLength, const QString& suffix);

signals:
    void cmykStatChanged();

public slots:
    void onFormatChanged(const QString& format);
    void onPsdOptionChanged();
    void onCMYKChanged();
    void onRadioColorMode1(bool);
    void onRadioColorMode2(bool);

private:
    // The page's sections, each added to the column in order: the format groups, the rasterize
    // group under its headings, and the CMYK choice with its details and notices.
    void addFormatGroups(const ComicExportSettings& s, QVBoxLayout& column);
    void addRasterizeGroup(const ComicExportSettings& s, QVBoxLayout& column);
    void addCmykGroup(const ComicExportSettings& s, QVBoxLayout& column);
    // Shows the name of the display profile; false when there is none.
    bool showDisplayProfile();

    QString format_;
    QWidget* pngGroup_ = nullptr;
    QLabel* formatHeading_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    WidgetJpegOptions* jpeg_ = nullptr;
    WidgetTiffOptions* tiff_ = nullptr;
    QWidget* psdGroup_ = nullptr;
    QCheckBox* psdRaster_ = nullptr;
    QCheckBox* cmyk_ = nullptr;
    QWidget* cmykDetails_ = nullptr;
    WidgetSelectColorProfile* profiles_ = nullptr;
    QLabel* displayProfile_ = nullptr;
    QComboBox* intent_ = nullptr;
    QCheckBox* blackPoint_ = nullptr;
    QWidget* rasterGroup_ = nullptr;
    QComboBox* rasterColour_ = nullptr;
    QCheckBox* excludeText_ = nullptr;
    QComboBox* rasterArea_ = nullptr;
    QRadioButton* modeAll_ = nullptr;
    QRadioButton* modeFollow_ = nullptr;
    bool colourForAll_ = false;
    tolv::TExportOptions options_;
    bool cmykAvailable_ = false;
};
