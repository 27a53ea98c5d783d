/*
 * Assembles an activity's settings panel inside its slide-out menu: a header strip of buttons,
 * then one built view for each table row. Panels are looked up by name in a static registry, so a
 * factory has to be registered before create asks for it. initControls stores the menu, builds the
 * header and the rows, and finally loads the stored values into the controls. Rows report a change
 * that needs a fresh start through doReset, while the header's sound and lock buttons write to
 * Settings and leave it alone.
 */
#include "shell/SettingControls.h"

#include <stdexcept>

#include "Assets.h"
#include "Txt.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "settings/Settings.h"
#include "shell/InsideWindow.h"
#include "shell/SlideOutTV.h"
#include "utils/Utils.h"
#include "widgets/Spacer.h"
#include "widgets/VDButton.h"
#include "widgets/WebLinks.h"

namespace scenes::settings {

namespace {
constexpr float kButtonShadow = 8;

std::shared_ptr<sprites::VDButton> headerButton(const std::string& picture,
                                                std::optional<std::string> tip) {
    auto b = sprites::VDButton::create(Assets::getAtlas()->getTexture(picture));
    b->setFilter(utils::Utils::shadow(kButtonShadow));
    b->setToolTip(std::move(tip));
    return b;
}
}  // namespace

std::map<std::string, SettingControls::Factory>& SettingControls::registry() {
    // Made on first use, so registration works even from another file's static initialiser.
    static std::map<std::string, Factory> panels;
    return panels;
}

void SettingControls::registerPanel(const std::string& className, Factory factory) {
    // Registering a name again replaces its factory.
    registry()[className] = std::move(factory);
}

std::shared_ptr<SettingControls> SettingControls::create(const std::string& className) {
    auto it = registry().find(className);
    if (it == registry().end())
        throw std::logic_error("SettingControls: no settings panel named " + className);
    return it->second();
}

const SettingTable& SettingControls::rows() const {
    // Static because a reference is returned. Built rows also keep the addresses of their table
    // entries, so an override must return a table that outlives the panel.
    static const SettingTable none;
    return none;
}

void SettingControls::initControls(components::SlideOutTV& slideOut,
                                   std::optional<std::string> hlpURL) {
    // A panel is built once; later calls change nothing.
    if (menu_) return;
    menu_ = &slideOut;
    windowIn_ = slideOut.windowIn.get();
    // Only a missing address falls back to the panel's own page. An empty one is taken as given
    // and leaves out the help button.
    buildHeader(hlpURL.value_or(helpURL()));
    for (const SettingRow& row : rows()) {
        BuiltRow built = SettingRows::build(row, ROWWIDTH, [this] { doReset = true; });
        windowIn_->addToScroll(built.view);
        built_.push_back(std::move(built));
    }
    refreshControls();
}

void SettingControls::buildHeader(const std::string& helpAddress) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 20;
    layout->padding.top = 7;
    layout->padding.left = 30;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    header_ = engine::ui::LayoutGroup::create(layout);
    header_->setName("mainScroll");
    auto bg = engine::Image::create(Assets::getAtlas()->getTexture("HeadingWoodPaper"));
    bg->setTouchable(false);
    header_->setBackground(bg);
    header_->setExplicitSize(760, 72);

    auto atlas = Assets::getAtlas();
    // The home button does nothing itself: its name takes the shell back to the main menu.
    mBackButton = headerButton("BtnHomeUp", Txt::homeBtnTip);
    mBackButton->setName("backButton");
    header_->addItem(mBackButton);

    btnSound = headerButton(Settings::hasSound() ? "BtnSoundUp" : "BtnSoundNo", Txt::soundBtnTip);
    btnSound->addEventListener(engine::Event::TRIGGERED, [this, atlas](engine::Event&) {
        // The state after the tap: with sound on this is false, which is stored and then shown as
        // BtnSoundNo.
        const bool on = !Settings::hasSound();
        Settings::hasSound(on);
        btnSound->setUpState(atlas->getTexture(on ? "BtnSoundUp" : "BtnSoundNo"));
    });
    header_->addItem(btnSound);

    // There is no music to switch.
    btnMusic = headerButton(Settings::hasMusic() ? "BtnMusic" : "BtnMusicNo", Txt::musicBtnTip);
    btnMusic->setEnabled(false);
    header_->addItem(btnMusic);

    btnLock = headerButton(Settings::hasMenuProtection() ? "BtnLock" : "BtnLockNo",
                           Txt::protectBtnTip);
    btnLock->addEventListener(engine::Event::TRIGGERED, [this, atlas](engine::Event&) {
        const bool on = !Settings::hasMenuProtection();
        Settings::hasMenuProtection(on);
        btnLock->setUpState(atlas->getTexture(on ? "BtnLock" : "BtnLockNo"));
    });
    header_->addItem(btnLock);

    header_->addItem(sprites::Spacer::create(35, 10));

    btnInfo = headerButton("BtnInfoUp", Txt::infoBtnTip);
    btnInfo->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { showIntro(); });
    header_->addItem(btnInfo);

    if (!helpAddress.empty()) {
        // The spacer exists only together with the help button, and addBtn relies on that.
        helpSpacer_ = sprites::Spacer::create(4, 4);
        header_->addItem(helpSpacer_);
        btnHelp = headerButton("BtnHelpUp", std::nullopt);
        // The address is captured by copy, because the listener outlives this call.
        btnHelp->addEventListener(engine::Event::TRIGGERED, [helpAddress](engine::Event&) {
            utils::WebLinks::open(helpAddress);
        });
        header_->addItem(btnHelp);
    }
    windowIn_->addHeader(header_);
}

void SettingControls::addBtn(const std::shared_ptr<sprites::VDButton>& btn) {
    // Before initControls there is no header, and the button is not added.
    if (!header_) return;
    if (!helpSpacer_) {
        header_->addItem(btn);
        return;
    }
    // In front of the spacer that precedes the help button.
    std::vector<engine::DisplayObjectPtr> tail;
    // New items go to the end of the row, so the spacer and the help button are taken off and put
    // back. Info, spacer, help plus a new X becomes info, X, spacer, help.
    for (auto item : header_->items())
        if (item == helpSpacer_ || item == btnHelp) tail.push_back(item);
    // A separate pass, so that the row is not changed while its items are being walked.
    for (auto& item : tail) header_->removeItem(item.get());
    header_->addItem(btn);
    for (auto& item : tail) header_->addItem(item);
}

void SettingControls::showIntro() {
    if (!menu_) return;
    menu_->slideOut();
    // An activity need not supply an introduction.
    if (menu_->funcIntro) menu_->funcIntro(false);
}

void SettingControls::refreshControls() {
    for (auto& row : built_)
        if (row.refresh) row.refresh();
    // The delayed clear is scheduled on the menu, so there has to be one.
    if (!menu_) return;
    // The values just set count as no change.
    engine::juggler().delayedCall(*menu_, kResetClearDelay, [this] { doReset = false; });
}

const BuiltRow* SettingControls::rowOf(const std::string& key) const {
    // When two rows share a key, the first one is returned.
    for (const auto& row : built_)
        if (row.row && row.row->key == key) return &row;
    return nullptr;
}

}  // namespace scenes::settings
