/*
 * Shows the saved paintings as a scrolling grid of thumbnails and opens one large, with buttons to
 * export, delete or close it. fillList() rebuilds names_ and the grid from the painting files, and
 * each thumbnail hands its name to open(). That name stays in opened_ while the large view is up,
 * and exporting and deleting work on it. Deleting closes the large view and fills the grid again.
 * The listeners watch alive_ and do nothing once dispose() has reset it.
 */
#include "guardian/Gallery.h"

#include "Assets.h"
#include "Constants.h"
#include "Txt.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"
#include "widgets/ScreenTitle.h"
#include "widgets/VDButton.h"
#include "utils/PaintingFiles.h"
#include "utils/Utils.h"

namespace scenes {

namespace {
constexpr float kStageW = Constants::StageWidth, kStageH = Constants::StageHeight;
constexpr float kThumbW = utils::PaintingFiles::kThumbWidth;
constexpr float kThumbH = utils::PaintingFiles::kThumbHeight;
// One gap more than there are columns, so that the grid has a gap at both outer edges as well as
// between thumbnails.
constexpr float kListW = Gallery::kColumns * kThumbW + (Gallery::kColumns + 1) * Gallery::kThumbGap;
constexpr float kListX = (kStageW - kListW) / 2, kListY = 128, kListH = 342;
// The painting opened large: four fifths of the stage.
constexpr float kLargeW = 768, kLargeH = 432, kLargeX = (kStageW - kLargeW) / 2, kLargeY = 14;

using engine::text::TextField;

std::shared_ptr<TextField> text(float w, float h, const std::string& s, float size,
                                std::uint32_t color) {
    auto f = TextField::create(w, h, s, "Verdana", size, color);
    f->setHAlign(engine::text::HAlign::Center);
    f->setTouchable(false);
    return f;
}
}  // namespace

std::shared_ptr<Gallery> Gallery::create() {
    auto g = std::shared_ptr<Gallery>(new Gallery());
    g->initScene(true);
    g->init();
    return g;
}

Gallery::~Gallery() = default;

const engine::PixelData& Gallery::board() {
    // Copied from the texture on first use and kept. If the texture or its pixels are not
    // available, board_ stays empty and the next call tries again.
    if (board_.empty())
        if (auto t = Assets::getTexture("ChaulkboardBackground"))
            if (const engine::PixelData* px = t->root().pixels()) board_ = *px;
    return board_;
}

void Gallery::init() {
    setShowAds(false);
    auto atlas = Assets::getAtlas();
    auto outer = engine::Image::create(atlas->getTexture("WindowOutside"));
    outer->setWidth(900);
    outer->setHeight(500);
    outer->setPosition((kStageW - 900) / 2, 30);
    outer->setColor(0xEBE0D6);
    addChild(outer);
    addChild(sprites::ScreenTitle::create(Txt::galleryTitle));

    note_ = text(760, 40, Txt::galleryNote, 14, 0x3A2A1A);
    note_->setPosition((kStageW - 760) / 2, 88);
    addChild(note_);

    list_ = engine::ui::ScrollContainer::create(kListW, kListH);
    list_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    list_->setHasScrollBars(true);
    list_->setPosition(kListX, kListY);
    list_->setBackground(utils::Utils::getBoxWithBorder(kListW, kListH, 0x2F5A44, 0x1E3A2C, 2));
    addChild(list_);
    empty_ = text(kListW - 80, 120, Txt::galleryEmpty, 20, 0xFFFFFF);
    empty_->setPosition(kListX + 40, kListY + 110);
    addChild(empty_);

    // Back to the settings hub, where the gallery was opened.
    auto back = sprites::VDButton::create(atlas->getTexture("BtnSettingsUp"));
    back->setPosition(10, kStageH - 10 - back->height());
    back->setFilter(utils::Utils::shadow(8));
    back->setToolTip(Txt::galleryBackTip);
    back->setName("scenes::SettingsScene");
    addChild(back);

    fillList();
}

void Gallery::fillList() {
    auto& files = utils::PaintingFiles::current();
    names_.clear();
    // What is on the chalkboard now is the newest of all.
    if (std::filesystem::exists((files.finish(), files.currentPath())))
        names_.push_back(utils::PaintingFiles::kCurrentName);
    // The kept paintings follow in the order kept() gives them; when no current painting exists,
    // they start the list.
    for (auto& n : files.kept()) names_.push_back(std::move(n));

    while (!list_->items().empty()) list_->removeItem(list_->items().back().get(), true);
    // Shrunk once and kept, since every thumbnail of every refill is laid on it.
    if (smallBoard_.empty())
        smallBoard_ = utils::PaintingFiles::shrink(board(), utils::PaintingFiles::kThumbWidth,
                                                   utils::PaintingFiles::kThumbHeight);
    // The listeners capture a plain this, so they must test this token before they touch the
    // gallery.
    std::weak_ptr<char> alive = alive_;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        auto thumb = files.loadThumb(names_[i]);
        // A thumbnail that cannot be read shows the bare chalkboard instead, and its painting
        // still gets a button.
        engine::PixelData px =
            thumb.state == utils::PaintingFiles::Read::Ok
                ? utils::PaintingFiles::onChalkboard(
                      utils::PaintingFiles::shrink(thumb.pixels, int(kThumbW), int(kThumbH)),
                      smallBoard_)
                : smallBoard_;
        auto b = sprites::VDButton::create(engine::Texture::fromPixels(std::move(px)));
        // Not a screen's name: the shell leaves the press to the gallery.
        b->setName("galleryPainting");
        // Fills row by row: index 0 sits one gap from the left and the top, and index kColumns
        // starts the second row at the same x.
        b->setPosition(kThumbGap + float(i % kColumns) * (kThumbW + kThumbGap),
                       kThumbGap + float(i / kColumns) * (kThumbH + kThumbGap));
        // The listener takes its own copy of the name, because names_ is cleared whenever the list
        // is filled again.
        const std::string name = names_[i];
        b->addEventListener(engine::Event::TRIGGERED, [this, alive, name](engine::Event& e) {
            e.stopPropagation();
            if (!alive.expired()) open(name);
        });
        list_->addItem(b);
    }
    empty_->setVisible(names_.empty());
}

