/*
 * Generates, formats and parses 128-bit GUIDs, and the object identifiers built from two of them.
 * Generate draws random bits from an engine seeded once per process and sets the version and
 * variant bits. ToString and FromString convert to and from the dashed lower-case hex form, and
 * CKTA_UUID joins an object GUID and a drawing GUID with '@'.
 */
#include "platform/kta/CKTA_UUID.h"

#include "platform/kta/CKTA_Exceptions.h"

#include <random>

#include <unistd.h>

namespace {

// Seeded per process: a forked child must not repeat its parent's identifiers.
std::mt19937_64& generator() {
    static std::mt19937_64 engine;
    static pid_t seededFor = 0;
    // getpid returns a new value in a forked child, so the child's first call reseeds instead of
    // continuing the parent's sequence.
    if (seededFor != getpid()) {
        std::random_device device;
        // Six random_device values go through seed_seq to fill the engine's whole state, not just
        // one word of it.
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        engine.seed(seed);
        seededFor = getpid();
    }
    return engine;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

CKTA_GUID CKTA_GUID::Generate() {
    CKTA_GUID guid;
    for (std::size_t i = 0; i < 16; i += 8) {
        // Two 64-bit draws fill the 16 bytes, each draw spread out low byte first.
        std::uint64_t bits = generator()();
        for (std::size_t k = 0; k < 8; ++k) {
            guid.m_bytes[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    // Random GUID (version 4, variant 1): never the null GUID.
    guid.m_bytes[6] = static_cast<std::uint8_t>((guid.m_bytes[6] & 0x0F) | 0x40);
    // Byte 6 keeps its low nibble under a 4, and byte 8 keeps its low six bits under binary 10.
    guid.m_bytes[8] = static_cast<std::uint8_t>((guid.m_bytes[8] & 0x3F) | 0x80);
    return guid;
}

CKTA_GUID CKTA_GUID::FromString(const std::string& text) {
    std::string body = text;
    // Braces are stripped only when both are there around a 36-character body; a lone brace leaves
    // 37 characters, which fail the size check.
    if (body.size() == 38 && body.front() == '{' && body.back() == '}') {
        body = body.substr(1, 36);
    }
    const auto fail = [&text]() {
        // Only the first 80 characters of the input go into the message.
        return CKTA_AppException("Not an identifier: \"" + text.substr(0, 80) + "\"");
    };
    if (body.size() != 36) {
        throw fail();
    }
    CKTA_GUID guid;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < body.size();) {
        // Dashes must stand at 8, 13, 18 and 23, which splits the 36 characters into 8, 4, 4, 4
        // and 12 hex digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (body[i] != '-') {
                throw fail();
            }
            ++i;
            continue;
        }
        int high = hexValue(body[i]);
        // Digits are read in pairs, and both cases are accepted. The byte guard stops a 17th byte
        // before it would overrun m_bytes.
        int low = i + 1 < body.size() ? hexValue(body[i + 1]) : -1;
        if (high < 0 || low < 0 || byte >= 16) {
            throw fail();
        }
        guid.m_bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    if (byte != 16) {
        throw fail();
    }
    return guid;
}

std::string CKTA_GUID::ToString() const {
    // Written by hand: every stored object's row names it, and formatting it was a
    // noticeable part of storing many small objects.
    static constexpr char kDigits[] = "0123456789abcdef";
    // The string starts filled with '-', so the loop only steps over the dash positions. Bytes
    // 0..3 fill characters 0..7, then at moves from 8 to 9 before byte 4.
    std::string text(36, '-');
    std::size_t at = 0;
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            ++at;
        }
        text[at++] = kDigits[m_bytes[i] >> 4];
        text[at++] = kDigits[m_bytes[i] & 0x0f];
    }
    return text;
}

bool CKTA_GUID::IsNull() const {
    for (std::uint8_t b : m_bytes) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

std::string CKTA_UUID::ToString() const {
    // The object GUID comes first, then the drawing GUID after the '@'.
    return m_object.ToString() + "@" + m_drawing.ToString();
}

CKTA_UUID CKTA_UUID::FromString(const std::string& text) {
    // The text is split at the first '@'; any later '@' stays in the drawing part and makes its
    // parse throw.
    std::size_t at = text.find('@');
    if (at == std::string::npos) {
        throw CKTA_AppException("Not an object identifier: \"" + text.substr(0, 80) + "\"");
    }
    return CKTA_UUID(CKTA_GUID::FromString(text.substr(0, at)),
                     CKTA_GUID::FromString(text.substr(at + 1)));
}
