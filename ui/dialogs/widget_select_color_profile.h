#pragma once

#include <QString>
#include <QWidget>

#include "engine/colour/color_management.h"

class QComboBox;
class QLabel;

// The RGB and CMYK profile of a new document or an export, chosen among the profiles found at start-up.
// It keeps the two profile files' paths; a box item stands for the catalogue entry of its place, and
// its data is the profile's description, by which a stored choice is found again.
class WidgetSelectColorProfile : public QWidget {
    Q_OBJECT

public:
    // Lists the main window's catalogue (none without a main window).
    explicit WidgetSelectColorProfile(QWidget* parent = nullptr);
    WidgetSelectColorProfile(const tolv::TColorProfileList& catalogue, QWidget* parent);

    // Selects the item of that description, as the user would; nothing when there is none.
    void selectRgbProfile(const QString& description);
    void selectCmykProfile(const QString& description);
    // True when the catalogue offers at least one RGB and one CMYK profile.
    bool hasProfiles() const;
    // Loads the two files into the colour management; a slot whose file is missing or no profile of
    // its kind stays as it was.
    void applyToColorManagement(tolv::CColorManagement& management) const;
    // The labels name what the two paths hold, "-----" for a path without a profile of its kind.
    void updateProfileLabels();

    // A description of 30 characters or more is cut to 30 and given "...".
    static QString elideProfileName(const QString& description);

    QLabel* rgbNameLabel = nullptr;
    QComboBox* rgbBox = nullptr;
    QLabel* cmykNameLabel = nullptr;
    QComboBox* cmykBox = nullptr;
    QString rgbProfilePath;
    QString cmykProfilePath;

signals:
    void selectionChangedRGB();
    void selectionChangedCMYK();

public slots:
    void onComboProfileRGB(int index);
    void onComboProfileCMYK(int index);

private:
    void fillProfileCombos();

    tolv::TColorProfileList catalogue_;
};
