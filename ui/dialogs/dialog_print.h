#pragma once

#include <QDialog>
#include <QRect>

#include "engine/image/image32.h"

class QComboBox;
class QLabel;

// File > Print: fit the flattened document to the paper or print it at its own resolution with a
// scale, with a small preview of the page. The document is flattened once by the opener; the preview
// only rescales that image.
class DialogPrint : public QDialog {
    Q_OBJECT

public:
    static constexpr int previewSide = 250;

    // The page in printer pixels at (0, 0) and the printer's resolution; the flattened document (null
    // without a canvas) and its resolution.
    DialogPrint(const QRect& page, int printerDpi, const tolv::CImage32* flattened, int documentDpi,
                QWidget* parent = nullptr);
    // The window the first opening centres on; null leaves the dialog where it opens.
    void setMainWindow(const QWidget* window) { mainWindow_ = window; }

    // The scale box as a whole number, 0 when it is none.
    int scale() const;
    // Where the image goes on the page in printer pixels: mode 0 fitted and centred, mode 1 at the
    // document's resolution times the scale, centred.
    static QRect targetRect(int mode, const QRect& page, QSize image, int scalePercent, int printerDpi,
                            int documentDpi);

    QComboBox* mode = nullptr;
    QComboBox* scaleBox = nullptr;
    QLabel* preview = nullptr;
    tolv::CImage32 previewImage;

public slots:
    void onComboSelect(int index);
    void onComboZoomChange(const QString& text);
    void showEvent(QShowEvent* event) override;

private:
    void updatePreview();

    QRect page_;
    int printerDpi_;
    const tolv::CImage32* flattened_;
    int documentDpi_;
    const QWidget* mainWindow_ = nullptr;
};
