#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Files of the resources folder read by name at run time.
namespace Resources {

/// The bytes of the file at `file`, a full path; none when it cannot be read (errno says why).
std::optional<std::string> ReadFile(const std::string& file);

/// The text resource `name` (the file "<name>.txt" under `resourcesDir`) as UTF-8 bytes,
/// unchanged; none, with an error naming the file logged, when there is no such file or its bytes
/// are not UTF-8.
std::optional<std::string> LoadText(const std::string& resourcesDir, std::string_view name);

}  // namespace Resources
