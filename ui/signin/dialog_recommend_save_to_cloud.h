#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// The main settings file as the cloud prompts read and write it.
struct TCloudSettings {
    std::function<QVariant(const QString& key, const QVariant& fallback)> value;
    std::function<void(const QString& key, const QVariant& value)> setValue;
};

// The question, on the first save of a new document, whether it should go to the cloud. Accepted
// means the cloud; rejected or closed means a local file. The user can hide it for good.
class DialogRecommendSaveToCloud : public QDialog {
    Q_OBJECT

public:
    explicit DialogRecommendSaveToCloud(TCloudSettings settings, QWidget* parent = nullptr);

    // The user chose not to see the question again: it is not to be shown.
    bool notDisplayNextTime() const;

    QLabel* labelMessage1 = nullptr;
    QLabel* labelMessage2 = nullptr;
    // The link to the page on the benefits of cloud storage, shown only where that page is written
    // in the interface's language (Japanese).
    QPushButton* buttonShowDetails = nullptr;
    QCheckBox* checkNotDisplay = nullptr;
    QPushButton* buttonYes = nullptr;
    QPushButton* buttonNo = nullptr;

private slots:
    void onButtonClicked();
    // Every change of the box is stored at once, with the text that names the hidden question.
    void onNotDisplayChanged(bool checked);

private:
    TCloudSettings settings_;
};
