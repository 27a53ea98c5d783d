#include "AssetsAudio.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/runtime/SoundSystem.h"
#include "utils/SoundManager.h"

#if __has_include("engine/assets/EmbeddedFiles.h")
#include "engine/assets/EmbeddedFiles.h"
#define PLIMSY_HAS_EMBEDDED_FILES 1
#endif

const std::string AssetsAudio::BUTTONSOUND = "ButtonSound";
const std::string AssetsAudio::BUTTONDOWNSOUND = "ButtonStartSound";
const std::string AssetsAudio::BUTTONUPSOUND = "ButtonEndSound";

const std::vector<AssetsAudio::BuiltIn>& AssetsAudio::builtIns() {
    static const std::vector<BuiltIn> list = {
        {"Switch", BUTTONSOUND},       {"FilmSlate1", BUTTONDOWNSOUND},
        {"FilmSlate3", BUTTONUPSOUND}, {"LowDescend", "LowDescend"},
        {"AirOut", "AirOut"},          {"Swirl", "Swirl"},
        {"DoubleDrop", "DDROP"},       {"BalloonPop", "pop"},
        {"BalloonPop1", "pop1"},       {"BalloonPop2", "pop2"},
        {"BalloonPop3", "pop3"},       {"Balloonflick1", "flick"},
        {"BubblePop", "BubblePop"},    {"PopSharp", "PopSharp"},
        {"PopSharp1", "PopSharp1"},    {"PopSharp2", "PopSharp2"},
        {"FizzShort", "FizzShort"},    {"Static", "Static"},
        {"Static1", "Static1"},        {"Blip", "blip"},
        {"WhipUp", "WhipUp"},          {"WhipDown", "WhipDown"},
        {"PlasticZipperShort", "Zip"},
    };
    return list;
}

std::string AssetsAudio::idOf(std::string_view entry) {
    const auto& list = builtIns();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const BuiltIn& b) { return b.entry == entry; });
    return it == list.end() ? std::string() : it->id;
}

std::string AssetsAudio::fileOf(std::string_view entry) {
    return "sounds/" + std::string(entry) + ".wav";
}

bool AssetsAudio::registerSound(const std::string& id, const std::string& name,
                                std::span<const std::uint8_t> bytes) {
    auto& manager = utils::SoundManager::getInstance();
    engine::SoundSystem* system = manager.system();
    if (!system) {
        engine::Log::error("sound: no sound system to register " + name + " with");
        return false;
    }
    auto sound = system->loadFromMemory(name, bytes);  // names the sound when it fails
    if (!sound) return false;
    manager.addSound(id, std::move(sound));
    return true;
}

bool AssetsAudio::registerBuiltIn(std::string_view entry) {
    std::string id = idOf(entry);
    std::string file = fileOf(entry);
    if (id.empty()) {
        engine::Log::error("sound: " + std::string(entry) + " is not a built-in sound");
        return false;
    }
#ifdef PLIMSY_HAS_EMBEDDED_FILES
    auto bytes = engine::EmbeddedFiles::find(file);
    if (!bytes) {
        engine::Log::error("sound: the built-in file " + file + " is missing");
        return false;
    }
    return registerSound(id, file, *bytes);
#else
    engine::Log::error("sound: this build has no built-in files, so " + file + " is missing");
    return false;
#endif
}

bool AssetsAudio::registerButtonSounds() {
    utils::SoundManager::getInstance().setGlobalVolume(1);
    bool ok = true;
    for (const char* entry : {"Switch", "FilmSlate1", "FilmSlate3"})
        ok = registerBuiltIn(entry) && ok;
    return ok;
}
