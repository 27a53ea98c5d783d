/*
 * Checks what Capabilities answers about the device, from text parsers fed with literal strings to
 * live queries of this process, its environment and SDL. The parsers are run over tables, while
 * the live queries are compared around a change the test makes itself, such as setting a variable,
 * touching memory or starting an SDL subsystem. Environment and SDL state belong to the whole
 * process, so variables are held in ScopedEnv objects and set before the SDL call or query that
 * reads them. A query without an answer yet returns an empty optional, which the tests keep apart
 * from zero and false.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/runtime/Capabilities.h"
#include "engine/runtime/SdlSoundSystem.h"
#include "tests/engine/support/TestSupport.h"

using engine::Capabilities;
using engine::Platform;
using testsupport::ScopedEnv;

TEST(Capabilities, ThePretendedPlatformChangesOnlyTheMakerAndVersionStrings) {
    struct Case {
        const char* flag;
        Platform platform;
        const char* manufacturerPart;
        const char* versionPrefix;
    };
    const Case cases[] = {{"desktop", Platform::Desktop, "Desktop", "LNX "},
                          {"ios", Platform::IOS, "iOS", "IOS "},
                          {"android", Platform::Android, "Android", "AND "}};
    for (const auto& c : cases) {
        Capabilities caps;
        auto parsed = Capabilities::parsePlatform(c.flag);
        // An ASSERT, because the optional is dereferenced below; an empty one would compare
        // unequal and end the test here.
        ASSERT_EQ(parsed, c.platform);
        std::string osBefore = caps.os();
        caps.setPlatform(*parsed);
        EXPECT_NE(caps.manufacturer().find(c.manufacturerPart), std::string::npos) << c.flag;
        // rfind from position 0 can match only at index 0, so this asks whether the text starts
        // with the prefix.
        EXPECT_EQ(caps.version().rfind(c.versionPrefix, 0), 0u) << caps.version();
        EXPECT_EQ(caps.os(), osBefore);
    }
    Capabilities desktop;
    EXPECT_EQ(desktop.manufacturer().find("iOS"), std::string::npos);
    EXPECT_EQ(desktop.manufacturer().find("Android"), std::string::npos);
    EXPECT_EQ(Capabilities::parsePlatform("windows"), std::nullopt);
    // Matching is case-sensitive: "ios" is accepted and "IOS" is not.
    EXPECT_EQ(Capabilities::parsePlatform("IOS"), std::nullopt);
}

TEST(Capabilities, TheDebuggerComesFromTheTracerOrTheOverride) {
    // Both texts have the shape of Linux's /proc/self/status: a key, a colon, a tab, then the
    // value.
    const char* traced = "Name:\ttests\nState:\tR\nTracerPid:\t4242\nUid:\t0\n";
    const char* free = "Name:\ttests\nTracerPid:\t0\n";
    EXPECT_EQ(Capabilities::statusNumber(traced, "TracerPid"), 4242u);
    EXPECT_EQ(Capabilities::statusNumber(free, "TracerPid"), 0u);
    // "Tracer" begins the key "TracerPid" but is not the whole of it, so it must not match.
    EXPECT_EQ(Capabilities::statusNumber(free, "Tracer"), std::nullopt);
    // The padding is skipped and the unit ignored: the result is 1536 as written, in kB, not a
    // count of bytes.
    EXPECT_EQ(Capabilities::statusNumber("VmRSS:\t   1536 kB\n", "VmRSS"), 1536u);
    // A key without a number gives nullopt rather than 0, since 0 already means that no tracer is
    // attached.
    EXPECT_EQ(Capabilities::statusNumber("VmRSS:\n", "VmRSS"), std::nullopt);

    Capabilities caps;
    // The override decides in both directions, so the false case must hold even when the tests run
    // under a debugger.
    caps.setDebuggerOverride(true);
    EXPECT_TRUE(caps.isDebugger());
    caps.setDebuggerOverride(false);
    EXPECT_FALSE(caps.isDebugger());
}

TEST(Capabilities, MemoryFiguresFollowWhatTheProcessUses) {
    Capabilities caps;
    auto before = caps.totalMemory();
    auto privateBefore = caps.privateMemory();
    ASSERT_TRUE(before && privateBefore);
    EXPECT_LE(*privateBefore, *before);
    ASSERT_TRUE(caps.systemTotalMemory() && caps.systemAvailableMemory());
    EXPECT_LT(*before, *caps.systemTotalMemory());

    constexpr std::size_t size = 64u << 20;
    std::unique_ptr<char[]> block(new char[size]);
    std::memset(block.get(), 1, size);  // resident only once touched
    auto after = caps.totalMemory();
    auto privateAfter = caps.privateMemory();
    ASSERT_TRUE(after && privateAfter);
    // Only three quarters of the block, 48 of its 64 MiB, has to show up, because other pages of
    // the process may be released between the two readings.
    EXPECT_GE(*after, *before + size * 3 / 4);
    EXPECT_GE(*privateAfter, *privateBefore + size * 3 / 4);
    EXPECT_TRUE(caps.freeMemory().has_value());
}

TEST(Capabilities, LanguageComesFromTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The encoding after the dot and the modifier after the @ are dropped, and so is the region,
    // except for Chinese, where it is kept in upper case: "zh_cn" becomes "zh-CN". "C", "POSIX"
    // and an empty locale name no language and give "und".
    const Case cases[] = {{"en_US.UTF-8", "en"}, {"fr_CA", "fr"},          {"de", "de"},
                          {"pt-BR", "pt"},       {"zh_TW.UTF-8", "zh-TW"}, {"zh_cn", "zh-CN"},
                          {"C", "und"},          {"POSIX", "und"},         {"", "und"},
                          {"sr_RS@latin", "sr"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Capabilities::languageFromLocale(c.locale), c.language) << c.locale;
    }
    // In gettext's rules LANGUAGE outranks LC_ALL, so a value from the user's session must not be
    // left to decide the answer.
    ScopedEnv language("LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", "nl_BE.UTF-8");
    EXPECT_EQ(Capabilities().language(), "nl");
}

TEST(Capabilities, ArchitectureNamesAndProcessWidths) {
    struct Case {
        const char* machine;
        const char* name;
    };
    // Several machine names fold into one architecture name, and one without a mapping, such as
    // riscv64, comes back unchanged.
    const Case cases[] = {{"x86_64", "x64"},    {"i686", "x86"},   {"i386", "x86"},
                          {"aarch64", "ARM64"}, {"armv7l", "ARM"}, {"riscv64", "riscv64"}};
    for (const auto& c : cases) EXPECT_EQ(Capabilities::architectureName(c.machine), c.name);
    Capabilities caps;
#if defined(__x86_64__)
    EXPECT_EQ(caps.cpuArchitecture(), "x64");
    EXPECT_TRUE(caps.supports64BitProcesses());
#elif defined(__aarch64__)
    EXPECT_EQ(caps.cpuArchitecture(), "ARM64");
    EXPECT_TRUE(caps.supports64BitProcesses());
#endif
    // Four-byte pointers mean this test is itself a 32-bit process, which proves the answer. A
    // 64-bit build proves nothing about 32-bit support, so it makes no claim.
    if (sizeof(void*) == 4) {
        EXPECT_TRUE(caps.supports32BitProcesses());
    }
}

TEST(Capabilities, ScreenIsUnknownBeforeVideoStarts) {
    // The GL tests keep video running for the rest of their process; ctest gives this test a
    // process of its own, where video has not started.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video was started by an earlier test";
    // Sizes and DPI have no value yet, but the pixel aspect ratio falls back to a neutral 1.0 and
    // needs no check by its callers.
    Capabilities caps;
    EXPECT_EQ(caps.screenResolutionX(), std::nullopt);
    EXPECT_EQ(caps.screenResolutionY(), std::nullopt);
    EXPECT_EQ(caps.screenDPI(), std::nullopt);
    EXPECT_EQ(caps.pixelAspectRatio(), 1.0);
}

TEST(Capabilities, ScreenAndTouchAreMeasuredOnceVideoRuns) {
    // Set before the init call, which is when SDL chooses its video driver.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Capabilities caps;
    // The offscreen driver's one display is 1024 x 768, square pixels, with no touch surface.
    EXPECT_EQ(caps.screenResolutionX(), 1024);
    EXPECT_EQ(caps.screenResolutionY(), 768);
    EXPECT_DOUBLE_EQ(caps.pixelAspectRatio(), 1.0);
    EXPECT_EQ(caps.touchscreenType(), "none");
    // Pairs with the init above. Video left running would make the test before this one skip if it
    // ran later in the same process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Capabilities, AudioFeaturesAreUnknownUntilAudioRunsAndHonestThen) {
    // One object is used through every stage, so its answers have to be read afresh: nothing
    // known, then the audio subsystem running, then the mixer open.
    Capabilities caps;
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(caps.hasAudio(), std::nullopt);
    EXPECT_EQ(caps.hasMP3(), std::nullopt);
    EXPECT_EQ(Capabilities::flagText(caps.hasAudio()), "unknown");

    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    EXPECT_EQ(caps.hasAudio(), false) << "the dummy driver plays to nowhere";
    EXPECT_EQ(caps.hasMP3(), std::nullopt) << "the mixer is not open yet";
    {
        // The sound system is built on the queue, so the queue is declared first and outlives it.
        // The block ends both before the audio subsystem is shut down.
        engine::FrameQueue frames;
        engine::SdlSoundSystem sounds(frames);
        // Only the presence of an answer is checked, because MP3 support depends on how the mixer
        // library was built.
        EXPECT_TRUE(caps.hasMP3().has_value());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    EXPECT_FALSE(caps.hasTLS());
    EXPECT_FALSE(caps.hasAccessibility());
    EXPECT_EQ(Capabilities::flagText(true), "true");
}

TEST(Capabilities, AnInputMethodIsSeenThroughTheVariablesSdlUses) {
    // All four are cleared so that an input method of the desktop running the tests cannot make
    // the first check fail.
    ScopedEnv a("SDL_IM_MODULE", nullptr), b("GTK_IM_MODULE", nullptr), c("QT_IM_MODULE", nullptr),
        d("XMODIFIERS", nullptr);
    Capabilities caps;
    EXPECT_FALSE(caps.hasIME());
    ScopedEnv ibus("XMODIFIERS", "@im=ibus");
    EXPECT_TRUE(caps.hasIME());
}

TEST(Capabilities, TheFixedProfileShowsOneDeviceWhateverTheMachineSays) {
    struct Named {
        const char* text;
        std::optional<engine::DeviceProfile> profile;
    };
    for (const Named& n : {Named{"fixed", engine::DeviceProfile::Fixed},
                           Named{"machine", engine::DeviceProfile::Machine},
                           Named{"Fixed", std::nullopt}, Named{"", std::nullopt}})
        EXPECT_EQ(Capabilities::parseProfile(n.text), n.profile) << n.text;

    // Everything the about screen shows of the machine, in one line.
    auto shown = [](const Capabilities& c, const char* folder) {
        // An unknown value becomes "?", so it is not mistaken for one left empty.
        auto num = [](auto v) { return v ? std::to_string(*v) : std::string("?"); };
        const std::string values[] = {c.os(),
                                      c.graphicsDriver(),
                                      std::to_string(c.cpuCores()),
                                      c.version(),
                                      c.runtimeVersion(),
                                      std::to_string(c.runtimePatchLevel()),
                                      num(c.screenResolutionX()),
                                      num(c.screenResolutionY()),
                                      num(c.screenDPI()),
                                      std::to_string(c.pixelAspectRatio()),
                                      c.touchscreenType(),
                                      c.language(),
                                      c.cpuArchitecture(),
                                      std::to_string(c.supports32BitProcesses()),
                                      num(c.totalMemory()),
                                      num(c.privateMemory()),
                                      num(c.freeMemory()),
                                      num(c.systemTotalMemory()),
                                      num(c.systemAvailableMemory()),
                                      std::to_string(c.isDebugger()),
                                      Capabilities::flagText(c.hasAudio()),
                                      Capabilities::flagText(c.hasMP3()),
                                      std::to_string(c.hasIME()),
                                      c.dataFolder(folder),
                                      std::to_string(c.clockReadsIn100ms())};
        std::string line;
        // The bar after each value makes an empty one between two others show as "||", which the
        // check further down looks for.
        for (const auto& v : values) line += v + "|";
        return line;
    };
    std::string seen[2][2];  // [profile][machine]
    for (int m = 0; m < 2; ++m) {
        // Two machines as the queries meet them: another locale, an input method, another
        // folder, more memory in use and the video system running.
        ScopedEnv language("LANGUAGE", nullptr);
        ScopedEnv all("LC_ALL", m == 0 ? "en_US.UTF-8" : "nl_BE.UTF-8");
        ScopedEnv ime("XMODIFIERS", m == 0 ? nullptr : "@im=ibus");
        ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        if (m == 1) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        constexpr std::size_t size = 64u << 20;
        // Only the second machine gets the block. It lives until the end of the pass, so its
        // touched pages still count while both profiles are read.
        std::unique_ptr<char[]> block(m == 1 ? new char[size] : nullptr);
        if (block) std::memset(block.get(), 1, size);
        for (int p = 0; p < 2; ++p) {
            Capabilities caps;
            if (p == 1) caps.setProfile(engine::DeviceProfile::Fixed);
            seen[p][m] = shown(caps, m == 0 ? "store" : "elsewhere/store");
        }
        if (m == 1) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // This guards the next check: if the machine profile gave the same line twice, equal lines
    // under the fixed profile would prove nothing.
    EXPECT_NE(seen[0][0], seen[0][1]) << "the two machines look alike to the queries";
    EXPECT_EQ(seen[1][0], seen[1][1]);
    EXPECT_EQ(seen[1][0].find("||"), std::string::npos) << seen[1][0];  // no value left empty

    Capabilities fixed;
    fixed.setProfile(engine::DeviceProfile::Fixed);
    fixed.setDebuggerOverride(true);  // --debug-runtime is the run's own choice, not the machine's
    EXPECT_TRUE(fixed.isDebugger());
    // The pretended platform still applies on top of the fixed profile and changes the version
    // prefix.
    fixed.setPlatform(Platform::IOS);
    EXPECT_EQ(fixed.version().rfind("IOS ", 0), 0u) << fixed.version();
}

TEST(Capabilities, TheSpeedProbeGivesOneFigureWhateverItsWindow) {
    // A clock that moves a microsecond a read: 100,000 reads in 100 ms, however long the probe.
    for (double window : {1.0, 10.0, 100.0}) {
        double t = 0;
        // Times are in milliseconds. A 1 ms window fits about 1,000 reads, which times 100 gives
        // 100,000; a 10 ms window fits about 10,000, times 10.
        const double reads = Capabilities::clockReadsScaledTo100ms(window, [&t] { return t += 0.001; });
        // The tolerance is one percent, because in the 1 ms window a single read more or less
        // already moves the scaled figure by 100.
        EXPECT_NEAR(reads, 100000, 1000) << window << " ms";
        EXPECT_NEAR(t, window, 0.01) << "the probe reads the clock only for its window";
    }
    Capabilities caps;
    EXPECT_EQ(caps.speedProbeMilliseconds(), 100) << "a user's start keeps the full probe";
    // Zero is raised to 1 ms, as an empty window would hold no reads to scale up.
    caps.setSpeedProbeMilliseconds(0);
    EXPECT_EQ(caps.speedProbeMilliseconds(), 1);
}
