#pragma once
// What the device keeps of one costume: whether it is owned, its price and its style stats.

#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace Game {

class CostumePrice {
public:
    // Stored by number in saved files.
    enum class Type : int { Free = 0, Coin = 1, Gem = 2, Reward = 3 };

    CostumePrice() = default;
    CostumePrice(Type type, int value) : _type(type), _value(value) {}

    Type type() const { return _type; }
    int value() const { return _value; }
    bool isFree() const { return _type == Type::Free; }
    bool operator==(const CostumePrice&) const = default;

    friend void to_json(nlohmann::json& j, const CostumePrice& p);
    friend void from_json(const nlohmann::json& j, CostumePrice& p);

private:
    Type _type = Type::Free;
    int _value = 0;
};

class CostumeStats {
public:
    CostumeStats() = default;
    CostumeStats(int elegant, int comfortable, int active, int luxury, int sexy)
        : _elegant(elegant), _comfortable(comfortable), _active(active), _luxury(luxury), _sexy(sexy) {}

    int elegant() const { return _elegant; }
    int comfortable() const { return _comfortable; }
    int active() const { return _active; }
    int luxury() const { return _luxury; }
    int sexy() const { return _sexy; }
    // The sum of the products of like stats.
    int MultipleWith(const CostumeStats& other) const;
    bool operator==(const CostumeStats&) const = default;

    friend void to_json(nlohmann::json& j, const CostumeStats& s);
    friend void from_json(const nlohmann::json& j, CostumeStats& s);

private:
    int _elegant = 0;
    int _comfortable = 0;
    int _active = 0;
    int _luxury = 0;
    int _sexy = 0;
};

class CostumeData {
public:
    // Owned when unlocked or free.
    bool isUnlocked() const { return _isUnlocked || _price.isFree(); }
    void Unlock() { _isUnlocked = true; }

    const CostumePrice& price() const { return _price; }
    void setPrice(CostumePrice price) { _price = price; }
    // A zero record is made when the entry has none.
    CostumeStats& stats();
    void setStats(CostumeStats stats) { _stats = stats; }

    friend void to_json(nlohmann::json& j, const CostumeData& d);
    friend void from_json(const nlohmann::json& j, CostumeData& d);

private:
    bool _isUnlocked = false;
    CostumePrice _price;
    std::optional<CostumeStats> _stats = CostumeStats();
};

}  // namespace Game
