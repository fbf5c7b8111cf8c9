/*
 * Measures how deeply JSON values, JSON text and CBOR bytes nest, using loops and heap-held stacks
 * so that deep input cannot exhaust the call stack. The text check just counts brackets and leaves
 * syntax to the parser, while the CBOR check must follow lengths and counts to find where each
 * item ends. parseJson shows the order callers need: measure first, then parse.
 */
#include "engine/store/nesting.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::store {

bool nestingWithin(const nlohmann::json& value, int limit) {
    // Each entry is a container and its depth.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        // Matters for the root alone, as the loop below queues only arrays and objects.
        if (!node->is_structured()) continue;
        if (depth > limit) return false;
        for (const auto& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

bool textNestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and a
            // bracket after it still counts as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Unmatched closing brackets never take the depth below zero; such text is left for
            // the parser to refuse.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// Walks one complete item and returns true when it ends, without looking at bytes after it. The
// open stack holds the unfinished containers, innermost last, so its size is the current depth.
bool cborNestingWithin(std::span<const std::uint8_t> bytes, int limit) {
    struct Frame {
        std::uint64_t left;  // items still to come; unused when indefinite
        bool indefinite;
    };
    std::vector<Frame> open;
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    // Reads the number in an item's head: below 24 it is the info itself, and 24 to 27 mean 1, 2,
    // 4 or 8 big-endian bytes follow. Info 25 with bytes 01 00 gives 256.
    auto argument = [&](std::uint8_t info, std::uint64_t& out) {
        if (info < 24) {
            out = info;
            return true;
        }
        if (info > 27) return false;
        const std::size_t n = std::size_t{1} << (info - 24);
        if (size - at < n) return false;
        out = 0;
        for (std::size_t k = 0; k < n; ++k) out = (out << 8) | bytes[at++];
        return true;
    };
    for (;;) {
        if (at >= size) return false;
        const std::uint8_t head = bytes[at++];
        const std::uint8_t major = head >> 5, info = head & 0x1F;
        std::uint64_t n = 0;
        bool itemDone = true;
        // A break may close only an indefinite container, which then counts as one finished item
        // of its parent.
        if (head == 0xFF) {
            if (open.empty() || !open.back().indefinite) return false;
            open.pop_back();
        } else if (major <= 1) {
            if (!argument(info, n)) return false;
        } else if (major <= 3) {
            if (info == 31) {
                // Chunks of the same kind, each of a definite length, up to a break.
                for (;;) {
                    if (at >= size) return false;
                    if (bytes[at] == 0xFF) {
                        ++at;
                        break;
                    }
                    const std::uint8_t chunk = bytes[at++];
                    // Compares with the bytes remaining, because adding a 64-bit length to the
                    // position could overflow.
                    if ((chunk >> 5) != major || !argument(chunk & 0x1F, n) || n > size - at) return false;
                    at += static_cast<std::size_t>(n);
                }
            } else {
                if (!argument(info, n) || n > size - at) return false;
                at += static_cast<std::size_t>(n);
            }
        } else if (major <= 5) {
            if (static_cast<int>(open.size()) + 1 > limit) return false;  // this container's own depth
            if (info == 31) {
                open.push_back({0, true});
                itemDone = false;
            } else {
                if (!argument(info, n)) return false;
                // Every item takes at least a byte, which also keeps the pair count from overflowing.
                if (n > size - at) return false;
                if (n > 0) {
                    // A map of n pairs holds 2n items. An empty container is not pushed, as it is
                    // already finished.
                    open.push_back({major == 5 ? n * 2 : n, false});
                    itemDone = false;
                }
            }
        } else if (major == 6) {
            if (!argument(info, n)) return false;
            itemDone = false;  // a tag prefixes the item that follows
        } else {
            if (info >= 24 && !argument(info, n)) return false;
        }
        if (!itemDone) continue;
        // A finished item may finish its parent, and so on outwards: in 81 81 00 the integer ends
        // the inner array, which ends the outer one, and the walk returns true. An indefinite
        // parent stops this, since it waits for its break.
        while (!open.empty() && !open.back().indefinite) {
            if (--open.back().left > 0) break;
            open.pop_back();
        }
        if (open.empty()) return true;
    }
}

std::optional<nlohmann::json> parseJson(std::string_view text) {
    if (!textNestingWithin(text)) return std::nullopt;
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace engine::store
