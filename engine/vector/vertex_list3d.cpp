/*
 * Builds, measures and moves the vertices of a mesh. The shape generators empty the list, append
 * corners through addShapeVertex in a fixed order and finish with classifyAxes, which reads the
 * box from bounds. Appending, moving, scaling or turning vertices leaves the axis codes as they
 * were, so a caller that needs them current calls classifyAxes afterwards. References and pointers
 * to vertices last only until the storage grows or is emptied.
 */
#include "engine/vector/vertex_list3d.h"

#include <algorithm>
#include <cmath>

namespace tolv {

CVertexList3D::CVertexList3D(std::initializer_list<TVector3> positions)
{
    for (const TVector3& p : positions)
        addPointVertex(p.x, p.y, p.z);
    classifyAxes();
}

void CVertexList3D::clear()
{
    // The vector keeps its capacity here, so a generator refilling the list can reuse it.
    items.clear();
    longestAxis = shortestAxis = flatAxis = -1;
}

void CVertexList3D::release()
{
    clear();
    items.shrink_to_fit();
}

TVertex3D* CVertexList3D::at(int32_t index)
{
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // one.
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

const TVertex3D* CVertexList3D::at(int32_t index) const
{
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

TVertex3D& CVertexList3D::addVertex()
{
    return items.emplace_back();
}

TVertex3D& CVertexList3D::addShapeVertex(double x, double y, double z, uint32_t colour, double extra0, double extra1)
{
    // The normal points away from the origin, so it depends on where the shape sits: (0, 3, 4)
    // gives (0, 0.6, 0.8).
    TVector3 normal(x, y, z);
    normal.normalize();
    return addVertexFields(TVector3(x, y, z), normal, colour, extra0, extra1);
}

TVertex3D& CVertexList3D::addPointVertex(double x, double y, double z)
{
    return addVertexFields(TVector3(x, y, z), TVector3(), pointColour, 0.0, 0.0);
}

TVertex3D& CVertexList3D::addVertexFields(const TVector3& position, const TVector3& normal, uint32_t colour,
                                          double extra0, double extra1)
{
    TVertex3D& v = items.emplace_back();
    v.position = position;
    v.normal = normal;
    v.colour = colour;
    v.extra = {extra0, extra1};
    return v;
}

TVertex3D& CVertexList3D::addVertexCopy(const TVertex3D& vertex)
{
    return items.emplace_back(vertex);
}

void CVertexList3D::copyFrom(const CVertexList3D& other)
{
    // Copying a list onto itself skips the assignment but still classifies the axes.
    if (&other != this)
        items = other.items;
    classifyAxes();
}

void CVertexList3D::classifyAxes()
{
    longestAxis = shortestAxis = flatAxis = -1;
    std::array<double, 6> box{};
    if (items.empty())
        return;
    bounds(box);
    const std::array<double, 3> extent{std::fabs(box[1] - box[0]), std::fabs(box[3] - box[2]),
                                       std::fabs(box[5] - box[4])};
    for (int32_t k = 0; k < 3; ++k) {
        const double e = extent[size_t(k)];
        const double other1 = extent[size_t((k + 1) % 3)];
        const double other2 = extent[size_t((k + 2) % 3)];
        if (e > other1 && e > other2)
            longestAxis = k;
        if (e < other1 && e < other2)
            shortestAxis = k;
        // The last match wins: extents 4, 0, 0 give longest axis 0, flat axis 2 and, as the two
        // zeros tie, no shortest axis.
        if (e == 0.0)
            flatAxis = k;
    }
}

void CVertexList3D::bounds(std::array<double, 6>& out) const
{
    if (items.empty())
        return;
    // Seeded from a real vertex, since starting at 0 would stretch the box to the origin.
    const TVector3& first = items[0].position;
    out = {first.x, first.x, first.y, first.y, first.z, first.z};
    for (const TVertex3D& v : items) {
        out[0] = std::min(out[0], v.position.x);
        out[1] = std::max(out[1], v.position.x);
        out[2] = std::min(out[2], v.position.y);
        out[3] = std::max(out[3], v.position.y);
        out[4] = std::min(out[4], v.position.z);
        out[5] = std::max(out[5], v.position.z);
    }
}

TVector3 CVertexList3D::centroid() const
{
    TVector3 sum;
    for (const TVertex3D& v : items)
        sum.add(v.position);
    // The mean is over vertices, not the box, so repeated corners weigh more; the test avoids
    // dividing by 0.
    if (!items.empty())
        sum.scale(1.0 / double(items.size()));
    return sum;
}

void CVertexList3D::centre()
{
    const TVector3 c = centroid();
    translate(-c.x, -c.y, -c.z);
}

void CVertexList3D::translate(double dx, double dy, double dz)
{
    for (TVertex3D& v : items)
        v.position.add(TVector3(dx, dy, dz));
}

void CVertexList3D::scale(double sx, double sy, double sz)
{
    for (TVertex3D& v : items)
        v.position = TVector3(v.position.x * sx, v.position.y * sy, v.position.z * sz);
}

void CVertexList3D::mirror(bool x, bool y, bool z)
{
    std::array<double, 6> box{};
    if (items.empty())
        return;
    // The box is taken once, before any vertex moves, so all are reflected in the same one: within
    // 2 to 6, a coordinate of 3 becomes 5.
    bounds(box);
    for (TVertex3D& v : items) {
        if (x)
            v.position.x = box[1] - (v.position.x - box[0]);
        if (y)
            v.position.y = box[3] - (v.position.y - box[2]);
        if (z)
            v.position.z = box[5] - (v.position.z - box[4]);
    }
}

void CVertexList3D::fitRadius(double r)
{
    double largest = 0.0;
    for (const TVertex3D& v : items)
        largest = std::max(largest, v.position.length());
    // Also covers the empty list, and keeps the division below from having a zero divisor.
    if (largest == 0.0)
        return;
    for (TVertex3D& v : items)
        v.position.scale(r / largest);
}

void CVertexList3D::rotateQuarter(bool x, bool y, bool z)
{
    for (TVertex3D& v : items) {
        TVector3& p = v.position;
        // Each turn builds a new vector from the old coordinates before assigning it. With all
        // three flags, (1, 2, 3) becomes (1, -3, 2), then (-2, -3, 1), then (3, -2, 1).
        if (x)
            p = TVector3(p.x, -p.z, p.y);
        if (y)
            p = TVector3(-p.z, p.y, p.x);
        if (z)
            p = TVector3(-p.y, p.x, p.z);
    }
}

void CVertexList3D::makeBox(double x, double y, double z, uint32_t colour)
{
    makeBoxFromBounds(-x / 2.0, x / 2.0, 0.0, y, -z / 2.0, z / 2.0, colour);
}

void CVertexList3D::makeBoxFromBounds(double minX, double maxX, double minY, double maxY, double minZ, double maxZ,
                                      uint32_t colour)
{
    clear();
    // The four top corners come first, and corner i + 4 lies directly below corner i.
    const double corners[8][3] = {{minX, maxY, maxZ}, {maxX, maxY, maxZ}, {maxX, maxY, minZ}, {minX, maxY, minZ},
                                  {minX, minY, maxZ}, {maxX, minY, maxZ}, {maxX, minY, minZ}, {minX, minY, minZ}};
    for (const auto& c : corners)
        addShapeVertex(c[0], c[1], c[2], colour, 0.0, 0.0);
    classifyAxes();
}

void CVertexList3D::makePlane(double x, double z, int32_t nx, int32_t nz, uint32_t colour)
{
    // Vertices run along x within rows along z, so row i, column j is at i * (nx + 1) + j. A width
    // of 4 in 2 cells puts columns at -2, 0 and 2. Without cells the list stays empty.
    clear();
    // A plane needs at least one cell each way.
    for (int32_t i = 0; nx > 0 && nz > 0 && i <= nz; ++i)
        for (int32_t j = 0; j <= nx; ++j)
            addShapeVertex(x / nx * j - x / 2.0, 0.0, z / nz * i - z / 2.0, colour, 0.0, 0.0);
    classifyAxes();
}

void CVertexList3D::makeRoof(double x, double y, double z, double m, uint32_t colour)
{
    clear();
    const double h = x / 2.0;
    // m slides the ridge along z: 0 puts it above the +z edge, 0.5 over the middle, 1 above the -z
    // edge.
    const double r = (0.5 - m) * z;
    const double d = z / 2.0;
    const double corners[6][3] = {{-h, y, r}, {h, y, r}, {-h, 0, -d}, {h, 0, -d}, {-h, 0, d}, {h, 0, d}};
    for (const auto& c : corners)
        addShapeVertex(c[0], c[1], c[2], colour, 0.0, 0.0);
    classifyAxes();
}

void CVertexList3D::makeStairway(double x, double y, double z, int32_t n, uint32_t colour)
{
    clear();
    const double h = x / 2.0;
    // y and z measure one step, not the whole flight: with y = 2 and z = 5, step 1 rises from 2 to
    // 4 and runs from 5 to 10. A count of 0 or less gives an empty list.
    for (int32_t s = 0; s < n; ++s) {
        const double top = (s + 1) * y;
        const double front = s * z;
        const double back = (s + 1) * z;
        // Four riser corners, then four tread corners; the shared edge is stored twice, so step s
        // starts at vertex 8 * s.
        const double corners[8][3] = {{-h, top, front}, {h, top, front}, {h, s * y, front}, {-h, s * y, front},
                                      {-h, top, back},  {h, top, back},  {h, top, front},   {-h, top, front}};
        for (const auto& c : corners)
            addShapeVertex(c[0], c[1], c[2], colour, 0.0, 0.0);
    }
    classifyAxes();
}

} // namespace tolv
