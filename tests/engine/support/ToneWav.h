/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, appended through one running
 * offset, so the order of the calls is the file layout.
 */
#pragma once
// Sound data made on the fly for the sound tests.
#include <cmath>
#include <cstdint>
#include <vector>

namespace testsupport {

// A 16-bit mono PCM WAV file holding a sine tone.
inline std::vector<std::uint8_t> makeToneWav(double seconds, double frequency = 440.0,
                                             int sampleRate = 22050, double amplitude = 0.5) {
    auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
    // Two bytes per sample: 0.5 s at 22050 Hz gives 11025 samples and 22094 bytes.
    std::vector<std::uint8_t> out(44 + std::size_t{samples} * 2);
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        // Low byte first, as WAV requires.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double v = amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate);
        // Amplitude must stay within 1 to fit 16 bits.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767.0)), 2);
    }
    return out;
}

}  // namespace testsupport
