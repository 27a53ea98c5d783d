/*
 * Runs SdlSoundSystem on the real SDL mixer with SDL's dummy audio driver, so no sound hardware is
 * needed. Sound is mixed on SDL's audio thread, and a finished sound posts its end to the
 * FrameQueue; the caller's callback runs only when the test thread drains that queue. Tests
 * therefore drain in a loop to see ends, and hook the mixer's output to measure what was actually
 * played. Only one sound system may exist at a time, so each test builds its own and lets it go
 * before the next.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/engine/support/TestSupport.h"
#include "tests/engine/support/ToneWav.h"
#include "tests/engine/support/ToneOgg.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/SdlSoundSystem.h"

using engine::FrameQueue;
using engine::SdlSoundSystem;
using engine::SoundChannel;
using engine::SoundPlay;
using testsupport::LogCapture;
using testsupport::ScopedEnv;

namespace {


// The level of each side of everything the mixer sends to the device.
class OutputMeter {
  public:
    // The mixer holds a single post-mix callback and gets a raw pointer to this object, so only
    // one meter can work at a time and it must not move. The destructor unhooks it before the
    // members go away.
    OutputMeter() { Mix_SetPostMix(&OutputMeter::measure, this); }
    ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }
    void reset() {
        std::lock_guard lock(mutex_);
        left_ = right_ = 0;
    }
    // Both sums are copied under one lock, so they belong to the same moment. They grow with
    // playing time and are comparable only between sounds of equal length.
    std::pair<double, double> levels() {
        std::lock_guard lock(mutex_);
        return {left_, right_};
    }

  private:
    // Called on the audio thread, hence the lock shared with reset() and levels().
    static void measure(void* self, Uint8* stream, int length) {
        auto* meter = static_cast<OutputMeter*>(self);
        auto* samples = reinterpret_cast<const Sint16*>(stream);
        std::lock_guard lock(meter->mutex_);
        // The length is in bytes and a sample takes two, with left and right alternating: 8 bytes
        // are 4 samples, read as the pairs 0, 1 and 2, 3. The i + 1 test keeps the right sample
        // inside the buffer.
        for (int i = 0; i + 1 < length / 2; i += 2) {
            meter->left_ += std::abs(samples[i]);
            meter->right_ += std::abs(samples[i + 1]);
        }
    }
    std::mutex mutex_;
    double left_ = 0, right_ = 0;
};

class SdlSoundSystemTest : public ::testing::Test {
  protected:
    // Runs frames until the condition holds; false after a few seconds.
    template <class Condition>
    bool runFramesUntil(Condition condition) {
        // 600 rounds of 5 ms give about 3 seconds. Draining comes before the check because the end
        // callbacks that usually fulfil the condition run inside drain().
        for (int i = 0; i < 600; ++i) {
            frames.drain();
            if (condition()) return true;
            SDL_Delay(5);
        }
        return false;
    }
    // Set while the fixture is built, so it is in place before a test body opens the audio device.
    // The queue is a fixture member too and so outlives the sound system that refers to it.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    FrameQueue frames;
};

}  // namespace

TEST_F(SdlSoundSystemTest, LoadsWavAndOggFromMemoryAndFiles) {
    SdlSoundSystem sounds(frames);
    ASSERT_FALSE(sounds.isSilent());
    auto wav = testsupport::makeToneWav(0.05);
    EXPECT_TRUE(sounds.loadFromMemory("tone.wav", wav));
    EXPECT_TRUE(sounds.loadFromMemory("tone.ogg", testsupport::kToneOgg));

    testsupport::ScratchDir dir;
    auto path = dir.path() / "Switch.ogg";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(testsupport::kToneOgg),
               sizeof testsupport::kToneOgg);
    auto fromFile = sounds.loadFromFile(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->name(), path.string());

    LogCapture log;
    auto broken = wav;
    broken.resize(20);  // a WAV header cut short
    // A failed load returns null and logs one line naming the sound, rather than throwing.
    EXPECT_EQ(sounds.loadFromMemory("FilmSlate3.wav", broken), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("FilmSlate3.wav"), std::string::npos);
}

TEST_F(SdlSoundSystemTest, TheMixerPlaysWithTheRequestedVolumeAndPanning) {
    SdlSoundSystem sounds(frames);
    ASSERT_FALSE(sounds.isSilent());
    sounds.addSound("tone", sounds.loadFromMemory("tone", testsupport::makeToneWav(0.15)));
    OutputMeter meter;
    struct Case {
        SoundPlay how;
        double leftShare;  // expected left level over the louder side
        double rightShare;
    };
    // Panning leaves the side it leans to at full level and lowers the other: at 0.5 the left
    // drops to 1 - 0.5 = 0.5 while the right stays at 1. In the centre both are full.
    const Case cases[] = {
        {{1.0, -1.0, 1}, 1.0, 0.0},
        {{1.0, 1.0, 1}, 0.0, 1.0},
        {{1.0, 0.5, 1}, 0.5, 1.0},
        {{0.5, 0.0, 1}, 1.0, 1.0},
    };
    // Filled by the first case and used by the last, so the order of the cases matters.
    double fullVolumeLevel = 0;
    for (const auto& c : cases) {
        meter.reset();
        bool ended = false;
        SoundChannel ch = sounds.play("tone", c.how, [&](SoundChannel) { ended = true; });
        ASSERT_TRUE(ch);
        // The mixer keeps volume in 128 steps, so a value may be off by up to one of them. A
        // missing volume becomes -1 and fails.
        EXPECT_NEAR(sounds.mixerVolume(ch).value_or(-1), c.how.volume, 1.0 / 128);
        EXPECT_EQ(sounds.channelPanning(ch), c.how.panning);
        ASSERT_TRUE(runFramesUntil([&] { return ended; }));
        auto [left, right] = meter.levels();
        double louder = std::max(left, right);
        // Guards the divisions below and proves that something was heard.
        ASSERT_GT(louder, 0);
        EXPECT_NEAR(left / louder, c.leftShare, 0.03) << c.how.panning;
        EXPECT_NEAR(right / louder, c.rightShare, 0.03) << c.how.panning;
        if (c.how.volume == 1.0 && c.how.panning == -1.0) fullVolumeLevel = left;
        if (c.how.volume == 0.5) {
            // Both cases play the same tone with the left side unreduced by panning, so their left
            // sums differ by the volume alone.
            EXPECT_NEAR(left / fullVolumeLevel, 0.5, 0.05);
        }
    }
}

TEST_F(SdlSoundSystemTest, AnEndIsReportedOnTheFrameThreadThroughTheQueue) {
    SdlSoundSystem sounds(frames);
    ASSERT_FALSE(sounds.isSilent());
    sounds.addSound("ogg", sounds.loadFromMemory("tone.ogg", testsupport::kToneOgg));
    std::atomic<int> ends{0};
    std::thread::id endThread;
    SoundChannel reported;
    SoundChannel ch = sounds.play("ogg", {1.0, 0.0, 2}, [&](SoundChannel c) {
        ++ends;
        endThread = std::this_thread::get_id();
        reported = c;
    });
    ASSERT_TRUE(ch);
    // Wait, without draining, until the audio thread has posted the end.
    for (int i = 0; i < 600 && frames.pending() == 0; ++i) SDL_Delay(5);
    ASSERT_EQ(frames.pending(), 1u);
    EXPECT_EQ(ends, 0) << "the end must wait for the frame thread";
    // The mixer has finished, but the channel counts as playing until its end is drained.
    EXPECT_TRUE(sounds.isPlaying(ch));
    frames.drain();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endThread, std::this_thread::get_id());
    EXPECT_EQ(reported, ch);
    EXPECT_FALSE(sounds.isPlaying(ch));
}

TEST_F(SdlSoundSystemTest, SkipsASoundWhenEveryChannelIsTakenAndStopsWithoutAnEnd) {
    SdlSoundSystem sounds(frames, {.channels = 2});
    sounds.addSound("long", sounds.loadFromMemory("long", testsupport::makeToneWav(2.0)));
    // The same audio under a second name. With both channels held by "long", it is refused,
    // whereas another "long" would take over a channel, so the name decides what counts as the
    // same kind.
    sounds.addSound("other", sounds.sound("long"));
    int ends = 0;
    SoundChannel a = sounds.play("long", {}, [&](SoundChannel) { ++ends; });
    SoundChannel b = sounds.play("long", {}, [&](SoundChannel) { ++ends; });
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(sounds.play("other"));
    sounds.stop(a);
    EXPECT_FALSE(sounds.isPlaying(a));
    // Asks SDL_mixer directly, so the halt is checked apart from the sound system's own
    // bookkeeping.
    EXPECT_EQ(Mix_Playing(a.index()), 0);
    frames.drain();
    EXPECT_EQ(ends, 0);
    SoundChannel c = sounds.play("long");
    ASSERT_TRUE(c);
    // The index is reused, so a handle must hold more than its index for the old one to be
    // recognised as stale.
    EXPECT_EQ(c.index(), a.index());
    sounds.stop(a);  // stale: must not touch c
    EXPECT_NE(Mix_Playing(c.index()), 0);
    sounds.stopAll();
    frames.drain();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(sounds.playingCount(), 0u);
}

TEST_F(SdlSoundSystemTest, ANewSoundTakesTheChannelOfTheOldestOfItsKindAndPlaysThere) {
    SdlSoundSystem sounds(frames, {.channels = 2});
    sounds.addSound("long", sounds.loadFromMemory("long", testsupport::makeToneWav(2.0)));
    int ends = 0;
    SoundChannel a = sounds.play("long", {}, [&](SoundChannel) { ++ends; });
    SoundChannel b = sounds.play("long");
    SoundChannel c = sounds.play("long");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(c.index(), a.index());
    EXPECT_FALSE(sounds.isPlaying(a));
    EXPECT_NE(Mix_Playing(c.index()), 0);
    frames.drain();
    // Unlike stop(), being replaced does report an end for the old sound.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(sounds.isPlaying(c)) << "the halted sound's report must not free the channel";
    EXPECT_TRUE(sounds.isPlaying(b));
    sounds.stopAll();
}

TEST_F(SdlSoundSystemTest, TenLoudSoundsAtOnceStayUnderFullScale) {
    SdlSoundSystem sounds(frames);
    // Nearly full scale each: any two together would clip without the shared gain.
    sounds.addSound("loud", sounds.loadFromMemory("loud", testsupport::makeToneWav(0.2, 440, 22050, 0.95)));
    ASSERT_NEAR(sounds.sound("loud")->peak(), 0.95, 0.01);
    std::atomic<int> loudest{0};
    // The callback runs on the audio thread and keeps the highest absolute sample, hence the
    // atomic.
    Mix_SetPostMix(
        [](void* out, Uint8* stream, int length) {
            auto* peak = static_cast<std::atomic<int>*>(out);
            auto* samples = reinterpret_cast<const Sint16*>(stream);
            for (int i = 0; i < length / 2; ++i)
                if (std::abs(samples[i]) > *peak) *peak = std::abs(samples[i]);
        },
        &loudest);
    int ended = 0;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(sounds.play("loud", {}, [&](SoundChannel) { ++ended; }));
    // Ten sounds with a peak of 0.95 could add up to 9.5, so the shared gain divides the headroom
    // by that sum.
    EXPECT_NEAR(sounds.outputGain(), SdlSoundSystem::kHeadroom / 9.5, 0.01);
    ASSERT_TRUE(runFramesUntil([&] { return ended == 10; }));
    // The callback points at a local that is destroyed before the sound system, so it has to be
    // removed first.
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GT(loudest, 20000) << "the ten should still be heard";
    EXPECT_LT(loudest, 32767) << "a sample at full scale: the mix clipped";
    // Once the last sound has ended, the gain is back at exactly 1.
    EXPECT_EQ(sounds.outputGain(), 1.0);
}

TEST_F(SdlSoundSystemTest, MutingSilencesTheOutputButKeepsPlaying) {
    SdlSoundSystem sounds(frames);
    sounds.addSound("tone", sounds.loadFromMemory("tone", testsupport::makeToneWav(0.1)));
    OutputMeter meter;
    sounds.setMuted(true);
    bool ended = false;
    SoundChannel ch = sounds.play("tone", {1.0, 0.0, 1}, [&](SoundChannel) { ended = true; });
    ASSERT_TRUE(ch);
    // Muting leaves the channel's own volume as requested, and the end still arrives; only the
    // output is zero.
    EXPECT_EQ(sounds.mixerVolume(ch), 1.0);
    ASSERT_TRUE(runFramesUntil([&] { return ended; }));
    auto [left, right] = meter.levels();
    EXPECT_EQ(left + right, 0);
}

TEST_F(SdlSoundSystemTest, WithoutAnAudioDeviceItRunsSilentWithOneMessage) {
    // Replaces the fixture's dummy driver with a name SDL does not know, so opening the device
    // fails.
    ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    SdlSoundSystem sounds(frames);
    EXPECT_TRUE(sounds.isSilent());
    EXPECT_EQ(log.lines().size(), 1u);
    auto sound = sounds.loadFromMemory("tone", testsupport::makeToneWav(0.05));
    ASSERT_TRUE(sound);
    sounds.addSound("tone", sound);
    EXPECT_FALSE(sounds.play("tone"));
    // Silence is no error for a known sound, which just gets an empty channel, but an unknown name
    // is a mistake in the calling code and throws even here.
    EXPECT_THROW(sounds.play("missing"), std::logic_error);
    sounds.setMuted(true);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SdlSoundSystemTest, OnlyOneMixerAtATime) {
    SdlSoundSystem sounds(frames);
    EXPECT_THROW(SdlSoundSystem second(frames), std::logic_error);
}
