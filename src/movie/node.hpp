// Checked access to a YAML file. Whatever is not as expected is a Problem that names its line.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "movie/yaml_tree.hpp"
#include "timeline/symbol.hpp"

namespace tolva {

/// A value in a Document, or the absence of one. An accessor without a fallback needs the value.
class Node {
 public:
  explicit operator bool() const { return data_ != nullptr; }
  bool is_text() const;
  bool is_list() const;
  bool is_map() const;
  /// Whether it is exactly this text.
  bool is(std::string_view text) const;
  int line() const { return line_; }
  /// The key under which it stands in a map.
  const std::string& key() const { return key_; }
  int key_as_frame() const;

  /// A map's value. Asking for it is what makes the key a known one.
  Node operator[](std::string_view key) const;
  bool has(std::string_view key) const;
  /// Fails unless it has `key`.
  void require(std::string_view key) const;
  /// For what has a short form: the value under `key` of a map, or else the node itself.
  Node or_self(std::string_view key) const { return is_map() ? (*this)[key] : *this; }
  /// A list's items. A single value is a list of one; an absent value or `none`, of none.
  std::vector<Node> items() const;
  /// All of a map's values, in the order of the file.
  std::vector<Node> entries() const;
  /// A map's keys, in the order of the file. Unlike `entries`, this asks for none of them.
  std::vector<std::string> keys() const;
  /// Whether a text in it or below it holds `word` as a whole name (so "parent.blink" holds
  /// "blink"), leaving out what stands under `apart_from`. Like `keys`, it asks for nothing.
  bool mentions(std::string_view word, std::string_view apart_from = {}) const;

  std::string text() const;
  std::string text(std::string_view fallback) const;
  std::vector<std::string> texts() const;
  double number() const;
  double number(double fallback) const { return *this ? number() : fallback; }
  double number(double least, double most) const;
  int whole(int least, int most) const;
  int whole(int least, int most, int fallback) const {
    return *this ? whole(least, most) : fallback;
  }
  /// Frames to wait, as a hint does for the class to try first: up to five minutes, the time to
  /// copy a few sentences into the exercise book.
  int wait(int fallback) const { return whole(0, 5 * 60 * frames_per_second, fallback); }
  int frame() const;
  int frame(int fallback) const { return *this ? frame() : fallback; }
  std::vector<int> frames() const;
  /// `[first, last]`, or a single frame.
  Span span() const;
  /// `[x, y]`.
  Point point() const;
  /// `[width, height]`.
  Size size() const;
  bool flag(bool fallback) const;

  /// The value that its text stands for; the first if it is absent.
  template <class T>
  T choice(std::initializer_list<std::pair<std::string_view, T>> choices) const {
    std::string names;
    for (const auto& [name, value] : choices) {
      if (!*this || is(name)) return value;
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
    fail("expected one of: " + names);
  }

  [[noreturn]] void fail(const std::string& why) const;

  /// The keys in it or below it that nobody has asked for: misspelt, or in the wrong place.
  std::vector<Problem> unknown_keys() const;
  /// Fails at the first of them, for what is read entry by entry, each whole or not at all.
  void refuse_unknown_keys() const;

 private:
  friend class Document;
  Node(const NodeData* data, std::string key, int line);

  const NodeData* data_;
  std::string key_;
  int line_;
};

/// Of `candidates`, the one that `word` is most likely a slip of the keyboard for; "" if none is.
std::string likely_meant(std::string_view word, const std::vector<std::string>& candidates);

class Document {
 public:
  explicit Document(std::string_view yaml);

  Node root() const;
  std::vector<Problem> unknown_keys() const { return root().unknown_keys(); }

 private:
  std::shared_ptr<const NodeData> root_;
};

}  // namespace tolva
