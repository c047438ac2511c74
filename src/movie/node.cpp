#include "movie/node.hpp"

#include <charconv>
#include <cmath>

namespace tolva {

namespace {

using Type = NodeData::Type;

constexpr int last_frame = 20'000;  // Far beyond any real movie.

void find_unknown_keys(const NodeData& data, std::vector<Problem>& problems) {
  for (const NodeData& child : data.children) {
    if (data.type == Type::map && !child.asked_for) {
      problems.emplace_back(child.line, "unknown key \"" + child.key + "\"");
    } else {
      find_unknown_keys(child, problems);
    }
  }
}

}  // namespace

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
  if (data_ == nullptr) throw Problem(line_, "\"" + key_ + "\" is missing");
  throw Problem(line_, key_.empty() ? why : key_ + ": " + why);
}

bool Node::has(std::string_view key) const {
  return is_map() && std::ranges::count(data_->children, key, &NodeData::key) > 0;
}

void Node::require(std::string_view key) const {
  if (!has(key)) (*this)[key].fail("");
}

Node Node::operator[](std::string_view key) const {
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
    child.asked_for = true;
    entries.push_back({&child, child.key, line_});
  }
  return entries;
}

std::string Node::text() const {
  if (!is_text()) fail("expected a text");
  return data_->text;
}

std::string Node::text(std::string_view fallback) const {
  return *this ? text() : std::string(fallback);
}

std::vector<std::string> Node::texts() const {
  std::vector<std::string> texts;
  for (const Node& item : items()) texts.push_back(item.text());
  return texts;
}

double Node::number() const {
  const std::string digits = text();
  const char* end = digits.data() + digits.size();
  double value = 0;
  const auto read = std::from_chars(digits.data(), end, value);
  if (read.ec != std::errc{} || read.ptr != end || !(std::abs(value) <= last_frame)) {
    fail("expected a number, not \"" + digits + "\"");
  }
  return value;
}

int Node::whole(int least, int most) const {
  const double value = number();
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
  return *this ? choice<bool>({{"yes", true}, {"no", false}, {"true", true}, {"false", false}})
               : fallback;
}

Document::Document(std::string_view yaml)
    : root_(std::make_shared<const NodeData>(parse_yaml(yaml))) {}

Node Document::root() const {
  return {root_.get(), "", 1};
}

std::vector<Problem> Document::unknown_keys() const {
  std::vector<Problem> problems;
  find_unknown_keys(*root_, problems);
  return problems;
}

}  // namespace tolva
