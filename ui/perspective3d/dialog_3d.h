#pragma once

#include <QDialog>
#include <QMessageBox>

#include <functional>

class QAction;
class QLabel;
class QToolBar;
class Widget3D;
class Widget3DPanel;

namespace tolv {
class CMangaVector;
} // namespace tolv

// The editor of a 3D layer's scene: a tool bar, the view with its hint line and the side panel. It
// works on private copies; the layer changes only when the caller stores the scene after OK. One
// editor serves the whole process.
class Dialog3D : public QDialog {
    Q_OBJECT
public:
    // The editor, made without a parent on first use; it lives until the program ends.
    static Dialog3D* instance();

    explicit Dialog3D(QWidget* parent = nullptr);
    // Forgets where an editor was last shown, as at program start: the next one opens centred.
    static void forgetPlace();

    void loadScene(const tolv::CMangaVector& content);
    void storeScene(tolv::CMangaVector& content) const;
    void updateHint();
    // The editor's catalog text of an id.
    QString text(int id) const;
    QSize sizeHint() const override;

    QToolBar* toolBar = nullptr;
    QAction* actionCamera = nullptr;
    QAction* actionSelect = nullptr;
    QAction* actionMove = nullptr;
    QAction* actionRotate = nullptr;
    QAction* actionMerge = nullptr;
    QAction* actionGround = nullptr;
    Widget3D* view = nullptr;
    QLabel* hint = nullptr;
    Widget3DPanel* panel = nullptr;

public slots:
    void onButtonOk(bool);
    void onActionCamera(bool on);
    void onActionSelect(bool);
    void onActionMove(bool);
    void onActionRotate(bool);
    void onActionMerge(bool);
    void onActionGround(bool);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Exactly one of select, move and rotate stays checked; the tool follows it.
    void chooseTool(QAction* checked);
    void afterObjectPress();
};

// Asks whether to close with changes that were not applied; tests replace it so that no box blocks them.
using TDialog3DCloseQuestion = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text)>;
// An empty function brings back the warning box. Returns the previous question.
TDialog3DCloseQuestion setDialog3DCloseQuestion(TDialog3DCloseQuestion question);
