#include "platform/core/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/codec/TextEncoding.h"
#include "platform/core/Log.h"

namespace Resources {

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::optional<std::string> LoadText(const std::string& resourcesDir, std::string_view name) {
    const std::string file = resourcesDir + "/" + std::string(name) + ".txt";
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error(file + ": cannot read the text: " + std::strerror(errno));
        return std::nullopt;
    }
    // Sanitising leaves valid UTF-8 alone and changes anything else: a text saved as UTF-16 or
    // GBK would otherwise show as garbage on every label that uses it.
    if (TextEncoding::Utf8FromUtf8(*text) != *text) {
        Log::Error(file + ": cannot read the text: it is not UTF-8");
        return std::nullopt;
    }
    return text;
}

}  // namespace Resources
