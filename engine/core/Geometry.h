/*
 * Supplies the value types for placing objects and converting between coordinate spaces. A Matrix
 * maps points and, by way of their corners, rectangles; chained transforms are built with append
 * and prepend, where the order decides the result. Everything is plain float data without shared
 * state.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
    float x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are excluded, so two rectangles sharing an edge never both claim
    // a point. With x = 0 and width = 10, 0 is inside and 10 is not.
    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(Point p) const { return contains(p.x, p.y); }
    bool intersects(const Rect& o) const {
        return o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    Rect intersection(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the zero rectangle at the origin, not a thin one at
        // the shared edge.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        // The all-zero default can start an accumulation: it yields o unchanged instead of
        // stretching the result to the origin.
        if (width == 0 && height == 0 && x == 0 && y == 0) return o;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// 2D affine transform:  | a c tx |
//                       | b d ty |
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    void setIdentity() { *this = Matrix{}; }

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transform(float x, float y) const { return transform(Point{x, y}); }
    Point deltaTransform(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // this = this * then  (apply *this first, then `then`)
    void append(const Matrix& m) {
        // Built separately because each old value feeds several results. This also lets a matrix
        // be appended to itself.
        Matrix r;
        r.a = m.a * a + m.c * b;
        r.b = m.b * a + m.d * b;
        r.c = m.a * c + m.c * d;
        r.d = m.b * c + m.d * d;
        r.tx = m.a * tx + m.c * ty + m.tx;
        r.ty = m.b * tx + m.d * ty + m.ty;
        *this = r;
    }
    // this = m applied first, then this
    void prepend(const Matrix& m) {
        Matrix r = m;
        r.append(*this);
        *this = r;
    }
    void translate(float dx, float dy) {
        tx += dx;
        ty += dy;
    }
    // The translation is scaled too, as in append: tx = 10 scaled by 2 becomes 20.
    void scale(float sx, float sy) {
        a *= sx; c *= sx; tx *= sx;
        b *= sy; d *= sy; ty *= sy;
    }
    // Radians, around the origin. A quarter turn takes (1, 0) to (0, 1).
    void rotate(float angle) {
        float cs = std::cos(angle), sn = std::sin(angle);
        Matrix m{cs, sn, -sn, cs, 0, 0};
        append(m);
    }
    bool invert() {
        float det = a * d - b * c;
        // No inverse exists. The result sends every point to (-tx, -ty), and inverted() returns it
        // without passing on the false.
        if (det == 0) {
            *this = Matrix{0, 0, 0, 0, -tx, -ty};
            return false;
        }
        Matrix r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        // Undoes the offset in the inverted axes. With a = d = 2 and tx = 10, r.a is 0.5 and r.tx
        // is -5, so 20 maps back to 5.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        *this = r;
        return true;
    }
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    // Bounds of a rectangle after transformation.
    Rect transformRect(const Rect& r) const {
        // After a rotation any corner can be the outermost, so all four are compared. The result
        // is axis-aligned and can be larger than the shape: a unit square turned by 45 degrees
        // gives about 1.41 by 1.41.
        Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                      transform(r.right(), r.bottom())};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace engine
