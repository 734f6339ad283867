#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

// The name dialog of a 3D object, opened by a double-click in the editor's object list. Every
// instance opens where the last one was shown, for as long as the program runs.
class Dialog3DProp : public QDialog {
    Q_OBJECT
public:
    explicit Dialog3DProp(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const;
    QSize sizeHint() const override;

    QLineEdit* nameEdit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// Runs a rename dialog; tests replace the runner so that no dialog blocks them.
using TDialog3DPropRunner = std::function<int(Dialog3DProp&)>;
int runDialog3DProp(Dialog3DProp& dialog);
// An empty function brings back the modal run. Returns the previous runner.
TDialog3DPropRunner setDialog3DPropRunner(TDialog3DPropRunner runner);
