#pragma once

#include <QDialog>

class WidgetBrushList;

// The cloud brush list. Until the cloud brush browser comes it lists nothing, so no brush is
// downloaded into the list and the count stays 0; callers already act on the count.
class DialogKesvBrushMaterialList : public QDialog {
    Q_OBJECT

public:
    explicit DialogKesvBrushMaterialList(WidgetBrushList* list);

    // Brushes appended to the list while the dialog ran.
    int addedCount() const { return added_; }

private:
    WidgetBrushList* list_;
    int added_ = 0;
};
