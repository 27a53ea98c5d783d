#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
class AssetManager;
class Sound;
class SoundSystem;
}  // namespace engine

// The pictures and sounds built into the program: three atlases, the background pictures and
// the sounds. Atlases and the textures of getTexture are made once and shared by every screen;
// their GPU copies stay only while screens draw them (engine::RootTexture::releaseUnused).
class Assets {
  public:
    // The texture folder the loading queue reads, handed over when the root starts; null
    // before that (and in tests that start no root).
    static engine::AssetManager* manager();
    static void setManager(std::shared_ptr<engine::AssetManager> manager);

    // A built-in sound, decoded anew by the sound system that plays it.
    struct SoundEntry {
        std::string_view file;  // the built-in file, "sounds/<name>.wav"
        std::span<const std::uint8_t> bytes() const;
        std::shared_ptr<engine::Sound> create(engine::SoundSystem& system) const;
    };
    // A built-in picture, made anew for each screen that shows it.
    struct PictureEntry {
        std::string_view name;  // the catalogue name, also the key of getTexture
        std::string_view file;
        engine::TexturePtr create() const;
    };

    // Atlas pictures and their XML.
    static constexpr PictureEntry AtlasTexture{"PlimsyBabySpriteSheet",
                                               "atlases/PlimsyBabySpriteSheet.png"};
    static constexpr PictureEntry AtlasTexture2{"PlimsyBabySpriteSheet2",
                                                "atlases/PlimsyBabySpriteSheet2.png"};
    static constexpr PictureEntry AtlasTextureHelp{"PlimsyBabySpriteSheetHelp",
                                                   "atlases/PlimsyBabySpriteSheetHelp.png"};
    static constexpr std::string_view AtlasXml = "atlases/PlimsyBabySpriteSheet.xml";
    static constexpr std::string_view AtlasXml2 = "atlases/PlimsyBabySpriteSheet2.xml";
    static constexpr std::string_view AtlasXmlHelp = "atlases/PlimsyBabySpriteSheetHelp.xml";

    // Backgrounds and the colour palette.
    static constexpr PictureEntry startupHD{"startupHD", "textures/startupHD.png"};
    static constexpr PictureEntry BlueBurst{"BlueBurst", "textures/BlueBurst.png"};
    static constexpr PictureEntry WaterSunBeams{"WaterSunBeams", "textures/WaterSunBeams.png"};
    static constexpr PictureEntry WaterFromAbove{"WaterFromAbove", "textures/WaterFromAbove.png"};
    static constexpr PictureEntry pool_water_background{"pool_water_background",
                                                        "textures/pool_water_background.png"};
    static constexpr PictureEntry ChaulkboardBackground{"ChaulkboardBackground",
                                                        "textures/ChaulkboardBackground.png"};
    static constexpr PictureEntry palette{"palette", "textures/palette.png"};

    // Sounds; the id each is registered under is the caller's choice.
    static constexpr SoundEntry Switch{"sounds/Switch.wav"};
    static constexpr SoundEntry FilmSlate1{"sounds/FilmSlate1.wav"};
    static constexpr SoundEntry FilmSlate3{"sounds/FilmSlate3.wav"};
    static constexpr SoundEntry LowDescend{"sounds/LowDescend.wav"};
    static constexpr SoundEntry AirOut{"sounds/AirOut.wav"};
    static constexpr SoundEntry Swirl{"sounds/Swirl.wav"};
    static constexpr SoundEntry DoubleDrop{"sounds/DoubleDrop.wav"};
    static constexpr SoundEntry BalloonPop{"sounds/BalloonPop.wav"};
    static constexpr SoundEntry BalloonPop1{"sounds/BalloonPop1.wav"};
    static constexpr SoundEntry BalloonPop2{"sounds/BalloonPop2.wav"};
    static constexpr SoundEntry BalloonPop3{"sounds/BalloonPop3.wav"};
    static constexpr SoundEntry Balloonflick1{"sounds/Balloonflick1.wav"};
    static constexpr SoundEntry BubblePop{"sounds/BubblePop.wav"};
    static constexpr SoundEntry PopSharp{"sounds/PopSharp.wav"};
    static constexpr SoundEntry PopSharp1{"sounds/PopSharp1.wav"};
    static constexpr SoundEntry PopSharp2{"sounds/PopSharp2.wav"};
    static constexpr SoundEntry FizzShort{"sounds/FizzShort.wav"};
    static constexpr SoundEntry Static{"sounds/Static.wav"};
    static constexpr SoundEntry Static1{"sounds/Static1.wav"};
    static constexpr SoundEntry Blip{"sounds/Blip.wav"};
    static constexpr SoundEntry WhipUp{"sounds/WhipUp.wav"};
    static constexpr SoundEntry WhipDown{"sounds/WhipDown.wav"};
    static constexpr SoundEntry PlasticZipperShort{"sounds/PlasticZipperShort.wav"};

    static engine::TextureAtlasPtr getAtlas();
    static engine::TextureAtlasPtr getAtlas2();
    static engine::TextureAtlasPtr getAtlasHelp();

    // The shared texture of a built-in picture, by its catalogue name (atlas pictures and
    // backgrounds). An unknown name is misuse (std::logic_error naming it).
    static engine::TexturePtr getTexture(const std::string& name);

    // Start-up check: every built-in file exists and every picture the screens look up is in
    // its atlas. Throws std::runtime_error naming the first missing file or picture.
    static void verify();

    // The bytes of a built-in file; std::runtime_error naming it when it is missing.
    static std::span<const std::uint8_t> builtIn(std::string_view file);
};
