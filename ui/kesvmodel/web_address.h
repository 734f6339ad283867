#pragma once

#include <QString>
#include <QUrl>

// An address of the web: valid, with a host, its scheme http or https. Addresses that come from outside
// (a reply, a feed, a setting) are fetched or opened only when they are one.
inline bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}
