#pragma once

#include <QValidator>

// A hexadecimal whole number between bottom and top: empty is acceptable, a non-hexadecimal character
// or a value out of range is refused.
class HexValidator : public QValidator {
    Q_OBJECT

public:
    HexValidator(int bottom, int top, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

private:
    int bottom_;
    int top_;
};
