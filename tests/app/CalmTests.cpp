// With "Calm" on, as a child meets each activity and the menus left alone: no part of the screen
// changes its brightness more than three times in any second, over every frame of ten seconds,
// and no node of a menu moves while nobody touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Game.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "settings/Presets.h"
#include "shell/MainMenu.h"
#include "shell/Scene.h"
#include "tests/app/support/AppFixture.h"

namespace {

using engine::testing::Harness;

class CalmTest : public app_test::StageFixture {
  protected:
    // Half the stage's size: a tile's brightness is a mean of samples four units apart, every
    // second pixel here, and a frame costs a quarter of one at full size.
    CalmTest() : StageFixture(480, 270) {}
    void SetUp() override {
        StageFixture::SetUp();
        engine::Random::seed(3);
        // Later visits: no introductions dropping in, no hint beside the handle.
        Settings::balloonPopCount(3);
        Settings::bubblePopCount(3);
        Settings::bubblePopTopCount(3);
        Settings::bubbleMatchCount(3);
        Settings::paintCount(3);
        Settings::slideOutCount(5);
        Presets::qsCalm();
    }
};

// Brightness of 60 x 60 tiles of the stage, a frame at a time. A change is a move of more than a
// tenth of the full range away from the level the tile last settled at, the other way from the
// change before it (a flash is two).
class BrightnessWatch {
  public:
    static constexpr int kTile = 60, kColumns = 16, kRows = 9;
    void add(Harness& h, const engine::PixelData& px) {
        std::vector<double> now(kColumns * kRows, 0);
        for (int t = 0; t < kColumns * kRows; ++t) {
            const int tx = t % kColumns, ty = t / kColumns;
            double sum = 0;
            int n = 0;
            for (int y = ty * kTile + 2; y < (ty + 1) * kTile; y += 4)
                for (int x = tx * kTile + 2; x < (tx + 1) * kTile; x += 4) {
                    std::uint32_t c = h.pixelAt(px, float(x), float(y));
                    sum += ((c >> 16) & 0xFF) * 0.299 + ((c >> 8) & 0xFF) * 0.587 + (c & 0xFF) * 0.114;
                    ++n;
                }
            now[t] = sum / n;
        }
        if (settled_.empty()) {
            settled_ = now;
            changes_.assign(now.size(), {});
            rising_.assign(now.size(), 0);
        }
        for (std::size_t t = 0; t < now.size(); ++t) {
            const double d = now[t] - settled_[t];
            if (std::abs(d) <= 25.5) continue;
            settled_[t] = now[t];
            // Something moving slowly into a part of the screen darkens or lightens it step by
            // step: one change. A change back the other way is the next one.
            const int way = d > 0 ? 1 : -1;
            if (way != rising_[t]) changes_[t].push_back(frame_);
            rising_[t] = way;
        }
        ++frame_;
    }
    // The most changes one tile made within any 60 frames, and where.
    std::pair<int, int> worst() const {
        int most = 0, where = -1;
        for (std::size_t t = 0; t < changes_.size(); ++t) {
            const auto& c = changes_[t];
            for (std::size_t i = 0; i < c.size(); ++i) {
                std::size_t j = i;
                while (j < c.size() && c[j] - c[i] < 60) ++j;
                if (int(j - i) > most) {
                    most = int(j - i);
                    where = int(t);
                }
            }
        }
        return {most, where};
    }

    std::string framesOf(int tile) const {
        std::string out;
        if (tile >= 0)
            for (int f : changes_[std::size_t(tile)]) out.append(" ").append(std::to_string(f));
        return out;
    }

  private:
    std::vector<double> settled_;
    std::vector<std::vector<int>> changes_;
    std::vector<int> rising_;
    int frame_ = 0;
};

class CalmActivityTest : public CalmTest {
  protected:
    // The most changes one part of the screen made within a second, over ten seconds.
    void expectCalm(const char* name) {
        SCOPED_TRACE(name);
        auto scene = Game::sceneRegistry().at(name)();
        h.stage().addChild(scene);
        BrightnessWatch watch;
        for (int frame = 0; frame < 600; ++frame) {
            h.frames(1);
            watch.add(h, h.renderPixels());
        }
        auto [most, tile] = watch.worst();
        EXPECT_LE(most, 3) << "tile " << tile % BrightnessWatch::kColumns << ","
                           << tile / BrightnessWatch::kColumns << ", changes at frames"
                           << watch.framesOf(tile);
        scene->removeFromParent(true);
        h.advance(0.1);
    }
};

TEST_F(CalmActivityTest, NoActivityChangesBrightnessMoreThanThreeTimesASecond) {
    for (const char* name : {"scenes::PlimsyBalloons", "scenes::PlimsyBubblePop", "scenes::PlimsyBubblePopTop",
                             "scenes::PlimsyBubbleMatch", "scenes::TenFingerPaint"})
        expectCalm(name);
}

TEST_F(CalmTest, NoMenuNodeMovesWhileUntouched) {
    struct Place {
        float x, y, rotation, scaleX, scaleY;
        bool operator==(const Place&) const = default;
    };
    auto places = [](const engine::DisplayObject& root) {
        std::map<const engine::DisplayObject*, Place> out;
        std::vector<const engine::DisplayObject*> todo{&root};
        while (!todo.empty()) {
            const auto* o = todo.back();
            todo.pop_back();
            auto b = o->getBounds(o->stage());
            out[o] = {b.x, b.y, o->rotation(), o->scaleX(), o->scaleY()};
            if (const auto* c = dynamic_cast<const engine::DisplayObjectContainer*>(o))
                for (const auto& child : c->children()) todo.push_back(child.get());
        }
        return out;
    };
    auto menu = MainMenu::create();
    h.stage().addChild(menu);
    // Its opening done, the menu stands still.
    h.advance(4);
    const auto before = places(*menu);
    for (int i = 0; i < 5 * 60; ++i) {
        h.frames(1);
        const auto now = places(*menu);
        for (const auto& [node, place] : before) {
            auto it = now.find(node);
            ASSERT_NE(it, now.end());
            ASSERT_TRUE(it->second == place)
                << node->typeName() << " \"" << node->name() << "\" in "
                << (node->parent() ? node->parent()->typeName() + " \"" + node->parent()->name() + "\""
                                   : std::string("nothing"))
                << " moved at frame " << i << ": " << place.x << "," << place.y << " "
                << place.rotation << " -> " << it->second.x << "," << it->second.y << " "
                << it->second.rotation;
        }
    }
    menu->removeFromParent(true);
}

}  // namespace
