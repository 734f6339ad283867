#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QTextEdit;

// The developers' log window: three status lines, the log, a button that empties it and the switch
// that lets lines in. One exists per process at most (see debug_log.h).
class DialogDebug : public QDialog {
    Q_OBJECT

public:
    static constexpr int statusLineCount = 3;

    explicit DialogDebug(QWidget* parent);
    QSize sizeHint() const override;

    QLabel* statusLines[statusLineCount]{};
    QTextEdit* log = nullptr;
    QCheckBox* addLog = nullptr;

public slots:
    void onClear(bool);
};
