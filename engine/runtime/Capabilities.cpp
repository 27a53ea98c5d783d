/*
 * Answers questions about the machine and the process by asking SDL, GL, the C library,
 * environment variables and /proc. Queries with a value for the made-up device test fixed() first
 * and return that constant before touching the system. Raw text goes through static parsers that
 * use no object state: statusNumber for /proc, languageFromLocale and architectureName for names.
 * Screen and audio queries check that their SDL subsystem is running before they ask it, so the
 * same call can be empty early in start-up and give a value later.
 */
#include "engine/runtime/Capabilities.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/Clock.h"

namespace engine {

namespace {

// The one made-up device of the fixed profile: a four-core Debian 12 machine drawing
// through Mesa's software renderer.
namespace device {
constexpr const char* kOs = "Linux 6.1.0-28-amd64";
constexpr const char* kGraphicsDriver =
    "Mesa, llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6";
constexpr SDL_version kRuntime{2, 26, 5};
constexpr int kCores = 4;
constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr double kScreenDPI = 96;
constexpr const char* kLanguage = "en";
constexpr const char* kMachine = "x86_64";
constexpr std::uint64_t kTotalMemory = 160u << 20, kPrivateMemory = 96u << 20,
                        kFreeMemory = 4u << 20;
// The ull suffix matters here: 4 << 30 is 4294967296, one more than 32 bits hold. The process
// figures above stay below that, so plain unsigned shifts are enough for them.
constexpr std::uint64_t kSystemMemory = 4ull << 30, kSystemAvailable = 2ull << 30;
constexpr double kClockReadsIn100ms = 1000000;
constexpr const char* kDataFolder = "/home/guardian/.local/share/Vandrel/PlimsyBabyFree";
}  // namespace device

// SDL_GetVersion reports the library loaded at run time, which may differ from the headers
// compiled against. The version queries share this helper, so their strings and patch level agree.
SDL_version runtime(bool fixed) {
    if (fixed) return device::kRuntime;
    SDL_version v;
    SDL_GetVersion(&v);
    return v;
}

// Unset and empty both mean the machine profile without a message; only a non-empty unknown word
// logs a warning.
DeviceProfile profileFromEnvironment() {
    const char* value = std::getenv("PLIMSY_DEVICE_PROFILE");
    if (value == nullptr || *value == '\0') return DeviceProfile::Machine;
    if (auto profile = Capabilities::parseProfile(value)) return *profile;
    // A misspelt profile would quietly compare this machine's values against the fixed ones.
    Log::warning(std::string("PLIMSY_DEVICE_PROFILE: no profile \"") + value +
                 "\" (machine or fixed); this machine's values are shown");
    return DeviceProfile::Machine;
}

// A file that cannot be opened gives an empty string, which statusNumber then reports as no value.
// Reading to the end of the stream suits /proc, whose files report a size of 0.
std::string readText(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The kB of /proc are units of 1024 bytes, so "VmRSS: 1234 kB" gives 1263616.
std::optional<std::uint64_t> kilobytes(const char* path, std::string_view name) {
    auto value = Capabilities::statusNumber(readText(path), name);
    if (!value) return std::nullopt;
    return *value * 1024;
}

// Empty when uname fails; architectureName passes that on unchanged, and the process-support
// checks then match no machine.
std::string machine() {
    utsname names{};
    if (uname(&names) != 0) return {};
    return names.machine;
}

// Requiring at least one display also makes index 0 valid for the callers, which ask about the
// first display.
bool videoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0;
}

// Mix_QuerySpec returns how often the device was opened, 0 for not at all; the three outputs are
// required but not used.
bool mixerOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

}  // namespace

// The environment is read once, on the first call. Later changes to the variable have no effect,
// while setProfile still does.
Capabilities& Capabilities::shared() {
    static Capabilities capabilities = [] {
        Capabilities c;
        c.setProfile(profileFromEnvironment());
        return c;
    }();
    return capabilities;
}

std::optional<DeviceProfile> Capabilities::parseProfile(std::string_view text) {
    if (text == "machine") return DeviceProfile::Machine;
    if (text == "fixed") return DeviceProfile::Fixed;
    return std::nullopt;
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

// The platform and the profile act independently: pretending iOS under the fixed profile gives
// "IOS 2,26,5".
std::string Capabilities::version() const {
    const char* code = platform_ == Platform::IOS       ? "IOS"
                       : platform_ == Platform::Android ? "AND"
                                                        : "LNX";
    const SDL_version v = runtime(fixed());
    return std::string(code) + " " + std::to_string(v.major) + "," + std::to_string(v.minor) + "," +
           std::to_string(v.patch);
}

std::string Capabilities::runtimeVersion() const {
    const SDL_version v = runtime(fixed());
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

int Capabilities::runtimePatchLevel() const {
    return runtime(fixed()).patch;
}

std::string Capabilities::os() const {
    if (fixed()) return device::kOs;
    utsname names{};
    // Without uname the bare platform name is given, with no release.
    if (uname(&names) != 0) return SDL_GetPlatform();
    return std::string(names.sysname) + " " + names.release;
}

std::string Capabilities::graphicsDriver() const {
    if (fixed()) return device::kGraphicsDriver;
    // glGetString needs a context current on this thread, so this test must come before the loop.
    if (!SDL_GL_GetCurrentContext()) return {};
    std::string out;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        // A string the driver does not give is skipped, and the separator goes in only once there
        // is text before it, so no stray comma appears.
        if (!text) continue;
        if (!out.empty()) out += ", ";
        out += text;
    }
    return out;
}

int Capabilities::cpuCores() const {
    if (fixed()) return device::kCores;
    // hardware_concurrency may return 0 when the count is unknown; max turns that into 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double Capabilities::clockReadsIn100ms() const {
    if (fixed()) return device::kClockReadsIn100ms;
    // The probe must read real time: a virtual clock stands still during the loop, which would
    // then never end. The call blocks for the whole window. With a 5 ms window, 40000 reads in
    // exactly 5 ms give 40000 * 100 / 5 = 800000.
    const Clock& clock = Clock::shared();
    return clockReadsScaledTo100ms(speedProbeMs_, [&clock] { return clock.realMilliseconds(); });
}

std::string Capabilities::dataFolder(const std::filesystem::path& folder) const {
    if (fixed()) return device::kDataFolder;
    // The error_code overload keeps a failed lookup from throwing; the folder is then shown as
    // given. Normalising works on the text alone and does not resolve symbolic links:
    // "/a/./b/../c" becomes "/a/c".
    std::error_code failed;
    auto where = std::filesystem::absolute(folder, failed);
    if (failed) where = folder;
    return where.lexically_normal().string();
}

std::optional<int> Capabilities::screenResolutionX() const {
    if (fixed()) return device::kScreenW;
    SDL_DisplayMode mode;
    // The order of the tests matters: SDL is asked only with video running, and mode is
    // uninitialised until the call succeeds.
    if (!videoRunning() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return mode.w;
}

std::optional<int> Capabilities::screenResolutionY() const {
    if (fixed()) return device::kScreenH;
    SDL_DisplayMode mode;
    if (!videoRunning() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return mode.h;
}

std::optional<double> Capabilities::screenDPI() const {
    if (fixed()) return device::kScreenDPI;
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (!videoRunning() || SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) {
        return std::nullopt;
    }
    // Some displays report no horizontal density; the diagonal one then stands in.
    return horizontal > 0 ? horizontal : diagonal;
}

double Capabilities::pixelAspectRatio() const {
    if (fixed()) return 1.0;
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (videoRunning() && SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 &&
        horizontal > 0 && vertical > 0) {
        // Pixels per inch across and down: a pixel's width over its height is the inverse.
        return static_cast<double>(vertical) / horizontal;
    }
    return 1.0;
}

std::string Capabilities::touchscreenType() const {
    if (fixed()) return "none";
    return SDL_GetNumTouchDevices() > 0 ? "finger" : "none";
}

// SDL's first preferred locale wins. If it gives no usable language, the first non-empty variable
// decides, even when it is "C" and so gives "und".
std::string Capabilities::language() const {
    if (fixed()) return device::kLanguage;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string result;
        if (locales[0].language != nullptr) {
            std::string locale = locales[0].language;
            // Joined with an underscore so that languageFromLocale sees the usual form: "zh" and
            // "TW" become "zh_TW", then "zh-TW".
            if (locales[0].country != nullptr) locale += std::string("_") + locales[0].country;
            result = languageFromLocale(locale);
        }
        // The caller owns the list SDL returns; the text has been copied into result by now.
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
    return architectureName(fixed() ? device::kMachine : machine());
}

// A 64-bit build proves the answer by running; only a 32-bit build has to ask the kernel.
bool Capabilities::supports64BitProcesses() const {
    if (fixed() || sizeof(void*) == 8) return true;
    std::string m = machine();
    return m == "x86_64" || m == "aarch64";
}

bool Capabilities::supports32BitProcesses() const {
    if (fixed() || sizeof(void*) == 4) return true;
    // A 64-bit system runs 32-bit programs only with their loader installed.
    std::error_code ec;
    std::string m = machine();
    if (m == "x86_64") {
        // With ec passed, a path that cannot be checked counts as absent instead of throwing.
        return std::filesystem::exists("/lib/ld-linux.so.2", ec) ||
               std::filesystem::exists("/lib32/ld-linux.so.2", ec);
    }
    if (m == "aarch64") return std::filesystem::exists("/lib/ld-linux-armhf.so.3", ec);
    return false;
}

std::optional<std::uint64_t> Capabilities::totalMemory() const {
    if (fixed()) return device::kTotalMemory;
    return kilobytes("/proc/self/status", "VmRSS");
}

std::optional<std::uint64_t> Capabilities::privateMemory() const {
    if (fixed()) return device::kPrivateMemory;
    return kilobytes("/proc/self/status", "RssAnon");
}

std::optional<std::uint64_t> Capabilities::freeMemory() const {
    if (fixed()) return device::kFreeMemory;
#ifdef __EMSCRIPTEN__
    // the browser's C library has only the older call, whose fields fit its 32-bit memory
    struct mallinfo info = mallinfo();
#else
    // mallinfo2 has size_t fields, so a count past 2 GiB does not wrap as it would in the int
    // fields of mallinfo.
    struct mallinfo2 info = mallinfo2();
#endif
    return static_cast<std::uint64_t>(info.fordblks);
}

std::optional<std::uint64_t> Capabilities::systemTotalMemory() const {
    if (fixed()) return device::kSystemMemory;
    return kilobytes("/proc/meminfo", "MemTotal");
}

std::optional<std::uint64_t> Capabilities::systemAvailableMemory() const {
    if (fixed()) return device::kSystemAvailable;
    return kilobytes("/proc/meminfo", "MemAvailable");
}

// The override comes before the profile, so it holds under the fixed one too. TracerPid is 0 when
// nothing traces the process, and a missing line counts the same.
bool Capabilities::isDebugger() const {
    if (debuggerOverride_) return *debuggerOverride_;
    if (fixed()) return false;
    auto tracer = statusNumber(readText("/proc/self/status"), "TracerPid");
    return tracer.value_or(0) != 0;
}

std::optional<bool> Capabilities::hasAudio() const {
    if (fixed()) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return std::nullopt;
    // The dummy and disk drivers accept sound without playing it on a device, so they count as no
    // audio.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr) return false;
    std::string_view name(driver);
    return name != "dummy" && name != "disk";
}

std::optional<bool> Capabilities::hasMP3() const {
    if (fixed()) return false;
    // SDL_mixer fills its decoder lists as the device is opened, so before that a "no" would mean
    // nothing.
    if (!mixerOpen()) return std::nullopt;
    return Mix_HasChunkDecoder("MP3") == SDL_TRUE || Mix_HasMusicDecoder("MP3") == SDL_TRUE;
}

bool Capabilities::hasIME() const {
    if (fixed()) return false;
    // SDL's Linux input-method support talks to IBus or Fcitx, found through these variables.
    for (const char* name : {"SDL_IM_MODULE", "GTK_IM_MODULE", "QT_IM_MODULE", "XMODIFIERS"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) continue;
        std::string_view v(value);
        // A substring match, so "@im=fcitx" in XMODIFIERS and "fcitx5" both count.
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

// The first line with the name decides: if no number follows it, the result is empty and later
// lines are not tried.
std::optional<std::uint64_t> Capabilities::statusNumber(std::string_view text,
                                                        std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Moved on before the tests so that continue reaches the next line; after the last line it
        // lies past the end and stops the loop.
        at = end + 1;
        // The length test comes first because it keeps line[name.size()] in range. The colon test
        // rejects longer names: "Vm" does not match "VmRSS:".
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':') {
            continue;
        }
        std::string_view rest = line.substr(name.size() + 1);
        std::size_t first = rest.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(first);
        std::uint64_t value = 0;
        // Parsing stops at the first non-digit, so the " kB" is ignored. A number too large for 64
        // bits gives an error and so no value.
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc() || ptr == rest.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// "arm64" must be matched before the "arm" prefix, or it would come out as "ARM". "armv7l" gives
// "ARM", "i686" gives "x86", and a name not known here, such as "riscv64", is returned as it is.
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
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language.empty() || language == "c" || language == "posix") return "und";
    // Only Chinese keeps its country: "zh_tw" gives "zh-TW", while "pt_BR" gives "pt".
    if (language == "zh" && split != std::string_view::npos) {
        std::string country(locale.substr(split + 1));
        for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return language + "-" + country;
    }
    return language;
}

}  // namespace engine
