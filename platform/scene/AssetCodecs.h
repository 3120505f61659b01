#pragma once

#include "platform/scene/FieldCodec.h"

class AudioClip;
class Font;
class Sprite;

/// Asset fields of templates: a resource path such as "Demo/Ball", or null for none. A path
/// with no file behind it, or with a file that is broken or of another kind than its extension
/// says, is an error when the template loads. Include this header wherever a component
/// registers such a field (lists of them, std::vector<Sprite*>, work as well).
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

/// Reads an asset field through Asset::Load(resourcesDir, path), which logs why it found nothing;
/// a path it cannot load is an error naming the `kind` of asset.
template <class Asset>
void ReadAssetField(const FieldReader& r, Asset*& out, const char* kind) {
    out = nullptr;
    if (r.IsNull()) return;
    const std::string path = r.String();
    out = Asset::Load(r.Context().ResourcesDir(), path);
    if (!out) throw TemplateError("cannot load the " + std::string(kind) + " '" + path + "'");
}
