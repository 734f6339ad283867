#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

#include "engine/page/manga_palette.h"
#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"
#include "ui/kesvmodel/kesv_resource_base.h"

// The user's settings documents that the service keeps whole: each travels as one JSON object, fetched
// from "preferences/<kind>/<folder>" and put back under "_put/".
namespace Kesv {

class Preference : public ResourceBase {
public:
    // The document's last path segment: "self/" for the user's own, "default/" for the service's set.
    QString folder = QStringLiteral("self/");

    int apiId() const override;
    QString basePath() const override;
    QString path() const override;
    void importFromJson(const QJsonObject& json) override;
    // What a fetch sends: an empty object, unless the kind tells which of several sets it asks for.
    virtual QJsonObject fetchRequestJson() const { return QJsonObject(); }
};

// The palette: named colours in panel order. Its JSON is {"colors": [{"label", "color": "#rrggbb"}]}.
class PalettePreference : public Preference {
public:
    // The most entries a reply may add; the rest of a longer list is not read.
    static constexpr int maxColors = 4096;
    // Names are cut to this many UTF-16 units.
    static constexpr int maxNameLength = 256;

    std::vector<tolv::CMangaPalette>& colors() { return colors_; }
    const std::vector<tolv::CMangaPalette>& colors() const { return colors_; }
    void setColors(const std::vector<tolv::CMangaPalette>& colors);

    QString basePath() const override;
    // Nothing for an empty list; alpha is not written.
    void exportToJson(QJsonObject& json) const override;
    // Appends the reply's entries: elements that are not objects are skipped, a colour that does not
    // read gives 0, and every colour read is opaque.
    void importFromJson(const QJsonObject& json) override;
    PalettePreference* clone() const override { return new PalettePreference(*this); }

private:
    std::vector<tolv::CMangaPalette> colors_;
};

// The brush set: brush records and groups, each brush's group an index into the groups (-1 none). Its
// JSON holds "groups" (each a "label" and its "brushes"), then "brushes" and "erasers" of no group, every
// brush in its cloud form with the "artworkId" and "uuid" of its tip or script material.
class BrushPreference : public Preference {
public:
    // The most groups and brushes a reply may add, and the longest name or uuid kept.
    static constexpr int maxGroups = 1024;
    static constexpr int maxBrushes = 8192;
    static constexpr int maxNameLength = 256;

    std::vector<tolv::TBrushInfo>& brushes() { return brushes_; }
    std::vector<tolv::BrushGroup>& groups() { return groups_; }
    void setBrushes(const std::vector<tolv::TBrushInfo>& brushes);
    void setGroups(const std::vector<tolv::BrushGroup>& groups);

    QString basePath() const override;
    // Kinds the service does not keep are left out.
    void exportToJson(QJsonObject& json) const override;
    // Appends the groups (closed) and the brushes in placement order: each group's, then those of no
    // group, then the erasers. Elements whose type the service does not name are dropped.
    void importFromJson(const QJsonObject& json) override;
    BrushPreference* clone() const override { return new BrushPreference(*this); }

private:
    void readBrushes(const QJsonArray& list, int32_t group);

    std::vector<tolv::TBrushInfo> brushes_;
    std::vector<tolv::BrushGroup> groups_;
};

} // namespace Kesv
