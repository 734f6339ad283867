/*
 * Builds a margin-free strip around one progress bar and sets its start time to the engine clock's
 * reading at construction.
 */
#include "ui/canvas/widget_processing.h"

#include <QHBoxLayout>
#include <QProgressBar>

#include "engine/base/elapsed_clock.h"

WidgetProcessing::WidgetProcessing(QWidget* parent) : QWidget(parent), startTime(tolv::elapsedMsec())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    progressBar = new QProgressBar(this);
    layout->addWidget(progressBar);
}
