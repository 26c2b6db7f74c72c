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
  static constexpr std::size_t kFieldBytes = 4;

  SpriteImage() = default;
  explicit SpriteImage(std::size_t capacityBytes) : bytes_(capacityBytes, 0) {}
  // Room for exactly one w x h image.
  static SpriteImage ForSize(int w, int h) {
    return SpriteImage(kFieldBytes + static_cast<std::size_t>(w * h));
  }

  std::size_t Capacity() const { return bytes_.size(); }
  int Width() const { return Field(0) / 8; }
  int Height() const { return Field(2); }
  std::uint8_t Pixel(int x, int y) const { return bytes_[Offset(x, y)]; }

  // Writes the two fields; the caller has made sure the rows fit the capacity.
  void SetSize(int w, int h) {
    SetField(0, w * 8);
    SetField(2, h);
  }
  void SetPixel(int x, int y, std::uint8_t colour) { bytes_[Offset(x, y)] = colour; }

  // The whole buffer in the PC layout, fields first.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::size_t Offset(int x, int y) const {
    return kFieldBytes + static_cast<std::size_t>(y * Width() + x);
  }
  void SetField(std::size_t at, int value) {
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  }
  int Field(std::size_t at) const {
    return bytes_.size() < at + 2 ? 0 : bytes_[at] | (bytes_[at + 1] << 8);
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace flonk
