/*
 * Keeps the table of the service's stock materials and finds a row in it by digest. All access
 * goes through currentStock, so a table put in place by setStockMaterials is seen at once by
 * stockMaterials and findStockMaterial.
 */
#include "ui/material/stock_materials.h"

#include <array>

namespace {

// The ids of the service's 75 stock materials in order; the uuids of the first two are known.
constexpr std::array<TStockMaterial, 75> serviceStock = {{
    {24008, "dae037fb-51fe-428b-bafa-8307c103b77d", ""},
    {24009, "e3dd4e28-ba39-439e-a50d-b7b8d53ea77b", ""},
    {24021, "", ""},
    {24022, "", ""},
    {24024, "", ""},
    {24053, "", ""},
    {24054, "", ""},
    {24222, "", ""},
    {24296, "", ""},
    {24297, "", ""},
    {24298, "", ""},
    {24313, "", ""},
    {24314, "", ""},
    {24319, "", ""},
    {24320, "", ""},
    {24321, "", ""},
    {24327, "", ""},
    {24328, "", ""},
    {24329, "", ""},
    {24334, "", ""},
    {24337, "", ""},
    {24338, "", ""},
    {24340, "", ""},
    {24341, "", ""},
    {24345, "", ""},
    {24346, "", ""},
    {24369, "", ""},
    {24370, "", ""},
    {24371, "", ""},
    {24372, "", ""},
    {24373, "", ""},
    {24374, "", ""},
    {24375, "", ""},
    {24376, "", ""},
    {24377, "", ""},
    {24378, "", ""},
    {24379, "", ""},
    {24380, "", ""},
    {24381, "", ""},
    {24382, "", ""},
    {24383, "", ""},
    {24384, "", ""},
    {24385, "", ""},
    {24386, "", ""},
    {24387, "", ""},
    {24388, "", ""},
    {24389, "", ""},
    {24390, "", ""},
    {24391, "", ""},
    {24392, "", ""},
    {24393, "", ""},
    {24394, "", ""},
    {24395, "", ""},
    {24396, "", ""},
    {24397, "", ""},
    {24398, "", ""},
    {24406, "", ""},
    {24407, "", ""},
    {24408, "", ""},
    {24410, "", ""},
    {24411, "", ""},
    {24412, "", ""},
    {24435, "", ""},
    {24436, "", ""},
    {24445, "", ""},
    {24446, "", ""},
    {24447, "", ""},
    {24448, "", ""},
    {24450, "", ""},
    {24451, "", ""},
    {24453, "", ""},
    {24483, "", ""},
    {24484, "", ""},
    {24485, "", ""},
    {196080, "", ""},
}};

// Returns a reference so that the setter can assign through it. The span is a local static, made
// at the first call and shared from then on.
std::span<const TStockMaterial>& currentStock()
{
    static std::span<const TStockMaterial> table(serviceStock);
    return table;
}

} // namespace

std::span<const TStockMaterial> stockMaterials()
{
    return currentStock();
}

void setStockMaterials(std::span<const TStockMaterial> table)
{
    // An empty table brings the built-in one back. Only the span is stored, not the rows, so the
    // caller's array must outlive its use here.
    currentStock() = table.empty() ? std::span<const TStockMaterial>(serviceStock) : table;
}

const TStockMaterial* findStockMaterial(const QString& sha1)
{
    if (sha1.isEmpty())
        return nullptr;
    // Rows without a digest are skipped before the comparison, and the first match wins. The
    // pointer returned leads into the current table and is good as long as that table's storage
    // is.
    for (const TStockMaterial& row : currentStock())
        if (row.sha1[0] != '\0' && sha1 == QLatin1String(row.sha1))
            return &row;
    return nullptr;
}
