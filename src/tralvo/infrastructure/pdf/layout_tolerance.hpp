#pragma once

namespace tralvo::infrastructure::pdf {

// Heights and widths are sums of decimal fractions; a box this much too big
// still counts as fitting.
inline constexpr double kLayoutTolerance = 1e-6;

}  // namespace tralvo::infrastructure::pdf
