"""Plane geometry for the world data: TopoJSON decoding, the map projection, the 180° meridian
split, simplification, areas, point-in-polygon tests and interior points.

A ring is a list of (x, y) tuples without a repeated closing point; a polygon is a list of
rings, the outer ring first and its holes after it.
"""

import math

SQRT2 = math.sqrt(2.0)


def decode_topology(topology):
    """Answers the arcs of a quantized TopoJSON topology as lists of (lon, lat)."""
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def _ring_from_arcs(arcs, indices):
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def geometry_polygons(arcs, geometry):
    """Answers the polygons (lists of lon/lat rings) of one TopoJSON geometry."""
    if geometry["type"] == "Polygon":
        parts = [geometry["arcs"]]
    elif geometry["type"] == "MultiPolygon":
        parts = geometry["arcs"]
    else:
        return []
    return [[_ring_from_arcs(arcs, ring) for ring in polygon] for polygon in parts]


def unwrap_ring(ring):
    """Removes the 360° jumps of a ring that crosses the 180° meridian, keeping it continuous."""
    out = [ring[0]]
    offset = 0.0
    for (x0, _), (x1, y1) in zip(ring, ring[1:]):
        step = x1 - x0
        if step > 180.0:
            offset -= 360.0
        elif step < -180.0:
            offset += 360.0
        out.append((x1 + offset, y1))
    return out


def shift_ring(ring, dx):
    return [(x + dx, y) for x, y in ring]


def _clip_half(ring, inside, intersect):
    out = []
    count = len(ring)
    for i in range(count):
        current = ring[i]
        previous = ring[i - 1]
        if inside(current):
            if not inside(previous):
                out.append(intersect(previous, current))
            out.append(current)
        elif inside(previous):
            out.append(intersect(previous, current))
    return out


def clip_ring_x(ring, lo, hi):
    """Clips a ring to the vertical strip lo <= x <= hi (Sutherland-Hodgman)."""
    def cut(at):
        def intersect(a, b):
            t = (at - a[0]) / (b[0] - a[0])
            return (at, a[1] + t * (b[1] - a[1]))
        return intersect
    ring = _clip_half(ring, lambda p: p[0] >= lo, cut(lo))
    if ring:
        ring = _clip_half(ring, lambda p: p[0] <= hi, cut(hi))
    return ring


def signed_area(ring):
    total = 0.0
    count = len(ring)
    for i in range(count):
        x0, y0 = ring[i - 1]
        x1, y1 = ring[i]
        total += x0 * y1 - x1 * y0
    return total / 2.0


def ring_centroid(ring):
    area = signed_area(ring)
    if abs(area) < 1e-12:
        xs = [p[0] for p in ring]
        ys = [p[1] for p in ring]
        return (sum(xs) / len(xs), sum(ys) / len(ys))
    cx = cy = 0.0
    count = len(ring)
    for i in range(count):
        x0, y0 = ring[i - 1]
        x1, y1 = ring[i]
        cross = x0 * y1 - x1 * y0
        cx += (x0 + x1) * cross
        cy += (y0 + y1) * cross
    return (cx / (6.0 * area), cy / (6.0 * area))


