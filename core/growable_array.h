// A small array of plain values that grows as it is filled, on malloc: the
// programs keep the C++ runtime's containers, and the exception machinery
// they bring, out of their memory. Should memory run out, it keeps what it
// holds and says so; the caller carries on with that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>

namespace corvale {

template <typename T>
class TGrowableArray {
  static_assert(std::is_trivially_copyable_v<T>, "its items are moved by realloc");

 public:
  constexpr TGrowableArray() = default;
  ~TGrowableArray() { std::free(items_); }
  TGrowableArray(const TGrowableArray&) = delete;
  TGrowableArray& operator=(const TGrowableArray&) = delete;
  TGrowableArray(TGrowableArray&& other) noexcept { TakeFrom(other); }
  TGrowableArray& operator=(TGrowableArray&& other) noexcept {
    if (this != &other) {
      std::free(items_);
      TakeFrom(other);
    }
    return *this;
  }

  // Room for count items in all. It at least doubles the room it grows,
  // so a run of appends copies seldom. False, holding what it held, when
  // memory runs out.
  bool Reserve(std::size_t count) {
    if (count <= room_) return true;
    std::size_t grown = count;
    if (room_ <= SIZE_MAX / 2 && 2 * room_ > count) grown = 2 * room_;
    if (grown > SIZE_MAX / sizeof(T)) return false;
    void* moved = std::realloc(items_, grown * sizeof(T));
    if (moved == nullptr) return false;
    items_ = static_cast<T*>(moved);
    room_ = grown;
    return true;
  }

  // Appends all count items, or none when no room can be made for them.
  bool Append(const T* items, std::size_t count) {
    if (count > SIZE_MAX - size_ || !Reserve(size_ + count)) return false;
    if (count > 0) std::memcpy(items_ + size_, items, count * sizeof(T));
    size_ += count;
    return true;
  }
  bool Push(const T& item) { return Append(&item, 1); }

  // Counts up to count more items, which the caller wrote into the room
  // past Size() (a formatter writing in place).
  void Extend(std::size_t count) { size_ += count < room_ - size_ ? count : room_ - size_; }

  // Keeps the first size items; the room stays for the next fill.
  void Truncate(std::size_t size) {
    if (size < size_) size_ = size;
  }
  void Clear() { size_ = 0; }

  T* Data() { return items_; }
  const T* Data() const { return items_; }
  std::size_t Size() const { return size_; }
  std::size_t Room() const { return room_; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  std::span<const T> View() const { return {items_, size_}; }

 private:
  void TakeFrom(TGrowableArray& other) {
    items_ = other.items_;
    size_ = other.size_;
    room_ = other.room_;
    other.items_ = nullptr;
    other.size_ = other.room_ = 0;
  }

  T* items_ = nullptr;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
};

}  // namespace corvale
