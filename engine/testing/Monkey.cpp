#include "engine/testing/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/core/MemoryRelease.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"

namespace engine::testing {

namespace {
constexpr float kW = 960, kH = 540;
constexpr std::size_t kRecent = 40;

template <class T>
T* ancestorOf(DisplayObject* o) {
    for (; o; o = o->parent())
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

bool touchableChain(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->touchable()) return false;
    return true;
}

// Words joined by spaces into one script line (appended piece by piece).
std::string words(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out.push_back(' ');
        out.append(p);
    }
    return out;
}

bool isPressable(DisplayObject& o) {
    if (auto* b = dynamic_cast<ui::Button*>(&o)) return b->enabled();
    return false;
}
}  // namespace

Monkey::~Monkey() = default;

Monkey::Monkey(ScriptHost& host, Options options)
    : host_(host), opt_(std::move(options)), rng_(opt_.seed), runner_(std::make_unique<ScriptRunner>(host)) {
    if (!opt_.logPath.empty()) {
        log_.open(opt_.logPath, std::ios::trunc);
        log_ << "# monkey seed " << opt_.seed << "\n";
        log_.flush();
    }
}

double Monkey::uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
int Monkey::below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

std::string Monkey::point(float x, float y) const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
    return buf;
}

std::vector<std::string> Monkey::lastLines(std::size_t n) const {
    std::size_t from = recent_.size() > n ? recent_.size() - n : 0;
    return {recent_.begin() + static_cast<std::ptrdiff_t>(from), recent_.end()};
}

bool Monkey::exec(const std::string& line) {
    if (log_) {
        log_ << line << "\n";
        log_.flush();
    }
    recent_.push_back(line);
    if (recent_.size() > kRecent) recent_.erase(recent_.begin());
    ++commands_;
    // One runner for the whole run: it remembers which fingers are down.
    ScriptResult r = runner_->runText(line);
    if (r.code != ScriptResult::Done) {
        error_ = std::string("\"").append(line).append("\": ").append(r.message);
        return false;
    }
    return true;
}

// A button that answers one of the questions that end or wipe the app.
bool Monkey::endsOrWipes(DisplayObject* o) {
    auto* b = dynamic_cast<ui::Button*>(o);
    if (!b || b->hasPictures()) return false;
    if (std::find(opt_.avoidInAlerts.begin(), opt_.avoidInAlerts.end(), b->displayText()) == opt_.avoidInAlerts.end())
        return false;
    auto* alert = ancestorOf<ui::Alert>(b);
    return alert && (!opt_.guide || opt_.guide->endsOrWipes(alert->title()));
}

// A point whose touch would answer one of those questions.
bool Monkey::avoided(float x, float y) {
    if (opt_.risky) return false;
    for (DisplayObject* o = host_.scriptStage().hitTest({x, y}); o; o = o->parent())
        if (endsOrWipes(o)) return true;
    return false;
}

std::vector<DisplayObject*> Monkey::buttons() {
    Stage& stage = host_.scriptStage();
    std::vector<DisplayObject*> out;
    for (DisplayObject* o : findVisible(stage, [](DisplayObject& d) { return isPressable(d); })) {
        if (!touchableChain(o)) continue;
        Rect b = o->getBounds(&stage);
        float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        if (cx < 0 || cy < 0 || cx > kW || cy > kH) continue;
        // Only what a finger can reach: the button itself answers at its centre.
        DisplayObject* hit = stage.hitTest({cx, cy});
        bool reaches = false;
        for (DisplayObject* h = hit; h; h = h->parent())
            if (h == o) reaches = true;
        if (!reaches || avoided(cx, cy)) continue;
        out.push_back(o);
    }
    return out;
}

void Monkey::noteScreens() {
    std::set<std::string> now;
    if (opt_.guide) {
        for (auto& name : opt_.guide->screensShowing(host_.scriptStage())) now.insert(std::move(name));
    } else {
        std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
            const std::string type = o.typeName();
            for (const auto& prefix : opt_.screenPrefixes)
                if (type.rfind(prefix, 0) == 0) now.insert(type);
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) walk(*child);
        };
        walk(host_.scriptStage());
    }
    // A screen counts once each time it comes up.
    for (const auto& name : now)
        if (!showing_.count(name)) ++screens_[name];
    showing_ = std::move(now);
}

