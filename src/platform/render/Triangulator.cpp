/*
 * Cuts a polygon with holes into triangles. Triangulate cleans and orients the rings, puts their
 * points into one linked Ring, joins the holes to the outline by pairs of coincident edges and
 * lets Clipper cut ears off the resulting loop. Clipper changes the caller's Ring and appends to
 * the caller's index list, so both must outlive it. When no ear is left to cut, it moves through
 * stronger repairs: dropping useless points, cutting out crossings, splitting the ring and at last
 * clipping by force.
 */
#include "platform/render/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform
{
namespace
{
// The work is done in double precision on a linked ring of nodes; each node keeps the index of
// the output vertex it stands for (bridge copies share the index of their original).
struct Node
{
    int index;
    double x;
    double y;
    int prev;
    int next;
};

struct Ring
{
    std::vector<Node> nodes;

    // Links the new node after last, or to itself when last is negative, which starts a separate
    // ring in the same vector. The returned id stays good when the vector grows, unlike a
    // reference to the node.
    int Add(int index, double x, double y, int last)
    {
        int id = static_cast<int>(nodes.size());
        nodes.push_back({index, x, y, id, id});
        if (last >= 0)
        {
            Node& l = nodes[last];
            nodes[id].next = l.next;
            nodes[id].prev = last;
            nodes[l.next].prev = id;
            l.next = id;
        }
        return id;
    }

    // The node is unlinked but stays in the vector with its old links, so other ids do not shift
    // and its neighbours can still be read.
    void Remove(int id)
    {
        Node& n = nodes[id];
        nodes[n.prev].next = n.next;
        nodes[n.next].prev = n.prev;
    }

    Node& operator[](int id) { return nodes[id]; }
};

// Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise.
double Cross(const Node& a, const Node& b, const Node& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SamePoint(const Node& a, const Node& b)
{
    return a.x == b.x && a.y == b.y;
}

// Holds for either winding and includes the border: p is outside once it lies left of one side and
// right of another.
bool InTriangle(const Node& a, const Node& b, const Node& c, const Node& p)
{
    double d1 = Cross(a, b, p);
    double d2 = Cross(b, c, p);
    double d3 = Cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

int Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool OnSegment(const Node& p, const Node& q, const Node& r)
{
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

// The segments cross when each one's ends lie on different sides of the other. A sign of 0 means
// three points in line, and then touching or overlapping counts as well.
bool SegmentsIntersect(const Node& p1, const Node& q1, const Node& p2, const Node& q2)
{
    int o1 = Sign(Cross(p1, q1, p2));
    int o2 = Sign(Cross(p1, q1, q2));
    int o3 = Sign(Cross(p2, q2, p1));
    int o4 = Sign(Cross(p2, q2, q1));
    if (o1 != o2 && o3 != o4)
        return true;
    if (o1 == 0 && OnSegment(p1, p2, q1))
        return true;
    if (o2 == 0 && OnSegment(p1, q2, q1))
        return true;
    if (o3 == 0 && OnSegment(p2, p1, q2))
        return true;
    if (o4 == 0 && OnSegment(p2, q1, q2))
        return true;
    return false;
}

class Clipper
{
public:
    Clipper(Ring& r, std::vector<int>& out) : ring(r), indices(out) {}

    // Whether the diagonal from a towards b starts inside the polygon at a.
    bool LocallyInside(int a, int b)
    {
        Node& na = ring[a];
        Node& nb = ring[b];
        Node& prev = ring[na.prev];
        Node& next = ring[na.next];
        // At a convex or straight corner b must be left of both edges; at a reflex corner being
        // left of one of them is enough.
        if (Cross(prev, na, next) >= 0) // convex corner
            return Cross(na, nb, prev) < 0 ? false : Cross(na, next, nb) >= 0;
        return Cross(na, next, nb) >= 0 || Cross(na, nb, prev) >= 0;
    }

    // An ear is a convex corner whose triangle holds no other part of the ring, so cutting it off
    // leaves a smaller ring with the same remaining area.
    bool IsEar(int id)
    {
        int ia = ring[id].prev;
        int ic = ring[id].next;
        const Node& a = ring[ia];
        const Node& b = ring[id];
        const Node& c = ring[ic];
        if (Cross(a, b, c) <= 0)
            return false; // reflex or flat
        for (int p = ring[ic].next; p != ia; p = ring[p].next)
        {
            const Node& n = ring[p];
            // Bridges leave copies of a corner at the same spot, which must not block the ear.
            if (SamePoint(n, a) || SamePoint(n, b) || SamePoint(n, c))
                continue;
            // Testing reflex or flat corners is enough: when ring points lie inside the triangle,
            // a reflex one is among them.
            if (InTriangle(a, b, c, n) && Cross(ring[n.prev], n, ring[n.next]) <= 0)
                return false;
        }
        return true;
    }

    void Emit(int a, int b, int c)
    {
        indices.push_back(ring[a].index);
        indices.push_back(ring[b].index);
        indices.push_back(ring[c].index);
    }

    // Drops repeated and collinear points of the ring from start to end; returns a surviving node.
    int Filter(int start, int end = -1)
    {
        if (end < 0)
            end = start;
        int p = start;
        bool again;
        do
        {
            again = false;
            int next = ring[p].next;
            if (next == p)
                return p;
            if (SamePoint(ring[p], ring[next]) || Cross(ring[ring[p].prev], ring[p], ring[next]) == 0)
            {
                int prev = ring[p].prev;
                ring.Remove(p);
                // Removing p changes the angle at prev, so the walk steps back there and makes it
                // the new end. In (0,0), (1,0), (2,0) the middle point has cross product 0 and
                // goes; its output vertex stays in the list.
                p = end = prev;
                if (p == ring[p].next)
                    return p;
                again = true;
            }
            else
                p = next;
        } while (again || p != end);
        return end;
    }

    // Clips triangles where two neighbouring edges cross each other.
    int CureCrossings(int start)
    {
        int p = start;
        do
        {
            int a = ring[p].prev;
            int b = ring[ring[p].next].next;
            if (!SamePoint(ring[a], ring[b]) &&
                SegmentsIntersect(ring[a], ring[p], ring[ring[p].next], ring[b]) && LocallyInside(a, b) &&
                LocallyInside(b, a))
            {
                Emit(a, p, b);
                // This first removal sets p's next to b, so removing p then links a directly to b.
                ring.Remove(ring[p].next);
                ring.Remove(p);
                p = start = b;
            }
            p = ring[p].next;
        } while (p != start);
        return Filter(p);
    }

    bool CrossesRing(int a, int b)
    {
        int p = a;
        do
        {
            int q = ring[p].next;
            // Edges ending at a or b touch the diagonal there and are left out. Comparing indices
            // instead of ids also leaves out the edges at bridge copies.
            if (ring[p].index != ring[a].index && ring[q].index != ring[a].index &&
                ring[p].index != ring[b].index && ring[q].index != ring[b].index &&
                SegmentsIntersect(ring[p], ring[q], ring[a], ring[b]))
                return true;
            p = q;
        } while (p != a);
        return false;
    }

    bool MiddleInside(int a, int b)
    {
        double mx = (ring[a].x + ring[b].x) / 2;
        double my = (ring[a].y + ring[b].y) / 2;
        bool inside = false;
        int p = a;
        do
        {
            Node& n = ring[p];
            Node& q = ring[n.next];
            // Even-odd test: each edge crossed by a ray from the middle point towards +x flips the
            // result. The height comparison passes over horizontal edges, so the divisor is not
            // zero.
            if (((n.y > my) != (q.y > my)) && q.y != n.y &&
                (mx < (q.x - n.x) * (my - n.y) / (q.y - n.y) + n.x))
                inside = !inside;
            p = n.next;
        } while (p != a);
        return inside;
    }

    bool ValidDiagonal(int a, int b)
    {
        return ring[ring[a].next].index != ring[b].index && ring[ring[a].prev].index != ring[b].index &&
               !CrossesRing(a, b) && LocallyInside(a, b) && LocallyInside(b, a) && MiddleInside(a, b);
    }

    // Links a to b by two coincident edges, splitting or joining rings; returns the copy of b.
    int Split(int a, int b)
    {
        // Copied by value, because push_back can move the nodes and leave references dangling.
        Node na = ring[a];
        Node nb = ring[b];
        int a2 = static_cast<int>(ring.nodes.size());
        ring.nodes.push_back({na.index, na.x, na.y, -1, -1});
        int b2 = static_cast<int>(ring.nodes.size());
        ring.nodes.push_back({nb.index, nb.x, nb.y, -1, -1});
        // Both old neighbours are read before any link changes. Afterwards one path runs a, b and
        // the other bp, b2, a2, an. With a and b on one ring this closes two rings; with b on a
        // hole the walk enters the hole at b, goes round it and comes back through b2 to a2.
        int an = ring[a].next;
        int bp = ring[b].prev;
        ring[a].next = b;
        ring[b].prev = a;
        ring[a2].next = an;
        ring[an].prev = a2;
        ring[b2].next = a2;
        ring[a2].prev = b2;
        ring[bp].next = b2;
        ring[b2].prev = bp;
        return b2;
    }

    // Splits the ring along a valid diagonal and clips both halves; false when none is found.
    bool SplitAndClip(int start)
    {
        int a = start;
        do
        {
            int b = ring[ring[a].next].next;
            while (b != ring[a].prev)
            {
                if (ring[a].index != ring[b].index && ValidDiagonal(a, b))
                {
                    int c = Split(a, b);
                    // The cut gives both joints new angles, so points that became repeated or
                    // collinear there go before each half starts again at pass 0.
                    a = Filter(a, ring[a].next);
                    c = Filter(c, ring[c].next);
                    Clip(a, 0);
                    Clip(c, 0);
                    return true;
                }
                b = ring[b].next;
            }
            a = ring[a].next;
        } while (a != start);
        return false;
    }

    void Clip(int ear, int pass)
    {
        if (ear < 0)
            return;
        int stop = ear;
        // Two nodes or fewer leave nothing to cut. A square with nodes 0 to 3, started at 0, gives
        // triangle 3, 0, 1, moves to node 2, gives 1, 2, 3 and ends with nodes 1 and 3.
        while (ring[ear].prev != ring[ear].next)
        {
            int prev = ring[ear].prev;
            int next = ring[ear].next;
            if (IsEar(ear))
            {
                Emit(prev, ear, next);
                ring.Remove(ear);
                // Skipping the next vertex avoids long thin fans around one point.
                ear = ring[next].next;
                stop = ear;
                continue;
            }
            ear = next;
            if (ear == stop)
            {
                // The walk came back to stop without finding an ear. The recursive call takes over
                // the rest of the ring after a stronger repair, hence the return below.
                if (pass == 0)
                {
                    Clip(Filter(ear), 1);
                }
                else if (pass == 1)
                {
                    Clip(CureCrossings(Filter(ear)), 2);
                }
                else if (!SplitAndClip(ear))
                {
                    ClipAnyway(ear);
                }
                return;
            }
        }
    }

    // Last resort for rings that are not simple: fans out the convex corners so the loop ends.
    void ClipAnyway(int ear)
    {
        // Runs while more than three nodes remain. Each round removes a node whether or not it
        // gave a triangle, so the loop must end.
        while (ring[ear].prev != ring[ear].next && ring[ring[ear].next].next != ring[ear].prev)
        {
            int next = ring[ear].next;
            if (Cross(ring[ring[ear].prev], ring[ear], ring[next]) > 0)
                Emit(ring[ear].prev, ear, next);
            ring.Remove(ear);
            ear = next;
        }
        int a = ring[ear].prev;
        int c = ring[ear].next;
        if (a != c && Cross(ring[a], ring[ear], ring[c]) > 0)
            Emit(a, ear, c);
    }

    // Finds the node of the outer ring that the hole's point h connects to without crossing an edge.
    int FindBridge(int h, int outer)
    {
        Node& hn = ring[h];
        double hx = hn.x;
        double hy = hn.y;
        double qx = -std::numeric_limits<double>::infinity();
        int m = -1;
        int p = outer;
        // The nearest edge crossed by a ray from h towards -x (edges that go downwards, interior on the
        // right).
        do
        {
            Node& a = ring[p];
            Node& b = ring[a.next];
            if (hy <= a.y && hy >= b.y && b.y != a.y)
            {
                double x = a.x + (hy - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x <= hx && x > qx)
                {
                    qx = x;
                    // The edge's end further left is the first candidate. A hit exactly at h means
                    // the hole touches the edge, so nothing can block the bridge.
                    m = a.x < b.x ? p : a.next;
                    if (x == hx)
                        return m;
                }
            }
            p = a.next;
        } while (p != outer);
        if (m < 0)
            return -1;

        // Reflex points inside the triangle (h, ray hit, m) would block the bridge: take the one at the
        // smallest angle from the ray instead.
        int stop = m;
        // The corner order keeps the triangle counter-clockwise whether m is above or below the
        // ray. InTriangle reads just x and y, so the index and links given here do not matter.
        Node tri0{0, hy < ring[m].y ? hx : qx, hy, 0, 0};
        Node tri2{0, hy < ring[m].y ? qx : hx, hy, 0, 0};
        double mx = ring[m].x;
        double tanMin = std::numeric_limits<double>::infinity();
        p = m;
        do
        {
            Node& n = ring[p];
            if (hx >= n.x && n.x >= mx && hx != n.x && InTriangle(tri0, ring[stop], tri2, n))
            {
                // Slope seen from h: for h at (10,5) a point (6,6) gives 0.25 and beats (8,6) with
                // 0.5. On equal slopes the larger x wins, because that point is nearer to h on the
                // same line.
                double tan = std::fabs(hy - n.y) / (hx - n.x);
                if (LocallyInside(p, h) && (tan < tanMin || (tan == tanMin && n.x > ring[m].x)))
                {
                    m = p;
                    tanMin = tan;
                }
            }
            p = n.next;
        } while (p != stop);
        return m;
    }

private:
    Ring& ring;
    std::vector<int>& indices;
};

// Drops non-finite points, repeats that follow each other and end points equal to the first: A, A,
// B, C, A becomes A, B, C. A point visited twice with others between stays.
std::vector<Vector2> CleanRing(const std::vector<Vector2>& in)
{
    std::vector<Vector2> out;
    out.reserve(in.size());
    for (auto& p : in)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    }
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

// Shoelace formula, positive for counter-clockwise rings: (0,0), (2,0), (2,1), (0,1) gives 4 / 2 =
// 2.
double RingArea(const std::vector<Vector2>& ring)
{
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += static_cast<double>(ring[j].x) * ring[i].y - static_cast<double>(ring[i].x) * ring[j].y;
    return sum / 2;
}
} // namespace

float Triangulator::SignedArea(const std::vector<Vector2>& ring)
{
    if (ring.size() < 3)
        return 0.0f;
    return static_cast<float>(RingArea(ring));
}

double Triangulator::TriangulatedArea(const Triangulation& t)
{
    double sum = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
    {
        auto& a = t.vertices[static_cast<size_t>(t.indices[i])];
        auto& b = t.vertices[static_cast<size_t>(t.indices[i + 1])];
        auto& c = t.vertices[static_cast<size_t>(t.indices[i + 2])];
        // The sign is dropped per triangle, so flipped triangles add up instead of cancelling, and
        // overlapping ones count twice.
        sum += std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) /
               2;
    }
    return sum;
}

Triangulation Triangulator::Triangulate(const PolygonRings& rings)
{
    Triangulation result;
    if (rings.empty())
        return result;
    Ring ring;
    Clipper clipper(ring, result.indices);

    // Outline counter-clockwise, holes clockwise.
    auto addRing = [&](const std::vector<Vector2>& points, bool counterClockwise) -> int
    {
        auto clean = CleanRing(points);
        if (clean.size() < 3)
            return -1;
        double area = RingArea(clean);
        if (area == 0)
            return -1;
        // The ear test takes left turns as convex, so the outline must run counter-clockwise.
        // Holes run the other way, which keeps the interior on the left all along the joined loop.
        if ((area > 0) != counterClockwise)
            std::reverse(clean.begin(), clean.end());
        int last = -1;
        for (auto& p : clean)
        {
            int index = static_cast<int>(result.vertices.size());
            result.vertices.push_back(p);
            last = ring.Add(index, p.x, p.y, last);
        }
        return ring[last].next;
    };

    int outer = addRing(rings[0], true);
    if (outer < 0)
    {
        result.vertices.clear();
        return result;
    }
    outer = clipper.Filter(outer);

    // Holes, joined from left to right by their leftmost points.
    std::vector<int> holes;
    for (size_t i = 1; i < rings.size(); ++i)
    {
        int h = addRing(rings[i], false);
        if (h < 0)
            continue;
        int left = h;
        int p = h;
        do
        {
            if (ring[p].x < ring[left].x || (ring[p].x == ring[left].x && ring[p].y < ring[left].y))
                left = p;
            p = ring[p].next;
        } while (p != h);
        holes.push_back(left);
    }
    // FindBridge looks to the left, where holes with smaller x have already been joined, so a hole
    // can also connect to one of them.
    std::sort(holes.begin(), holes.end(), [&](int a, int b) { return ring[a].x < ring[b].x; });
    for (int h : holes)
    {
        int bridge = clipper.FindBridge(h, outer);
        if (bridge < 0)
            continue; // a hole outside the outline: nothing to cut
        int copy = clipper.Split(bridge, h);
        clipper.Filter(copy, ring[copy].next);
        // Filter may have dropped the old outer node, so the loop goes on from the node it
        // returns.
        outer = clipper.Filter(bridge, ring[bridge].next);
    }
    clipper.Clip(outer, 0);
    return result;
}

} // namespace platform
