/*
 * Drives the shared sound manager against recording sound systems and checks what it starts, at
 * what volume, and what it forgets once a sound stops or ends. The tests begin with sound switched
 * on and the ids pop and flick registered, call the manager, then read back the lists of played
 * and stopped sounds. Volume, registrations and the chosen sound system belong to that one
 * manager, so each call in a test builds on the calls before it. The later tests follow audio
 * bytes and built-in files on their way to registered ids.
 */
#include <set>
#include <stdexcept>

#include "tests/app/support/AppFixture.h"
#include "AssetsAudio.h"

using app_test::AppFixture;
using utils::SoundManager;

namespace {

class SoundManagerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Sound is switched on explicitly, because playSound starts nothing while this setting is
        // off.
        Settings::hasSound(true);
        addSound("pop");
        addSound("flick");
    }
    SoundManager& manager() { return SoundManager::getInstance(); }
};

}  // namespace

TEST_F(SoundManagerTest, AnUnregisteredSoundIsMisuseWithItsFixedText) {
    try {
        manager().playSound("boing");
        // Reached only if playSound returns normally; without it a missing exception would let the
        // test pass.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "****\n The sound you are trying to play (boing) is not in the Sound "
                     "Manager. Try adding it to the Sound Manager first.\n****");
    }
    // The registration is checked before the sound switch.
    Settings::hasSound(false);
    EXPECT_THROW(manager().playSound("boing"), std::logic_error);
    // Neither refused call may have reached the sound system.
    EXPECT_TRUE(sounds.played().empty());
}

TEST_F(SoundManagerTest, VolumeIsTheRequestTimesTheGlobalVolume) {
    struct Case {
        double global, requested, applied;
    };
    // The applied volume is the product, so 0.5 asked at a global 0.5 gives 0.25. At a global
    // volume of 0 the sound still starts and is recorded, at volume 0.
    for (Case c : {Case{0.5, 0.5, 0.25}, Case{1, 0.3, 0.3}, Case{0.2, 1, 0.2}, Case{0, 1, 0}}) {
        manager().setGlobalVolume(c.global);
        // The records are emptied for each case, so that played()[0] is the sound of this case and
        // not of the first one.
        sounds.clearRecords();
        manager().playSound("pop", c.requested, 3, -0.5);
        ASSERT_EQ(sounds.played().size(), 1u);
        EXPECT_DOUBLE_EQ(sounds.played()[0].volume, c.applied);
        EXPECT_EQ(sounds.played()[0].repetitions, 3);
        EXPECT_DOUBLE_EQ(sounds.played()[0].panning, -0.5);
        EXPECT_EQ(sounds.played()[0].id, "pop");
        // Ends this case's pop, so that no channel stays busy into the next case.
        manager().stopSound("pop");
    }
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNothingIsRecorded) {
    Settings::hasSound(false);
    // The returned channel is empty when nothing was started, which is what the false stands for.
    // A registered id does not throw here.
    EXPECT_FALSE(manager().playSound("pop"));
    EXPECT_TRUE(sounds.played().empty());
    EXPECT_FALSE(manager().isPlaying("pop"));
    EXPECT_TRUE(manager().isRegistered("pop"));
}

TEST_F(SoundManagerTest, StopStopsOnlyTheLatestPlayingOfAnId) {
    auto first = manager().playSound("pop");
    auto second = manager().playSound("pop");
    // Both starts must have given a real channel, or the comparisons below would prove nothing.
    ASSERT_TRUE(first && second);
    manager().stopSound("pop");
    ASSERT_EQ(sounds.stopped().size(), 1u);
    // The second start takes the place of the first under the id pop. The stop therefore reaches
    // the second channel, while the first plays on in the sound system although the manager no
    // longer reports pop as playing.
    EXPECT_EQ(sounds.stopped()[0], second);
    EXPECT_TRUE(sounds.isPlaying(first));
    EXPECT_FALSE(manager().isPlaying("pop"));

    // Once forgotten, a second stop does nothing; an id that never played does nothing.
    manager().stopSound("pop");
    manager().stopSound("flick");
    manager().stopSound("never-registered");
    // Still 1, from the first stop: none of the three later calls reached the sound system.
    EXPECT_EQ(sounds.stopped().size(), 1u);
}

