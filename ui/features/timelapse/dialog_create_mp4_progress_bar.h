#pragma once

#include <QDialog>
#include <QTimer>

class CreateMp4Settings;
class QAbstractButton;
class QDialogButtonBox;
class QProgressBar;

// Follows a running MP4 job by timer: shows its progress, accepts when the video is written, shows the
// failure message and rejects when it failed; Cancel stops the job and rejects without a message.
class DialogCreateMp4ProgressBar : public QDialog {
    Q_OBJECT

public:
    explicit DialogCreateMp4ProgressBar(QWidget* parent = nullptr);
    ~DialogCreateMp4ProgressBar() override;

    // The job to follow; not owned.
    void setJob(CreateMp4Settings* job) { job_ = job; }

    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* cancelButtonBox = nullptr;

public slots:
    // One poll of the job.
    void slotTimeout();
    // Cancel, Escape and the window's close stop a running job before the dialog closes.
    void reject() override;

private slots:
    void on_cancelButtonBox_clicked(QAbstractButton* button);

private:
    // The system-error text and, on its second line, the job's status.
    void showErrorMessage();

    QTimer timer_;
    CreateMp4Settings* job_ = nullptr;
};
