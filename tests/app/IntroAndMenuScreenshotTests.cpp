#include <gtest/gtest.h>

#include <filesystem>

#include "Assets.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "shell/IntroScene.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"
#include "utils/ModeCheck.h"
#include "utils/SoundManager.h"

using engine::testing::Harness;

// The two screens drawn for real: the pictures land beside the build (screenshots/) and the
// places where the logo, the title and the buttons stand are drawn over the background.
class IntroAndMenuScreenshotTest : public app_test::StageFixture {
  protected:
    IntroAndMenuScreenshotTest() : StageFixture(Harness::Painting::Gl) {}
    void SetUp() override {
        StageFixture::SetUp();
        h.stage().setColor(0xFFFFFF);
    }
    static std::string file(const std::string& name) {
        auto dir = std::filesystem::path(PLIMSY_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    static bool differ(std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int s : {0, 8, 16}) d += std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
        return d > 24;
    }

};

TEST_F(IntroAndMenuScreenshotTest, MainMenu) {
    // What the shell keeps behind every screen.
    auto backdrop = engine::Image::create(Assets::getTexture("startupHD"));
    backdrop->setWidth(960);
    backdrop->setHeight(540);
    h.stage().addChild(backdrop);
    auto plain = h.renderPixels();

    Settings::hasMenuMovment(true);
    auto menu = MainMenu::create();
    h.stage().addChild(menu);
    h.advance(5);
    auto pixels = h.renderPixels();
    ASSERT_TRUE(engine::savePng(file("main-menu.png"), pixels));
    for (auto [x, y] :
         {std::pair{480.f, 240.f}, {480, 30}, {42, 498}, {918, 498}, {180, 210}, {830, 240}})
        EXPECT_TRUE(differ(h.pixelAt(pixels, x, y), h.pixelAt(plain, x, y))) << x << "," << y;
}

TEST_F(IntroAndMenuScreenshotTest, Intro) {
    Settings::hasMenuParticles(true);
    auto intro = scenes::IntroScene::create();
    h.stage().addChild(intro);
    h.advance(10.2);
    auto pixels = h.renderPixels();
    ASSERT_TRUE(engine::savePng(file("intro.png"), pixels));
    // The picture covers the stage; home button, sound button, logo and title stand on it.
    const auto burst = h.pixelAt(pixels, 900, 300);
    EXPECT_TRUE(differ(burst, 0xFFFFFFFF));
    for (auto [x, y] : {std::pair{42.f, 42.f}, {42, 498}, {480, 30}, {300, 270}})
        EXPECT_TRUE(differ(h.pixelAt(pixels, x, y), burst)) << x << "," << y;
}
