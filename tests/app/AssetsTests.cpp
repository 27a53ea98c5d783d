/*
 * Checks the catalogue of built-in pictures, files and particle configurations: which look-ups
 * share one object, which make a new one at each call, and how a missing name or file is reported.
 * Sharing is tested by comparing pointers, not contents.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Assets.h"
#include "AssetsParticles.h"
#include "engine/testing/Harness.h"
#include "tests/engine/support/TestSupport.h"

TEST(Assets, AtlasesAreBuiltOnceAndShareTheirPicture) {
    auto first = Assets::getAtlas();
    EXPECT_EQ(first, Assets::getAtlas());
    // The atlas draws from the catalogue's one texture of its picture.
    EXPECT_EQ(first->texture(), Assets::getTexture("PlimsyBabySpriteSheet"));
    EXPECT_EQ(Assets::getAtlas2(), Assets::getAtlas2());
    EXPECT_EQ(Assets::getAtlasHelp()->texture(), Assets::getTexture("PlimsyBabySpriteSheetHelp"));
    EXPECT_NE(Assets::getAtlas()->texture(), Assets::getAtlas2()->texture());
}

TEST(Assets, PicturesAreFoundWhereTheScreensLook) {
    EXPECT_TRUE(Assets::getAtlas()->hasTexture("BubbleWhiteSmall"));
    EXPECT_TRUE(Assets::getAtlas2()->hasTexture("BubbleWhiteSmall"));
    EXPECT_TRUE(Assets::getAtlasHelp()->hasTexture("PB_Settings_help"));
    EXPECT_NO_THROW(Assets::verify());
    EXPECT_NO_THROW(AssetsParticles::verify());
}

TEST(Assets, BackgroundsAreKeptByNameAndMadeAfreshByEntry) {
    auto kept = Assets::getTexture("startupHD");
    EXPECT_EQ(kept, Assets::getTexture("startupHD"));
    // create() makes a separate texture from the same picture, so the pointer differs from the
    // kept one while the width agrees.
    auto fresh = Assets::startupHD.create();
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(fresh->width(), kept->width());
    // An unknown picture name is a logic_error, whereas a built-in file that cannot be found is a
    // runtime_error carrying its path.
    EXPECT_THROW(Assets::getTexture("noSuchPicture"), std::logic_error);
}

TEST(Assets, MissingBuiltInFileIsNamed) {
    using testsupport::throwsNaming;
    EXPECT_TRUE(throwsNaming<std::runtime_error>([] { Assets::builtIn("sounds/Nothing.wav"); },
                                                 "sounds/Nothing.wav"));
    // The entry is a compile-time constant holding just a path, so making it cannot fail; the
    // missing file shows up when xml() asks for it.
    constexpr AssetsParticles::Config missing{"particles/gone.pex"};
    EXPECT_TRUE(throwsNaming<std::runtime_error>([&] { missing.xml(); }, "particles/gone.pex"));
}

TEST(Assets, ParticleEntriesGiveTheirConfigurationAndPicture) {
    std::string xml = AssetsParticles::ParticleSunColorfulXML.xml();
    EXPECT_NE(xml.find("<particleEmitterConfig"), std::string::npos);
    auto a = AssetsParticles::ParticleExplosionTexture.create();
    auto b = AssetsParticles::ParticleBlueHoleTexture.create();
    EXPECT_NE(a, b);  // each screen gets its own
    EXPECT_EQ(a->width(), b->width());
    EXPECT_FALSE(Assets::FilmSlate1.bytes().empty());
    // Different addresses show that the two slate entries do not point at the same bytes.
    EXPECT_NE(Assets::FilmSlate1.bytes().data(), Assets::FilmSlate3.bytes().data());
}
