#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct ComicExportSettings;

namespace Kesv {
class ImageContainerBase;
}

// Page 2 of the comic export wizard: the reduction in percent, the halftone handling, and the
// project's page size before and after the reduction in px, cm or inch.
class ComicExportReduceImgSize : public QWidget {
    Q_OBJECT

public:
    ComicExportReduceImgSize(const Kesv::ImageContainerBase* project, const ComicExportSettings& settings,
                             QWidget* parent);

    // The factor of the last percentage that converted; 0 before any did.
    double factor() const { return factor_; }
    // The percentage is a whole number from 1 to 100: only then may the export start.
    bool isComplete() const;
    void readInto(ComicExportSettings& settings) const;
    QString summaryText() const;

    QComboBox* percentBox() const { return percent_; }
    QComboBox* unitBox() const { return unit_; }
    QLabel* warningLabel() const { return warning_; }
    QLabel* referenceLine() const { return reference_; }
    QLabel* reducedLine() const { return reduced_; }

signals:
    void completeChanged();

public slots:
    void onFormatChanged(const QString& format);
    void onReduceImgSizePerChanged(const QString& text);
    void onProjectSettingsUnitChanged(const QString& unit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateSizeLabels();
    void updateWarning();

    const Kesv::ImageContainerBase* project_;
    QComboBox* percent_ = nullptr;
    double factor_ = 0.0;
    QComboBox* unit_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* reduced_ = nullptr;
    QLabel* reference_ = nullptr;
    QString format_;
    QComboBox* halftone_ = nullptr;
};

// Page 4: the destination folder, the sub-folder and open-folder choices and the digits of the
// file names.
class ComicExportOutputPath : public QWidget {
    Q_OBJECT

public:
    ComicExportOutputPath(const ComicExportSettings& settings, QWidget* parent);

    void readInto(ComicExportSettings& settings) const;
    QString summaryText() const;

    QLineEdit* folderField() const { return folder_; }

public slots:
    void openDialogClicked();

private:
    QLineEdit* folder_ = nullptr;
    QCheckBox* subFolder_ = nullptr;
    QCheckBox* openFolder_ = nullptr;
    QSpinBox* digits_ = nullptr;
};

// The size line of the page: "Width: %1%2 / Height: %3%4 / %5dpi " with the lengths in the unit
// ("cm" and "inch" with one decimal, pixels rounded).
QString comicExportSizeLine(double width, double height, int dpi, const QString& unit);
