#pragma once
// The player's saved outfit list: add, count, remove and choose the current one.

namespace Game {

class CharacterHelper {
public:
    // Appends an outfit without costumes (the base outfit).
    static void Add();
    static int GetCount();
    // Removes the outfit when the index is within the list.
    static void Remove(int index);
    // Stores the current outfit index as given; readers clamp it.
    static void SetCurrent(int index);
};

}  // namespace Game
