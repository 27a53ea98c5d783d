#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files compiled into the executable (see cmake/Embed.cmake), found by name such as
// "atlases/PlimsyBabySpriteSheet.png". Generated sources register them during static
// initialisation, so every lookup from main() on sees all of them.
class EmbeddedFiles {
  public:
    // Registers a file; the bytes must stay valid for the whole run. A name registered twice
    // is a build mistake and throws std::logic_error.
    static void add(std::string_view name, const std::uint8_t* data, std::size_t size);

    static std::optional<std::span<const std::uint8_t>> find(std::string_view name);

    // Every registered name, sorted.
    static std::vector<std::string> names();
};

}  // namespace engine
