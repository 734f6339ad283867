/*
 * Takes the app link that asks for a new local canvas, checks the parameters it knows and turns
 * the query into a TLinkCanvas for the host. match() does all the checking and leaves the accepted
 * values in params; execute() reads them from there without range checks, so it must follow a
 * match() that returned true for the same link. The key lists set in the constructor decide which
 * parameters must be present and which share the size range. Unknown keys are stored but neither
 * checked nor used.
 */
#include <algorithm>

#include <QIntValidator>
#include <QUrlQuery>

#include "ui/applink/app_link_executors.h"
#include "ui/applink/app_link_host.h"

namespace {

bool isLinkIntegerIn(const QString& text, int bottom, int top)
{
    // Empty text is only Intermediate for the validator, so it fails as letters do. The bounds
    // themselves count: with 1 and 20000, "20000" passes and "0" does not.
    QIntValidator validator(bottom, top);
    QString copy = text;
    int position = 0;
    return validator.validate(copy, position) == QValidator::Acceptable;
}

// "transparent", empty, or a colour 0 to FFFFFF in hexadecimal once every "#" is gone.
bool isLinkBackground(const QString& text)
{
    if (text == QLatin1String("transparent"))
        return true;
    const QString digits = QString(text).remove(QLatin1Char('#'));
    if (digits.isEmpty())
        return true;
    // Seven digits such as "1000000" exceed FFFFFF, and a number beyond an int clears ok;
    // "#FF8000" gives 0xFF8000 and passes.
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok && value >= 0 && value <= 0xFFFFFF;
}

} // namespace

KesvCustomUrlNewCanvasExecutor::KesvCustomUrlNewCanvasExecutor(IAppLinkHost* host)
    : KesvCustomUrlExecutorBase(host), requiredKeys{QStringLiteral("w"),         QStringLiteral("h"),
                                                    QStringLiteral("dpi"),       QStringLiteral("bgColor"),
                                                    QStringLiteral("layerType"), QStringLiteral("hasComicGuide")},
      comicGuideKeys{QStringLiteral("outerW"), QStringLiteral("outerH"), QStringLiteral("innerW"),
                     QStringLiteral("innerH"), QStringLiteral("bleed"),  QStringLiteral("spread")},
      spreadKeys{QStringLiteral("spineW")}, sizeKeys{QStringLiteral("w"),      QStringLiteral("h"),
                                                     QStringLiteral("outerW"), QStringLiteral("outerH"),
                                                     QStringLiteral("innerW"), QStringLiteral("innerH"),
                                                     QStringLiteral("bleed"),  QStringLiteral("spineW")}
{
}

bool KesvCustomUrlNewCanvasExecutor::isTrue(const QString& text)
{
    return !text.isNull() && text == QLatin1String("true");
}

bool KesvCustomUrlNewCanvasExecutor::match(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::match(url))
        return false;
    QString text = url.toString(QUrl::RemoveScheme);
    if (!text.startsWith(QLatin1String("//v1/local/artworks/_new/")))
        return false;
    // A colour may be written with its "#", which would otherwise start a fragment.
    text.remove(QLatin1Char('#'));
    // With the "#" gone, "bgColor=#FF0000&dpi=300" reads as one query again and dpi is not lost to
    // the fragment.
    const QUrlQuery query(QUrl(text, QUrl::TolerantMode));
    // A link refused further down leaves params partly filled; the next match() starts afresh
    // here.
    params.clear();
    bool comicGuide = false;
    bool spread = false;
    for (const auto& [key, value] : query.queryItems(QUrl::PrettyDecoded)) {
        // A repeated key is checked each time, and its last value wins.
        params.insert(key, value);
        if (sizeKeys.contains(key)) {
            if (!isLinkIntegerIn(value, 1, 20000))
                return false;
        } else if (key == QLatin1String("dpi")) {
            if (!isLinkIntegerIn(value, 1, 1200))
                return false;
        } else if (key == QLatin1String("layerType")) {
            if (value != QLatin1String("32") && value != QLatin1String("8"))
                return false;
        } else if (key == QLatin1String("bgColor")) {
            if (!isLinkBackground(value))
                return false;
        } else if (key == QLatin1String("hasComicGuide")) {
            comicGuide = isTrue(value);
        } else if (key == QLatin1String("spread")) {
            spread = isTrue(value);
        }
    }
    const auto allPresent = [this](const QStringList& keys) {
        return std::all_of(keys.begin(), keys.end(), [this](const QString& key) { return params.contains(key); });
    };
    // A spread needs spineW even when no comic guide is asked for: hasComicGuide=false with
    // spread=true and no spineW is refused.
    return allPresent(requiredKeys) && (!comicGuide || allPresent(comicGuideKeys))
        && (!spread || allPresent(spreadKeys));
}

bool KesvCustomUrlNewCanvasExecutor::execute(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::execute(url))
        return false;
    TLinkCanvas canvas;
    canvas.width = params.value(QStringLiteral("w")).toInt();
    canvas.height = params.value(QStringLiteral("h")).toInt();
    canvas.dpi = params.value(QStringLiteral("dpi")).toInt();
    canvas.layerKind = params.value(QStringLiteral("layerType")) == QLatin1String("8") ? 1 : 2;
    const QString background = params.value(QStringLiteral("bgColor"));
    canvas.transparent = background == QLatin1String("transparent");
    if (!canvas.transparent) {
        bool ok = false;
        // An empty colour fails to parse and becomes opaque white; "FF8000" becomes 0xFFFF8000,
        // with the alpha always full.
        const uint value = QString(background).remove(QLatin1Char('#')).toUInt(&ok, 16);
        canvas.background = ok ? 0xFF000000u | (value & 0xFFFFFFu) : 0xFFFFFFFFu;
    }
    canvas.comicGuide = isTrue(params.value(QStringLiteral("hasComicGuide")));
    // Without a guide its lengths stay 0 even when the link gave them. With a guide but no spread,
    // a missing spineW reads as 0.
    if (canvas.comicGuide) {
        canvas.spread = isTrue(params.value(QStringLiteral("spread")));
        canvas.outerWidth = params.value(QStringLiteral("outerW")).toInt();
        canvas.outerHeight = params.value(QStringLiteral("outerH")).toInt();
        canvas.innerWidth = params.value(QStringLiteral("innerW")).toInt();
        canvas.innerHeight = params.value(QStringLiteral("innerH")).toInt();
        canvas.bleed = params.value(QStringLiteral("bleed")).toInt();
        canvas.spineWidth = params.value(QStringLiteral("spineW")).toInt();
    }
    return host->createLinkCanvas(canvas);
}
