#include "movie/node.hpp"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace tolva {

struct NodeData {
  enum class Type { text, list, map };
  Type type = Type::text;
  int line = 1;
  std::string text;
  std::string key;
  std::vector<NodeData> children;
  mutable bool asked_for = false;
};

namespace {

using Type = NodeData::Type;

// Far beyond any real movie, and small enough that a damaged file cannot exhaust the machine.
constexpr int last_frame = 20'000;
constexpr std::size_t deepest_nesting = 32;
constexpr std::size_t most_values = 50'000;

std::size_t count_values(const NodeData& data, std::size_t depth) {
  if (depth > deepest_nesting) throw Problem(data.line, "nested too deeply");
  std::size_t count = 1;
  for (const NodeData& child : data.children) count += count_values(child, depth + 1);
  return count;
}

/// Builds the tree straight from the parser's events, which is several times quicker than going
/// through the library's own nodes.
class Builder : public YAML::EventHandler {
 public:
  NodeData root;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    add({.line = mark.line + 1}, anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto found = anchors_.find(anchor);
    if (found == anchors_.end()) throw Problem(mark.line + 1, "a value cannot hold itself");
    values_ += count_values(found->second, open_.size());
    add(found->second, YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                const std::string& value) override {
    add({.line = mark.line + 1, .text = value}, anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open({Type::list, mark.line + 1}, anchor);
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open({Type::map, mark.line + 1}, anchor);
  }
  void OnSequenceEnd() override { close(); }
  void OnMapEnd() override { close(); }

 private:
  struct Open {
    NodeData data;
    YAML::anchor_t anchor;
    std::optional<NodeData> key;
  };

  void open(NodeData data, YAML::anchor_t anchor) {
    if (open_.size() >= deepest_nesting) throw Problem(data.line, "nested too deeply");
    open_.push_back({std::move(data), anchor});
  }

  void close() {
    Open done = std::move(open_.back());
    open_.pop_back();
    add(std::move(done.data), done.anchor);
  }

  void add(NodeData data, YAML::anchor_t anchor) {
    if (++values_ > most_values) throw Problem(data.line, "the file is too large");
    if (anchor != YAML::NullAnchor) anchors_[anchor] = data;
    if (open_.empty()) {
      root = std::move(data);
      return;
    }
    Open& holder = open_.back();
    if (holder.data.type == Type::map && !holder.key) {
      const auto& siblings = holder.data.children;
      if (std::ranges::find(siblings, data.text, &NodeData::key) != siblings.end()) {
        throw Problem(data.line, "\"" + data.text + "\" is given twice");
      }
      holder.key = std::move(data);
      return;
    }
    if (holder.key) data.line = holder.key->line;
    data.key = holder.key ? std::move(holder.key->text) : "";
    holder.key.reset();
    holder.data.children.push_back(std::move(data));
  }

  std::vector<Open> open_;
  std::map<YAML::anchor_t, NodeData> anchors_;
  std::size_t values_ = 0;
};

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
  for (const NodeData& child : data_->children) entries.push_back((*this)[child.key]);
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

Document::Document(std::string_view yaml) {
  std::istringstream stream{std::string(yaml)};
  Builder builder;
  try {
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& error) {
    throw Problem(std::max(error.mark.line, 0) + 1, error.msg);
  }
  root_ = std::make_shared<const NodeData>(std::move(builder.root));
}

Node Document::root() const {
  return {root_.get(), "", 1};
}

std::vector<Problem> Document::unknown_keys() const {
  std::vector<Problem> problems;
  find_unknown_keys(*root_, problems);
  return problems;
}

}  // namespace tolva
