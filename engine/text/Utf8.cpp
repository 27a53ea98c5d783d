/*
 * Converts between UTF-8 and code points. Decoding checks each sequence in full and puts U+FFFD in
 * place of what is malformed, and encoding swaps values that are not valid characters for the same
 * mark. Truncation goes through both, so its result is well formed even when its input is not.
 */
#include "engine/text/Utf8.h"

namespace engine::text {

std::u32string Utf8::decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + len > n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // `kMin` holds the smallest value that needs each length: C0 80 yields 0, below 0x80, and
        // is rejected.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // E2 82 41 gives two marks and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Splits the value into six-bit groups behind a length prefix: U+20AC becomes E2 82 AC.
void Utf8::append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) append(out, c);
    return out;
}

// For "a" followed by E2 82 AC, the index steps from 3 back to 1, and everything from there is
// erased.
void Utf8::popBack(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    // Step back over continuation bytes, at most three.
    int steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    s.erase(i);
}

// Counts code points, so a combining mark can be cut off from its base letter.
std::string Utf8::truncate(std::string_view s, std::size_t maxCodePoints) {
    std::u32string cps = decode(s);
    if (cps.size() > maxCodePoints) cps.resize(maxCodePoints);
    return encode(cps);
}

}  // namespace engine::text
