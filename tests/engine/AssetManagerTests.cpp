/*
 * Loads real files from a scratch data folder through the asset manager's queue. Folders are
 * enqueued first, loadQueue then hangs the work on the stage's juggler, and nothing is loaded
 * until the harness runs frames. Progress, lookups by name and a failing file are checked after
 * those frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Every byte, alpha included, is 200; only the size matters to the tests. The ASSERT leaves this
// helper alone, so a failed save is reported but the calling test goes on.
void writePng(const fs::path& p, int w, int h) {
    PixelData px;
    px.width = w;
    px.height = h;
    px.rgba.assign(w * h * 4, 200);
    ASSERT_TRUE(savePng(p.string(), px));
}
}  // namespace

TEST(AssetManagerTest, LoadsFoldersWithProgressAndScale) {
    engine::testing::Harness h;
    fs::path tex = h.dataDir() / "textures" / "2x", audio = h.dataDir() / "audio";
    fs::create_directories(tex);
    fs::create_directories(audio);
    for (int i = 0; i < 9; ++i) writePng(tex / ("pic" + std::to_string(i) + ".png"), 64, 32);
    std::ofstream(audio / "beep.wav") << "RIFF....";
    std::ofstream(tex / "font.fnt") << "info face=x";
    std::vector<std::string> handled;
    AssetManager::addFileHandler(".fnt", [&](const std::string& name, const fs::path&) { handled.push_back(name); });

    AssetManager m(2);
    m.enqueue(audio.string());
    m.enqueue(tex.string());
    m.enqueue((h.dataDir() / "missing").string());  // logged, skipped
    // One sound, nine pictures and the font file make 11; the missing folder adds nothing.
    EXPECT_EQ(m.numQueuedFiles(), 11u);

    std::vector<float> progress;
    m.loadQueue(h.stage().juggler(), [&](float r) { progress.push_back(r); });
    h.frames(10);
    // The batches are 4, 4 and 3 files. Ten frames are more than needed, so a callback repeated
    // after the end would also be caught here.
    ASSERT_EQ(progress.size(), 3u);  // 11 files, four a frame
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_FALSE(m.isLoading());

    auto t = m.getTexture("pic3");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->width(), 32);  // 64 pixels at scale factor 2
    EXPECT_FLOAT_EQ(t->scale(), 2);
    EXPECT_EQ(m.getTexture("nope"), nullptr);
    EXPECT_EQ(m.getTextureNames("pic").size(), 9u);
    EXPECT_NE(m.getSound("beep"), nullptr);
    EXPECT_EQ(handled, std::vector<std::string>{"font"});

    // A second pass with nothing queued completes on the next frame.
    progress.clear();
    m.loadQueue(h.stage().juggler(), [&](float r) { progress.push_back(r); });
    h.frames(2);
    EXPECT_EQ(progress, std::vector<float>{1.f});
    // The handler is registered on the class, not on `m`, and refers to the local `handled`, so it
    // must not outlive this test.
    AssetManager::addFileHandler(".fnt", nullptr);
}

TEST(AssetManagerTest, ABrokenPictureNamesItsFile) {
    engine::testing::Harness h;
    fs::path dir = h.dataDir() / "t";
    fs::create_directories(dir);
    std::ofstream(dir / "broken.png") << "not a png";
    AssetManager m(1);
    m.enqueue(dir.string());
    m.loadQueue(h.stage().juggler(), nullptr);
    // The error comes out of the frame that loads the file, not out of enqueue or loadQueue. One
    // frame is enough because the folder holds a single file.
    EXPECT_TRUE(testsupport::throwsNaming([&] { h.frames(1); }, "broken.png"));
}
