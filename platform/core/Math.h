#pragma once

#include <cmath>
#include <cstdint>

/// Small value types shared by the scene, physics and UI.
struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

/// Channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

/// A colour of four 8-bit channels, as vertices carry it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color32, Color32) = default;
};

/// Each channel clamped to 0..1, times 255, rounded.
inline Color32 ToColor32(Color c) {
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

/// The largest size of a real number the engine takes from data (every number a template gives:
/// places, scales, angles, sizes, colours, fields) and of a place or shape it hands to physics.
/// The board is 640 × 960 units: a million leaves room for anything put anywhere on purpose,
/// while a float there still resolves a sixteenth of a unit and Box2D sees at most 20 km.
constexpr double kMaxMagnitude = 1e6;

/// Finite and no larger than kMaxMagnitude either way.
inline bool WithinMagnitude(double v) {
    return std::abs(v) <= kMaxMagnitude;  // false for NaN as well
}
