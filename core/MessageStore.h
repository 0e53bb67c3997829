#pragma once

#include <bitset>
#include <cstddef>
#include <new>
#include <string>

// A fixed array of byte strings, all empty until written. A slot's string is made when the slot
// is first reached, so the store, static and zero-filled, dirties no memory of slots never used.
template <std::size_t Capacity>
class TMessageStore {
 public:
  constexpr TMessageStore() = default;
  TMessageStore(const TMessageStore&) = delete;
  TMessageStore& operator=(const TMessageStore&) = delete;
  ~TMessageStore() { Clear(); }

  std::string& operator[](std::size_t slot) {
    if (!Made[slot]) {
      new (&Slots[slot].Text) std::string();
      Made[slot] = true;
    }
    return Slots[slot].Text;
  }
  static constexpr std::size_t size() { return Capacity; }

  // Every slot empty again, its string released.
  void Clear() {
    for (std::size_t slot = 0; slot < Capacity; ++slot)
      if (Made[slot]) Slots[slot].Text.~basic_string();
    Made.reset();
  }

 private:
  // Holds Unmade, a zero byte, until the slot's string is made in its place.
  union TSlot {
    constexpr TSlot() : Unmade() {}
    ~TSlot() {}
    char Unmade;
    std::string Text;
  };
  TSlot Slots[Capacity];
  std::bitset<Capacity> Made;
};
