#pragma once

#include <QPoint>
#include <QString>

class QHideEvent;
class QObject;
class QShowEvent;
class QWidget;

// Where each kind of dialog was last hidden, for as long as the program runs (never on disk). A
// dialog shown for the first time of its kind is centred on the main window.
void moveToRememberedPosition(QWidget& dialog, const QString& key);
void rememberDialogPosition(const QWidget& dialog, const QString& key);
// Forgets every remembered position, as at program start.
void forgetDialogPositions();

// The point a dialog's place is kept by: the top-left of its client area, which is the same whether or
// not the window system has reported the window's frame yet (a frame position taken from a window
// placed before its frame was known lies a title bar higher every time).
QPoint dialogPlace(const QWidget& dialog);
// Moves the dialog so that its client area's top-left is at the place, then keeps its whole frame
// inside the available area of the screen it lands on (a dialog larger than that area keeps its
// top-left corner on the screen).
void moveDialogTo(QWidget& dialog, QPoint place);
// Moves the dialog's frame to the point, or as near as keeps the whole frame on the screen: for places
// worked out from another window's geometry.
void moveDialogFrameTo(QWidget& dialog, QPoint framePosition);
// The dialog's centre on the main window's centre, kept on the screen likewise; without a main window
// it stays where it is.
void centreDialogOnMainWindow(QWidget& dialog);

// The key a dialog of this C++ class keeps its place by: its class name.
QString dialogKindKey(const QObject& dialog);

// A dialog (Base: QDialog or a dialog base of its own) that reopens where the last dialog of its class was
// hidden during the run: placed after Base's own show handling, remembered after Base's hide handling.
template <class Base>
class DialogPlacedByKind : public Base {
public:
    using Base::Base;

protected:
    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        moveToRememberedPosition(*this, dialogKindKey(*this));
    }
    void hideEvent(QHideEvent* event) override
    {
        Base::hideEvent(event);
        rememberDialogPosition(*this, dialogKindKey(*this));
    }
};
