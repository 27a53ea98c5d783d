/*
 * Ties each built-in sound to the id the sound manager plays it by, and loads sounds into that
 * manager. One table holds the entry names, files, ids and kinds, and both the lookups and the
 * registration read it. Registration goes from the entry to its bytes, from the bytes to a decoded
 * sound, and only then to the manager; the manager's own system does the decoding, so it must be
 * in place first. The failures checked here are answered with false, not thrown.
 */
#include "AssetsAudio.h"

#include <algorithm>
#include <optional>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/runtime/SoundSystem.h"
#include "utils/SoundManager.h"

const std::string AssetsAudio::BUTTONSOUND = "ButtonSound";
const std::string AssetsAudio::BUTTONDOWNSOUND = "ButtonStartSound";
const std::string AssetsAudio::BUTTONUPSOUND = "ButtonEndSound";

// The table is built on the first call and copies the three button ids above. Those are set up
// with this file's globals, so the initialiser of a global in another file must not call this.
const std::vector<AssetsAudio::BuiltIn>& AssetsAudio::builtIns() {
    // The pops of balloons are one kind, and those of bubbles another: when every channel is
    // busy a new pop takes the channel of the oldest one of its kind.
    static const std::vector<BuiltIn> list = {
        {"Switch", &Assets::Switch, BUTTONSOUND},
        {"FilmSlate1", &Assets::FilmSlate1, BUTTONDOWNSOUND},
        {"FilmSlate3", &Assets::FilmSlate3, BUTTONUPSOUND},
        {"LowDescend", &Assets::LowDescend, "LowDescend"},
        {"AirOut", &Assets::AirOut, "AirOut"},
        {"Swirl", &Assets::Swirl, "Swirl"},
        {"DoubleDrop", &Assets::DoubleDrop, "DDROP"},
        {"BalloonPop", &Assets::BalloonPop, "pop", "pop"},
        {"BalloonPop1", &Assets::BalloonPop1, "pop1", "pop"},
        {"BalloonPop2", &Assets::BalloonPop2, "pop2", "pop"},
        {"BalloonPop3", &Assets::BalloonPop3, "pop3", "pop"},
        {"Balloonflick1", &Assets::Balloonflick1, "flick"},
        {"BubblePop", &Assets::BubblePop, "BubblePop", "BubblePop"},
        {"PopSharp", &Assets::PopSharp, "PopSharp", "BubblePop"},
        {"PopSharp1", &Assets::PopSharp1, "PopSharp1", "BubblePop"},
        {"PopSharp2", &Assets::PopSharp2, "PopSharp2", "BubblePop"},
        {"FizzShort", &Assets::FizzShort, "FizzShort"},
        {"Static", &Assets::Static, "Static"},
        {"Static1", &Assets::Static1, "Static1"},
        {"Blip", &Assets::Blip, "blip"},
        {"WhipUp", &Assets::WhipUp, "WhipUp"},
        {"WhipDown", &Assets::WhipDown, "WhipDown"},
        {"PlasticZipperShort", &Assets::PlasticZipperShort, "Zip"},
    };
    return list;
}

// Compares entry names, not ids: "DoubleDrop" is found, its id "DDROP" is not. The pointer stays
// good for the rest of the run because the table is never changed.
const AssetsAudio::BuiltIn* AssetsAudio::find(std::string_view entry) {
    const auto& list = builtIns();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const BuiltIn& b) { return b.entry == entry; });
    return it == list.end() ? nullptr : &*it;
}

std::string AssetsAudio::idOf(std::string_view entry) {
    const BuiltIn* b = find(entry);
    return b ? b->id : std::string();
}

std::string AssetsAudio::fileOf(std::string_view entry) {
    const BuiltIn* b = find(entry);
    return b ? std::string(b->sound->file) : std::string();
}

bool AssetsAudio::registerSound(const std::string& id, const std::string& name,
                                std::span<const std::uint8_t> bytes, const std::string& kind) {
    auto& manager = utils::SoundManager::getInstance();
    engine::SoundSystem* system = manager.system();
    if (!system) {
        engine::Log::error("sound: no sound system to register " + name + " with");
        return false;
    }
    auto sound = system->loadFromMemory(name, bytes);  // names the sound when it fails
    if (!sound) return false;
    manager.addSound(id, std::move(sound), kind);
    return true;
}

bool AssetsAudio::registerBuiltIn(std::string_view entry) {
    const BuiltIn* b = find(entry);
    if (!b) {
        engine::Log::error("sound: " + std::string(entry) + " is not a built-in sound");
        return false;
    }
    // Asked of EmbeddedFiles directly, because Assets::builtIn throws for a missing file and this
    // method has to answer false.
    auto bytes = engine::EmbeddedFiles::find(b->sound->file);
    if (!bytes) {
        engine::Log::error("sound: the built-in file " + std::string(b->sound->file) +
                           " is missing");
        return false;
    }
    return registerSound(b->id, std::string(b->sound->file), *bytes, b->kind);
}

bool AssetsAudio::registerButtonSounds() {
    utils::SoundManager::getInstance().setGlobalVolume(1);
    bool ok = true;
    // The call stands to the left of && so that one failed sound does not keep the later ones from
    // being tried; a single failure still makes the result false.
    for (const char* entry : {"Switch", "FilmSlate1", "FilmSlate3"})
        ok = registerBuiltIn(entry) && ok;
    return ok;
}
