/*
 * Finds the pictures and sounds built into the program by file name and turns them into textures,
 * atlases and sounds. Lookups go through builtIn, which throws for a missing file, so the code
 * after a lookup can use the bytes straight away. An atlas is made on first request from its XML
 * and the shared texture that getTexture keeps by catalogue name. verify walks the two tables and
 * the name lists, so a new entry of Assets has to be added here as well to be checked, and a
 * picture also for getTexture to find it.
 */
#include "Assets.h"

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/runtime/SoundSystem.h"

namespace {

// Null until setManager is called. manager() hands out a bare pointer, which is good only while
// this one still holds the same manager.
std::shared_ptr<engine::AssetManager> gManager;

// The size is written out: an entry too many does not compile, while a size raised without an
// entry leaves a null pointer that the loops below would follow.
constexpr std::array<const Assets::PictureEntry*, 10> kPictures = {
    &Assets::AtlasTexture,
    &Assets::AtlasTexture2,
    &Assets::AtlasTextureHelp,
    &Assets::startupHD,
    &Assets::BlueBurst,
    &Assets::WaterSunBeams,
    &Assets::WaterFromAbove,
    &Assets::pool_water_background,
    &Assets::ChaulkboardBackground,
    &Assets::palette,
};

// Read by verify alone. A sound left out of it can still be played, but a missing file then comes
// to light only when that sound is loaded.
constexpr std::array<const Assets::SoundEntry*, 23> kSounds = {
    &Assets::Switch,
    &Assets::FilmSlate1,
    &Assets::FilmSlate3,
    &Assets::LowDescend,
    &Assets::AirOut,
    &Assets::Swirl,
    &Assets::DoubleDrop,
    &Assets::BalloonPop,
    &Assets::BalloonPop1,
    &Assets::BalloonPop2,
    &Assets::BalloonPop3,
    &Assets::Balloonflick1,
    &Assets::BubblePop,
    &Assets::PopSharp,
    &Assets::PopSharp1,
    &Assets::PopSharp2,
    &Assets::FizzShort,
    &Assets::Static,
    &Assets::Static1,
    &Assets::Blip,
    &Assets::WhipUp,
    &Assets::WhipDown,
    &Assets::PlasticZipperShort,
};

// The pictures the screens fetch from the main atlas by name.
const std::vector<std::string>& mainAtlasNames() {
    // The lambda runs once, on the first call, which lets the list be const although part of it is
    // generated.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"BtnHomeUp",
                                      "PlimsyBabyFreeIcon114",
                                      "VD-Ad--ResponsiveWebDesign0",
                                      "VD-Ad--ResponsiveWebDesign1",
                                      "BigButton",
                                      "BigButtonDown",
                                      "TextBubble1",
                                      "Spacer",
                                      "3dArrowTip",
                                      "HandPoint",
                                      "HandDrag2Up",
                                      "BtnSoundUp",
                                      "BtnSoundNo",
                                      "BtnMusic",
                                      "BtnMusicNo",
                                      "BtnLock",
                                      "BtnLockNo",
                                      "BtnHelpUp",
                                      "BtnInfoUp",
                                      "BtnInfoDown",
                                      "BtnSettingsUp",
                                      "BtnSettingsDown",
                                      "BtnUsersUp",
                                      "BtnUsersDown",
                                      "BtnX",
                                      "BtnMenuUp",
                                      "BtnRight",
                                      "BtnGrid",
                                      "BtnPill0000",
                                      "BtnTrash",
                                      "WindowOutside",
                                      "WindowInside",
                                      "HeaderBG_d",
                                      "HeadingWoodPaper",
                                      "Handle",
                                      "touchtoclose",
                                      "PowerOn",
                                      "PowerOff",
                                      "BalloonWhite",
                                      "BubbleWhiteSmall",
                                      "PlimsyBubbles",
                                      "PlimsyBalloons",
                                      "10FingerPaint",
                                      "Pl",
                                      "im",
                                      "s",
                                      "y",
                                      "B2",
                                      "a",
                                      "b1",
                                      "y1",
                                      "VDLogo",
                                      "VD-3dS",
                                      "Kinlets3dS",
                                      "brush-clipartIcon",
                                      "Eraser-icon_s"};
        // Adds the ten names Brush0 to Brush9.
        for (int i = 0; i <= 9; ++i) n.push_back("Brush" + std::to_string(i));
        return n;
    }();
    return names;
}

const std::vector<std::string>& secondAtlasNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"BubbleSmall",      "BubbleWhiteSmall", "BubbleHighlights",
                                      "BubbleWhiteInside", "ParticleSun",      "ParticleDot",
                                      "ParticleSmoke",     "SS_BubblePop",     "SS_BubblePopTop",
                                      "SS_BubbleMatch"};
        // Each pose is in the atlas under both prefixes: "Back" gives BB-Back and BG-Back, so the
        // 13 poses add 26 names to the ten above.
        for (const char* pose : {"Back", "Bath", "Blocks", "Bottle", "Bunny", "Cookie", "Crawl",
                                 "Cry", "Lay", "NosePick", "Sit", "Sleep", "Stand"}) {
            n.push_back(std::string("BB-") + pose);
            n.push_back(std::string("BG-") + pose);
        }
        return n;
    }();
    return names;
}

