#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The signed-in account's cloud storage used and teams joined, each as a bar with its figures, blue,
// orange near the limit and red over it as the service flags them. It shows the state of the moment it
// is made; signed out, the bars stay empty.
class WidgetCloudSubscStatus : public QWidget {
    Q_OBJECT

public:
    // The chunk colours of the three states.
    static constexpr const char* normalChunkStyle = "QProgressBar::chunk{background-color:#7B99FF}";
    static constexpr const char* warningChunkStyle = "QProgressBar::chunk{background-color:#FFA224}";
    static constexpr const char* exceededChunkStyle = "QProgressBar::chunk{background-color:#FF4040}";

    explicit WidgetCloudSubscStatus(QWidget* parent = nullptr);

    // Fills both bars from the signed-in account's figures.
    void updateStatus();

    QLabel* label_cloud_storage_usage = nullptr;
    QProgressBar* progressBar_storage = nullptr;
    QLabel* label_num_of_joined_teams = nullptr;
    QProgressBar* progressBar_team = nullptr;
};
