#pragma once

#include <QWidget>

#include <cstdint>

class QProgressBar;

// The progress strip under the document area: a bar alone, shown by the central widget only for
// work that still reports a while after it began.
class WidgetProcessing : public QWidget {
    Q_OBJECT

public:
    explicit WidgetProcessing(QWidget* parent = nullptr);

    QProgressBar* progressBar = nullptr;
    // When the running operation began (milliseconds of the central widget's clock).
    int64_t startTime = 0;
    bool active = false;
};
