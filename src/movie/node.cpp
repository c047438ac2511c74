/*
 * Reads values out of a parsed YAML tree with checks, and turns a wrong or absent one into a
 * Problem with its line. Looking up a key marks the child it finds, or notes the absent key on the
 * map. unknown_keys later reports unmarked children and uses those notes to suggest a spelling, so
 * it has to run after the reading is done. These marks live in the tree itself, which Nodes reach
 * by plain pointer, so a Document must outlive its Nodes.
 */
#include "movie/node.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace tolva {

namespace {

using Type = NodeData::Type;

constexpr int last_frame = 20'000;  // Far beyond any real movie.

/// Letters put in, left out, changed or swapped.
std::size_t slips_between(std::string_view a, std::string_view b) {
  // d[i][j] is the fewest slips between the first i letters of `a` and the first j of `b`; row and
  // column 0 stand for an empty side.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t changed = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, changed});
      // Two neighbours swapped count as one slip, not two changes: for "lien" and "line", d[4][4]
      // becomes d[2][2] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

void find_unknown_keys(const NodeData& data, std::vector<Problem>& problems) {
  for (const NodeData& child : data.children) {
    // Nothing below an unknown key is searched, as its own report comes first. List items are not
    // marked, so the search goes into them regardless.
    if (data.type == Type::map && !child.asked_for) {
      const std::string meant = likely_meant(child.key, data.absent_keys_asked);
      problems.emplace_back(child.line, "unknown key \"" + child.key + "\"" +
                                            (meant.empty() ? "" : ": did you mean " + meant + "?"));
    } else {
      find_unknown_keys(child, problems);
    }
  }
}

/// The number that `digits` spell out, if they spell out one.
std::optional<double> number_in(const std::string& digits) {
  const char* end = digits.data() + digits.size();
  double value = 0;
  const auto read = std::from_chars(digits.data(), end, value);
  // Characters left over, as in "12px", refuse the whole text. NaN is refused here because the
  // callers' range checks would let it through: each comparison with it is false.
  if (read.ec != std::errc{} || read.ptr != end || std::isnan(value)) return std::nullopt;
  return value;
}

bool is_name_letter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool holds_word(std::string_view text, std::string_view word) {
  // A hit inside a longer name does not end the search: in "blinker blink", the one at 0 fails on
  // the "e" after it, and the next, at 8, counts.
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !is_name_letter(text[at - 1])) &&
        (end == text.size() || !is_name_letter(text[end]))) {
      return true;
    }
  }
  return false;
}

// `apart_from` is left out of maps at every depth, and the keys themselves are not searched.
bool data_mentions(const NodeData& data, std::string_view word, std::string_view apart_from) {
  if (data.type == Type::text) return holds_word(data.text, word);
  return std::ranges::any_of(data.children, [&](const NodeData& child) {
    return !(data.type == Type::map && !apart_from.empty() && child.key == apart_from) &&
           data_mentions(child, word, apart_from);
  });
}

}  // namespace

std::string likely_meant(std::string_view word, const std::vector<std::string>& candidates) {
  // One slip in a short word, and one more for every four letters after that.
  const std::size_t most = 1 + (word.size() > 4 ? (word.size() - 4) / 4 : 0);
  std::string best;
  // Starting one above the limit makes `<` enforce it and keep the earliest of equals. "backdorp"
  // has 8 letters, so `most` is 2 and `fewest` starts at 3; "backdrop", one swap away, is taken.
  std::size_t fewest = most + 1;
  for (const std::string& candidate : candidates) {
    if (const std::size_t slips = slips_between(word, candidate); slips < fewest) {
      fewest = slips;
      best = candidate;
    }
  }
  return best;
}

Node::Node(const NodeData* data, std::string key, int line)
    : data_(data), key_(std::move(key)), line_(data != nullptr ? data->line : line) {}

bool Node::is_text() const {
  return data_ != nullptr && data_->type == Type::text;
}

bool Node::is_list() const {
  return data_ != nullptr && data_->type == Type::list;
}

bool Node::is_map() const {
  return data_ != nullptr && data_->type == Type::map;
}

bool Node::is(std::string_view text) const {
  return is_text() && data_->text == text;
}

void Node::fail(const std::string& why) const {
  // An absent node drops `why`, so require() can pass an empty one.
  if (data_ == nullptr) throw Problem(line_, "\"" + key_ + "\" is missing");
  throw Problem(line_, key_.empty() ? why : key_ + ": " + why);
}

bool Node::has(std::string_view key) const {
  if (!is_map()) return false;
  // Finding a key here does not mark it as asked for; reading it through [] or entries() does.
  if (std::ranges::count(data_->children, key, &NodeData::key) > 0) return true;
  // What a reader looks for is what a misspelt key most likely meant.
  auto& asked = data_->absent_keys_asked;
  if (std::ranges::find(asked, key) == asked.end()) asked.emplace_back(key);
  return false;
}

