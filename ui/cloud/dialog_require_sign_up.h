#pragma once

#include <QDialog>

class LoginManager;
class QLabel;
class QPushButton;

// Tells the user that a command needs a cloud account and offers the sign-in. Accepted once the user
// is signed in through it; rejected when closed.
class DialogRequireSignUp : public QDialog {
    Q_OBJECT

public:
    DialogRequireSignUp(LoginManager* loginManager, QWidget* parent = nullptr);

    void setMessage1(const QString& text);
    void setMessage2(const QString& text);

    QLabel* labelMsg1 = nullptr;
    QLabel* labelMsg2 = nullptr;
    QPushButton* buttonLogin = nullptr;
    QPushButton* buttonSignUp = nullptr;
    QPushButton* buttonWhatCanIDo = nullptr;
    // One pass of the wait for the sign-in to complete (at most 100 of them); tests shorten it.
    int signInWaitPassMs = 100;

public slots:
    void onButtonLoginClicked();
    void onButtonWhatCanIDoClicked();

private:
    LoginManager* loginManager_;
};
