/*
 * Holds the current theme and paints the pictures controls are skinned with. build() fills a list
 * of recipes indexed by Skin, and paintAtlas() draws each with a SkinPainter and packs them into
 * one page. skin() then cuts a picture out of that atlas, and makeSkin() wraps it in a nine-part
 * image. The atlas is held weakly, so it is painted on first use and again if its texture has
 * since been released. regions_ and grids_ share the Skin order and are filled by build().
 */
#include "engine/ui/Theme.h"

#include <cmath>
#include <functional>

#include "engine/text/FontRegistry.h"
#include "engine/ui/SkinPainter.h"

namespace engine::ui {
namespace {

constexpr float kScale = 2;  // atlas pixels per point
// A local static is created on first call, so the theme can be asked for during the start-up of
// other static objects.
std::shared_ptr<Theme>& currentTheme() {
    static std::shared_ptr<Theme> theme;
    return theme;
}

using Style = SkinPainter::Style;

// Colours as 0xRRGGBB: the ends of the vertical gradient and the outline.
struct Palette {
    std::uint32_t top, bottom, outline;
};
const Palette kOrange{0xFFC65C, 0xFF8A1F, 0xC7560A};
const Palette kOrangeDown{0xF29A2E, 0xE0720F, 0xA94706};
const Palette kGreen{0x9BE86A, 0x45B836, 0x2A8122};
const Palette kGreenDown{0x6FCB47, 0x3A9E2C, 0x226B1B};
const Palette kGrey{0xE2E0EA, 0xBDB9CB, 0x938EA6};
const Palette kBlue{0x7CD3FF, 0x2F97F0, 0x1D67B8};
const Palette kPink{0xFF9CC6, 0xF0569A, 0xB93472};
const Palette kPinkDown{0xF07AAE, 0xD8427F, 0x9E275F};

// One picture: its size in points, its grid and how to draw it.
struct Recipe {
    float w, h;
    Rect grid;
    std::function<void(SkinPainter&, float w, float h)> draw;
};

// Paints every picture and shelf-packs them into one page.
PixelData paintAtlas(const std::vector<Recipe>& recipes, std::vector<Rect>* regionsOut) {
    const int page = 1024;
    PixelData atlas(page, page, 0);
    std::vector<Rect> regions;
    int x = 2, y = 2, shelf = 0;
    for (auto& r : recipes) {
        SkinPainter sp(r.w, r.h, kScale);
        r.draw(sp, r.w, r.h);
        PixelData px = sp.take();
        // Starts a new shelf below the tallest picture of the current one.
        if (x + px.width + 2 > page) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        // Rows past the bottom of the page are dropped, so the recipes have to fit its 1024 pixels
        // of height.
        for (int row = 0; row < px.height && y + row < page; ++row)
            std::copy_n(&px.rgba[static_cast<std::size_t>(row) * px.width * 4], px.width * 4,
                        &atlas.rgba[(static_cast<std::size_t>(y + row) * page + x) * 4]);
        regions.push_back(Rect{x / kScale, y / kScale, r.w, r.h});
        x += px.width + 2;
        shelf = std::max(shelf, px.height);
    }
    if (regionsOut) *regionsOut = std::move(regions);
    // Only as high as its pictures.
    int used = std::min(page, y + shelf + 2);
    atlas.height = used;
    atlas.rgba.resize(static_cast<std::size_t>(page) * used * 4);
    return atlas;
}

Style style(const Palette& p, Rect bounds, float outline = 3, float gloss = 0.55f,
            float shadow = 0.35f) {
    Style s;
    s.top = p.top;
    s.bottom = p.bottom;
    s.outline = p.outline;
    s.outlineWidth = outline;
    s.gloss = gloss;
    // The gradient runs over these bounds, normally the shape's own box, so the full range of
    // colours falls on the visible body.
    s.bounds = bounds;
    s.shadowAlpha = shadow;
    s.shadowBlur = 3;
    s.shadowDy = 3;
    return s;
}

// A rounded box with 4 points added below for its shadow. The grid marks the centre that
// stretches, leaving the round corners as they are: 96 x 56 with radius 22 gives a 96 x 60 picture
// and a grid of {24, 24, 48, 10}.
Recipe pill(const Palette& p, float w, float h, float radius, float gloss = 0.55f,
            float shadow = 0.35f) {
    float r = radius;
    return {w, h + 4, Rect{r + 2, r + 2, w - 2 * r - 4, h - 2 * r - 2},
            [p, r, gloss, shadow](SkinPainter& sp, float w, float h) {
                // This w and h are the recipe's size, shadow room included, so a height of 48
                // arrives as 52 and the box is 46 high. roundedBox() then limits a radius of 24 to
                // 23, which makes the ends full half circles.
                Rect box{2, 1, w - 4, h - 6};
                sp.fill(
                    [box, r](float x, float y) { return SkinPainter::roundedBox(x, y, box, r); },
                    style(p, box, 3, gloss, shadow));
            }};
}

// A button whose right end is an arrow point.
Recipe forward(const Palette& p) {
    float w = 120, h = 60;
    // The grid stops 40 points before the right end, so the arrow point keeps its shape when the
    // button is stretched.
    return {w, h, Rect{24, 24, w - 24 - 40, h - 48}, [p](SkinPainter& sp, float w, float h) {
                float bh = h - 6, tip = 30, r = 12;
                // These corners are pulled inwards; subtracting r from the distance below grows
                // the polygon by 12 points again and rounds its corners. The left edge, at 2 + r,
                // ends up back at 2.
                std::vector<Point> poly = {{2 + r, 1 + r},
                                           {w - 2 - tip, 1 + r},
                                           {w - 2 - r * 0.7f, 1 + bh / 2},
                                           {w - 2 - tip, 1 + bh - r},
                                           {2 + r, 1 + bh - r}};
                Rect box{2, 1, w - 4, bh};
                sp.fill(
                    [poly, r](float x, float y) { return SkinPainter::polygon(x, y, poly) - r; },
                    style(p, box));
            }};
}

// The 3 extra points of height hold the shadow. The grid is a 2 x 2 spot in the middle, as a
// circle has no straight stretch to widen.
Recipe disc(const Palette& p, float size, float gloss = 0.6f) {
    return {size, size + 3, Rect{size / 2 - 1, size / 2 - 1, 2, 2},
            [p, gloss](SkinPainter& sp, float w, float) {
                float r = w / 2 - 2;
                sp.fill(
                    [r](float x, float y) { return SkinPainter::circle(x, y, r + 2, r + 1, r); },
                    style(p, Rect{0, 0, w, w - 2}, 3, gloss));
            }};
}

// A round button with a white bar (minus) or cross (plus) on it.
Recipe sign(const Palette& p, bool plus) {
    Recipe base = disc(p, 56);
    // Copied out before base.draw is replaced, so the new function can call the old one.
    auto drawBase = base.draw;
    base.draw = [drawBase, plus](SkinPainter& sp, float w, float h) {
        drawBase(sp, w, h);
        // The disc's centre lies at w / 2 - 1 from the top. h cannot be used for this because it
        // includes the shadow's room.
        float c = w / 2, cy = w / 2 - 1, len = 13, th = 4.5f;
        Style s;
        s.top = s.bottom = 0xFFFFFF;
        s.outline = 0xFFFFFF;
        s.shadowAlpha = 0.25f;
        s.shadowBlur = 1.5f;
        s.shadowDy = 1.5f;
        sp.fill(
            [=](float x, float y) {
                float d =
                    SkinPainter::roundedBox(x, y, Rect{c - len, cy - th, 2 * len, 2 * th}, th);
                // The smaller of two distances is the union of both bars. Filling them as one
                // shape keeps either bar from casting its shadow on the other.
                if (plus)
                    d = std::min(d, SkinPainter::roundedBox(
                                        x, y, Rect{c - th, cy - len, 2 * th, 2 * len}, th));
                return d;
            },
            s);
    };
    return base;
}

}  // namespace

Theme& Theme::current() {
    // Also the way back to the default: after apply(nullptr) the next call creates a new Theme.
    if (!currentTheme()) currentTheme() = std::make_shared<Theme>();
    return *currentTheme();
}

void Theme::apply(std::shared_ptr<Theme> theme) {
    // This drops the old theme's reference here, so a Theme& obtained earlier stays valid just as
    // long as someone else owns that theme.
    currentTheme() = std::move(theme);
}

Theme::Theme() {
    // Decided once, so a font registered later does not change a theme that already exists.
    fontName = text::FontRegistry::instance().has("PUSAB") ? "PUSAB" : "Verdana";
}

Theme::SkinPicture Theme::skin(Skin s) {
    // Must come first: building the atlas is what fills regions_ and grids_. The at() calls then
    // throw for a value outside the pictures, such as Skin::Count.
    TexturePtr atlas = atlasTexture();
    std::size_t i = static_cast<std::size_t>(s);
    return {Texture::fromTexture(atlas, regions_.at(i)), grids_.at(i)};
}

TexturePtr Theme::atlasTexture() {
    // Controls hold parts of the atlas, which hold its root texture.
    if (auto alive = atlas_.lock())
        return std::make_shared<Texture>(
            alive, kScale, Rect{0, 0, alive->width() / kScale, alive->height() / kScale},
            std::nullopt, false);
    TexturePtr made = build();
    // Held weakly, so the theme does not keep the texture alive; the caller has to hold on to the
    // result.
    atlas_ = made->rootPtr();
    return made;
}

Scale9ImagePtr Theme::makeSkin(Skin s, float width, float height) {
    SkinPicture p = skin(s);
    auto img = Scale9Image::create(p.texture, p.grid);
    img->setSize(width, height);
    img->setTouchable(true);
    return img;
}

TexturePtr Theme::build() {
    // Each Skin before Count needs a set() call below. A recipe left at its default has an empty
    // draw function, and calling it in paintAtlas() throws.
    std::vector<Recipe> recipes(static_cast<std::size_t>(Skin::Count));
    auto set = [&](Skin s, Recipe r) { recipes[static_cast<std::size_t>(s)] = std::move(r); };
    set(Skin::Button, pill(kOrange, 96, 56, 22));
    set(Skin::ButtonDown, pill(kOrangeDown, 96, 56, 22, 0.2f, 0.15f));
    set(Skin::ButtonDisabled, pill(kGrey, 96, 56, 22, 0.3f, 0.15f));
    set(Skin::Forward, forward(kGreen));
    set(Skin::ForwardDown, forward(kGreenDown));
    set(Skin::ForwardDisabled, forward(kGrey));
    set(Skin::TrackOn, pill(kGreen, 96, 48, 24, 0.35f, 0.2f));
    set(Skin::TrackOff, pill(kGrey, 96, 48, 24, 0.35f, 0.2f));
    set(Skin::Thumb, disc(Palette{0xFFFFFF, 0xE4E1EE, 0x9C97B2}, 44, 0.3f));
    set(Skin::SliderTrack, pill(Palette{0xD9D4E8, 0xEEEBF5, 0xA49EBE}, 48, 22, 11, 0, 0.1f));
    set(Skin::SliderFill, pill(kBlue, 48, 22, 11, 0.5f, 0));
    set(Skin::SliderThumb, disc(kPink, 46));
    set(Skin::RoundButton, disc(kPink, 56));
    set(Skin::RoundButtonDown, disc(kPinkDown, 56, 0.2f));
    set(Skin::Minus, sign(kPink, false));
    set(Skin::Plus, sign(kPink, true));
    set(Skin::ValueBox, pill(Palette{0xFFFFFF, 0xF1EEF8, 0xA49EBE}, 64, 52, 14, 0, 0.15f));
    set(Skin::RadioOff, disc(Palette{0xFFFFFF, 0xE9E6F2, 0x9C97B2}, 44, 0.2f));
    {
        Recipe on = disc(Palette{0xFFFFFF, 0xE9E6F2, 0x9C97B2}, 44, 0.2f);
        auto drawBase = on.draw;
        on.draw = [drawBase](SkinPainter& sp, float w, float h) {
            drawBase(sp, w, h);
            // The dot shares the disc's centre. At size 44, r is 20 and the dot's radius 11, so it
            // spans 10 to 32 from the top, which is just what the gradient bounds r * 0.5 and r *
            // 1.1 cover.
            float r = w / 2 - 2;
            sp.fill([r](float x,
                        float y) { return SkinPainter::circle(x, y, r + 2, r + 1, r * 0.55f); },
                    style(kPink, Rect{r * 0.5f, r * 0.5f, r * 1.1f, r * 1.1f}, 0, 0.6f, 0));
        };
        set(Skin::RadioOn, on);
    }
    set(Skin::Input, pill(Palette{0xFFFFFF, 0xF6F4FB, 0x9FB7E0}, 64, 52, 14, 0, 0.15f));
    set(Skin::InputFocused, pill(Palette{0xFFFFFF, 0xF6F4FB, 0x2E8BFF}, 64, 52, 14, 0, 0.25f));
    set(Skin::Chevron,
        Recipe{28, 20, Rect{13, 9, 2, 2}, [](SkinPainter& sp, float w, float h) {
                   // As in forward(), the distance is reduced, here by 2.5, to round the corners;
                   // the 4 point margin leaves room for that.
                   std::vector<Point> poly = {{4, 4}, {w - 4, 4}, {w / 2, h - 4}};
                   Style s = style(kPink, Rect{0, 0, w, h}, 0, 0.3f, 0);
                   sp.fill(
                       [poly](float x, float y) { return SkinPainter::polygon(x, y, poly) - 2.5f; },
                       s);
               }});
    set(Skin::Panel,
        Recipe{120, 120, Rect{40, 40, 40, 40}, [](SkinPainter& sp, float w, float h) {
                   // The margins hold the shadow. It reaches shadowBlur + shadowDy = 12 points
                   // below the box, which ends at 108 of 120, and 7 points to each side, where 8
                   // are free. Change the blur or offset together with the box, or the shadow is
                   // cut off at the picture's edge.
                   Rect box{8, 6, w - 16, h - 18};
                   Style s = style(Palette{0xFFFDF4, 0xFFF0D6, 0xF3A43B}, box, 5, 0.25f, 0.45f);
                   s.shadowBlur = 7;
                   s.shadowDy = 5;
                   sp.fill(
                       [box](float x, float y) { return SkinPainter::roundedBox(x, y, box, 26); },
                       s);
               }});
    set(Skin::ListPanel,
        Recipe{96, 96, Rect{32, 32, 32, 32}, [](SkinPainter& sp, float w, float h) {
                   Rect box{6, 4, w - 12, h - 14};
                   Style s = style(Palette{0xFFFFFF, 0xF7F3FF, 0x8E7CC3}, box, 4, 0, 0.4f);
                   s.shadowBlur = 6;
                   s.shadowDy = 4;
                   sp.fill(
                       [box](float x, float y) { return SkinPainter::roundedBox(x, y, box, 18); },
                       s);
               }});
    set(Skin::ListItemSelected, pill(Palette{0xD6F0FF, 0xB5E2FF, 0x7CC3F0}, 48, 40, 12, 0.4f, 0));
    set(Skin::ScrollBar,
        Recipe{10, 30, Rect{4, 5, 2, 20}, [](SkinPainter& sp, float w, float h) {
                   Rect box{1, 1, w - 2, h - 2};
                   Style s;
                   s.top = s.bottom = 0x4B3B78;
                   // The translucency is baked into the pixels, so the bar needs no alpha of its
                   // own to let content show through.
                   s.alpha = 0.55f;
                   sp.fill(
                       [box](float x, float y) { return SkinPainter::roundedBox(x, y, box, 4); },
                       s);
               }});
    set(Skin::CalloutBubble,
        Recipe{100, 100, Rect{36, 36, 28, 28}, [](SkinPainter& sp, float w, float h) {
                   Rect box{10, 8, w - 20, h - 20};
                   Style s = style(Palette{0xFFFFFF, 0xFFF6E0, 0x8E7CC3}, box, 4, 0, 0.5f);
                   s.shadowBlur = 8;
                   s.shadowDy = 5;
                   sp.fill(
                       [box](float x, float y) { return SkinPainter::roundedBox(x, y, box, 20); },
                       s);
               }});
    // The arrow points up; callouts turn it for the other sides. Its base is open so it
    // merges into the bubble's outline.
    set(Skin::CalloutArrow,
        Recipe{
            40, 24, Rect{19, 11, 2, 2}, [](SkinPainter& sp, float w, float h) {
                // Both triangles have their base below the 24 point picture, at 26 and 28. The
                // white one covers the middle of the coloured one, leaving a rim along the two
                // slanted sides and none at the bottom.
                std::vector<Point> outer = {{1, h + 2}, {w / 2, 1}, {w - 1, h + 2}};
                Style s;
                s.top = s.bottom = 0x8E7CC3;
                sp.fill([outer](float x, float y) { return SkinPainter::polygon(x, y, outer); }, s);
                std::vector<Point> inner = {{7, h + 4}, {w / 2, 7.5f}, {w - 7, h + 4}};
                s.top = s.bottom = 0xFFFFFF;
                sp.fill([inner](float x, float y) { return SkinPainter::polygon(x, y, inner); }, s);
            }});
    set(Skin::Card,
        Recipe{100, 100, Rect{36, 36, 28, 28}, [](SkinPainter& sp, float w, float h) {
                   Rect box{6, 4, w - 12, h - 14};
                   Style s = style(Palette{0xFFFFFF, 0xF4EEFF, 0xFFFFFF}, box, 0, 0, 0.25f);
                   // Applies to the body alone; the shadow painted beneath keeps its own alpha and
                   // shows through slightly.
                   s.alpha = 0.92f;
                   s.shadowBlur = 6;
                   s.shadowDy = 4;
                   sp.fill(
                       [box](float x, float y) { return SkinPainter::roundedBox(x, y, box, 24); },
                       s);
               }});

    // The regions are recorded on this first painting. The repaint below passes nullptr, since the
    // same recipes pack to the same places and the stored regions still hold.
    PixelData atlas = paintAtlas(recipes, &regions_);
    grids_.clear();
    for (const Recipe& r : recipes) grids_.push_back(r.grid);
    int w = atlas.width, h = atlas.height;
    // Painted again from the recipes after a lost context rather than held painted.
    return Texture::fromSource(
        w, h, [recipes] { return paintAtlas(recipes, nullptr); }, kScale, "theme",
        std::move(atlas));
}

}  // namespace engine::ui