def point_in_ring(x, y, ring):
    inside = False
    count = len(ring)
    j = count - 1
    for i in range(count):
        xi, yi = ring[i]
        xj, yj = ring[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def point_in_polygons(x, y, polygons):
    """Even-odd test over every ring of every polygon (holes cut out)."""
    inside = False
    for polygon in polygons:
        for ring in polygon:
            if point_in_ring(x, y, ring):
                inside = not inside
    return inside


def _segment_distance(px, py, ax, ay, bx, by):
    dx = bx - ax
    dy = by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    qx = ax + t * dx - px
    qy = ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


def edge_distance(x, y, polygons):
    best = float("inf")
    for polygon in polygons:
        for ring in polygon:
            count = len(ring)
            for i in range(count):
                ax, ay = ring[i - 1]
                bx, by = ring[i]
                d = _segment_distance(x, y, ax, ay, bx, by)
                if d < best:
                    best = d
    return best


def bbox(rings):
    xs = [p[0] for r in rings for p in r]
    ys = [p[1] for r in rings for p in r]
    return (min(xs), min(ys), max(xs), max(ys))


def interior_point(polygon):
    """A point well inside one polygon: the grid point farthest from its edges, refined twice."""
    x0, y0, x1, y1 = bbox(polygon)
    polys = [polygon]
    cx, cy = ring_centroid(polygon[0])
    best = (edge_distance(cx, cy, polys) if point_in_polygons(cx, cy, polys) else -1.0, cx, cy)
    # The centroid wins when it is nearly as deep as the deepest point, so that round shapes keep it.
    centroid_depth = best[0]
    width = x1 - x0
    height = y1 - y0
    bx, by = cx, cy
    step_x, step_y = width / 16.0, height / 16.0
    search = (x0, y0, x1, y1)
    for _ in range(3):
        sx0, sy0, sx1, sy1 = search
        for i in range(17):
            for j in range(17):
                px = sx0 + (sx1 - sx0) * i / 16.0
                py = sy0 + (sy1 - sy0) * j / 16.0
                if not point_in_polygons(px, py, polys):
                    continue
                d = edge_distance(px, py, polys)
                if d > best[0]:
                    best = (d, px, py)
        _, bx, by = best
        search = (bx - step_x, by - step_y, bx + step_x, by + step_y)
        step_x /= 4.0
        step_y /= 4.0
    if centroid_depth >= 0.7 * best[0]:
        return (cx, cy)
    return (best[1], best[2])


def simplify_ring(ring, tolerance):
    """Douglas-Peucker simplification of a closed ring; keeps at least four points when it can."""
    if len(ring) <= 4 or tolerance <= 0:
        return list(ring)
    # Split the closed ring at its first point and the point farthest from it.
    far = max(range(len(ring)), key=lambda i: (ring[i][0] - ring[0][0]) ** 2 + (ring[i][1] - ring[0][1]) ** 2)
    first = _dp(ring[: far + 1], tolerance)
    second = _dp(ring[far:] + [ring[0]], tolerance)
    out = first[:-1] + second[:-1]
    if len(out) < 4:
        step = max(1, len(ring) // 4)
        out = [ring[i] for i in range(0, len(ring), step)][:4]
    return out


def _dp(points, tolerance):
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        ax, ay = points[a]
        bx, by = points[b]
        worst = -1.0
        index = -1
        for i in range(a + 1, b):
            d = _segment_distance(points[i][0], points[i][1], ax, ay, bx, by)
            if d > worst:
                worst = d
                index = i
        if index >= 0 and worst > tolerance:
            keep[index] = True
            stack.append((a, index))
            stack.append((index, b))
    return [p for p, k in zip(points, keep) if k]


class GallProjection:
    """Gall stereographic projection scaled so that 360° of longitude fill the map's width.

    x = (lon + 180) / 360 * width; y grows downwards and centres the latitudes from
    lat_bottom to lat_top on the map's height.
    """

    def __init__(self, width, height, lat_top, lat_bottom):
        self.width = width
        self.height = height
        self.scale = width / (2.0 * math.pi / SQRT2)
        top = self._y(lat_top)
        bottom = self._y(lat_bottom)
        self.y_mid = (top + bottom) / 2.0

    @staticmethod
    def _y(lat):
        return (1.0 + SQRT2 / 2.0) * math.tan(math.radians(lat) / 2.0)

    def project(self, lon, lat):
        x = (lon + 180.0) / 360.0 * self.width
        y = self.height / 2.0 - (self._y(lat) - self.y_mid) * self.scale
        return (x, y)


def gall_plain(lon, lat):
    """The projection without offset, in radians-sized units (x right, y up)."""
    return (math.radians(lon) / SQRT2, (1.0 + SQRT2 / 2.0) * math.tan(math.radians(lat) / 2.0))


def spherical_ring_area_km2(ring):
    """Area of a lon/lat ring on a sphere of 6371 km (absolute value)."""
    radius = 6371.0
    total = 0.0
    count = len(ring)
    for i in range(count):
        lon0, lat0 = ring[i - 1]
        lon1, lat1 = ring[i]
        total += math.radians(lon1 - lon0) * (2.0 + math.sin(math.radians(lat0)) + math.sin(math.radians(lat1)))
    return abs(total * radius * radius / 2.0)


def haversine_km(lat0, lon0, lat1, lon1):
    p0 = math.radians(lat0)
    p1 = math.radians(lat1)
    dp = p1 - p0
    dl = math.radians(lon1 - lon0)
    a = math.sin(dp / 2) ** 2 + math.cos(p0) * math.cos(p1) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(min(1.0, math.sqrt(a)))


def halton(index, base):
    result = 0.0
    f = 1.0
    i = index
    while i > 0:
        f /= base
        result += f * (i % base)
        i //= base
    return result
