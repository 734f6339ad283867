/*
 * Shows the current object's properties and writes the user's changes back to it. updateFromObject
 * fills the controls from the object, and the on... slots take the opposite way, with the updating
 * flag keeping the first from setting off the second. Sizes and divisions go straight into the
 * object, whose mesh is then rebuilt. The field of view changes the view's camera instead, and the
 * update button copies that camera into the camera object.
 */
#include "ui/perspective3d/widget_3d_panel_prop.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/vector/manga_scene3d.h"
#include "ui/perspective3d/widget_3d.h"

namespace {

enum PanelPropText : int {
    propLongSideText = 1,
    propShortSideText = 2,
    propDefaultCameraText = 3,
    propUpdateText = 4,
    propFovText = 6,
    propDegreeText = 7,
};

constexpr int divisionMinimum = 1;
constexpr int divisionMaximum = 100;
// Whole degrees, as the slider works in integers.
constexpr int fovMinimum = 30;
constexpr int fovMaximum = 135;
constexpr int fovInitial = 90;
// Significant digits, not decimals: 12.345678 is shown as 12.3457 and 1234567 as 1.23457e+06.
constexpr int sizeDigits = 6;
const char* const initialSizeText = "100";

QString degreeText(const QString& number)
{
    return number + QLatin1Char(' ') + AppContext::instance().text3D(propDegreeText);
}

} // namespace

Widget3DPanelProp::Widget3DPanelProp(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    const AppContext& context = AppContext::instance();
    auto* layout = new QVBoxLayout(this);
    // The control pointers are passed by reference, so each call creates one row and stores its
    // widgets in the members named by the caller.
    const auto sizeRow = [&](const QString& axis, QLabel*& label, QLineEdit*& edit, QLabel*& unit) {
        auto* row = new QHBoxLayout;
        label = new QLabel(axis, this);
        edit = new QLineEdit(QString::fromLatin1(initialSizeText), this);
        unit = new QLabel(QStringLiteral("cm"), this);
        row->addWidget(label, 1);
        row->addWidget(edit, 2);
        row->addWidget(unit, 1);
        layout->addLayout(row);
        // textEdited fires on typing but not on setText, so filling a size field never comes back
        // as an edit.
        connect(edit, &QLineEdit::textEdited, this, &Widget3DPanelProp::onEditControl);
    };
    sizeRow(QStringLiteral("X"), labelX, editX, unitX);
    sizeRow(QStringLiteral("Y"), labelY, editY, unitY);
    sizeRow(QStringLiteral("Z"), labelZ, editZ, unitZ);
    const auto divisionRow = [&](int textId, QLabel*& label, QSpinBox*& spin) {
        auto* row = new QHBoxLayout;
        label = new QLabel(context.text3D(textId), this);
        spin = new QSpinBox(this);
        spin->setRange(divisionMinimum, divisionMaximum);
        row->addWidget(label, 2);
        row->addWidget(spin, 1);
        layout->addLayout(row);
        // Unlike textEdited, valueChanged also fires when the program sets the value, which is why
        // onEditControl has to test updating. Connecting after setRange keeps the range's own
        // adjustment of the value from reaching the slot.
        connect(spin, &QSpinBox::valueChanged, this, &Widget3DPanelProp::onEditControl);
    };
    divisionRow(propLongSideText, labelLong, spinLong);
    divisionRow(propShortSideText, labelShort, spinShort);

    auto* fovRow = new QHBoxLayout;
    labelFov = new QLabel(context.text3D(propFovText), this);
    sliderFov = new QSlider(Qt::Horizontal, this);
    sliderFov->setRange(fovMinimum, fovMaximum);
    sliderFov->setValue(fovInitial);
    valueFov = new QLabel(degreeText(QString::number(fovInitial)), this);
    fovRow->addWidget(labelFov, 1);
    fovRow->addWidget(sliderFov, 2);
    fovRow->addWidget(valueFov, 1);
    layout->addLayout(fovRow);
    // Connected after the range and initial value are set, so building the panel does not run
    // onSlider.
    connect(sliderFov, &QSlider::valueChanged, this, &Widget3DPanelProp::onSlider);

    checkDefault = new QCheckBox(context.text3D(propDefaultCameraText), this);
    layout->addWidget(checkDefault);
    // clicked is sent for the user's clicks and not for setChecked, so updateFromObject can set
    // the box freely.
    connect(checkDefault, &QCheckBox::clicked, this, &Widget3DPanelProp::onCheck);
    buttonUpdate = new QPushButton(context.text3D(propUpdateText), this);
    layout->addWidget(buttonUpdate);
    connect(buttonUpdate, &QPushButton::clicked, this, &Widget3DPanelProp::onButton);
    layout->addStretch();
}