// Built-in files live as long as the program: a picture is decoded only to be uploaded (and
// again after a lost GL context), never held decoded beside its texture.
engine::TexturePtr decode(const Assets::PictureEntry& entry) {
    auto bytes = Assets::builtIn(entry.file);
    return engine::Texture::fromStaticPng(bytes.data(), bytes.size(), 1, std::string(entry.file));
}

// The picture is taken from getTexture and not from decode, so the atlas and whoever asks for that
// picture by name share one texture. It must therefore be listed in kPictures, or getTexture
// throws.
engine::TextureAtlasPtr buildAtlas(const Assets::PictureEntry& picture, std::string_view xmlFile) {
    auto xml = Assets::builtIn(xmlFile);
    // A view of the bytes in place, without a copy; it carries its own length, so the file needs
    // no closing zero.
    std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
    return engine::TextureAtlas::fromMemory(text, Assets::getTexture(std::string(picture.name)),
                                            std::string(xmlFile));
}

// Throws at the first name the atlas lacks, so a renamed or dropped picture shows up in verify and
// not on the screen that draws it.
void requireNames(const engine::TextureAtlas& atlas, std::string_view file,
                  const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (!atlas.hasTexture(name)) {
            throw std::runtime_error("Built-in atlas " + std::string(file) +
                                     " has no picture named \"" + name + "\"");
        }
    }
}

}  // namespace

std::span<const std::uint8_t> Assets::builtIn(std::string_view file) {
    auto bytes = engine::EmbeddedFiles::find(file);
    // Only presence is tested here, not the length or the content of the file.
    if (!bytes) throw std::runtime_error("Built-in file missing: " + std::string(file));
    return *bytes;
}

std::span<const std::uint8_t> Assets::SoundEntry::bytes() const {
    return builtIn(file);
}

// Nothing is kept here, so each call loads the sound again. A sound that cannot be decoded is an
// exception here, whereas AssetsAudio::registerSound answers the same failure with false.
std::shared_ptr<engine::Sound> Assets::SoundEntry::create(engine::SoundSystem& system) const {
    auto sound = system.loadFromMemory(std::string(file), bytes());
    if (!sound) throw std::runtime_error("Built-in sound cannot be decoded: " + std::string(file));
    return sound;
}

// Goes past the map of getTexture: the texture is not shared through it and is not marked for
// release when unused.
engine::TexturePtr Assets::PictureEntry::create() const {
    return decode(*this);
}

// The first request for a name decodes the picture and stores it; later ones return the stored
// texture. If decoding throws, nothing is stored and the next request tries again. The map has no
// lock, so requests have to come from one thread at a time.
engine::TexturePtr Assets::getTexture(const std::string& name) {
    static std::map<std::string, engine::TexturePtr, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    for (const PictureEntry* entry : kPictures) {
        if (entry->name != name) continue;
        engine::TexturePtr texture = decode(*entry);
        // Kept here for the whole run: only the screen that shows it keeps its GPU copy, apart
        // from the main atlas, which the main menu (there all the time) shows.
        if (entry != &AtlasTexture) texture->root().setReleasedWhenUnused(true);
        return made.emplace(name, std::move(texture)).first->second;
    }
    // An unknown name is a mistake in the calling code, hence logic_error, where a missing file is
    // a runtime_error.
    throw std::logic_error("Assets: no built-in picture named " + name);
}

engine::TextureAtlasPtr Assets::getAtlas() {
    // Built on the first call. Should building throw, the static stays unset and the next call
    // builds again.
    static const engine::TextureAtlasPtr atlas = buildAtlas(AtlasTexture, AtlasXml);
    return atlas;
}

engine::TextureAtlasPtr Assets::getAtlas2() {
    static const engine::TextureAtlasPtr atlas = buildAtlas(AtlasTexture2, AtlasXml2);
    return atlas;
}

engine::TextureAtlasPtr Assets::getAtlasHelp() {
    static const engine::TextureAtlasPtr atlas = buildAtlas(AtlasTextureHelp, AtlasXmlHelp);
    return atlas;
}

// The file checks come first and only look files up, without decoding them. The name checks need
// real atlases, so the three are built here, and their textures are already in the map of
// getTexture when a screen first asks for them.
void Assets::verify() {
    for (const PictureEntry* entry : kPictures) builtIn(entry->file);
    for (std::string_view xml : {AtlasXml, AtlasXml2, AtlasXmlHelp}) builtIn(xml);
    for (const SoundEntry* entry : kSounds) builtIn(entry->file);
    requireNames(*getAtlas(), AtlasXml, mainAtlasNames());
    requireNames(*getAtlas2(), AtlasXml2, secondAtlasNames());
    requireNames(*getAtlasHelp(), AtlasXmlHelp, {"PB_Settings_help"});
}

engine::AssetManager* Assets::manager() {
    return gManager.get();
}

void Assets::setManager(std::shared_ptr<engine::AssetManager> manager) {
    gManager = std::move(manager);
}
