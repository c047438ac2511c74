#include "movie/yaml_tree.hpp"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_set>

namespace tolva {
namespace {

using Type = NodeData::Type;

// Far beyond any real movie, and small enough that a damaged file cannot exhaust the machine.
constexpr std::size_t deepest_nesting = 32;
constexpr std::size_t most_values = 50'000;
/// Seventeen times the course's longest, a teacher's note of 117. A longer text could not be read
/// on a slide, and laying it out would hold up the lesson.
constexpr std::size_t longest_text = 2000;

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
    if (value.size() > longest_text) {
      throw Problem(mark.line + 1, "a text may have at most " + std::to_string(longest_text) +
                                       " bytes, and this has " + std::to_string(value.size()));
    }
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
    std::unordered_set<std::string> keys;  // Those of a map so far, for a quick look-up.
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
      if (!holder.keys.insert(data.text).second) {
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

}  // namespace

NodeData parse_yaml(std::string_view yaml) {
  std::istringstream stream{std::string(yaml)};
  Builder builder;
  try {
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& error) {
    throw Unparsable(std::max(error.mark.line, 0) + 1, error.msg);
  }
  return std::move(builder.root);
}

}  // namespace tolva
