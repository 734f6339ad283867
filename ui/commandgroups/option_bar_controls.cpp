#include "ui/commandgroups/option_bar_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QToolBar>

#include "app/app_context.h"
#include "ui/common/slider_alpha.h"

QString barText(BarText id)
{
    return AppContext::instance().uiText(int(id));
}

QLabel* barLabel(QToolBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setMargin(4);
    bar->addWidget(label);
    return label;
}

QCheckBox* barCheckBox(QToolBar* bar, BarText text, bool checked)
{
    auto* box = new QCheckBox(barText(text), bar);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(box);
    return box;
}

QComboBox* barCombo(QToolBar* bar, const QStringList& items)
{
    auto* combo = new QComboBox(bar);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->addItems(items);
    bar->addWidget(combo);
    return combo;
}

QComboBox* barShapeCombo(QToolBar* bar, const char* const icons[3])
{
    auto* combo = new QComboBox(bar);
    combo->setFocusPolicy(Qt::NoFocus);
    const BarText shapes[] = {BarText::areaRectangle, BarText::areaEllipse, BarText::areaPolygon};
    for (int i = 0; i < 3; ++i)
        combo->addItem(QIcon(QString::fromLatin1(icons[i])), barText(shapes[i]));
    bar->addWidget(combo);
    return combo;
}

QComboBox* barCornerRadius(QToolBar* bar)
{
    auto* combo = new QComboBox(bar);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char* item : {"100", "80", "60", "40", "20"})
        combo->addItem(QString::fromLatin1(item));
    combo->setEditText(QStringLiteral("60"));
    bar->addWidget(combo);
    return combo;
}

QSliderAlpha* barSlider(QToolBar* bar, int minimum, int maximum, int value)
{
    auto* slider = new QSliderAlpha;
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(slider);
    return slider;
}

QToolBar* barMake(QMainWindow& window, const char* name)
{
    auto* bar = new QToolBar(&window);
    bar->setObjectName(QString::fromLatin1(name));
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    return bar;
}

QSpinBox* barExpand(QToolBar* bar)
{
    auto* spin = new QSpinBox(bar);
    spin->setRange(-32, 32);
    spin->setValue(0);
    spin->setAlignment(Qt::AlignRight);
    spin->setAttribute(Qt::WA_InputMethodEnabled, false);
    spin->setStyleSheet(
        QStringLiteral("up-button { subcontrol-position: left;};down-button { subcontrol-position: right;};"));
    bar->addWidget(spin);
    return spin;
}