void Node::require(std::string_view key) const {
  if (!has(key)) (*this)[key].fail("");
}

Node Node::operator[](std::string_view key) const {
  // An absent key, or a node that is no map, gives an absent Node with this node's line, so
  // look-ups can be chained and fail only where a value is needed.
  if (!has(key)) return {nullptr, std::string(key), line_};
  const NodeData& child = *std::ranges::find(data_->children, key, &NodeData::key);
  child.asked_for = true;
  return {&child, child.key, line_};
}

std::vector<Node> Node::items() const {
  if (data_ == nullptr || is("none")) return {};
  if (!is_list()) return {*this};
  std::vector<Node> items;
  for (const NodeData& child : data_->children) items.push_back({&child, key_, line_});
  return items;
}

std::vector<Node> Node::entries() const {
  if (data_ == nullptr) return {};
  if (!is_map()) fail("expected keys with values");
  std::vector<Node> entries;
  for (const NodeData& child : data_->children) {
    // This marks one level only: keys inside the values still have to be asked for.
    child.asked_for = true;
    entries.push_back({&child, child.key, line_});
  }
  return entries;
}

bool Node::mentions(std::string_view word, std::string_view apart_from) const {
  return data_ != nullptr && !word.empty() && data_mentions(*data_, word, apart_from);
}

std::vector<std::string> Node::keys() const {
  std::vector<std::string> keys;
  if (is_map()) {
    for (const NodeData& child : data_->children) keys.push_back(child.key);
  }
  return keys;
}

std::string Node::text() const {
  if (!is_text()) fail("expected a text");
  return data_->text;
}

std::string Node::text(std::string_view fallback) const {
  // A key with nothing after it is a present, empty text, so it gives "" and not the fallback.
  return *this ? text() : std::string(fallback);
}

std::vector<std::string> Node::texts() const {
  std::vector<std::string> texts;
  for (const Node& item : items()) texts.push_back(item.text());
  return texts;
}

double Node::number() const {
  const std::string digits = text();
  const std::optional<double> value = number_in(digits);
  if (!value || std::abs(*value) > last_frame) fail("expected a number, not \"" + digits + "\"");
  return *value;
}

double Node::number(double least, double most) const {
  const std::optional<double> value = is_text() ? number_in(data_->text) : std::nullopt;
  if (!value || *value < least || *value > most) {
    std::ostringstream why;
    why << "expected a number from " << least << " to " << most;
    fail(why.str());
  }
  return *value;
}

int Node::whole(int least, int most) const {
  const double value = number();
  // "2.0" passes as 2, while "2.5" is refused instead of being cut short by the cast.
  if (value != std::floor(value) || value < least || value > most) {
    fail("expected a whole number from " + std::to_string(least) + " to " + std::to_string(most));
  }
  return static_cast<int>(value);
}

int Node::frame() const {
  return whole(1, last_frame);
}

int Node::key_as_frame() const {
  const NodeData key{.line = line_, .text = key_};
  return Node(&key, key_, line_).frame();
}

std::vector<int> Node::frames() const {
  std::vector<int> frames;
  for (const Node& item : items()) frames.push_back(item.frame());
  return frames;
}

Span Node::span() const {
  const std::vector<int> ends = frames();
  // Emptiness is tested first because front() needs an element. A single frame 7 gives {7, 7}, and
  // [9, 3] fails.
  if (ends.empty() || ends.size() > 2 || ends.front() > ends.back()) fail("expected [first, last]");
  return {ends.front(), ends.back()};
}

Point Node::point() const {
  const std::vector<Node> numbers = items();
  if (numbers.size() != 2) fail("expected [across, down]");
  return {numbers[0].number(), numbers[1].number()};
}

Size Node::size() const {
  const std::vector<Node> sides = items();
  if (sides.size() != 2) fail("expected [width, height]");
  return {sides[0].number(), sides[1].number()};
}

bool Node::flag(bool fallback) const {
  // choice() gives its first value, here yes, for an absent node, so absence has to be handled
  // before it is called.
  return *this ? choice<bool>({{"yes", true}, {"no", false}, {"true", true}, {"false", false}})
               : fallback;
}

std::vector<Problem> Node::unknown_keys() const {
  std::vector<Problem> problems;
  if (data_ != nullptr) find_unknown_keys(*data_, problems);
  return problems;
}

void Node::refuse_unknown_keys() const {
  const std::vector<Problem> unknown = unknown_keys();
  if (!unknown.empty()) throw unknown.front();
}

// Copies of a Document share one tree, and with it the marks of what was asked for.
Document::Document(std::string_view yaml)
    : root_(std::make_shared<const NodeData>(parse_yaml(yaml))) {}

Node Document::root() const {
  return {root_.get(), "", 1};
}

}  // namespace tolva
