// Network.ini, which the user or a test installation edits by hand. Whatever it holds, loading gives
// texts, and a save followed by a load gives back the very values the first load gave.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "app/service_endpoints.h"
#include "fuzz/fuzz_check.h"

namespace {

QStringList valuesInForce()
{
    QStringList values;
    for (const TServiceEndpoint& endpoint : urlEndpoints())
        values << endpointUrl(QString::fromLatin1(endpoint.key));
    for (std::size_t family = 1; family <= apiEndpoints().size(); ++family)
        values << apiBaseUrl(ApiFamily(family)).toString();
    values << currentApiKey() << currentVisitorId() << appKey() << QString::number(usageEventsEnabled());
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    fuzzCheck(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Network.ini"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    resetNetworkIni();
    loadNetworkIni(path);
    const QStringList first = valuesInForce();
    fuzzCheck(saveNetworkIni(path));
    resetNetworkIni();
    loadNetworkIni(path);
    fuzzCheck(valuesInForce() == first);
    resetNetworkIni();
    return 0;
}
