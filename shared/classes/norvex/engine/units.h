#pragma once

namespace norvex {

inline constexpr double cnREPORT_UNITS = 10000;  // to the inch
inline constexpr double cnPOINTS_PER_INCH = 72;
inline constexpr double cnPIXELS_PER_INCH = 96;
inline constexpr double cnFACTOR = cnREPORT_UNITS / cnPIXELS_PER_INCH;
inline constexpr double cnPOINTS_PER_PIXELS = cnPOINTS_PER_INCH / cnPIXELS_PER_INCH;

// The bar that the report designer draws below every band, in report units.
inline constexpr double cnBAND_HEIGHT = 2083.333;

// Report definitions store lengths to three decimals, so lengths that are meant to be equal differ a little.
inline constexpr double kLengthTolerance = 0.002;

constexpr bool Exceeds(double length, double limit) {
  return length > limit + kLengthTolerance;
}

}  // namespace norvex