std::vector<std::string> Monkey::screensMissing() const {
    std::vector<std::string> out;
    if (!opt_.guide) return out;
    for (const auto& name : opt_.guide->everyScreen())
        if (!screens_.count(name)) out.push_back(name);
    return out;
}

std::string Monkey::report() const {
    std::string out = std::to_string(screens_.size()).append(" screens:");
    for (const auto& [name, count] : screens_) out.append(" ").append(name).append(" x").append(std::to_string(count));
    if (auto missing = screensMissing(); !missing.empty()) {
        out.append("; never shown:");
        for (const auto& name : missing) out.append(" ").append(name);
    }
    return out;
}

// A grown-up's errand through the product's locks, each step read from the screen as it is.
// Every kind of errand has its own time: one that falls due where it cannot be run waits for
// the next screen that has it.
bool Monkey::maybeRunErrand(bool& ran) {
    ran = false;
    std::string errand;
    for (const auto& name : opt_.guide->errands(host_.scriptStage())) {
        auto [it, fresh] = due_.try_emplace(name, 0);
        if (fresh) it->second = elapsed_ + uniform(opt_.errandMin, opt_.errandMax);
        if (errand.empty() && elapsed_ >= it->second) errand = name;
    }
    if (errand.empty()) return true;
    ran = true;
    due_[errand] = elapsed_ + uniform(opt_.errandMin, opt_.errandMax);
    opt_.guide->beginErrand(errand, uniform(0, 1) < 0.5);
    ++errands_;
    if (log_) {
        log_ << "# errand " << errand << "\n";
        log_.flush();
    }
    for (int n = 0; n < 40 && !host_.quitRequested(); ++n) {
        std::string line = opt_.guide->nextStep(host_.scriptStage());
        if (line.empty()) break;
        if (!exec(line)) return false;
        noteScreens();
    }
    return true;
}

// Told to, the monkey answers "Yes": the app must then do what the answer asks.
bool Monkey::answerRisky(DisplayObject* button) {
    auto* alert = ancestorOf<ui::Alert>(button);
    const std::string title = alert ? alert->title() : std::string();
    Rect r = button->getBounds(&host_.scriptStage());
    if (!exec(words({"tap", point(r.x + r.width / 2, r.y + r.height / 2)})) || !exec("wait 1.5")) return false;
    if (!opt_.guide) return true;
    std::string wrong = opt_.guide->checkAnswer(host_, title);
    if (wrong.empty()) return true;
    error_ = std::string("\"Yes\" to \"").append(title).append("\": ").append(wrong);
    return false;
}

// A button as the explorer remembers it: its kind, name and place, with the screens around it.
std::string Monkey::buttonKey(DisplayObject& b) {
    Rect r = b.getBounds(&host_.scriptStage());
    std::string key;
    for (const auto& s : showing_) key.append(s).append("|");
    char buf[48];
    std::snprintf(buf, sizeof buf, "@%d,%d", static_cast<int>(r.x / 20), static_cast<int>(r.y / 20));
    return key.append(b.typeName()).append(b.name()).append(buf);
}

// A list with more than it shows, dragged up or down by most of its height: toward a button
// past its edge that leads to a screen not seen yet when it holds one, else either way.
// Nothing runs (nullopt) without such a list; else whether the drag ran.
std::optional<bool> Monkey::scrollList(bool onlyTowardNew) {
    Stage& stage = host_.scriptStage();
    std::vector<DisplayObject*> lists = findVisible(stage, [](DisplayObject& d) {
        auto* c = dynamic_cast<ui::ScrollContainer*>(&d);
        return c && c->maxVerticalScrollPosition() > 1 && touchableChain(c);
    });
    if (lists.empty()) return std::nullopt;
    DisplayObject* list = nullptr;
    int toward = 0;
    for (DisplayObject* l : lists) {
        Rect r = l->getBounds(&stage);
        for (DisplayObject* b : findVisible(*l, [](DisplayObject& d) { return isPressable(d); })) {
            if (b->name().find("::") == std::string::npos || screens_.count(b->name())) continue;
            Rect br = b->getBounds(&stage);
            const float cy = br.y + br.height / 2;
            if (cy > r.bottom() || cy > kH) toward = 1;
            else if (cy < r.y || cy < 0) toward = -1;
            if (toward) break;
        }
        if (toward) {
            list = l;
            break;
        }
    }
    if (!list) {
        if (onlyTowardNew) return std::nullopt;
        list = lists[static_cast<std::size_t>(below(static_cast<int>(lists.size())))];
        toward = uniform(0, 1) < 0.65 ? 1 : -1;
    }
    Rect r = list->getBounds(&stage);
    const float x = std::clamp(r.x + r.width * 0.5f, 5.f, kW - 5), top = std::max(r.y + r.height * 0.2f, 5.f),
                bottom = std::min(r.y + r.height * 0.8f, kH - 5);
    if (bottom - top < 20 || avoided(x, top) || avoided(x, bottom)) return std::nullopt;
    // Content below comes up under a finger moving up.
    const bool up = toward > 0;
    return exec(words({"drag 2", point(x, up ? bottom : top), point(x, up ? top : bottom), "0.4"})) &&
           exec("wait 0.6");
}

