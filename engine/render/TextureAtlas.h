#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// Named pictures on one texture, described by the common atlas XML:
//   <TextureAtlas imagePath="atlas.png">
//     <SubTexture name="a" x y width height [frameX frameY frameWidth frameHeight] [rotated]/>
// Coordinates are pixels of the image; trimmed pictures give their frame with negative
// offsets; rotated pictures are stored a quarter turn clockwise.
class TextureAtlas {
  public:
    // Parses `xml`; `name` is what error messages call it.
    TextureAtlas(TexturePtr texture, std::string_view xml, const std::string& name = "atlas");
    explicit TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {}

    // Reads the XML file; without a texture, loads the PNG its imagePath names, next to it.
    // Missing or corrupt files throw std::runtime_error naming the file.
    static std::shared_ptr<TextureAtlas> fromFile(const std::string& xmlPath,
                                                  TexturePtr texture = nullptr, float scale = 1);
    static std::shared_ptr<TextureAtlas> fromMemory(std::string_view xml, TexturePtr texture,
                                                    const std::string& name = "atlas");

    // Throws std::logic_error naming `name` when there is no such picture.
    TexturePtr getTexture(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return regions_.count(name) != 0; }
    // Every picture whose name starts with `prefix`, sorted by name (animation frames).
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    // `region` and `frame` in the texture's points.
    void addRegion(const std::string& name, const Rect& region,
                   std::optional<Rect> frame = std::nullopt, bool rotated = false);
    void removeRegion(const std::string& name);

    const TexturePtr& texture() const { return texture_; }
    const std::string& imagePath() const { return imagePath_; }

  private:
    void parse(std::string_view xml, const std::string& name);
    TexturePtr texture_;
    std::string imagePath_;
    std::map<std::string, TexturePtr, std::less<>> regions_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace engine
