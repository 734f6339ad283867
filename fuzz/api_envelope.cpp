// A reply of the cloud service. Whatever the bytes, the envelope reader gives members of their own
// types or none, and the account read from the body takes only what has the right type.
#include <cstdint>
#include <cstdlib>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const bool parsedWell = parsed.parseError.error == QJsonParseError::NoError;
    if (!parsedWell && (!parsed.code.isEmpty() || !parsed.body.isEmpty() || !parsed.envelope.isEmpty()))
        std::abort();
    if (!parsed.code.isEmpty() && !parsed.envelope.value(QStringLiteral("code")).isString())
        std::abort();
    Kesv::AuthUser user;
    user.importFromJson(parsed.body);
    if (!parsed.body.value(QStringLiteral("id")).isDouble() && user.id() != 0)
        std::abort();
    if (user.emailStatus() < -1 || user.emailStatus() > 2)
        std::abort();
    return 0;
}