QSize Widget3DPanelProp::sizeHint() const
{
    return QSize(220, 150);
}

// Hides every control and shows those of the given kind. The last kind is remembered, so refilling
// the panel for the same kind causes no hiding and showing. A kind without a branch below leaves
// the panel empty.
void Widget3DPanelProp::showControlsFor(uint32_t kind)
{
    if (kind == shownKind)
        return;
    shownKind = kind;
    for (QWidget* w : std::initializer_list<QWidget*>{labelX, editX, unitX, labelY, editY, unitY, labelZ, editZ, unitZ,
                                                      labelLong, spinLong, labelShort, spinShort, labelFov, sliderFov,
                                                      valueFov, checkDefault, buttonUpdate})
        w->hide();
    const auto show = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->show();
    };
    const std::initializer_list<QWidget*> divisions{labelLong, spinLong, labelShort, spinShort};
    if (kind == tolv::CMangaObject3D::kindBox) {
        show({labelX, editX, unitX, labelY, editY, unitY, labelZ, editZ, unitZ});
        show(divisions);
    } else if (kind == tolv::CMangaObject3D::kindPlane) {
        // A plane has a width and a depth but no height, so the Y row stays hidden.
        show({labelX, editX, unitX, labelZ, editZ, unitZ});
        show(divisions);
    } else if (kind == tolv::CMangaObject3D::kindCamera) {
        show({labelFov, sliderFov, valueFov, checkDefault, buttonUpdate});
    }
}

void Widget3DPanelProp::updateFromObject()
{
    tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (!object)
        return;
    // Held until the end of the function: setting the spin boxes and the slider sends signals, and
    // without the flag half-filled controls would be written into the object.
    updating = true;
    showControlsFor(object->kind);
    const auto number = [](double value) { return QString::number(value, 'g', sizeDigits); };
    if (object->kind == tolv::CMangaObject3D::kindBox) {
        editX->setText(number(object->boxSize.x));
        editY->setText(number(object->boxSize.y));
        editZ->setText(number(object->boxSize.z));
        spinLong->setValue(object->divLong);
        spinShort->setValue(object->divShort);
        // Has to follow the spin box being filled, as equal sides replace the shown value by 1.
        checkCube();
    } else if (object->kind == tolv::CMangaObject3D::kindPlane) {
        editX->setText(number(object->planeWidth));
        editZ->setText(number(object->planeDepth));
        spinLong->setValue(object->divLong);
        spinShort->setValue(object->divShort);
        checkSquare();
    } else if (object->kind == tolv::CMangaObject3D::kindCamera) {
        // The slider drops the fraction and keeps to its range, while the label shows the stored
        // angle: 47.6 puts the slider at 47 and the label at 47.6.
        sliderFov->setValue(int(object->camera.angle));
        valueFov->setText(degreeText(number(object->camera.angle)));
        checkDefault->setChecked(object->defaultCamera != 0);
        // The default camera's box is ticked and locked. The default moves by ticking the box of
        // another camera, so it cannot be switched off here.
        checkDefault->setEnabled(object->defaultCamera == 0);
    }
    updateCameraButton();
    updating = false;
}

