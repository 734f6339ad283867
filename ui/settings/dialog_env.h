#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// File > Application Settings: fifteen application-wide options in a scrolling column. It owns none of
// them: the command loads the controls, runs the dialog and on OK writes them back.
class DialogEnv : public QDialog {
    Q_OBJECT

public:
    explicit DialogEnv(QWidget* parent = nullptr);
    // The window the first opening centres on; null leaves the dialog where it opens.
    void setMainWindow(const QWidget* window) { mainWindow_ = window; }

    QSize sizeHint() const override;

    QCheckBox* wheelInvert = nullptr;
    // "90", "45", "30", "15".
    QComboBox* rotateStep = nullptr;
    QComboBox* zoomType = nullptr;
    QComboBox* zoomDirection = nullptr;
    // Shows the mode only.
    QComboBox* editMode = nullptr;
    QCheckBox* initAntiAlias = nullptr;
    QCheckBox* naviRotationBar = nullptr;
    QCheckBox* fullPath = nullptr;
    QCheckBox* gesture = nullptr;
    QCheckBox* autoSave = nullptr;
    QLabel* intervalLead = nullptr;
    QLineEdit* interval = nullptr;
    QLabel* intervalUnit = nullptr;
    QCheckBox* supportButtonText = nullptr;
    QCheckBox* quickSelect = nullptr;
    // Item data: the preview size in percent.
    QComboBox* textPreviewSize = nullptr;
    QCheckBox* folderBlendNormal = nullptr;
    QScrollArea* scroll = nullptr;

    // The rotation step an item stands for, and the item of a step (90 for any other step).
    static int rotateStepOf(int index);
    static int rotateIndexOf(int step);
    // The interval as typed, or 15 minutes when the text is no whole number.
    int intervalMinutes() const;
    static void resetMemory();

public slots:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The rows in the column's order, each group made in contents and added to rows: the wheel, rotation
    // and drag-zoom rows; the edit mode, anti-aliasing, navigator, path, gesture and auto recovery rows;
    // the recovery interval; the support bar, quick select, text preview and folder layer rows.
    void addViewRows(QWidget& contents, QVBoxLayout& rows);
    void addBehaviourRows(QWidget& contents, QVBoxLayout& rows);
    void addIntervalRow(QWidget& contents, QVBoxLayout& rows);
    void addEditingRows(QWidget& contents, QVBoxLayout& rows);
    // The interval and its captions follow the auto recovery switch.
    void linkIntervalToAutoRecovery();
    // The column scrolls above the OK and Cancel row.
    void placeInScroll(QWidget* contents);
    const QWidget* mainWindow_ = nullptr;
};
