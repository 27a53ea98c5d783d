#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Desktop, IOS, Android };

// Whose values the queries give: this machine's, or those of one made-up device that is the
// same everywhere (kernel, graphics driver, cores, memory, screen, language, data folder,
// runtime version, processor speed), so that a screenshot of the about screen is the same on
// every machine that takes it.
enum class DeviceProfile { Machine, Fixed };

// What the device and the runtime can do, for the about screen and for platform decisions.
// Values come from real queries (SDL, uname, /proc, the C library); where the system offers no
// answer the query says so (an empty optional) instead of inventing one. Screen and touch
// queries need SDL's video subsystem, audio queries its audio subsystem and the mixer.
class Capabilities {
  public:
    // The app's one instance; its profile comes from PLIMSY_DEVICE_PROFILE (machine|fixed).
    static Capabilities& shared();

    void setProfile(DeviceProfile profile) { profile_ = profile; }
    DeviceProfile profile() const { return profile_; }
    static std::optional<DeviceProfile> parseProfile(std::string_view text);  // machine|fixed

    // --platform: which maker the runtime pretends to be. Only the manufacturer and version
    // strings follow it; operating system, screen and memory stay the machine's own.
    void setPlatform(Platform platform) { platform_ = platform; }
    Platform platform() const { return platform_; }
    static std::optional<Platform> parsePlatform(std::string_view text);  // desktop|ios|android

    // "Desktop Linux", or "iOS" / "Android" when pretending.
    std::string manufacturer() const;
    // The runtime's platform code and version: "LNX 2,26,5" ("IOS ...", "AND ..." pretended).
    std::string version() const;
    // The runtime (SDL) version as major.minor, and its patch level.
    std::string runtimeVersion() const;
    int runtimePatchLevel() const;
    std::string playerType() const { return "Desktop"; }
    // Kernel name and release, e.g. "Linux 6.1.0-18-amd64".
    std::string os() const;
    // The GL driver's vendor, renderer and version, e.g. "Mesa, llvmpipe (LLVM 15.0.6, 256
    // bits), OpenGL ES 3.2 Mesa 22.3.6"; empty without a current context.
    std::string graphicsDriver() const;
    // Processor cores of the machine, at least 1.
    int cpuCores() const;
    // How many times the clock can be read in 100 ms: the app's measure of processor speed.
    // It reads the clock for the probe's window (none under the fixed profile), 100 ms unless
    // set shorter, and scales the count to 100 ms.
    double clockReadsIn100ms() const;
    // A scripted run on the virtual clock starts the app hundreds of times a test suite; there
    // a shorter window gives the same figure in a fraction of the time. At least 1 ms.
    void setSpeedProbeMilliseconds(double ms) { speedProbeMs_ = ms < 1 ? 1 : ms; }
    double speedProbeMilliseconds() const { return speedProbeMs_; }
    // The count of reads of `now` (milliseconds) in `windowMs`, scaled to 100 ms.
    template <class Now>
    static double clockReadsScaledTo100ms(double windowMs, Now&& now) {
        const double t0 = now();
        double reads = 0, t = t0;
        while ((t = now()) - t0 < windowMs) ++reads;
        return reads * 100.0 / (t - t0);
    }
    // The folder of the settings store as support needs it: absolute, even where the app was
    // started with a relative one.
    std::string dataFolder(const std::filesystem::path& folder) const;

    std::optional<int> screenResolutionX() const;
    std::optional<int> screenResolutionY() const;
    std::optional<double> screenDPI() const;
    // Width over height of one pixel; square (1) unless the display reports otherwise.
    double pixelAspectRatio() const;
    // "finger" when a touch device is present, "none" otherwise.
    std::string touchscreenType() const;

    // The user's language code ("en", "fr", "zh-CN"); "und" when the system names none.
    std::string language() const;
    // "x64", "x86", "ARM64", "ARM", or the machine name uname gives.
    std::string cpuArchitecture() const;
    bool supports32BitProcesses() const;
    bool supports64BitProcesses() const;

    // Bytes. In use: resident memory of the process; private: its resident anonymous memory;
    // free: memory the allocator holds for the process but does not use. System: installed and
    // available memory of the machine.
    std::optional<std::uint64_t> totalMemory() const;
    std::optional<std::uint64_t> privateMemory() const;
    std::optional<std::uint64_t> freeMemory() const;
    std::optional<std::uint64_t> systemTotalMemory() const;
    std::optional<std::uint64_t> systemAvailableMemory() const;

    // A tracer (debugger) is attached, or --debug-runtime said so.
    bool isDebugger() const;
    void setDebuggerOverride(std::optional<bool> isDebugger) { debuggerOverride_ = isDebugger; }

    // Features. Empty where the answer is unknown (the subsystem that knows is not running).
    std::optional<bool> hasAudio() const;  // a real output device (not the dummy or disk)
    std::optional<bool> hasMP3() const;    // the mixer has an MP3 decoder (the sound loader
                                           // itself takes WAV and OGG only)
    bool hasIME() const;                   // an input method is configured for SDL to use
    // Not offered by this engine at all.
    bool hasAccessibility() const { return false; }
    bool hasEmbeddedVideo() const { return false; }
    bool hasPrinting() const { return false; }
    bool hasScreenBroadcast() const { return false; }
    bool hasScreenPlayback() const { return false; }
    bool hasStreamingAudio() const { return false; }
    bool hasStreamingVideo() const { return false; }
    bool hasTLS() const { return false; }

    // "true", "false" or "unknown".
    static std::string flagText(std::optional<bool> flag);

    // Parsing, shared with the tests.
    // The number after "Name:" in /proc status-style text ("VmRSS:  1234 kB" gives 1234).
    static std::optional<std::uint64_t> statusNumber(std::string_view text, std::string_view name);
    static std::string architectureName(std::string_view machine);
    // "en_US.UTF-8" gives "en", "zh_TW" gives "zh-TW"; "C", "POSIX" and "" give "und".
    static std::string languageFromLocale(std::string_view locale);

  private:
    bool fixed() const { return profile_ == DeviceProfile::Fixed; }

    Platform platform_ = Platform::Desktop;
    DeviceProfile profile_ = DeviceProfile::Machine;
    std::optional<bool> debuggerOverride_;
    double speedProbeMs_ = 100;
};

}  // namespace engine
