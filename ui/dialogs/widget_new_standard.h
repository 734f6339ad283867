#pragma once

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

#include "app/settings/new_history.h"

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class WidgetBG;
class WidgetSelectColorProfile;

// The "Standard" page of the new-image dialog: the size of a new canvas in pixels, centimetres or
// inches, its resolution, background, first layer and profiles, filled in from paper and device
// templates or from the sizes used before. Whatever is typed, the page keeps a pixel size of 1 to
// 20000 on each side, which the dialog reads when it creates the canvas.
class WidgetNewStandard : public QWidget {
    Q_OBJECT

public:
    enum Unit : int { unitPixel = 0, unitCm = 1, unitInch = 2 };
    static constexpr int maxSide = 20000;
    static constexpr int maxDpi = 2400;

    explicit WidgetNewStandard(QWidget* parent = nullptr);
    ~WidgetNewStandard() override;

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The resolution box's text, 1 to 2400.
    int dpi() const;
    int widthUnit() const;
    int heightUnit() const;
    int layerIndex() const;
    int backgroundIndex() const;
    QString rgbProfilePath() const;
    QString cmykProfilePath() const;

    void setPixelWidth(int value);
    void setPixelHeight(int value);
    void setDpi(int value);
    void setLayerIndex(int index);
    void setWidthUnit(int unit);
    void setHeightUnit(int unit);
    void setBackgroundIndex(int index);

    void loadHistory(const QString& path);
    void saveHistory(const QString& path) const;
    // The size as the fields and boxes show it goes to the front of the history.
    void addToHistory();
    void refreshHistoryList();

    // The page most recently made; the swatch switches its background box after a picked colour.
    static WidgetNewStandard* lastCreated;

    QLineEdit* widthEdit = nullptr;
    QLineEdit* heightEdit = nullptr;
    QComboBox* templateBox = nullptr;
    QComboBox* dpiBox = nullptr;
    QComboBox* layerBox = nullptr;
    QComboBox* widthUnitBox = nullptr;
    QComboBox* heightUnitBox = nullptr;
    QPushButton* swapButton = nullptr;
    QComboBox* backgroundBox = nullptr;
    WidgetBG* swatch = nullptr;
    QListView* historyView = nullptr;
    QPushButton* deleteButton = nullptr;
    WidgetSelectColorProfile* profileChooser = nullptr;
    NewHistory history;

public slots:
    void onWidthKeyUp();
    void onHeightKeyUp();
    void onUnitXChanged(int unit);
    void onUnitYChanged(int unit);
    void onDpiChanged(const QString& text);
    void onDpiChanged2(int index);
    void onTemplateSelect(int index);
    void onExchange();
    void onHistoryClick(const QModelIndex& index);
    void onComboBG(int index);
    void onHistoryDelete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sideKeyUp(QLineEdit* edit, int unit, int& pixels);
    void unitChanged(QLineEdit* edit, int unit, int pixels, int& storedUnit);
    void fillTemplates();
    void updateDeleteButton();

    QStringList historyTexts_;
    QStringListModel* historyModel_ = nullptr;
    int widthUnit_ = unitPixel;
    int heightUnit_ = unitPixel;
    int pixelWidth_ = 1600;
    int pixelHeight_ = 1200;
};
