#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

class ComponentRegistry;
class GameObject;
class Scene;

/// Reads object templates (JSON files under the resources folder) and builds their object trees.
/// A parsed file is kept for the life of the library, so a template is read from disk once.
/// A child written as {"template": "Quorvale/Prefabs/RollCell", "name": "Cell0", "position": ...}
/// includes that template's tree, renamed and placed (tag and active flag may be given too);
/// references inside it are to its own objects, and the including template may refer into it.
/// Every number is bounded (see FieldReader::Number), and so is the nesting of children.
class TemplateLibrary {
public:
    /// How many levels of children may hang below the root of a build, counting the objects of
    /// included templates where they land: the build recurses once a level, and no board needs
    /// more than a handful.
    static constexpr int kMaxDepth = 64;

    TemplateLibrary(const ComponentRegistry& registry, std::string resourcesDir);
    ~TemplateLibrary();

    /// Builds the tree of the template at `path` (without ".json") under `parent`, without
    /// awaking it. On error nothing stays in the scene, the error is logged, the result is null.
    GameObject* Build(Scene& scene, std::string_view path, GameObject* parent);

    /// Whether a template file is at `path`.
    bool Exists(std::string_view path) const;

private:
    const nlohmann::json* Load(const std::string& file, std::string& error);
    /// Throws TemplateError, with the file, object and field, after discarding what it built.
    /// `depth` is the level of the tree's root below the root of the whole build.
    GameObject& BuildTree(Scene& scene, const std::string& path, GameObject* parent, int depth,
                          std::vector<std::string>& including);

    const ComponentRegistry& m_registry;
    std::string m_resourcesDir;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> m_cache;
};
