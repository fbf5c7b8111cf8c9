/*
 * Encodes a JSON value as CBOR behind a fixed header and decodes it again, refusing whatever does
 * not match exactly. saveBlock builds the whole file in memory and passes it to writeAtomic;
 * loadBlock reads a file and shares decodeBlock with callers that already hold the bytes. Decoding
 * checks size, magic, version, length, checksum and nesting in that order, so the CBOR reader runs
 * only on a payload that passed them all.
 */
#include "engine/store/block.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/file.h"
#include "engine/store/nesting.h"

namespace engine::store {
namespace {
// "HMBK", a format version, the payload length and the payload's CRC-32, both little-endian.
constexpr std::array<char, 4> kMagic{'H', 'M', 'B', 'K'};
constexpr std::uint8_t kVersion = 1;
// 13 bytes: the version sits at offset 4, the length at 5, the checksum at 9 and the payload
// starts at 13.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 4 + 4;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built once, on the first call: each entry is one byte value taken through eight shifts of
    // the reflected CRC-32 polynomial, so the loop below handles a byte per lookup.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

std::uint32_t getU32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    // The inner cast to an unsigned byte comes first, because a signed char of 0xFF would widen to
    // 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
    return v;
}
}  // namespace

bool saveBlock(const std::filesystem::path& path, const nlohmann::json& value) {
    // Has to come before to_cbor, which recurses into nested containers.
    if (!nestingWithin(value)) {
        logSaveFailure(path, "the value nests deeper than " + std::to_string(kMaxNesting) + " levels");
        return false;
    }
    std::vector<std::uint8_t> payload;
    try {
        payload = nlohmann::json::to_cbor(value);
    } catch (const nlohmann::json::exception& e) {
        logSaveFailure(path, e.what());
        return false;
    }
    // The header stores the length in 32 bits, so a larger size would be cut by the cast below.
    if (payload.size() > UINT32_MAX) {
        logSaveFailure(path, "the value is too large for a block");
        return false;
    }
    std::string bytes(kMagic.begin(), kMagic.end());
    bytes.reserve(kHeaderSize + payload.size());
    bytes.push_back(static_cast<char>(kVersion));
    putU32(bytes, static_cast<std::uint32_t>(payload.size()));
    putU32(bytes, crc32(payload.data(), payload.size()));
    bytes.append(payload.begin(), payload.end());
    return writeAtomic(path, bytes);
}

std::optional<nlohmann::json> loadBlock(const std::filesystem::path& path) {
    auto bytes = readAll(path);
    if (!bytes) return std::nullopt;
    return decodeBlock(*bytes);
}

std::optional<nlohmann::json> decodeBlock(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
    if (static_cast<std::uint8_t>(bytes[kMagic.size()]) != kVersion) return std::nullopt;
    const std::uint32_t length = getU32(bytes, kMagic.size() + 1);
    const std::uint32_t checksum = getU32(bytes, kMagic.size() + 5);
    // Extra bytes are refused as well as missing ones: a 20-byte input must state a length of 7.
    // The size check above keeps the subtraction from wrapping.
    if (bytes.size() - kHeaderSize != length) return std::nullopt;
    const auto* payload = reinterpret_cast<const std::uint8_t*>(bytes.data()) + kHeaderSize;
    if (crc32(payload, length) != checksum) return std::nullopt;
    if (!cborNestingWithin({payload, length})) return std::nullopt;
    try {
        // The first flag demands that the whole payload is used up; the second makes a parse error
        // return a discarded value instead of throwing.
        auto value = nlohmann::json::from_cbor(payload, payload + length, true, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine::store
