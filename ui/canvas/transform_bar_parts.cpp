#include "ui/canvas/transform_bar_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"

WidgetChild* transformBarCanvas(ICanvasHost* host)
{
    WidgetChild* child = host ? host->currentChild() : nullptr;
    return child && child->canvas.view->floatingTransform.isActive() ? child : nullptr;
}

void addTransformBarButtons(QWidget* bar, QHBoxLayout* layout, ICanvasHost* host)
{
    const AppContext& context = AppContext::instance();
    auto* apply = new QPushButton(context.transformText(1), bar);
    auto* discard = new QPushButton(context.transformText(2), bar);
    apply->setFocusPolicy(Qt::NoFocus);
    discard->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(apply);
    layout->addWidget(discard);
    QObject::connect(apply, &QPushButton::clicked, bar, [host] {
        if (WidgetChild* child = transformBarCanvas(host))
            child->applyTransform();
    });
    QObject::connect(discard, &QPushButton::clicked, bar, [host] {
        if (WidgetChild* child = transformBarCanvas(host))
            child->finishTransform(false);
    });
}

void fillInterpolationBox(QComboBox* box)
{
    const AppContext& context = AppContext::instance();
    for (int id : {5, 6, 7})
        box->addItem(context.transformText(id));
    box->setFocusPolicy(Qt::NoFocus);
}

