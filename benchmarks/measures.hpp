// What is measured, and how the figures are kept.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "support/virtual_screen.hpp"

namespace tolva::bench {

using Stems = std::vector<std::string>;
using testing::VirtualScreen;

/// One line of the table.
struct Row {
  std::string what;
  double figure;
  double limit;
  std::string unit;
  std::string remark;
};
using Rows = std::vector<Row>;

/// Figures of one kind, which remember where the largest was taken.
class Samples {
 public:
  void add(double figure, const std::string& where = {}) {
    if (figures_.empty() || figure > worst_)
      std::tie(worst_, worst_place_) = std::pair(figure, where);
    figures_.push_back(figure);
  }

  std::string count() const { return std::to_string(figures_.size()); }
  double worst() const { return worst_; }
  const std::string& worst_place() const { return worst_place_; }
  double percentile(int percent) {
    if (figures_.empty()) return 0;
    const auto nth = figures_.begin() + (std::ssize(figures_) - 1) * percent / 100;
    std::ranges::nth_element(figures_, nth);
    return *nth;
  }

 private:
  std::vector<double> figures_;
  double worst_ = 0;
  std::string worst_place_;
};

/// By the clock on the wall.
double milliseconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

inline std::string decimal(double figure) {
  std::array<char, 32> digits{};
  std::snprintf(digits.data(), digits.size(), "%.*f", figure < 10 && figure != 0 ? 2 : 1, figure);
  return digits.data();
}

// These watch the program `tolva` from outside.
Rows first_picture(VirtualScreen& screen);
Rows click_and_rest(VirtualScreen& screen);

// These play in this process, in a real window on the screen that DISPLAY names.
Rows peak_memory(const Stems& stems);
Rows lessons(const Stems& stems);
Rows tracing();

}  // namespace tolva::bench