TEST_F(SoundManagerTest, ASoundThatEndsByItselfIsForgotten) {
    auto channel = manager().playSound("flick");
    ASSERT_TRUE(manager().isPlaying("flick"));
    // Ends the channel from the sound system's side, without a call to the manager. The frames are
    // drained before the check so that the news of the end can arrive.
    sounds.finish(channel);
    frames.drain();
    EXPECT_FALSE(manager().isPlaying("flick"));
    manager().stopSound("flick");
    EXPECT_TRUE(sounds.stopped().empty());
}

TEST_F(SoundManagerTest, TheGlobalVolumeAppliesWhenASoundStarts) {
    auto channel = manager().playSound("pop", 0.8);
    manager().setGlobalVolume(0.25);
    // A playing channel keeps the volume it started with: 0.8 stays 0.8 after the global volume
    // drops to 0.25. The next start gets 0.8 * 0.25 = 0.2.
    EXPECT_DOUBLE_EQ(*sounds.channelVolume(channel), 0.8);
    manager().playSound("flick", 0.8);
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.2);
}

TEST_F(SoundManagerTest, TheVolumeSettingAndTheQuietPresetSetTheGlobalVolume) {
    // Writing the setting is enough to change the manager; no call to setGlobalVolume is needed. A
    // sound played without a volume of its own then starts at the global 0.2.
    Settings::volume(0.2);
    manager().playSound("pop");
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.2);

    Presets::qsLoud();
    manager().playSound("pop", 0.5);
    // 0.5 was asked for and 0.5 is applied, so the preset has raised the global volume from 0.2 to
    // 1.
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.5);

    Presets::qsQuite();
    manager().playSound("pop");
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.2);

    // A bad stored volume reaches the manager as the getter reads it: the default.
    Settings::volume(-3);
    EXPECT_DOUBLE_EQ(manager().globalVolume(), 0.5);
}

TEST_F(SoundManagerTest, WithEveryChannelBusyAPopTakesTheOldestPopsChannelAndOthersAreSkipped) {
    // Only two channels, so that two sounds fill the system. The sounds are loaded again from it
    // because the manager refuses those of another system.
    engine::RecordingSoundSystem two(frames, 2);
    manager().useSystem(&two);
    auto bytes = app_test::tinyWav();
    manager().addSound("pop", two.loadFromMemory("pop", bytes), "balloon pop");
    manager().addSound("pop1", two.loadFromMemory("pop1", bytes), "balloon pop");
    manager().addSound("flick", two.loadFromMemory("flick", bytes));
    EXPECT_TRUE(manager().playSound("pop"));
    EXPECT_TRUE(manager().playSound("pop1"));
    // Both channels are taken by pop and pop1, and flick may not push either out. The next pop1
    // may: it takes the channel pop started on, so three starts are recorded and the third has the
    // channel index of the first.
    EXPECT_FALSE(manager().playSound("flick"));
    EXPECT_TRUE(manager().playSound("pop1"));
    frames.drain();
    EXPECT_FALSE(manager().isPlaying("pop")) << "its channel went to the newer pop";
    EXPECT_TRUE(manager().isPlaying("pop1"));
    ASSERT_EQ(two.played().size(), 3u);
    EXPECT_EQ(two.played()[2].channel.index(), two.played()[0].channel.index());
    // The manager was given the address of a local object, so it is pointed back at the fixture's
    // system before that object is destroyed.
    manager().useSystem(&sounds);
}

TEST_F(SoundManagerTest, RegisteringAgainReplacesAndForeignSoundsAreMisuse) {
    auto bytes = app_test::tinyWav();
    // The sound is loaded under a name different from its id, so that the record shows which of
    // the two sounds registered as pop was played.
    manager().addSound("pop", sounds.loadFromMemory("other-pop", bytes));
    manager().playSound("pop");
    EXPECT_EQ(sounds.played().back().sound, "other-pop");

    engine::RecordingSoundSystem elsewhere(frames);
    EXPECT_THROW(manager().addSound("x", elsewhere.loadFromMemory("x", bytes)), std::logic_error);
    EXPECT_THROW(manager().addSound("x", nullptr), std::logic_error);
    // A refused registration leaves no entry behind.
    EXPECT_FALSE(manager().isRegistered("x"));
}

