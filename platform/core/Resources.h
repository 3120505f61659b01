#pragma once

#include <optional>
#include <string>
#include <string_view>

class Scene;

/// Files of the resources folder read by name at run time.
namespace Resources {

/// The text resource `name` (the file "<name>.txt" under the scene's resources folder) as UTF-8
/// bytes, unchanged; none when there is no such file.
std::optional<std::string> LoadText(const Scene& scene, std::string_view name);

}  // namespace Resources
