#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <memory>

#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"

// The materials the service publishes (tiles, tones, items and the partners' item sets) as far as the
// cloud material browser shows, previews and downloads them, and the paged query that lists them.
namespace Kesv {

// The material types: 1 brush, 2 item, 3 pattern, 4 stamp, 5 tile, 6 tone; 0 none.
enum class MaterialType : int { none = 0, brush, item, pattern, stamp, tile, tone };

class Material : public ArtworkBase {
public:
    // The artwork type of every material.
    static constexpr int artworkType = int(ArtworkType::material);

    Material(int materialType = 0, qint64 id = -1);

    int materialType() const { return materialType_; }
    void setMaterialType(int type) { materialType_ = type; }
    // 1 private, 2 authenticated, 3 public, 4 authorized; 0 none.
    int usability() const { return usability_; }
    void setUsability(int usability) { usability_ = usability; }
    // 1 private, 2 authenticated, 3 public; 0 none.
    int visibility() const { return visibility_; }
    void setVisibility(int visibility) { visibility_ = visibility; }
    // The name of the team that publishes the material; empty without one.
    const QString& ownerTeamName() const { return ownerTeam().name(); }
    // The material's image, downloaded in place: its local path is set by the download.
    const ImageFile& file() const { return file_; }
    ImageFile& file() { return file_; }
    bool isOfficial() const { return isOfficial_; }
    bool isZuvoOnly() const { return isZuvoOnly_; }
    void setZuvoOnly(bool on) { isZuvoOnly_ = on; }
    bool isOrlet() const { return isOrlet_; }
    void setOrlet(bool on) { isOrlet_ = on; }
    bool requesterCanUse() const { return requesterCanUse_; }
    // The script source of a script brush; empty for any other material.
    const QString& scriptText() const { return scriptText_; }
    void setScriptText(const QString& text) { scriptText_ = text; }
    // The brush setting of a brush material in the service's brush form; empty for any other.
    const QJsonObject& defaultSettings() const { return defaultSettings_; }
    void setDefaultSettings(const QJsonObject& settings) { defaultSettings_ = settings; }
    // Percent and lines per inch of a tone; -1 unset.
    int densityPercent() const { return densityPercent_; }
    int lpi() const { return lpi_; }

    // "materials/" and the type's segment ("items/", "tiles/", "tones/" ...; "undefined/" for another type).
    QString typePath() const;
    QString basePath() const override { return typePath(); }
    // What a create or update sends: title and description, the two visibilities by their words, a
    // brush's setting when it holds one and its script while it is not on the service yet, and a tile's
    // or tone's density and ruling when set.
    void exportToJson(QJsonObject& json) const override;
    // The artwork keys, the material's type, visibilities, flags, file, brush setting and tone values.
    // Missing or mistyped keys give their defaults; the file, script and setting are read only when the
    // reply has them.
    void importFromJson(const QJsonObject& json) override;
    Material* clone() const override { return new Material(*this); }

private:
    int materialType_ = 0;
    int usability_ = 0;
    int visibility_ = 0;
    ImageFile file_;
    bool isOfficial_ = false;
    bool isZuvoOnly_ = false;
    bool isOrlet_ = false;
    bool requesterCanUse_ = false;
    QString scriptText_;
    QJsonObject defaultSettings_;
    int densityPercent_ = -1;
    int lpi_ = -1;
};

// One page of published materials of one type, asked by the filters the browser offers.
class MaterialList : public ArtworkListTemplate<Material> {
public:
    // The partner set a list asks for and a hand-over comes from: none, the first partner's, the second's.
    enum ZuvoCategory : int { none = 0, zuvo = 1, orlet = 2 };
    // The bounds a query may carry, in the order they are written; a bound below 1 is not sent.
    enum class Bound : int {
        densityMax,
        densityMin,
        diagonalMax,
        diagonalMin,
        widthMax,
        widthMin,
        heightMax,
        heightMin,
        dpiMax,
        dpiMin,
        lpiMax,
        lpiMin,
    };
    static constexpr int boundCount = 12;
    // More items than any page the browser asks for; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    explicit MaterialList(int materialType);

    // Items of no type yet: each takes its type from its reply.
    Material* newItem() const override { return new Material(0, -1); }
    int itemLimit() const override { return maxItems; }
    // The collection of the list's material type.
    QString basePath() const override;
    // The artwork query, "canUse" and "isOfficial" when set, the partner keys when asked for, "keyword"
    // when not empty, "colorMode" when set, and every bound of 1 or more.
    void exportToJson(QJsonObject& json) const override;
    QList<int> supportedOrderings() const override { return materialOrderings(); }
    // 1 title, 2 title descending, 3 created, 4 created descending.
    static QList<int> materialOrderings();

    int materialType() const { return materialType_; }
    bool canUse() const { return canUse_; }
    void setCanUse(bool on) { canUse_ = on; }
    bool isOfficial() const { return isOfficial_; }
    void setIsOfficial(bool on) { isOfficial_ = on; }
    bool isZuvoOnly() const { return isZuvoOnly_; }
    void setIsZuvoOnly(bool on) { isZuvoOnly_ = on; }
    int zuvoCategory() const { return zuvoCategory_; }
    void setZuvoCategory(int category) { zuvoCategory_ = category; }
    const QString& keyword() const { return keyword_; }
    void setKeyword(const QString& keyword) { keyword_ = keyword; }
    // 0 any, 1 rgba32, 2 grayscale8, 3 monochrome1.
    int colorMode() const { return colorMode_; }
    void setColorMode(int mode) { colorMode_ = mode; }
    int bound(Bound which) const { return bounds_[size_t(which)]; }
    void setBound(Bound which, int value) { bounds_[size_t(which)] = value; }

private:
    int materialType_;
    bool canUse_ = true;
    bool isOfficial_ = true;
    bool isZuvoOnly_ = false;
    int zuvoCategory_ = none;
    QString keyword_;
    int colorMode_ = 0;
    std::array<int, boundCount> bounds_;
};

// "orlet" for the second partner's set, "zuvo" for anything else.
QString zuvoCategoryToString(int category);

} // namespace Kesv
