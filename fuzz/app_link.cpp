// An app link, as a browser, a second start or a dropped text hands it over. Whatever the text, each
// command's match either refuses it or records values inside their ranges, and no link is run.
#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

#include "app/app_context.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/applink/app_link_executors.h"
#include "ui/applink/app_link_host.h"

namespace {

// Runs nothing: matching alone is under test.
class FuzzAppLinkHost : public IAppLinkHost {
public:
    // Questions get harmless answers while the five actions abort, so a match that starts to carry
    // out its link ends the run as a failure.
    bool hasLinkWindow() const override { return true; }
    LoginManager* appLinkLoginManager() const override { return nullptr; }
    bool requireSignUp() override { std::abort(); }
    bool createLinkCanvas(const TLinkCanvas&) override { std::abort(); }
    bool openCloudArtwork(int, qint64, qint64, int) override { std::abort(); }
    bool installCloudMaterial(int, qint64) override { std::abort(); }
    bool showLibraryPage(qint64, qint64) override { std::abort(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Qt needs the application object before a widget exists, so this call stays ahead of the
    // static window.
    startFuzzApplication<QApplication>("fuzz_app_link");
    static QWidget* window = new QWidget;
    static FuzzAppLinkHost host;
    static KesvCustomUrlSchemeDispathcer* dispatcher = new KesvCustomUrlSchemeDispathcer(&host);
    appLinkScheme() = QStringLiteral("kestrovapaint");
    AppContext::instance().mainWindow = window;
    // Invalid UTF-8 becomes replacement characters and tolerant parsing mends some malformed
    // links, so arbitrary bytes still reach the matchers.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QUrl url(text, QUrl::TolerantMode);
    (void)KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(text);
    bool taken[5] = {};
    // A match does not stop the loop: each executor sees the same link, and more than one may take
    // it.
    for (size_t i = 0; i < 5; ++i)
        taken[i] = dispatcher->executors[i]->match(url);
    // The casts rely on the executors' order, and the result is read only when that executor took
    // this link, since the dispatcher lives on between inputs.
    auto* artworks = dynamic_cast<KesvCustomUrlArtworksExecutor*>(dispatcher->executors[0]);
    if (taken[0] && (artworks->artworkId < 0 || artworks->artworkId > 2147483647))
        std::abort();
    auto* materials = dynamic_cast<KesvCustomUrlMaterialsExecutor*>(dispatcher->executors[1]);
    if (taken[1] && materials->materialType != 1 && materials->materialType != 2 && materials->materialType != 5
        && materials->materialType != 6)
        std::abort();
    auto* canvas = dynamic_cast<KesvCustomUrlNewCanvasExecutor*>(dispatcher->executors[2]);
    // A missing or non-numeric value converts to 0 and fails the lower bound, so a taken link must
    // carry both numbers: w=20000 with dpi=1200 passes, w=20001 aborts.
    if (taken[2]) {
        const int width = canvas->params.value(QStringLiteral("w")).toInt();
        const int dpi = canvas->params.value(QStringLiteral("dpi")).toInt();
        if (width < 1 || width > 20000 || dpi < 1 || dpi > 1200)
            std::abort();
    }
    return 0;
}