void Gallery::open(const std::string& name) {
    // At most one painting is open at a time. If the new one cannot be read, the method stops
    // below with the earlier one closed and the list showing.
    closeLarge();
    auto& files = utils::PaintingFiles::current();
    files.finish();
    auto loaded = utils::PaintingFiles::readPainting(
        name == utils::PaintingFiles::kCurrentName ? files.currentPath() : files.keptPath(name));
    if (loaded.state != utils::PaintingFiles::Read::Ok) return;
    // Set only after a good read and reset in closeLarge(), so a name is held only while the large
    // view exists.
    opened_ = name;
    large_ = engine::Sprite::create();
    // Everything under the large painting waits until it is closed.
    auto shade = engine::Quad::create(kStageW, kStageH, 0x000000);
    shade->setAlpha(0.8f);
    large_->addChild(shade);
    // Pixels per stage unit: a painting 1536 pixels wide gives 2 and so still appears 768 wide.
    const float scale = float(loaded.pixels.width) / kLargeW;
    auto picture = engine::Image::create(engine::Texture::fromPixels(
        utils::PaintingFiles::onChalkboard(loaded.pixels, board()), scale));
    picture->setName("largePainting");
    picture->setPosition(kLargeX, kLargeY);
    picture->setTouchable(false);
    large_->addChild(picture);

    std::weak_ptr<char> alive = alive_;
    // The label is a reference, so its string must outlive the loop. The member pointer lets one
    // loop wire all three buttons.
    struct Action {
        const std::string& label;
        void (Gallery::*act)();
        const char* name;
    };
    float x = kLargeX;
    for (const Action& a : {Action{Txt::galleryExport, &Gallery::exportOpened, "exportButton"},
                            Action{Txt::galleryDelete, &Gallery::askToDelete, "deleteButton"},
                            Action{Txt::galleryClose, &Gallery::closeLarge, "closeButton"}}) {
        auto b = engine::ui::Button::create(a.label);
        b->setName(a.name);
        b->setPosition(x, kLargeY + kLargeH + 12);
        // Copied out because the action itself is gone after the loop, while the listener runs
        // later.
        auto act = a.act;
        b->addEventListener(engine::Event::TRIGGERED, [this, alive, act](engine::Event& e) {
            e.stopPropagation();
            if (!alive.expired()) (this->*act)();
        });
        large_->addChild(b);
        // Each button starts 16 after the end of the one before, so longer labels push the rest
        // along; the export message gets the width that remains, less 20.
        x += b->width() + 16;
    }
    exported_ = text(kStageW - x - 20, 60, "", 12, 0xFFFFFF);
    exported_->setHAlign(engine::text::HAlign::Left);
    exported_->setName("exportMessage");
    exported_->setPosition(x, kLargeY + kLargeH + 8);
    large_->addChild(exported_);
    addChild(large_);
    toTop();
}

// Can be called with nothing open, as open() and dispose() may do. It also forgets the opened
// name, so anything that needs the name must use it first.
void Gallery::closeLarge() {
    if (large_) large_->removeFromParent(true);
    large_.reset();
    exported_.reset();
    opened_.reset();
}

std::string Gallery::exportMessage() const { return exported_ ? exported_->text() : ""; }

void Gallery::exportOpened() {
    if (!opened_ || !exported_) return;
    auto path = utils::PaintingFiles::current().exportPainting(*opened_, board());
    // An empty result means that the export failed; otherwise the message names the file written.
    // It stays until the next export or until the painting is closed.
    exported_->setText(path ? Txt::galleryExported + path->string() : Txt::galleryExportFailed);
}

void Gallery::askToDelete() {
    if (!opened_) return;
    std::weak_ptr<char> alive = alive_;
    engine::ui::Alert::show(Txt::galleryDeleteQ, Txt::galleryDelete, {Txt::yes, Txt::no},
                            [this, alive](int, const std::string& label) {
                                // The answer arrives later, when the painting may already be
                                // closed, so deleteOpened() tests opened_ again. Any label other
                                // than yes changes nothing.
                                if (!alive.expired() && label == Txt::yes) deleteOpened();
                            });
}

void Gallery::deleteOpened() {
    if (!opened_) return;
    auto& files = utils::PaintingFiles::current();
    // The painting on the chalkboard goes under a fixed name and is removed by its own call; all
    // others are removed by name.
    if (*opened_ == utils::PaintingFiles::kCurrentName)
        files.removeCurrent();
    else
        files.removeKept(*opened_);
    // Comes after the removal, because closing resets opened_. The list is then read afresh, so
    // the deleted painting's thumbnail goes too.
    closeLarge();
    fillList();
}

void Gallery::dispose() {
    if (isDisposed()) return;
    // Reset before anything is taken down, so that a late press or an alert answered afterwards
    // finds the token expired.
    alive_.reset();
    closeLarge();
    Scene::dispose();
}

}  // namespace scenes
