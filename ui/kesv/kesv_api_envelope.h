#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

// The result envelope every JSON call of the service answers with: {"code", "message", "body"}. The
// first letter of the code tells success ("S") from failure.
struct TApiEnvelope {
    QJsonParseError parseError{};
    // The whole reply object; empty when the reply is no object.
    QJsonObject envelope;
    // Each member only when it has its type: code and message texts, body an object.
    QString code;
    QString message;
    QJsonObject body;
};

// Larger replies are refused before they are parsed: no call of the service answers with more.
constexpr qint64 kMaxApiReplyBytes = 32 * 1024 * 1024;

// Parses a reply body. A body over the limit fails as a too-large document without being read; one
// that is not JSON keeps the parser's error; one that is no object leaves every member empty.
TApiEnvelope parseApiEnvelope(const QByteArray& bytes);
