#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/scene/Scene.h"

namespace Resources {

std::optional<std::string> LoadText(const Scene& scene, std::string_view name) {
    std::ifstream in(scene.Settings().resourcesDir + "/" + std::string(name) + ".txt",
                     std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace Resources
