/*
 * Builds a name-sorted map of sub-textures that all cut from one shared texture. Both factories
 * end in the parsing constructor, which checks the texture and then lets parse fill the image path
 * and the map; fromFile first reads the XML and, if needed, loads the picture. Pixel values are
 * divided by the texture's scale while parsing, so addRegion receives points. Prefix lookups
 * depend on the map's ordering. Parse errors leave the constructor as exceptions, so a caller gets
 * no half-filled atlas.
 */
#include "engine/render/TextureAtlas.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <stdexcept>

namespace engine {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open texture atlas '" + path + "'");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The view points into the document's own memory, so it must be copied before `doc` goes away. A
// missing element or attribute gives an empty view, because pugixml lets null handles be queried.
std::string_view imagePathOf(const pugi::xml_document& doc) {
    return doc.child("TextureAtlas").attribute("imagePath").as_string();
}

// load_buffer works on its own copy of the text, so the returned document does not depend on `xml`
// staying alive.
pugi::xml_document parseXml(std::string_view xml, const std::string& name) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        throw std::runtime_error("corrupt texture atlas '" + name + "': " + result.description() +
                                 " at offset " + std::to_string(result.offset));
    // Without this check, well-formed XML with another root would pass as an atlas with no
    // pictures.
    if (!doc.child("TextureAtlas"))
        throw std::runtime_error("corrupt texture atlas '" + name + "': no <TextureAtlas> element");
    return doc;
}

}  // namespace

// The texture must be in place before parse runs, since parse asks it for the scale.
TextureAtlas::TextureAtlas(TexturePtr texture, std::string_view xml, const std::string& name)
    : texture_(std::move(texture)) {
    if (!texture_) throw std::logic_error("TextureAtlas: an atlas needs a texture");
    parse(xml, name);
}

namespace {

// "x,y x,y ...;x,y ..." in pixels: polygons, one after another.
Texture::Cover parseCover(std::string_view text, float scale, const std::string& name) {
    // Starts with one open polygon; each ';' opens the next, and points go to the last one.
    Texture::Cover out(1);
    std::size_t i = 0;
    const auto number = [&](float& v) {
        // strtof stops at a terminator, not at the end of the view, so `text` has to come from a
        // null-terminated string, as the attribute value in parse does.
        const char* begin = text.data() + i;
        char* end = nullptr;
        v = std::strtof(begin, &end);
        if (end == begin)
            throw std::runtime_error("corrupt texture atlas '" + name + "': a bad cover");
        i += static_cast<std::size_t>(end - begin);
    };
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == ';') {
            out.emplace_back();
            ++i;
            continue;
        }
        Point p;
        number(p.x);
        // The comma must follow x directly, while strtof skips blanks before y: "3, 4" is
        // accepted, "3 ,4" is not.
        if (i >= text.size() || text[i] != ',')
            throw std::runtime_error("corrupt texture atlas '" + name + "': a bad cover");
        ++i;
        number(p.y);
        out.back().push_back({p.x / scale, p.y / scale});
    }
    // Also rejects an empty attribute and a trailing ';', which both leave a polygon without
    // points.
    for (const auto& poly : out)
        if (poly.size() < 3)
            throw std::runtime_error("corrupt texture atlas '" + name + "': a bad cover");
    return out;
}

}  // namespace

void TextureAtlas::parse(std::string_view xml, const std::string& name) {
    pugi::xml_document doc = parseXml(xml, name);
    pugi::xml_node root = doc.child("TextureAtlas");
    imagePath_ = root.attribute("imagePath").as_string();
    const float scale = texture_->scale();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string subName = sub.attribute("name").as_string();
        pugi::xml_attribute w = sub.attribute("width"), h = sub.attribute("height");
        // Only these three are required; a missing x or y reads as 0.
        if (subName.empty() || !w || !h)
            throw std::runtime_error("corrupt texture atlas '" + name +
                                     "': a SubTexture lacks name, width or height");
        // At scale 2, a picture 64 pixels wide becomes 32 points wide.
        Rect region{sub.attribute("x").as_float() / scale, sub.attribute("y").as_float() / scale,
                    w.as_float() / scale, h.as_float() / scale};
        std::optional<Rect> frame;
        pugi::xml_attribute fw = sub.attribute("frameWidth"), fh = sub.attribute("frameHeight");
        // A frame needs both sizes present and positive; otherwise the picture counts as
        // untrimmed.
        if (fw && fh && fw.as_float() > 0 && fh.as_float() > 0)
            frame = Rect{sub.attribute("frameX").as_float() / scale,
                         sub.attribute("frameY").as_float() / scale, fw.as_float() / scale,
                         fh.as_float() / scale};
        // Must come before the cover, which is set on the entry stored here. A repeated name
        // replaces the earlier picture.
        addRegion(subName, region, frame, sub.attribute("rotated").as_bool());
        if (pugi::xml_attribute c = sub.attribute("cover"))
            regions_[subName]->setCover(parseCover(c.as_string(), scale, name));
    }
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath, TexturePtr texture,
                                                     float scale) {
    std::string xml = readFile(xmlPath);
    if (!texture) {
        // This pass only finds the image name; the constructor parses the text again for the
        // regions. With a texture supplied, neither `scale` nor imagePath is needed here.
        pugi::xml_document doc = parseXml(xml, xmlPath);
        std::string image(imagePathOf(doc));
        if (image.empty())
            throw std::runtime_error("corrupt texture atlas '" + xmlPath + "': no imagePath");
        // Keeps the slash: "art/ui.xml" gives "art/", and a bare "ui.xml" gives an empty
        // directory.
        auto slash = xmlPath.find_last_of('/');
        std::string dir = slash == std::string::npos ? "" : xmlPath.substr(0, slash + 1);
        texture = Texture::fromPngFile(dir + image, scale);
    }
    return std::make_shared<TextureAtlas>(std::move(texture), xml, xmlPath);
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromMemory(std::string_view xml, TexturePtr texture,
                                                       const std::string& name) {
    return std::make_shared<TextureAtlas>(std::move(texture), xml, name);
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = regions_.find(name);
    if (it == regions_.end())
        throw std::logic_error("TextureAtlas: no texture named '" + name + "'");
    return it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix are neighbours in the map, so the walk starts at the first candidate
    // and stops at the first mismatch. For "run" among "idle", "run1", "run2" and "walk" it visits
    // the two runs and stops at "walk". Order is by character, so "run10" precedes "run2".
    for (auto it = regions_.lower_bound(prefix); it != regions_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}

// Walks the same range as getTextures, so equal prefixes give names and textures in matching
// positions while the map is unchanged.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = regions_.lower_bound(prefix); it != regions_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region, std::optional<Rect> frame,
                             bool rotated) {
    regions_[name] = Texture::fromTexture(texture_, region, frame, rotated);
}

// Removing an unknown name does nothing.
void TextureAtlas::removeRegion(const std::string& name) {
    regions_.erase(name);
}

}  // namespace engine