bool Monkey::step() {
    Stage& stage = host_.scriptStage();
    (void)stage;
    const double roll = uniform(0, 100);
    auto rx = [&] { return static_cast<float>(uniform(5, kW - 5)); };
    auto ry = [&] { return static_cast<float>(uniform(5, kH - 5)); };
    if (roll < 32) {
        // Explore: a button on the screen, the ones that lead somewhere and the ones never
        // pressed more often; now and then a list scrolled to show what lies below its edge.
        const double scrollRoll = uniform(0, 1);
        if (scrollRoll < 0.5)
            if (auto ran = scrollList(scrollRoll >= 0.1)) return *ran;
        auto found = buttons();
        if (found.empty()) return exec("wait 0.2");
        std::vector<double> weights;
        for (auto* b : found) {
            const std::string& name = b->name();
            const bool leads = name.find("::") != std::string::npos;
            // A screen not seen yet draws the finger most, then the ones seen least: over a
            // long run every screen comes up about as often as its neighbours.
            double w = name == "backButton" ? 3.0 : 1.0;
            if (leads) {
                auto seen = screens_.find(name);
                w = seen == screens_.end() ? 8.0 : std::max(0.5, 8.0 / (1 + seen->second));
            }
            weights.push_back(pressed_.count(buttonKey(*b)) ? w : w * 4);
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        DisplayObject* b = found[pick(rng_)];
        if (opt_.risky && endsOrWipes(b)) return answerRisky(b);
        pressed_.insert(buttonKey(*b));
        Rect r = b->getBounds(&stage);
        const std::string at = point(r.x + r.width / 2, r.y + r.height / 2);
        if (uniform(0, 1) < 0.15) {
            // Held, as a button that opens only when held asks.
            return exec(words({"down 1", at})) && exec("wait 3.3") && exec(words({"up 1", at}));
        }
        return exec(words({"tap", at}));
    }
    if (roll < 52) {
        float x = rx(), y = ry();
        if (avoided(x, y)) return exec("frames 1");
        return exec(words({"tap", point(x, y)}));
    }
    if (roll < 62) {
        float x = rx(), y = ry();
        if (avoided(x, y)) return exec("frames 1");
        // A flick (a few frames) or a slow drag.
        double seconds = uniform(0, 1) < 0.5 ? uniform(0.02, 0.1) : uniform(0.3, 1.5);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", seconds);
        return exec(words({"drag 2", point(x, y), point(rx(), ry()), buf}));
    }
    if (roll < 72) {
        // Several fingers at once, moving together, lifted at once.
        int fingers = 2 + below(9);
        std::vector<std::pair<float, float>> at;
        for (int i = 0; i < fingers; ++i) {
            float x = rx(), y = ry();
            if (avoided(x, y)) continue;
            at.emplace_back(x, y);
        }
        if (at.empty()) return exec("frames 1");
        std::string down = "touch", up = "release";
        for (std::size_t i = 0; i < at.size(); ++i) {
            down = words({down, std::to_string(10 + i), point(at[i].first, at[i].second)});
            up = words({up, std::to_string(10 + i)});
        }
        if (!exec(down)) return false;
        int moves = 1 + below(20);
        for (int m = 0; m < moves; ++m) {
            std::string move = "touch";
            for (std::size_t i = 0; i < at.size(); ++i) {
                at[i].first = std::clamp(at[i].first + static_cast<float>(uniform(-25, 25)), 1.f, kW - 1);
                at[i].second = std::clamp(at[i].second + static_cast<float>(uniform(-25, 25)), 1.f, kH - 1);
                move = words({move, std::to_string(10 + i), point(at[i].first, at[i].second)});
            }
            if (!exec(move)) return false;
        }
        return exec(up);
    }
    if (roll < 77) {
        float x = rx(), y = ry();
        if (avoided(x, y)) return exec("frames 1");
        char buf[32];
        std::snprintf(buf, sizeof buf, "wait %.2f", uniform(0.5, 3.5));
        return exec(words({"down 3", point(x, y)})) && exec(buf) && exec(words({"up 3", point(x, y)}));
    }
    if (roll < 80) {
        // The keyboard of a desktop: a palm of keys, now and then with modifiers held.
        static const char* mods[] = {"", "shift", "ctrl", "alt", "gui", "ctrl+alt", "alt+shift"};
        std::string keys = std::to_string(4 + below(228));
        for (int n = below(4); n > 0; --n) keys.append(",").append(std::to_string(4 + below(228)));
        return exec(words({"press", keys, mods[below(7)]}));
    }
    if (roll < 83) {
        float x = rx(), y = ry();
        char buf[48];
        std::snprintf(buf, sizeof buf, "wheel %.1f %.1f", uniform(-0.5, 0.5), uniform(-3, 3));
        return exec(words({buf, point(x, y)}));
    }
    if (roll < 86) {
        // A key, now and then with shift held.
        static const char* names[] = {"shift", "home", "menu", "back", "space", "x",
                                      "escape", "enter", "tab"};
        std::string key = uniform(0, 1) < 0.5 ? names[below(9)] : std::to_string(32 + below(95));
        bool shift = uniform(0, 1) < 0.3;
        if (shift && !exec("key down shift")) return false;
        if (!exec(words({"key down", key})) || !exec(words({"key up", key}))) return false;
        return !shift || exec("key up shift");
    }
    if (roll < 89 && host_.hasWindow()) {
        static const int sizes[][2] = {{960, 540}, {1280, 720}, {800, 600}, {1920, 1080}, {640, 960}};
        const auto& s = sizes[below(5)];
        auto side = [this](int pixels) {
            return std::to_string(std::max(16L, std::lround(pixels * sizeScale_)));
        };
        return exec(words({"resize", side(s[0]), side(s[1])}));
    }
    if (roll < 91 && host_.hasWindow()) {
        return exec("focus out") && exec("wait 0.3") && exec("focus in");
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "wait %.2f", uniform(0.05, 1.2));
    return exec(buf);
}

std::string Monkey::run() {
    const double frame = host_.frameTime();
    // A run drawn small stays small: the sizes keep their shapes, and a frame at a full-size
    // window costs many times one at a thumbnail's size.
    if (const int width = host_.windowWidth(); width > 0)
        sizeScale_ = std::min(1.0, width / 1280.0);
    while (!host_.quitRequested()) {
        // Clock time so far, from the frames the actions ran.
        double before = host_.clockTime();
        bool errand = false;
        if (opt_.guide && !maybeRunErrand(errand)) return error_;
        if (!errand && !step()) return error_;
        elapsed_ += std::max(frame, host_.clockTime() - before);
        noteScreens();
        // A line for whoever watches a long run: the tree's size and the GL textures alive.
        if (log_ && elapsed_ >= nextSample_) {
            nextSample_ += 60;
            std::size_t nodes = 0;
            std::function<void(DisplayObject&)> count = [&](DisplayObject& o) {
                ++nodes;
                if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
                    for (const auto& child : c->children()) count(*child);
            };
            count(host_.scriptStage());
            log_ << "# sample clock " << static_cast<long>(elapsed_) << " nodes " << nodes << " textures "
                 << RootTexture::liveGlTextures() << " textureKB " << RootTexture::liveGlBytes() / 1024
                 << " heapKB " << heapInUse() / 1024 << " commands " << commands_ << " errands "
                 << errands_ << " screens " << screens_.size() << " missing " << screensMissing().size() << "\n";
            log_.flush();
        }
        if (elapsed_ >= opt_.seconds) break;
    }
    if (opt_.expectEvery && !host_.quitRequested())
        if (auto missing = screensMissing(); !missing.empty()) {
            std::string text = std::string("after ")
                                   .append(std::to_string(static_cast<long>(elapsed_)))
                                   .append(" s these screens were never shown:");
            for (const auto& name : missing) text.append(" ").append(name);
            return text;
        }
    return {};
}

}  // namespace engine::testing
