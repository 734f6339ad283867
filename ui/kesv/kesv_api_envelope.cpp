/*
 * Turns the raw bytes of a reply into the envelope struct, stopping at the first step that fails.
 */
#include "ui/kesv/kesv_api_envelope.h"

#include <QJsonDocument>

TApiEnvelope parseApiEnvelope(const QByteArray& bytes)
{
    TApiEnvelope result;
    // A body of exactly the limit is still parsed.
    if (bytes.size() > kMaxApiReplyBytes) {
        result.parseError.error = QJsonParseError::DocumentTooLarge;
        result.parseError.offset = 0;
        return result;
    }
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &result.parseError);
    // A top-level array leaves here with NoError and an empty code, which the JSON reply's
    // checkError then reports as "DATA0001".
    if (result.parseError.error != QJsonParseError::NoError || !document.isObject())
        return result;
    result.envelope = document.object();
    const QJsonValue code = result.envelope.value(QStringLiteral("code"));
    if (code.isString())
        result.code = code.toString();
    const QJsonValue message = result.envelope.value(QStringLiteral("message"));
    if (message.isString())
        result.message = message.toString();
    const QJsonValue body = result.envelope.value(QStringLiteral("body"));
    if (body.isObject())
        result.body = body.toObject();
    return result;
}
