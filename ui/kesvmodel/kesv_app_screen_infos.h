#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "ui/kesvmodel/kesv_resource_base.h"

// The four web addresses the login and sign-up screens link to, supplied by the service so that they
// change without a new release.
namespace Kesv {

class AppScreenInfos : public ResourceBase {
public:
    const QString& forgetPasswordUrl() const { return forgetPasswordUrl_; }
    const QString& whatIsAccountUrl() const { return whatIsAccountUrl_; }
    const QString& whatIsRestrictionUrl() const { return whatIsRestrictionUrl_; }
    const QString& doesNotReceiveEmailUrl() const { return doesNotReceiveEmailUrl_; }
    // Whether a reply was read; the owner fetches again while it is false.
    bool infosLoaded() const { return infosLoaded_; }

    int apiId() const override;
    QString basePath() const override { return QString(); }
    QString path() const override { return QStringLiteral("app_screen_infos/auth/"); }
    void exportToJson(QJsonObject&) const override {}
    // The four texts (empty when missing or no text), then infosLoaded; the state flags stay.
    void importFromJson(const QJsonObject& json) override;
    AppScreenInfos* clone() const override { return new AppScreenInfos(*this); }

private:
    QString forgetPasswordUrl_;
    QString whatIsAccountUrl_;
    QString whatIsRestrictionUrl_;
    QString doesNotReceiveEmailUrl_;
    bool infosLoaded_ = false;
};

// The address to open for one of the texts: only an http or https address of the service is a link;
// anything else (a file, a program's scheme, no address) gives an empty URL.
QUrl appScreenLinkUrl(const QString& text);

} // namespace Kesv
