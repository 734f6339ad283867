#pragma once

#include "ui/cloud/dialog_with_thumbnail.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The form that asks where and under which name an artwork goes in the cloud: team, title, colour
// mode and description. It sends nothing but the fetch of the user's teams; the caller reads the
// answers after it was accepted.
class DialogFileSaveCloud : public DialogWithThumbnail {
    Q_OBJECT

public:
    explicit DialogFileSaveCloud(QWidget* parent = nullptr);

    // 0 a new save, 1 a copy, 2 a move to another team. The teams are fetched again, as the purpose
    // decides which of them may be chosen.
    void setPurpose(int purpose);
    int purpose() const { return purpose_; }
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    // Selects the mode (1 full colour, 2 grey, 3 black and white); another value selects full colour.
    void setColorMode(int mode);

    // The answers, valid after the form was accepted.
    qint64 teamId() const { return teamId_; }
    const QString& title() const { return title_; }
    int colorMode() const { return colorMode_; }
    const QString& description() const { return description_; }

    QWidget* widgetHeader = nullptr;
    QLabel* labelHeader = nullptr;
    QComboBox* comboTeam = nullptr;
    QPushButton* buttonReloadTeams = nullptr;
    QLineEdit* lineEditTitle = nullptr;
    QLabel* labelColorMode = nullptr;
    QComboBox* comboColorMode = nullptr;
    QPlainTextEdit* textDescription = nullptr;

public slots:
    void accept() override;
    // Keeps the description within 4096 characters.
    void on_plainTextEditDescription_textChanged();

    int requiredTeamPermission() const override;
    QComboBox* teamComboBox() const override { return comboTeam; }
    QAbstractButton* teamReloadButton() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    qint64 teamId_ = -1;
    QString title_;
    int colorMode_ = 0;
    QString description_;
    int purpose_ = 0;
};
