#pragma once

#include "platform/scene/FieldCodec.h"

class AudioClip;
class Font;
class Sprite;

/// Asset fields of templates: a resource path such as "Demo/Ball", or null for none. A path
/// with no file behind it is an error when the template loads. Include this header wherever a
/// component registers such a field (lists of them, std::vector<Sprite*>, work as well).
template <>
struct FieldCodec<Sprite*> {
    static void Read(const FieldReader& r, Sprite*& out);
};

template <>
struct FieldCodec<Font*> {
    static void Read(const FieldReader& r, Font*& out);
};

template <>
struct FieldCodec<AudioClip*> {
    static void Read(const FieldReader& r, AudioClip*& out);
};
