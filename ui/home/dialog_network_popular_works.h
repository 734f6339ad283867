#pragma once

#include <QImage>
#include <QPushButton>

// The popular works panel of the home dialog: a button showing the current work's card, which marks
// the previous and next strips and the author's disc under the pointer and turns a click into paging,
// the work's page or its author's page. The marks stay as the last move left them.
class DialogNetworkPopularWorks : public QPushButton {
    Q_OBJECT

public:
    explicit DialogNetworkPopularWorks(QWidget* parent = nullptr);

    bool hoverPrev = false;
    bool hoverNext = false;
    bool hoverAuthor = false;
    QImage goBackImage;
    QImage goNextImage;

signals:
    void prev();
    void next();
    void illustDetail();
    void illustAuthor();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
