#pragma once
// A captured rectangle in the PC layout: a 16-bit width field holding w * 8, a 16-bit height
// field, both little-endian, then h rows of w colour bytes. Its capacity is fixed when it is
// made, as a caller-owned array would be.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flonk {

class SpriteImage {
 public:
  SpriteImage() = default;
  explicit SpriteImage(std::size_t capacityBytes) : bytes_(capacityBytes, 0) {}
  // Room for exactly one w x h image.
  static SpriteImage ForSize(int w, int h) {
    return SpriteImage(4 + static_cast<std::size_t>(w * h));
  }

  std::size_t Capacity() const { return bytes_.size(); }
  int Width() const { return Field(0) / 8; }
  int Height() const { return Field(2); }
  std::uint8_t Pixel(int x, int y) const { return bytes_[4 + y * Width() + x]; }

  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  int Field(std::size_t at) const {
    return bytes_.size() < at + 2 ? 0 : bytes_[at] | (bytes_[at + 1] << 8);
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace flonk
