/*
 * Represents a convex solid as a list of flat faces, starts it as a box and cuts it down with
 * planes. Each cut trims the faces, collects the points lying on the plane and closes the hole
 * with a new face marked as inner. ToMesh turns the result into triangles, with inner faces listed
 * apart from the original surface. Face points are kept counter-clockwise seen from outside, and
 * both the cutting and the triangles build on that order.
 */
#include "platform/fracture/convex_cell.h"

#include <algorithm>
#include <cmath>

namespace platform {

using engine::Vector3;

namespace {

constexpr float kEpsilon = 1e-6f;

void AddUnique(std::vector<Vector3>& points, Vector3 p) {
    for (const Vector3& q : points) {
        // Compares squared lengths, so 1e-12 means points closer than 1e-6, the same size as
        // kEpsilon.
        if (engine::SqrMagnitude(p - q) < 1e-12f) return;
    }
    points.push_back(p);
}

// Orders points of a planar convex polygon counter-clockwise seen from the side `normal` points
// to.
void SortAround(std::vector<Vector3>& points, Vector3 normal) {
    Vector3 centre(0.f);
    for (const Vector3& p : points)
        centre += p;
    centre /= static_cast<float>(points.size());
    // The helper axis must not be nearly parallel to the normal, or the cross product would shrink
    // towards zero. A normal of (1, 0, 0) therefore uses the y axis.
    Vector3 u = engine::Normalized(
        engine::Cross(normal, std::fabs(normal.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0)));
    Vector3 v = engine::Cross(normal, u);
    std::sort(points.begin(), points.end(), [&](const Vector3& a, const Vector3& b) {
        Vector3 da = a - centre, db = b - centre;
        return std::atan2(engine::Dot(da, v), engine::Dot(da, u)) <
               std::atan2(engine::Dot(db, v), engine::Dot(db, u));
    });
}

}  // namespace

ConvexCell ConvexCell::Box(Vector3 lo, Vector3 hi) {
    ConvexCell cell;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            Face f;
            f.normal = Vector3(0.f);
            f.normal[axis] = side ? 1.f : -1.f;
            int a = (axis + 1) % 3, b = (axis + 2) % 3;
            for (int k = 0; k < 4; ++k) {
                Vector3 p;
                p[axis] = side ? hi[axis] : lo[axis];
                p[a] = (k == 1 || k == 2) ? hi[a] : lo[a];
                p[b] = (k >= 2) ? hi[b] : lo[b];
                f.points.push_back(p);
            }
            // The loop visits the corners in the same order for both sides of an axis, which is
            // the wrong way round for one of them; sorting by the outward normal settles it.
            SortAround(f.points, f.normal);
            cell.faces_.push_back(std::move(f));
        }
    }
    return cell;
}

bool ConvexCell::Clip(Vector3 normal, float offset) {
    // The part where the dot product is at most offset is kept. Only the normal is rescaled, so
    // offset must be a distance along the unit normal: (0, 0, 2) with offset 1 cuts at z = 1.
    normal = engine::Normalized(normal);
    std::vector<Face> kept;
    std::vector<Vector3> cap;
    for (Face& f : faces_) {
        std::vector<Vector3> out;
        size_t n = f.points.size();
        for (size_t i = 0; i < n; ++i) {
            Vector3 a = f.points[i], b = f.points[(i + 1) % n];
            float da = engine::Dot(normal, a) - offset;
            float db = engine::Dot(normal, b) - offset;
            if (da <= kEpsilon) out.push_back(a);
            if ((da < -kEpsilon && db > kEpsilon) || (da > kEpsilon && db < -kEpsilon)) {
                // With da = -1 and db = 3 the factor is -1 / -4 = 0.25, a quarter of the way from
                // a to b. Both ends are clear of the plane here, so the divisor can't be zero.
                Vector3 p = a + (b - a) * (da / (da - db));
                out.push_back(p);
                // Neighbouring faces share the cut edge and each find this point, so it must be
                // added only once.
                AddUnique(cap, p);
            }
            if (std::fabs(da) <= kEpsilon) AddUnique(cap, a);
        }
        if (out.size() >= 3) {
            // Only the points change; the normal and the inner mark from earlier cuts stay with
            // the face.
            f.points = std::move(out);
            kept.push_back(std::move(f));
        }
    }
    faces_ = std::move(kept);
    if (cap.size() >= 3) {
        // Only a real cut gets a cap: a plane touching the cell from outside leaves it whole.
        bool cutSomething = false;
        for (const Face& f : faces_) {
            for (const Vector3& p : f.points) {
                if (engine::Dot(normal, p) - offset < -kEpsilon) cutSomething = true;
            }
        }
        if (cutSomething && faces_.size() >= 3) {
            // The points were gathered face by face, not around the outline, so they need sorting
            // before they form a polygon.
            SortAround(cap, normal);
            faces_.push_back({std::move(cap), normal, true});
        }
    }
    return !empty();
}

std::vector<Vector3> ConvexCell::Corners() const {
    std::vector<Vector3> points;
    for (const Face& f : faces_) {
        // Faces store their own copies of shared corners: a box has 24 face points but 8 corners.
        for (const Vector3& p : f.points)
            AddUnique(points, p);
    }
    return points;
}

Vector3 ConvexCell::Centroid() const {
    std::vector<Vector3> corners = Corners();
    Vector3 c(0.f);
    for (const Vector3& p : corners)
        c += p;
    // This is the mean of the corners, not the centre of volume: a pyramid of height 1 on a square
    // base gives 0.2, not 0.25. A cell without corners gives zero.
    return corners.empty() ? c : c / static_cast<float>(corners.size());
}

FragmentMesh ConvexCell::ToMesh(Vector3 origin) const {
    FragmentMesh mesh;
    for (const Face& f : faces_) {
        int base = static_cast<int>(mesh.vertices.size());
        for (const Vector3& p : f.points) {
            // Vertices aren't shared between faces, so each face keeps its own flat normal.
            mesh.vertices.push_back(p - origin);
            mesh.normals.push_back(f.normal);
        }
        auto& list = f.inner ? mesh.innerTriangles : mesh.triangles;
        // Fan, wound clockwise seen from outside.
        for (size_t i = 1; i + 1 < f.points.size(); ++i) {
            // Swapping the last two indices reverses the stored order. A square with base 0 gives
            // 0, 2, 1 and 0, 3, 2.
            list.push_back(base);
            list.push_back(base + static_cast<int>(i) + 1);
            list.push_back(base + static_cast<int>(i));
        }
    }
    for (const Vector3& p : Corners())
        mesh.corners.push_back(p - origin);
    return mesh;
}

}  // namespace platform
