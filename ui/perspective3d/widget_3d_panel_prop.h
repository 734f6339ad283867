#pragma once

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class Widget3D;

// The 3D editor's property rows for the current object: a box's sizes and divisions, a plane's,
// a camera's field of view, the default camera and the Update button that stores the view camera
// into the current camera. Edits go into the working scene at once.
class Widget3DPanelProp : public QWidget {
    Q_OBJECT
public:
    explicit Widget3DPanelProp(QWidget* parent = nullptr);

    // The view whose working scene and camera the rows edit; not owned.
    void bindView(Widget3D* view3d) { view = view3d; }
    void updateFromObject();
    void updateCameraButton();
    // Shows the rows of an object kind; nothing when they are shown already.
    void showControlsFor(uint32_t kind);
    void checkCube();
    void checkSquare();
    QSize sizeHint() const override;

    QLabel* labelX = nullptr;
    QLineEdit* editX = nullptr;
    QLabel* unitX = nullptr;
    QLabel* labelY = nullptr;
    QLineEdit* editY = nullptr;
    QLabel* unitY = nullptr;
    QLabel* labelZ = nullptr;
    QLineEdit* editZ = nullptr;
    QLabel* unitZ = nullptr;
    QLabel* labelLong = nullptr;
    QSpinBox* spinLong = nullptr;
    QLabel* labelShort = nullptr;
    QSpinBox* spinShort = nullptr;
    QLabel* labelFov = nullptr;
    QSlider* sliderFov = nullptr;
    QLabel* valueFov = nullptr;
    QCheckBox* checkDefault = nullptr;
    QPushButton* buttonUpdate = nullptr;
    Widget3D* view = nullptr; // not owned
    bool updating = false;
    uint32_t shownKind = 0;

signals:
    // The scene changed in a way the object list shows.
    void sceneEdited();

public slots:
    void onEditControl();
    void onSlider(int value);
    void onCheck(bool checked);
    void onButton(bool);

private:
    void setEqualSides(bool equal);
    void afterEdit();
};
