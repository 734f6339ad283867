#include "ui/panels/widget_navi.h"

#include <QPainter>
#include <QVBoxLayout>

#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_navi_panel.h"
#include "ui/panels/widget_navi_rot.h"

namespace {

// The document area's background.
constexpr QRgb naviBackground = 0xFF4A4747;

} // namespace

WidgetNaviMain::WidgetNaviMain()
{
    setMouseTracking(true);
    setMinimumSize(32, 32);
}

void WidgetNaviMain::rebuild(bool)
{
    pageRect_ = QRectF();
    if (const WidgetChild* child = panelCanvas()) {
        const tolv::CMangaDocument& document = *child->canvas.document;
        if (document.width > 0 && document.height > 0) {
            const double scale = std::min(width() / double(document.width), height() / double(document.height));
            const double w = document.width * scale;
            const double h = document.height * scale;
            pageRect_ = QRectF((width() - w) * 0.5, (height() - h) * 0.5, w, h);
        }
    }
    repaint();
}

void WidgetNaviMain::checkDirty()
{
    if (panelCanvas())
        rebuild(false);
}

void WidgetNaviMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(naviBackground));
    if (!pageRect_.isEmpty())
        painter.fillRect(pageRect_, Qt::white);
}

void WidgetNaviMain::resizeEvent(QResizeEvent*)
{
    rebuild(false);
}

WidgetNavi::WidgetNavi(QWidget* parent)
    : QWidget(parent)
{
    toolBar = new WidgetNaviPanel;
    view = new WidgetNaviMain;
    rotation = new WidgetNaviRot;
    rotation->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar, 1);
    layout->addWidget(rotation, 1);
    layout->addWidget(view, 100);
    setContentsMargins(0, 0, 0, 0);
}

bool WidgetNavi::showRotationAlways() const
{
    const ICanvasHost* host = panelHost();
    return host && host->setting(QStringLiteral("env/showNaviRot"), false).toBool();
}

void WidgetNavi::applyShowNaviRot()
{
    const bool show = showRotationAlways();
    rotation->setEnabled(show);
    rotation->setVisible(show);
}

void WidgetNavi::syncWithCanvas()
{
    toolBar->syncWithCanvas();
    rotation->syncWithCanvas();
}

void WidgetNavi::onUiPixelRatioChanged()
{
    toolBar->updateIcons();
    rotation->updateIcons();
}

void WidgetNavi::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    rotation->setEnabled(true);
    rotation->show();
}

void WidgetNavi::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!showRotationAlways()) {
        rotation->setEnabled(false);
        rotation->hide();
    }
}
