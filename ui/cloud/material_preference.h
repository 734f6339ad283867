#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "ui/kesvmodel/kesv_preferences.h"

class MaterialItem;
class MaterialItemModel;

namespace Kesv {

// The user's material library as the service keeps it: the folders and materials of the item, tile and
// tone categories, each material by its cloud id and label. Its JSON holds "items", "tiles" and "tones",
// each with "groups" (a "label" and its "materials") and "materials" of no folder, and "zuvoCategory".
// The document is bound to the panel's model, which its export describes; its import builds the
// downloaded tree in a scratch model of its own and lists the materials it made, which the download
// then completes, and `applyCategory` copies a category of that tree into the panel.
class MaterialPreference : public Preference {
public:
    // A reply adds at most this many folders per category and materials in all; names are cut to the
    // label length.
    static constexpr int maxGroups = 1024;
    static constexpr int maxMaterials = 10000;
    static constexpr int maxLabelLength = 256;

    // The model is the panel's; it is not owned and may be null for a document that is only read.
    explicit MaterialPreference(MaterialItemModel* target);
    // The copy has a scratch tree of its own, with the imported list pointing into it.
    MaterialPreference(const MaterialPreference& other);
    MaterialPreference& operator=(const MaterialPreference&) = delete;
    ~MaterialPreference() override;

    // A partner set: its items come from and go to the partner categories. With `orlet` too, the second
    // partner's set, which the fetch asks for by name.
    bool partner = false;
    bool orlet = false;

    MaterialItemModel* targetModel() const { return target_; }
    MaterialItemModel& scratchModel() const { return *scratch_; }
    // The materials the import made, in the order it made them; they live in the scratch model.
    const QList<MaterialItem*>& items() const { return items_; }

    QString basePath() const override;
    QJsonObject fetchRequestJson() const override;
    // The panel's item, tile and tone categories; materials never uploaded (negative cloud id) and
    // whatever lies below a folder's own materials are left out.
    void exportToJson(QJsonObject& json) const override;
    // Appends the reply's tree to the scratch model; mistyped values read as empty, ids as 0.
    void importFromJson(const QJsonObject& json) override;
    MaterialPreference* clone() const override { return new MaterialPreference(*this); }

    // Appends the scratch tree's category to the panel's: its folders after the panel's folders, its
    // materials after the panel's materials, each with its icon from the category's folder, which is
    // made with its "icons" and "previews". Nothing is written; the caller saves the category.
    void applyCategory(int category);

private:
    // The category that receives the document's "items".
    int itemsCategory() const;
    void importCategory(const QJsonObject& object, int category);
    void importMaterials(const QJsonArray& list, MaterialItem& parent);

    MaterialItemModel* target_;
    std::unique_ptr<MaterialItemModel> scratch_;
    QList<MaterialItem*> items_;
};

} // namespace Kesv
