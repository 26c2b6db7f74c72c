#include "screen/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace flonk {

namespace {

constexpr int kDigits = 7;
// Enough places for every float's exact decimal expansion, so rounding sees the true value.
constexpr int kExactPlaces = 112;

struct Decimal {
  std::string digits;  // d1 ... dn, no trailing zeros
  int point = 0;       // value = 0.d1...dn x 10^point
};

// The magnitude rounded half up to kDigits significant digits.
Decimal Round(float magnitude) {
  char exact[kExactPlaces + 16];
  std::snprintf(exact, sizeof exact, "%.*e", kExactPlaces, static_cast<double>(magnitude));
  // exact is "d.ddd...e+XX": the first digit, the point, the rest, the exponent.
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, kDigits - 1);
  Decimal result{digits, std::atoi(std::strchr(exact, 'e') + 1) + 1};
  if (exact[kDigits + 1] >= '5') {
    int at = kDigits - 1;
    while (at >= 0 && result.digits[static_cast<std::size_t>(at)] == '9') {
      result.digits[static_cast<std::size_t>(at--)] = '0';
    }
    if (at < 0) {
      result.digits = "1";
      ++result.point;
    } else {
      ++result.digits[static_cast<std::size_t>(at)];
    }
  }
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

std::string PlainForm(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.point >= n) return d.digits + std::string(static_cast<std::size_t>(d.point - n), '0');
  if (d.point > 0) {
    const auto whole = static_cast<std::size_t>(d.point);
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
  }
  return "." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
}

std::string ExponentForm(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int exponent = d.point - 1;
  std::string places = std::to_string(std::abs(exponent));
  if (places.size() < 2) places.insert(0, "0");
  return text + "E" + (exponent < 0 ? "-" : "+") + places;
}

}  // namespace

std::string NumberText(float value) {
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  if (value == 0) return sign + "0";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NaN" : "Inf");
  const Decimal d = Round(std::fabs(value));
  const int n = static_cast<int>(d.digits.size());
  const bool plain = d.point <= kDigits && d.point - n >= -kDigits;
  return sign + (plain ? PlainForm(d) : ExponentForm(d));
}

}  // namespace flonk
