/*
 * Keeps sounds by id and plays them through an attached engine::SoundSystem, multiplying the
 * requested volume by a global one. useSystem has to come first, then addSound, then playSound. A
 * started sound stays in playing_ until its channel reports its end, stopSound drops it, the same
 * id is played again or the system is switched.
 */
#include "utils/SoundManager.h"

#include <stdexcept>

#include "engine/runtime/SoundSystem.h"
#include "settings/Settings.h"

namespace utils {

SoundManager& SoundManager::getInstance() {
    static SoundManager instance;
    return instance;
}

namespace {
// Every volume the settings store reaches the single manager.
void applyVolume(double volume) { SoundManager::getInstance().setGlobalVolume(volume); }
const bool kListening = (Settings::volumeListener = &applyVolume, true);
}  // namespace

SoundManager::SoundManager() : life_(std::make_shared<char>(0)) {}

SoundManager::~SoundManager() = default;

void SoundManager::useSystem(engine::SoundSystem* system) {
    // With the registrations gone and addSound refusing a null system, an id found by playSound
    // implies that system_ is set.
    sounds_.clear();
    playing_.clear();
    system_ = system;
}

void SoundManager::addSound(const std::string& id, std::shared_ptr<engine::Sound> sound,
                            std::string kind) {
    if (!sound) throw std::logic_error("SoundManager: a sound to add must not be null");
    if (!system_) throw std::logic_error("SoundManager: no sound system to add sounds to");
    if (sound->system() != system_)
        throw std::logic_error("SoundManager: the sound was made by another sound system");
    sounds_[id] = Registered{std::move(sound), std::move(kind)};
}

bool SoundManager::isRegistered(std::string_view id) const {
    return sounds_.find(id) != sounds_.end();
}

engine::SoundChannel SoundManager::playSound(const std::string& id, double volume, int repetitions,
                                             double panning) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        throw std::logic_error("****\n The sound you are trying to play (" + id +
                               ") is not in the Sound Manager. Try adding it to the Sound "
                               "Manager first.\n****");
    }
    if (!Settings::hasSound()) return {};
    // The system's own registry may have been given another sound under this id meanwhile.
    const Registered& registered = it->second;
    // An empty kind counts as the id itself, so "pop" added without a kind matches the system's
    // kind "pop" and is not added again.
    if (system_->sound(id) != registered.sound ||
        system_->kindOf(id) != (registered.kind.empty() ? id : registered.kind))
        system_->addSound(id, registered.sound, registered.kind);
    // The system drops the end report once this manager has gone.
    engine::SoundChannel channel = system_->play(
        id, engine::SoundPlay{volume * globalVolume_, panning, repetitions},
        [this](engine::SoundChannel ended) { channelEnded(ended); }, engine::LifeToken(life_));
    if (!channel) return {};
    // Replaces the entry of an earlier playing of this id, so stopSound reaches just the newest
    // channel.
    playing_[id] = Playing{channel, registered.sound, volume};
    return channel;
}

void SoundManager::channelEnded(engine::SoundChannel channel) {
    // Matched by channel rather than id: when an older playing ends after the id was started
    // again, the newer entry stays.
    std::erase_if(playing_, [&](const auto& entry) { return entry.second.channel == channel; });
}

void SoundManager::stopSound(const std::string& id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    engine::SoundChannel channel = it->second.channel;
    // The channel is copied first because erasing destroys the entry, and an end report arriving
    // during the stop then finds nothing to remove.
    playing_.erase(it);
    if (system_) system_->stop(channel);
}

bool SoundManager::isPlaying(std::string_view id) const {
    return playing_.find(id) != playing_.end();
}

void SoundManager::setGlobalVolume(double volume) {
    globalVolume_ = volume;
}

}  // namespace utils
