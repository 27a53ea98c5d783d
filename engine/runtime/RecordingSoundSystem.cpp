/*
 * Imitates playback by bookkeeping: starting a sound stores its serial for the channel, and 0
 * there means no end is owed. Stopping and finishing both go through postEnd, which queues the end
 * on the frame queue. The base class hears of it through channelEnded only when the queue is
 * drained.
 */
#include "engine/runtime/RecordingSoundSystem.h"

namespace engine {

// Sized by the base class's count rather than the argument, which hides the member function and so
// requires this->.
RecordingSoundSystem::RecordingSoundSystem(FrameQueue& frames, int channelCount)
    : SoundSystem(frames, channelCount),
      channelSerial_(static_cast<std::size_t>(this->channelCount()), 0) {}

void RecordingSoundSystem::clearRecords() {
    played_.clear();
    stopped_.clear();
}

std::shared_ptr<Sound> RecordingSoundSystem::decode(const std::string& name,
                                                    std::span<const std::uint8_t>) {
    return std::make_shared<Sound>(name, nullptr, this, peak_);
}

bool RecordingSoundSystem::startChannel(int index, std::uint64_t serial, const Sound& sound,
                                        const SoundPlay& how, const std::string& id) {
    channelSerial_[static_cast<std::size_t>(index)] = serial;
    played_.push_back({id, sound.name(), how.volume, how.panning, how.repetitions, isMuted(),
                       SoundChannel(index, serial)});
    return true;
}

void RecordingSoundSystem::postEnd(int index) {
    std::uint64_t serial = channelSerial_[static_cast<std::size_t>(index)];
    if (serial == 0) return;
    // Cleared before posting, so stopping and then finishing a channel reports one end. The task
    // carries its own copy of the serial, which a new start before the drain cannot change.
    channelSerial_[static_cast<std::size_t>(index)] = 0;
    frames().post(lifeToken(), [this, index, serial] { channelEnded(index, serial); });
}

void RecordingSoundSystem::stopChannel(int index) {
    // Recorded first, because postEnd resets the serial to 0.
    stopped_.emplace_back(index, channelSerial_[static_cast<std::size_t>(index)]);
    postEnd(index);
}

void RecordingSoundSystem::finish(SoundChannel channel) {
    if (!channel || channel.index() >= channelCount()) return;
    // A handle to an earlier sound is ignored, so it cannot end the one now on the channel.
    if (channelSerial_[static_cast<std::size_t>(channel.index())] != channel.serial()) return;
    postEnd(channel.index());
}

void RecordingSoundSystem::finishAll() {
    for (int i = 0; i < channelCount(); ++i) postEnd(i);
}

}  // namespace engine
