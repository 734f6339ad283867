/*
 * Shows a small modal dialog for editing an object's name. The caller fills it with setName, runs
 * it through runDialog3DProp and reads name() when the result is Accepted. Hiding a dialog records
 * its position in one static place, from which the next one shown is positioned. The run goes to
 * an installed runner if there is one, otherwise to exec().
 */
#include "ui/perspective3d/dialog_3d_prop.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/hook_slot.h"

namespace {

enum Dialog3DPropText : int { propTitleText = 40, propNameText = 41 };

// Where the last rename dialog was shown; shared by every instance.
struct TDialog3DPropPlace {
    QPoint position;
    bool stored = false;
};

TDialog3DPropPlace& dialog3DPropPlace()
{
    static TDialog3DPropPlace place;
    return place;
}

struct TDialog3DPropHook : THookSlot<TDialog3DPropHook, TDialog3DPropRunner> {};

} // namespace

Dialog3DProp::Dialog3DProp(QWidget* parent) : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.text3D(propTitleText));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(context.text3D(propNameText), this), 1);
    nameEdit = new QLineEdit(this);
    row->addWidget(nameEdit, 2);
    layout->addLayout(row);
    addOkCancelRow(*this, *layout);
}

void Dialog3DProp::setName(const QString& name)
{
    nameEdit->setText(name);
}

QString Dialog3DProp::name() const
{
    return nameEdit->text();
}

QSize Dialog3DProp::sizeHint() const
{
    // The smallest size the layout allows.
    return QSize(1, 1);
}

void Dialog3DProp::showEvent(QShowEvent* event)
{
    const TDialog3DPropPlace& place = dialog3DPropPlace();
    // Nothing is stored until a dialog has been hidden once, so the first one is centred on the
    // primary screen. A 200x100 frame on a 1920x1080 screen at the origin lands at about 860,490.
    if (place.stored) {
        move(place.position);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void Dialog3DProp::hideEvent(QHideEvent* event)
{
    TDialog3DPropPlace& place = dialog3DPropPlace();
    // Runs on OK and Cancel alike. pos() includes the window frame, just as move() expects, so
    // reopening does not shift the dialog by its title bar.
    place.position = pos();
    place.stored = true;
    QDialog::hideEvent(event);
}

int runDialog3DProp(Dialog3DProp& dialog)
{
    const TDialog3DPropRunner& runner = TDialog3DPropHook::slot();
    return runner ? runner(dialog) : dialog.exec();
}

TDialog3DPropRunner setDialog3DPropRunner(TDialog3DPropRunner runner)
{
    return TDialog3DPropHook::replace(std::move(runner));
}
