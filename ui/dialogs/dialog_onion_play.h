#pragma once

#include <QDialog>

class QComboBox;

// The onion skin's playback rate: ten rates from 30 to 2 frames a second, chosen by index.
class DialogOnionPlay : public QDialog {
    Q_OBJECT

public:
    explicit DialogOnionPlay(QWidget* parent = nullptr);

    QComboBox* rate = nullptr;
};
