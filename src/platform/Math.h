// Small value types of the engine: vectors, colours, rectangles and boxes.
#pragma once

#include <cmath>

namespace platform
{

// Provides plain value types for positions, sizes, boxes and colours, whose operators return new
// values and leave their operands unchanged. Bounds builds on Vector3 and derives its corners on
// demand, while Color converts packed RGB integers to floats. Equality compares components
// exactly, with no tolerance, so computed results that differ by a rounding error are unequal.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // With z defaulting to 0, a two-number list such as {3, 4} makes a flat position.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
};

// An axis-aligned box given by its centre and size, as engine bounds are.
struct Bounds
{
    Vector3 center;
    Vector3 size;

    constexpr Vector3 Min() const
    {
        // Half the size to each side: centre 10 and size 4 on an axis give 8 here and 12 in Max. A
        // negative size would swap the two.
        return {center.x - size.x / 2, center.y - size.y / 2, center.z - size.z / 2};
    }
    constexpr Vector3 Max() const
    {
        return {center.x + size.x / 2, center.y + size.y / 2, center.z + size.z / 2};
    }
};

// A colour with components in [0, 1].
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f)
    {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r 1, g 128/255
        // (about 0.502) and b 0. Bits above the low 24 are masked away, and alpha passes through
        // unclamped.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
};

} // namespace platform
