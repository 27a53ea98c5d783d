/*
 * Exercises channel handling in a sound system that records plays, and the queue that carries work
 * to the frame thread. play() takes a channel and returns a handle; finish() stands for a sound
 * running out, and its effect arrives when the FrameQueue is drained. Most tests therefore check
 * the state before and after drain(). The last two try the queue by itself, with several posting
 * threads and with work that posts itself again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "tests/engine/support/TestSupport.h"
#include "tests/engine/support/ToneWav.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/RecordingSoundSystem.h"

using engine::FrameQueue;
using engine::RecordingSoundSystem;
using engine::SoundChannel;
using engine::SoundPlay;
using testsupport::LogCapture;

namespace {

// Registers one loaded tone under two ids on a system with three channels, few enough for a test
// to fill them all.
class RecordingSoundSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto wav = testsupport::makeToneWav(0.05);
        auto sound = sounds.loadFromMemory("FilmSlate1", wav);
        ASSERT_TRUE(sound);
        sounds.addSound("ButtonStartSound", sound);
        sounds.addSound("Other", sound);
    }
    // Declared before sounds, which is built on it; members are destroyed in reverse, so the queue
    // outlives the system that posts to it.
    FrameQueue frames;
    RecordingSoundSystem sounds{frames, 3};
};

}  // namespace

TEST_F(RecordingSoundSystemTest, RecordsVolumePanningAndRepetitionsAsApplied) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        SoundPlay asked;
        SoundPlay applied;
    };
    // Volume is held to 0..1, panning to -1..1 and repetitions to at least 1. A NaN becomes 0 for
    // both volume and panning.
    const Case cases[] = {
        {{0.25, -1.0, 1}, {0.25, -1.0, 1}}, {{1.0, 0.5, 3}, {1.0, 0.5, 3}},
        {{1.5, 2.0, 0}, {1.0, 1.0, 1}},     {{-0.2, -7.0, -4}, {0.0, -1.0, 1}},
        {{nan, nan, 2}, {0.0, 0.0, 2}},
    };
    for (const auto& c : cases) {
        sounds.clearRecords();
        SoundChannel ch = sounds.play("ButtonStartSound", c.asked);
        ASSERT_TRUE(ch);
        ASSERT_EQ(sounds.played().size(), 1u);
        const auto& p = sounds.played()[0];
        EXPECT_EQ(p.id, "ButtonStartSound");
        EXPECT_EQ(p.sound, "FilmSlate1");
        EXPECT_EQ(p.volume, c.applied.volume);
        EXPECT_EQ(p.panning, c.applied.panning);
        EXPECT_EQ(p.repetitions, c.applied.repetitions);
        EXPECT_EQ(sounds.channelVolume(ch), c.applied.volume);
        EXPECT_EQ(sounds.channelPanning(ch), c.applied.panning);
        // Stopping and then draining gives the channel back, so each case starts with all three
        // free.
        sounds.stop(ch);
        frames.drain();
    }
}

TEST_F(RecordingSoundSystemTest, ASoundWithoutAFreeChannelOrItsKindPlayingIsSkippedUntilAnEnd) {
    // Shares its sound data with "Other" but is a kind of its own, so it has nothing playing whose
    // place it could take.
    sounds.addSound("Lone", sounds.sound("Other"));
    SoundChannel a = sounds.play("ButtonStartSound");
    SoundChannel b = sounds.play("ButtonStartSound");
    SoundChannel c = sounds.play("Other");
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(sounds.play("Lone"));
    // A refused play leaves no record behind.
    EXPECT_EQ(sounds.played().size(), 3u);

    sounds.finish(b);
    EXPECT_FALSE(sounds.play("Lone")) << "the channel is free only once its end has arrived";
    frames.drain();
    SoundChannel d = sounds.play("Lone");
    ASSERT_TRUE(d);
    // The channel is the same but the handle is not, which is how an old handle can be told from
    // the new one.
    EXPECT_EQ(d.index(), b.index());
    EXPECT_NE(d, b);
}

TEST_F(RecordingSoundSystemTest, WithEveryChannelBusyASoundTakesTheChannelOfTheOldestOfItsKind) {
    sounds.addSound("pop", sounds.sound("Other"), "pops");
    sounds.addSound("pop1", sounds.sound("Other"), "pops");
    EXPECT_EQ(sounds.kindOf("pop1"), "pops");
    EXPECT_EQ(sounds.kindOf("Other"), "Other") << "without a kind, a kind of its own";
    std::vector<std::string> heard;
    sounds.setReportHandler([&](const engine::SoundReport& r) {
        // Indexed by the report's enum value, so the words must stay in the order of the enum.
        const char* what[] = {"started", "stolen", "dropped"};
        heard.push_back(std::string(what[static_cast<int>(r.what)]) + " " + std::string(r.id) + " " +
                        std::to_string(r.channel));
    });
    std::vector<SoundChannel> ended;
    auto record = [&](SoundChannel ch) { ended.push_back(ch); };
    SoundChannel button = sounds.play("ButtonStartSound");
    SoundChannel older = sounds.play("pop1", {}, record);
    SoundChannel newer = sounds.play("pop", {}, record);
    ASSERT_TRUE(button && older && newer);

    // All three channels are busy. "pop" and "pop1" share the kind "pops", and "pop1" started
    // first, so its channel 1 is taken although the ids differ.
    SoundChannel next = sounds.play("pop");
    ASSERT_TRUE(next);
    EXPECT_EQ(next.index(), older.index());
    EXPECT_FALSE(sounds.isPlaying(older));
    EXPECT_TRUE(sounds.isPlaying(newer));
    EXPECT_TRUE(sounds.isPlaying(button));
    EXPECT_FALSE(sounds.play("Other")) << "no sound of its kind to take the place of";
    EXPECT_TRUE(ended.empty()) << "the taken sound's end waits for the frame thread";
    frames.drain();
    EXPECT_EQ(ended, std::vector<SoundChannel>{older});
    EXPECT_TRUE(sounds.isPlaying(next)) << "the old sound's late end must not free the new one";
    // A taken channel is reported as stolen before the new sound is reported as started, and a
    // dropped sound carries channel -1.
    EXPECT_EQ(heard, (std::vector<std::string>{"started ButtonStartSound 0", "started pop1 1",
                                               "started pop 2", "stolen pop1 1", "started pop 1",
                                               "dropped Other -1"}));
}

// A playing sound counts as its peak times its volume, so the three below add up to 0.5 + 0.5 +
// 0.5 * 0.4 = 1.2. Above the headroom the gain is headroom over sum; otherwise it is 1.
TEST_F(RecordingSoundSystemTest, TheMixIsTurnedDownWhileThePlayingSoundsCouldPassTheHeadroom) {
    sounds.setPeak(0.5);
    sounds.addSound("half", sounds.loadFromMemory("half", testsupport::makeToneWav(0.05)));
    const double room = RecordingSoundSystem::kHeadroom;
    SoundChannel a = sounds.play("half");  // adds 0.5 at most
    EXPECT_EQ(sounds.outputGain(), 1.0);
    SoundChannel b = sounds.play("half");  // 1.0 together
    EXPECT_DOUBLE_EQ(sounds.outputGain(), room / 1.0);
    SoundChannel c = sounds.play("half", {0.4, 0.0, 1});  // 1.2
    EXPECT_DOUBLE_EQ(sounds.outputGain(), room / 1.2);
    EXPECT_DOUBLE_EQ(sounds.level(), room / 1.2);
    sounds.setMuted(true);
    EXPECT_EQ(sounds.level(), 0.0);
    // A stopped sound leaves the sum at once, without a drain: 0.5 + 0.2 = 0.7 remain.
    sounds.stop(b);
    EXPECT_EQ(sounds.outputGain(), 1.0) << "0.7 is within the headroom";
    sounds.setMuted(false);
    EXPECT_EQ(sounds.level(), 1.0);
    frames.drain();  // frees the stopped sound's channel
    ASSERT_TRUE(sounds.play("half"));
    // Unlike stop(), finish() changes nothing until the drain, so the sum is still 1.2 here.
    sounds.finish(a);
    EXPECT_DOUBLE_EQ(sounds.outputGain(), room / 1.2) << "a sound counts until its end has arrived";
    frames.drain();
    EXPECT_EQ(sounds.outputGain(), 1.0);
    EXPECT_TRUE(sounds.isPlaying(c));
}

TEST_F(RecordingSoundSystemTest, EndsArriveAtTheDrainAndNotForStoppedOrOrphanedSounds) {
    std::vector<SoundChannel> ended;
    auto record = [&](SoundChannel ch) { ended.push_back(ch); };
    SoundChannel played = sounds.play("ButtonStartSound", {}, record);
    SoundChannel stopped = sounds.play("ButtonStartSound", {}, record);
    // The token lapses when owner is reset below. The sound's callback is then skipped, but its
    // channel is freed all the same.
    auto owner = std::make_shared<char>(0);
    SoundChannel orphaned = sounds.play("Other", {}, record, engine::LifeToken(owner));

    sounds.stop(stopped);
    EXPECT_FALSE(sounds.isPlaying(stopped));
    owner.reset();
    sounds.finishAll();
    EXPECT_TRUE(ended.empty()) << "nothing is reported before the frame thread drains";
    EXPECT_TRUE(sounds.isPlaying(played));
    frames.drain();
    EXPECT_EQ(ended, std::vector<SoundChannel>{played});
    EXPECT_FALSE(sounds.isPlaying(played));
    EXPECT_FALSE(sounds.isPlaying(orphaned));
    EXPECT_EQ(sounds.playingCount(), 0u);
}

TEST_F(RecordingSoundSystemTest, AStaleHandleNeverStopsTheNextSoundOnItsChannel) {
    SoundChannel first = sounds.play("ButtonStartSound");
    sounds.finish(first);
    frames.drain();
    std::vector<SoundChannel> next;
    // Three sounds fill all three channels, so one of them is bound to sit on the channel the
    // first handle names.
    for (int i = 0; i < 3; ++i) next.push_back(sounds.play("Other"));
    sounds.stop(first);
    for (auto ch : next) EXPECT_TRUE(sounds.isPlaying(ch));
    // The stale call must not even be recorded as a stop.
    EXPECT_TRUE(sounds.stopped().empty());
}

TEST_F(RecordingSoundSystemTest, MutingKeepsChannelsAndHandles) {
    sounds.setMuted(true);
    SoundChannel ch = sounds.play("ButtonStartSound", {0.5, 0.0, 1});
    ASSERT_TRUE(ch);
    EXPECT_TRUE(sounds.played().back().muted);
    // The channel keeps the volume it was asked for while muted, so unmuting has something to
    // return to.
    EXPECT_EQ(sounds.channelVolume(ch), 0.5);
    sounds.setMuted(false);
    sounds.play("ButtonStartSound");
    EXPECT_FALSE(sounds.played().back().muted);
}

TEST_F(RecordingSoundSystemTest, RegistryMisuseThrowsAndBadDataIsRefusedWithAMessage) {
    EXPECT_THROW(sounds.play("NeverAdded"), std::logic_error);
    EXPECT_THROW(sounds.addSound("x", nullptr), std::logic_error);
    // A sound belongs to the system that loaded it; registering it with another one is refused as
    // misuse.
    FrameQueue otherFrames;
    RecordingSoundSystem other(otherFrames);
    auto wav = testsupport::makeToneWav(0.01);
    EXPECT_THROW(sounds.addSound("x", other.loadFromMemory("foreign", wav)), std::logic_error);

    // Data that cannot be loaded is an expected failure: it gives a null sound and one log line
    // naming the source, not an exception.
    LogCapture log;
    const std::uint8_t junk[] = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sounds.loadFromMemory("Broken.mp3", junk), nullptr);
    EXPECT_EQ(sounds.loadFromFile("/nonexistent/Switch.wav"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("Broken.mp3"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("/nonexistent/Switch.wav"), std::string::npos);

    // Registering an id again replaces its sound.
    auto replacement = sounds.loadFromMemory("Switch", wav);
    sounds.addSound("Other", replacement);
    EXPECT_EQ(sounds.sound("Other"), replacement);
    sounds.play("Other");
    EXPECT_EQ(sounds.played().back().sound, "Switch");
}

TEST(FrameQueue, RunsWorkFromOtherThreadsOnTheDrainingThreadOnly) {
    FrameQueue frames;
    std::vector<int> seen;
    // Atomic because, if the queue did run work on a posting thread, several threads could write
    // it at once.
    std::atomic<bool> wrongThread{false};
    auto frameThread = std::this_thread::get_id();
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i) {
                frames.post([&, t, i] {
                    if (std::this_thread::get_id() != frameThread) wrongThread = true;
                    // Thread and position are packed in one number: 2003 is item 3 of thread 2.
                    // With 250 items each, the ranges cannot overlap. The vector has no lock and
                    // relies on all work running on the draining thread.
                    seen.push_back(t * 1000 + i);
                });
            }
        });
    }
    std::size_t ran = 0;
    // Draining goes on while the threads are still posting, so each pass runs whatever has arrived
    // so far and adds its count.
    while (ran < 1000) {
        ran += frames.drain();
        std::this_thread::yield();
    }
    // Joined before the last drain, so its 0 proves that nothing was left over or posted twice.
    for (auto& p : posters) p.join();
    EXPECT_EQ(frames.drain(), 0u);
    EXPECT_FALSE(wrongThread);
    ASSERT_EQ(seen.size(), 1000u);
    // Each thread's work keeps its order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : seen) {
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
        }
    }
}

TEST(FrameQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    FrameQueue frames;
    int runs = 0;
    // Captures itself by reference in order to post itself again. A drain that ran until the queue
    // was empty would never return.
    std::function<void()> again = [&] {
        ++runs;
        frames.post(again);
    };
    frames.post(again);
    EXPECT_EQ(frames.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frames.pending(), 1u);
    auto owner = std::make_shared<char>(0);
    int owned = 0;
    // By the second drain the owner is gone, so this piece of work is dropped, while the
    // self-posting one beside it still runs.
    frames.post(engine::LifeToken(owner), [&] { ++owned; });
    owner.reset();
    frames.drain();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(owned, 0);
}
