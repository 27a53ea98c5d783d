/*
 * Turns a .fnt description and its page textures into glyph and kerning tables measured in points.
 * Text and XML input are first reduced to the same flat list of tagged records, so one loop in
 * parse() serves both formats. fromFile() goes over the description twice: once through
 * pageFiles() to learn which pictures to load, then through parse() with the loaded textures.
 * Structural faults throw with the source name in the message, while an unreadable number falls
 * back to a default.
 */
#include "engine/text/BitmapFont.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace engine::text {
namespace {

// One parsed line or element: its tag and attributes.
struct Record {
    std::string tag;
    std::map<std::string, std::string> attrs;
    // A missing, empty or non-numeric attribute gives `def`, as does one too large for a float.
    // stof stops at the first character it can't use, so "12px" reads as 12.
    float num(const char* key, float def = 0) const {
        auto it = attrs.find(key);
        if (it == attrs.end() || it->second.empty()) return def;
        try {
            return std::stof(it->second);
        } catch (...) {
            return def;
        }
    }
    std::string str(const char* key) const {
        auto it = attrs.find(key);
        return it == attrs.end() ? std::string() : it->second;
    }
};

// Skips whitespace and the three bytes of a UTF-8 byte order mark, then decides by the first
// character left. Empty input counts as text and fails later for want of a common line.
bool isXml(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return i != std::string::npos && s[i] == '<';
}

// Reads one record a line: the first word is the tag, the rest are key=value pairs. The line `info
// face="My Font" size=32` gives the tag info with face My Font and size 32. Quotes keep spaces and
// have no escapes; a key without '=' gets an empty value, and a repeated key keeps the last one.
std::vector<Record> parseText(const std::string& s) {
    std::vector<Record> out;
    std::istringstream in(s);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = 0, n = line.size();
        auto skipWs = [&] {
            while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        };
        skipWs();
        Record r;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') r.tag += line[i++];
        if (r.tag.empty()) continue;
        while (true) {
            skipWs();
            if (i >= n) break;
            std::string key;
            while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
            std::string value;
            if (i < n && line[i] == '=') {
                ++i;
                if (i < n && line[i] == '"') {
                    ++i;
                    while (i < n && line[i] != '"') value += line[i++];
                    if (i < n) ++i;
                } else {
                    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                        value += line[i++];
                }
            }
            if (!key.empty()) r.attrs[key] = value;
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Record> parseXml(const std::string& s, const std::string& sourceName) {
    pugi::xml_document doc;
    if (!doc.load_buffer(s.data(), s.size()))
        throw std::runtime_error("corrupt bitmap font " + sourceName);
    pugi::xml_node font = doc.child("font");
    if (!font) throw std::runtime_error("corrupt bitmap font " + sourceName + ": no <font>");
    std::vector<Record> out;
    auto add = [&](const pugi::xml_node& node) {
        Record r;
        r.tag = node.name();
        for (auto a : node.attributes()) r.attrs[a.name()] = a.value();
        out.push_back(std::move(r));
    };
    for (auto node : font.children()) {
        std::string name = node.name();
        // These wrappers are opened up and their children added in their place, so a <char> inside
        // <chars> becomes the same record as a char line in the text format.
        if (name == "pages" || name == "chars" || name == "kernings") {
            for (auto child : node.children()) add(child);
        } else {
            add(node);
        }
    }
    return out;
}

std::vector<Record> records(const std::string& fnt, const std::string& sourceName) {
    auto recs = isXml(fnt) ? parseXml(fnt, sourceName) : parseText(fnt);
    bool hasCommon = false;
    // The common record holds the line height, without which no text can be laid out, so its
    // absence marks the input as corrupt.
    for (auto& r : recs) hasCommon |= r.tag == "common";
    if (!hasCommon)
        throw std::runtime_error("corrupt bitmap font " + sourceName + ": no common line");
    return recs;
}

// The order of the pair matters: A (0x41) then V (0x56) gives 0x4100000056, while V then A gives a
// different key.
std::uint64_t pairKey(char32_t a, char32_t b) {
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

std::vector<std::string> BitmapFont::pageFiles(const std::string& fnt,
                                               const std::string& sourceName) {
    // The map sorts pages by id whatever their order in the file, and a repeated id keeps the last
    // name. parse() uses a character's page number as an index into the resulting list, so ids
    // must run from 0 without gaps.
    std::map<int, std::string> files;
    for (auto& r : records(fnt, sourceName))
        if (r.tag == "page") files[static_cast<int>(r.num("id"))] = r.str("file");
    std::vector<std::string> out;
    for (auto& [id, f] : files) out.push_back(f);
    return out;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& fnt, const std::string& sourceName,
                                              const std::vector<TexturePtr>& pages) {
    auto font = std::shared_ptr<BitmapFont>(new BitmapFont());
    font->pages_ = pages;
    for (auto& p : pages)
        if (!p)
            throw std::runtime_error("bitmap font " + sourceName + ": a page texture is missing");
    // Font-wide figures and kerning use the scale of the first page; glyph figures below use that
    // of their own page. At scale 2 a line height of 64 pixels becomes 32 points.
    float scale = pages.empty() ? 1 : pages[0]->scale();
    for (auto& r : records(fnt, sourceName)) {
        if (r.tag == "info") {
            font->face_ = r.str("face");
            // BMFont files can give a negative size, so the sign is dropped: -32 at scale 2 is
            // stored as 16.
            font->size_ = std::fabs(r.num("size")) / scale;
        } else if (r.tag == "common") {
            font->lineHeight_ = r.num("lineHeight") / scale;
            font->base_ = r.num("base") / scale;
        } else if (r.tag == "char") {
            int page = static_cast<int>(r.num("page"));
            if (page < 0 || page >= static_cast<int>(pages.size()))
                throw std::runtime_error("bitmap font " + sourceName + ": a character names page " +
                                         std::to_string(page) + ", which is missing");
            const TexturePtr& tex = pages[page];
            float s = tex->scale();
            Char c;
            c.page = page;
            c.width = r.num("width") / s;
            c.height = r.num("height") / s;
            c.xOffset = r.num("xoffset") / s;
            c.yOffset = r.num("yoffset") / s;
            c.xAdvance = r.num("xadvance") / s;
            Rect region{r.num("x") / s, r.num("y") / s, c.width, c.height};
            // The 0.01 allows for rounding in the divisions above, so that a glyph touching the
            // right or bottom edge is not refused.
            if (region.x < 0 || region.y < 0 || region.right() > tex->width() + 0.01f ||
                region.bottom() > tex->height() + 0.01f)
                throw std::runtime_error("bitmap font " + sourceName +
                                         ": a character lies outside its page");
            // A character without area, such as a space, gets no texture but is still stored,
            // because its advance moves the pen.
            if (c.width > 0 && c.height > 0) c.texture = Texture::fromTexture(tex, region);
            // A missing id reads as -1 and is dropped, as is one beyond the Unicode range. Code
            // points stay exact through the float, which holds whole numbers up to 16777216.
            long id = static_cast<long>(r.num("id", -1));
            if (id >= 0 && id <= 0x10FFFF) font->chars_[static_cast<char32_t>(id)] = std::move(c);
        } else if (r.tag == "kerning") {
            long a = static_cast<long>(r.num("first", -1)),
                 b = static_cast<long>(r.num("second", -1));
            if (a >= 0 && b >= 0)
                font->kernings_[pairKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] =
                    r.num("amount") / scale;
        }
    }
    // This waits until the loop is over because the info and common records may come in either
    // order.
    if (font->size_ <= 0) font->size_ = font->lineHeight_;
    if (font->lineHeight_ <= 0)
        throw std::runtime_error("corrupt bitmap font " + sourceName + ": no line height");
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& path, float scale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read bitmap font " + path);
    std::string fnt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::vector<TexturePtr> pages;
    for (auto& file : pageFiles(fnt, path)) {
        std::filesystem::path p = dir / file;
        // Checked before loading so that the error names both the font and the picture it lacks.
        if (!std::filesystem::exists(p))
            throw std::runtime_error("bitmap font " + path + ": page picture " + p.string() +
                                     " is missing");
        pages.push_back(Texture::fromPngFile(p.string(), scale));
    }
    return parse(fnt, path, pages);
}

const BitmapFont::Char* BitmapFont::find(char32_t cp) const {
    auto it = chars_.find(cp);
    return it == chars_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine::text
