#pragma once
// A puzzle cell address: I is the row (0 at the top, growing downward), J the column.

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Game::RoomSort {

struct Coordinate {
    int I = 0;
    int J = 0;

    constexpr Coordinate Up() const { return {I - 1, J}; }
    constexpr Coordinate Down() const { return {I + 1, J}; }
    constexpr Coordinate Left() const { return {I, J - 1}; }
    constexpr Coordinate Right() const { return {I, J + 1}; }

    constexpr Coordinate operator+(Coordinate o) const { return {I + o.I, J + o.J}; }
    constexpr Coordinate operator-(Coordinate o) const { return {I - o.I, J - o.J}; }
    constexpr bool operator==(const Coordinate&) const = default;

    // "(I,J)".
    std::string ToString() const { return "(" + std::to_string(I) + "," + std::to_string(J) + ")"; }
};

// {"I": .., "J": ..}; a missing field reads as 0.
void to_json(nlohmann::json& j, const Coordinate& c);
void from_json(const nlohmann::json& j, Coordinate& c);

}  // namespace Game::RoomSort

template <>
struct std::hash<Game::RoomSort::Coordinate> {
    std::size_t operator()(const Game::RoomSort::Coordinate& c) const noexcept {
        const std::size_t h = std::hash<int>{}(c.I);
        return h ^ (std::hash<int>{}(c.J) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
