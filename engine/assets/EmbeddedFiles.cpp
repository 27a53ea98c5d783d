#include "engine/assets/EmbeddedFiles.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {

// Built on first use: registration runs from other translation units' static initialisers,
// whose order relative to this file is unspecified.
std::map<std::string, std::span<const std::uint8_t>, std::less<>>& table() {
    static std::map<std::string, std::span<const std::uint8_t>, std::less<>> files;
    return files;
}

}  // namespace

void EmbeddedFiles::add(std::string_view name, const std::uint8_t* data, std::size_t size) {
    auto [it, inserted] =
        table().emplace(std::string(name), std::span<const std::uint8_t>(data, size));
    if (!inserted) {
        throw std::logic_error("EmbeddedFiles: a file of this name is already registered");
    }
}

std::optional<std::span<const std::uint8_t>> EmbeddedFiles::find(std::string_view name) {
    const auto& files = table();
    auto it = files.find(name);
    if (it == files.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> EmbeddedFiles::names() {
    std::vector<std::string> out;
    out.reserve(table().size());
    for (const auto& [name, bytes] : table()) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine
