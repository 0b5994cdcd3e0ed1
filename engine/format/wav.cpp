/*
 * Computes the sounds as samples and wraps them in a WAV header. Each public function appends its
 * tones and pauses to one sample list with appendTone, then wavOf turns the finished list into
 * bytes, since the header needs the total length.
 */
#include "engine/format/wav.h"

#include <cmath>
#include <numbers>

namespace velmora {

namespace {
constexpr int kRate = 22050;

void appendTone(std::vector<std::int16_t>& samples, double hz, int ms) {
    const int n = kRate * ms / 1000;
    // The fade takes a tenth of the tone at each end, which avoids clicks: 120 ms are 2646 samples
    // with a fade of 264. The minimum of 1 keeps the divisor from being 0 for very short tones.
    const int fade = std::max(1, n / 10);
    for (int i = 0; i < n; ++i) {
        double amp = 0.5;
        if (i < fade) amp *= static_cast<double>(i) / fade;
        if (n - i < fade) amp *= static_cast<double>(n - i) / fade;
        // At 0 Hz the sine is 0 throughout, so such a tone is a pause.
        samples.push_back(
            static_cast<std::int16_t>(amp * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
    }
}

Bytes wavOf(const std::vector<std::int16_t>& samples) {
    const std::size_t dataSize = samples.size() * 2;
    RecordWriter w(44 + dataSize);
    const char* riff = "RIFF";
    const char* wave = "WAVEfmt ";
    const char* data = "data";
    for (int i = 0; i < 4; ++i) w.u8(static_cast<std::size_t>(i), static_cast<std::uint8_t>(riff[i]));
    // The RIFF size leaves out the first 8 bytes: 44 + dataSize - 8.
    w.i32(4, static_cast<std::int32_t>(36 + dataSize));
    for (int i = 0; i < 8; ++i) w.u8(static_cast<std::size_t>(8 + i), static_cast<std::uint8_t>(wave[i]));
    w.i32(16, 16);
    w.u16(20, 1);  // PCM
    w.u16(22, 1);  // mono
    w.i32(24, kRate);
    // Bytes per second: one channel of 2 bytes per sample.
    w.i32(28, kRate * 2);
    w.u16(32, 2);
    w.u16(34, 16);
    for (int i = 0; i < 4; ++i) w.u8(static_cast<std::size_t>(36 + i), static_cast<std::uint8_t>(data[i]));
    w.i32(40, static_cast<std::int32_t>(dataSize));
    for (std::size_t i = 0; i < samples.size(); ++i)
        w.u16(44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
    return w.take();
}
}  // namespace

Bytes toneWav(double hz, int ms) {
    std::vector<std::int16_t> samples;
    appendTone(samples, hz, ms);
    return wavOf(samples);
}

Bytes alertWav() {
    std::vector<std::int16_t> samples;
    // 120 + 40 + 160 = 320 ms in all.
    appendTone(samples, 660, 120);
    appendTone(samples, 0, 40);
    appendTone(samples, 880, 160);
    return wavOf(samples);
}

Bytes goalWav() {
    std::vector<std::int16_t> samples;
    // Three tones with pauses take 3 × 135 ms; with the last tone the fanfare lasts 825 ms.
    for (const double hz : {523.25, 659.25, 783.99}) {
        appendTone(samples, hz, 110);
        appendTone(samples, 0, 25);
    }
    appendTone(samples, 1046.5, 420);
    return wavOf(samples);
}

}  // namespace velmora