// With equal sides there is no long side to divide separately, so its spin box is locked at 1.
// Unequal sides unlock it but do not bring back the earlier value.
void Widget3DPanelProp::setEqualSides(bool equal)
{
    // While the panel fills itself the 1 is only shown; afterwards its change stores it too.
    spinLong->setEnabled(!equal);
    if (equal)
        spinLong->setValue(1);
}

void Widget3DPanelProp::checkCube()
{
    const tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    // The comparison is exact: 100, 100, 100 is a cube, while 100, 100, 100.001 is not.
    if (object)
        setEqualSides(object->boxSize.x == object->boxSize.y && object->boxSize.y == object->boxSize.z);
}

void Widget3DPanelProp::checkSquare()
{
    const tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (object)
        setEqualSides(object->planeWidth == object->planeDepth);
}

// The button is enabled while the view's camera differs from the one stored in the object, that
// is, while there is something to copy. For other kinds it is left alone, being hidden.
void Widget3DPanelProp::updateCameraButton()
{
    const tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (object && object->kind == tolv::CMangaObject3D::kindCamera)
        buttonUpdate->setEnabled(!view->camera.matches(object->camera));
}

// Does not mark the scene as modified; the slots do that themselves where something to be stored
// has changed.
void Widget3DPanelProp::afterEdit()
{
    view->redraw();
    emit sceneEdited();
}

void Widget3DPanelProp::onEditControl()
{
    tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    // The flag stops signals caused by updateFromObject; the null test covers a panel without a
    // view or current object.
    if (updating || !object)
        return;
    // Sizes are taken as typed: a text that is no number gives 0.
    if (object->kind == tolv::CMangaObject3D::kindBox) {
        object->boxSize.set(editX->text().toDouble(), editY->text().toDouble(), editZ->text().toDouble());
        object->divLong = spinLong->value();
        object->divShort = spinShort->value();
        // May re-enter this slot: if the sides become equal while divLong is 5, setEqualSides sets
        // the spin box to 1, and the nested call stores 1 and rebuilds. There the value is already
        // 1, so no further signal follows. The rebuild below must come after this to use the final
        // divisions.
        checkCube();
        object->rebuildMesh();
    } else if (object->kind == tolv::CMangaObject3D::kindPlane) {
        object->planeWidth = editX->text().toDouble();
        object->planeDepth = editZ->text().toDouble();
        object->divLong = spinLong->value();
        object->divShort = spinShort->value();
        checkSquare();
        object->rebuildMesh();
    }
    afterEdit();
    view->setSceneModified();
}

void Widget3DPanelProp::onSlider(int value)
{
    tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (updating || !object)
        return;
    if (object->kind == tolv::CMangaObject3D::kindCamera) {
        valueFov->setText(degreeText(QString::number(value)));
        // Only the view's camera turns here. Going from 90 to 60 leaves object->camera.angle at 90
        // until onButton copies the view's camera over.
        view->camera.angle = value;
        updateCameraButton();
        // The view camera is written back with the scene, so the change must not be lost silently.
        view->setSceneModified();
    }
    afterEdit();
}

void Widget3DPanelProp::onCheck(bool checked)
{
    tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (updating || !object)
        return;
    if (object->kind == tolv::CMangaObject3D::kindCamera) {
        // Locked at once, matching what updateFromObject shows for a default camera.
        if (checked)
            checkDefault->setEnabled(false);
        view->scene.setDefaultCamera(view->scene.objects.currentIndex());
        view->setSceneModified();
    }
    afterEdit();
}

void Widget3DPanelProp::onButton(bool)
{
    tolv::CMangaObject3D* object = view ? view->currentObject() : nullptr;
    if (updating || !object)
        return;
    if (object->kind == tolv::CMangaObject3D::kindCamera) {
        // Opposite in direction to the slider: the object takes the parameters of the view's
        // camera. The mesh is rebuilt after the copy, and the button state is then worked out from
        // the new values.
        object->camera = view->camera.params();
        object->rebuildMesh();
        updateCameraButton();
        view->setSceneModified();
    }
    afterEdit();
}
