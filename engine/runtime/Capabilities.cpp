#include "engine/runtime/Capabilities.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::string readText(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::uint64_t> kilobytes(const char* path, std::string_view name) {
    auto value = Capabilities::statusNumber(readText(path), name);
    if (!value) return std::nullopt;
    return *value * 1024;
}

std::string machine() {
    utsname names{};
    if (uname(&names) != 0) return {};
    return names.machine;
}

bool videoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0;
}

bool mixerOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

}  // namespace

Capabilities& Capabilities::shared() {
    static Capabilities capabilities;
    return capabilities;
}

std::optional<Platform> Capabilities::parsePlatform(std::string_view text) {
    if (text == "desktop") return Platform::Desktop;
    if (text == "ios") return Platform::IOS;
    if (text == "android") return Platform::Android;
    return std::nullopt;
}

std::string Capabilities::manufacturer() const {
    switch (platform_) {
        case Platform::IOS:
            return "iOS";
        case Platform::Android:
            return "Android";
        case Platform::Desktop:
            break;
    }
    return std::string("Desktop ") + SDL_GetPlatform();
}

std::string Capabilities::version() const {
    const char* code = platform_ == Platform::IOS       ? "IOS"
                       : platform_ == Platform::Android ? "AND"
                                                        : "LNX";
    SDL_version v;
    SDL_GetVersion(&v);
    return std::string(code) + " " + std::to_string(v.major) + "," + std::to_string(v.minor) + "," +
           std::to_string(v.patch);
}

std::string Capabilities::runtimeVersion() const {
    SDL_version v;
    SDL_GetVersion(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

int Capabilities::runtimePatchLevel() const {
    SDL_version v;
    SDL_GetVersion(&v);
    return v.patch;
}

std::string Capabilities::os() const {
    utsname names{};
    if (uname(&names) != 0) return SDL_GetPlatform();
    return std::string(names.sysname) + " " + names.release;
}

std::optional<int> Capabilities::screenResolutionX() const {
    SDL_DisplayMode mode;
    if (!videoRunning() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return mode.w;
}

std::optional<int> Capabilities::screenResolutionY() const {
    SDL_DisplayMode mode;
    if (!videoRunning() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return mode.h;
}

std::optional<double> Capabilities::screenDPI() const {
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (!videoRunning() || SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) {
        return std::nullopt;
    }
    return horizontal > 0 ? horizontal : diagonal;
}

double Capabilities::pixelAspectRatio() const {
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (videoRunning() && SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 &&
        horizontal > 0 && vertical > 0) {
        // Pixels per inch across and down: a pixel's width over its height is the inverse.
        return static_cast<double>(vertical) / horizontal;
    }
    return 1.0;
}

std::string Capabilities::touchscreenType() const {
    return SDL_GetNumTouchDevices() > 0 ? "finger" : "none";
}

std::string Capabilities::language() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string result;
        if (locales[0].language != nullptr) {
            std::string locale = locales[0].language;
            if (locales[0].country != nullptr) locale += std::string("_") + locales[0].country;
            result = languageFromLocale(locale);
        }
        SDL_free(locales);
        if (!result.empty() && result != "und") return result;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return languageFromLocale(value);
    }
    return "und";
}

std::string Capabilities::cpuArchitecture() const {
    return architectureName(machine());
}

bool Capabilities::supports64BitProcesses() const {
    if (sizeof(void*) == 8) return true;
    std::string m = machine();
    return m == "x86_64" || m == "aarch64";
}

bool Capabilities::supports32BitProcesses() const {
    if (sizeof(void*) == 4) return true;
    // A 64-bit system runs 32-bit programs only with their loader installed.
    std::error_code ec;
    std::string m = machine();
    if (m == "x86_64") {
        return std::filesystem::exists("/lib/ld-linux.so.2", ec) ||
               std::filesystem::exists("/lib32/ld-linux.so.2", ec);
    }
    if (m == "aarch64") return std::filesystem::exists("/lib/ld-linux-armhf.so.3", ec);
    return false;
}

std::optional<std::uint64_t> Capabilities::totalMemory() const {
    return kilobytes("/proc/self/status", "VmRSS");
}

std::optional<std::uint64_t> Capabilities::privateMemory() const {
    return kilobytes("/proc/self/status", "RssAnon");
}

std::optional<std::uint64_t> Capabilities::freeMemory() const {
#ifdef __EMSCRIPTEN__
    // the browser's C library has only the older call, whose fields fit its 32-bit memory
    struct mallinfo info = mallinfo();
#else
    struct mallinfo2 info = mallinfo2();
#endif
    return static_cast<std::uint64_t>(info.fordblks);
}

std::optional<std::uint64_t> Capabilities::systemTotalMemory() const {
    return kilobytes("/proc/meminfo", "MemTotal");
}

std::optional<std::uint64_t> Capabilities::systemAvailableMemory() const {
    return kilobytes("/proc/meminfo", "MemAvailable");
}

bool Capabilities::isDebugger() const {
    if (debuggerOverride_) return *debuggerOverride_;
    auto tracer = statusNumber(readText("/proc/self/status"), "TracerPid");
    return tracer.value_or(0) != 0;
}

std::optional<bool> Capabilities::hasAudio() const {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return std::nullopt;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr) return false;
    std::string_view name(driver);
    return name != "dummy" && name != "disk";
}

std::optional<bool> Capabilities::hasMP3() const {
    if (!mixerOpen()) return std::nullopt;
    return Mix_HasChunkDecoder("MP3") == SDL_TRUE || Mix_HasMusicDecoder("MP3") == SDL_TRUE;
}

bool Capabilities::hasIME() const {
    // SDL's Linux input-method support talks to IBus or Fcitx, found through these variables.
    for (const char* name : {"SDL_IM_MODULE", "GTK_IM_MODULE", "QT_IM_MODULE", "XMODIFIERS"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) continue;
        std::string_view v(value);
        if (v.find("ibus") != std::string_view::npos || v.find("fcitx") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::string Capabilities::flagText(std::optional<bool> flag) {
    if (!flag) return "unknown";
    return *flag ? "true" : "false";
}

std::optional<std::uint64_t> Capabilities::statusNumber(std::string_view text,
                                                        std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':') {
            continue;
        }
        std::string_view rest = line.substr(name.size() + 1);
        std::size_t first = rest.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(first);
        std::uint64_t value = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc() || ptr == rest.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::string Capabilities::architectureName(std::string_view m) {
    if (m == "x86_64" || m == "amd64") return "x64";
    if (m.size() == 4 && m[0] == 'i' && m.substr(2) == "86") return "x86";
    if (m == "aarch64" || m == "arm64") return "ARM64";
    if (m.substr(0, 3) == "arm") return "ARM";
    return std::string(m);
}

std::string Capabilities::languageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "en_US.UTF-8@euro" -> "en_US".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t split = locale.find_first_of("_-");
    std::string language(locale.substr(0, split));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language.empty() || language == "c" || language == "posix") return "und";
    if (language == "zh" && split != std::string_view::npos) {
        std::string country(locale.substr(split + 1));
        for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return language + "-" + country;
    }
    return language;
}

}  // namespace engine
