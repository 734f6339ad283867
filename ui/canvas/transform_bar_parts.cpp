/*
 * Makes the controls of the floating transform bars and carries their clicks and choices to the
 * canvas. Each action looks its canvas up through transformBarCanvas when it runs, so after a
 * switch of canvas it acts on the one now current, or does nothing if no transform floats there.
 * The widget helpers share one styling path through setBarStyleClass.
 */
#include "ui/canvas/transform_bar_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

WidgetChild* transformBarCanvas(IHostCanvases* canvases)
{
    WidgetChild* child = canvases ? canvases->currentChild() : nullptr;
    // The null test comes first, so a null host role and a host without a current canvas both give
    // null.
    return child && canvasEngine(*child).view->floatingTransform.isActive() ? child : nullptr;
}

void applyInterpolationChoice(const TFloatingBarHost& host, TransformChoice choice, int index)
{
    WidgetChild* child = transformBarCanvas(host.canvases);
    if (!child)
        return;
    host.docks->storeTransformChoice(choice, index);
    tolv::CWaitCursorScope wait;
    // The index goes in unchanged as the sampling mode, so the box's entries must keep the order
    // of the modes.
    canvasEngine(*child).view->compositor.samplingMode = index;
    child->rebuildView();
}

void connectTransformBarButtons(QPushButton* ok, QPushButton* cancel, QWidget* bar, IHostCanvases* canvases)
{
    // The lambda keeps the raw pointer, so canvases must outlive the bar; with bar as context, the
    // connection ends when the bar is destroyed.
    QObject::connect(ok, &QPushButton::clicked, bar, [canvases] {
        WidgetChild* child = transformBarCanvas(canvases);
        if (!child)
            return;
        if (canvasEngine(*child).view->floatingTransform.isChanged())
            child->transform().applyTransform();
        else
            child->transform().finishTransform(false);
    });
    QObject::connect(cancel, &QPushButton::clicked, bar, [canvases] {
        if (WidgetChild* child = transformBarCanvas(canvases))
            child->transform().finishTransform(false);
    });
}

void setBarStyleClass(QWidget* widget, const char* styleClass)
{
    widget->setProperty("class", QString::fromLatin1(styleClass));
}

QPushButton* makeBarButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    setBarStyleClass(button, barClassGradient);
    return button;
}

QCheckBox* makeBarCheckBox(const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    setBarStyleClass(box, barClassBlue);
    return box;
}

void paintBarBackground(QWidget* bar)
{
    QStyleOption option;
    option.initFrom(bar);
    QPainter painter(bar);
    bar->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, bar);
}

void fillInterpolationBox(QComboBox* box)
{
    const AppContext& context = AppContext::instance();
    // Texts 5, 6 and 7 become entries 0, 1 and 2.
    for (int id : {5, 6, 7})
        box->addItem(context.transformText(id));
    box->setFocusPolicy(Qt::NoFocus);
    setBarStyleClass(box, barClassGradient);
}