TEST_F(SoundManagerTest, SoundsAreRegisteredFromBytesUnderTheirIds) {
    auto bytes = app_test::tinyWav();
    EXPECT_TRUE(AssetsAudio::registerSound(AssetsAudio::BUTTONDOWNSOUND, "FilmSlate1", bytes));
    // Four bytes that are no WAV data: registration answers false instead of throwing, and the id
    // stays unregistered.
    const std::uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(AssetsAudio::registerSound(AssetsAudio::BUTTONUPSOUND, "FilmSlate3", junk));
    EXPECT_TRUE(manager().isRegistered("ButtonStartSound"));
    EXPECT_FALSE(manager().isRegistered("ButtonEndSound"));

    // Without a sound system there is nothing to load the bytes into, so even good ones are
    // answered with false.
    manager().useSystem(nullptr);
    EXPECT_FALSE(AssetsAudio::registerSound("pop", "BalloonPop", bytes));
}

TEST_F(SoundManagerTest, BuiltInSoundsHaveDistinctIdsAndFiles) {
    // Sets drop duplicates, so a size equal to the length of the table means that no two entries
    // share an id or a file.
    std::set<std::string> ids, files;
    for (const auto& b : AssetsAudio::builtIns()) {
        ids.insert(b.id);
        files.insert(AssetsAudio::fileOf(b.entry));
    }
    EXPECT_EQ(ids.size(), AssetsAudio::builtIns().size());
    EXPECT_EQ(files.size(), AssetsAudio::builtIns().size());
    EXPECT_EQ(AssetsAudio::idOf("Switch"), "ButtonSound");
    EXPECT_EQ(AssetsAudio::idOf("FilmSlate1"), "ButtonStartSound");
    EXPECT_EQ(AssetsAudio::idOf("FilmSlate3"), "ButtonEndSound");
    EXPECT_EQ(AssetsAudio::idOf("DoubleDrop"), "DDROP");
    EXPECT_EQ(AssetsAudio::idOf("PlasticZipperShort"), "Zip");
    EXPECT_EQ(AssetsAudio::idOf("Nothing"), "");
    EXPECT_EQ(AssetsAudio::fileOf("Switch"), "sounds/Switch.wav");
}

TEST_F(SoundManagerTest, ButtonSoundsComeFromTheBuiltInFiles) {
    // Set away from 1 first, so that the check below shows registerButtonSounds itself putting the
    // volume to 1.
    manager().setGlobalVolume(0.3);
    ASSERT_TRUE(AssetsAudio::registerButtonSounds());
    EXPECT_DOUBLE_EQ(manager().globalVolume(), 1);
    manager().playSound(AssetsAudio::BUTTONDOWNSOUND);
    manager().playSound(AssetsAudio::BUTTONUPSOUND);
    ASSERT_EQ(sounds.played().size(), 2u);
    // The recorded sound carries its file path, which ties each button id to the file it was
    // loaded from.
    EXPECT_EQ(sounds.played()[0].sound, "sounds/FilmSlate1.wav");
    EXPECT_EQ(sounds.played()[1].sound, "sounds/FilmSlate3.wav");
    EXPECT_TRUE(manager().isRegistered(AssetsAudio::BUTTONSOUND));
}

TEST_F(SoundManagerTest, EveryBuiltInSoundIsInTheExecutable) {
    for (const auto& b : AssetsAudio::builtIns()) {
        // The entry and the id go into the failure message, since one loop covers the whole table.
        EXPECT_TRUE(AssetsAudio::registerBuiltIn(b.entry)) << b.entry;
        EXPECT_TRUE(manager().isRegistered(b.id)) << b.id;
    }
    EXPECT_FALSE(AssetsAudio::registerBuiltIn("NoSuchSound"));
}
