#pragma once
// Shared set-up of the product tests: the settings store in a scratch folder, the sound manager
// on a recording sound system, and an alert presenter that keeps what it was asked to show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Presets.h"
#include "Settings.h"
#include "engine/core/Log.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/RecordingSoundSystem.h"
#include "utils/SoundManager.h"

namespace app_test {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-app-XXXXXX");
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A tiny valid WAV file: the recording system only checks the header.
inline std::vector<std::uint8_t> tinyWav() {
    return {'R', 'I', 'F', 'F', 36, 0,    0,    0, 'W', 'A',  'V',  'E', 'f', 'm', 't',
            ' ', 16,  0,   0,   0,  1,    0,    1, 0,   0x22, 0x56, 0,   0,   0x44, 0xAC,
            0,   0,   2,   0,   16, 0,    'd',  'a', 't', 'a', 0,    0,   0,   0};
}

// Values compared by kind and value; NaN equals NaN.
inline bool sameValue(const Settings::Value& a, const Settings::Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* d = std::get_if<double>(&a)) {
        double e = std::get<double>(b);
        return (std::isnan(*d) && std::isnan(e)) || *d == e || std::abs(*d - e) < 1e-9;
    }
    return a == b;
}

// A stored value that may be missing (which never matches).
inline bool sameValue(const std::optional<Settings::Value>& a, const Settings::Value& b) {
    return a && sameValue(*a, b);
}

inline std::string describe(const Settings::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
    if (const double* d = std::get_if<double>(&v)) return "number " + std::to_string(*d);
    return "text \"" + std::get<std::string>(v) + "\"";
}

// Every test starts with an empty store of its own, a fresh sound manager state on a recording
// system, global volume 1 and a presenter that records alerts.
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::open(dir.path());
        utils::SoundManager::getInstance().useSystem(&sounds);
        utils::SoundManager::getInstance().setGlobalVolume(1);
        Presets::setAlertPresenter([this](Presets::Alert a) { alerts.push_back(std::move(a)); });
    }
    void TearDown() override {
        Presets::setAlertPresenter({});
        utils::SoundManager::getInstance().useSystem(nullptr);
        utils::SoundManager::getInstance().setGlobalVolume(1);
        Settings::close();
    }

    void writeAllDefaults() {
        Settings::setDefaults();
        Settings::setDefaultUsers();
        Settings::setDefaultCounts();
    }

    // Registers a sound made by the recording system under the id.
    void addSound(const std::string& id) {
        auto bytes = tinyWav();
        utils::SoundManager::getInstance().addSound(id, sounds.loadFromMemory(id, bytes));
    }

    ScratchDir dir;
    engine::FrameQueue frames;
    engine::RecordingSoundSystem sounds{frames, 4};
    std::vector<Presets::Alert> alerts;
};

}  // namespace app_test
