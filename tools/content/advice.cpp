/*
 * Works out, from the raw text and the line where the parser gave up, which common slip to tell
 * the writer of. A problem that is not an Unparsable keeps its own line and words; for an
 * Unparsable, the text is split into lines and three searches run in turn: tabs in the
 * indentation, SlipFinder, then misaligned, with a general hint if none finds a slip. SlipFinder
 * is a small state machine that steps through a line by character, while its open brackets and
 * block text carry over between lines. The lines are views into the text, which must outlive them.
 */
#include "content/advice.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace tolva::content {
namespace {

struct IndentedLine {
  int number;
  int indent;             ///< In spaces.
  bool tabbed;            ///< Whether a tab stands among the spaces that indent it.
  std::string_view text;  ///< What follows the indentation.

  bool is_blank() const { return text.empty() || text.front() == '#'; }
};

// Blank lines are kept, so that `number` stays the line's place in the file, counted from 1. A
// line break at the very end adds no further line. A tab counts as one column of the indent.
std::vector<IndentedLine> lines_in(std::string_view yaml) {
  std::vector<IndentedLine> lines;
  for (int number = 1; !yaml.empty(); ++number) {
    const std::size_t end = std::min(yaml.find('\n'), yaml.size());
    std::string_view text = yaml.substr(0, end);
    yaml.remove_prefix(std::min(end + 1, yaml.size()));
    if (text.ends_with('\r')) text.remove_suffix(1);
    const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
    const bool tabbed = text.substr(0, indent).find('\t') != std::string_view::npos;
    lines.push_back({number, static_cast<int>(indent), tabbed, text.substr(indent)});
  }
  return lines;
}

bool is_one_of(char c, std::string_view these) {
  return these.find(c) != std::string_view::npos;
}

std::string_view without_outer_spaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// Reads the file as its writer would, token by token, and stops at the first of the usual slips.
class SlipFinder {
 public:
  SlipFinder(const std::vector<IndentedLine>& lines, Keys keys) : lines_(lines), keys_(keys) {}

  // Lines after `last_line` are not read, so a bracket that is still open there counts as never
  // closed.
  std::optional<Advice> find(int last_line) {
    for (const IndentedLine& line : lines_) {
      if (line.number > last_line) break;
      if (skips(line)) continue;
      if (auto slip = read(line)) return slip;
    }
    if (!open_.empty() && open_.front().line <= last_line) return never_closed();
    return std::nullopt;
  }

 private:
  enum class State { start, plain, after };

  struct Opening {
    char bracket;
    int line;
    int indent;  ///< That of its line. What it holds may go on over lines indented further.
  };

  // Blames the outermost open bracket, because the line that it stands on is where the unclosed
  // value began. `open_` must not be empty.
  Advice never_closed() const {
    const Opening& first = open_.front();
    const char closing = first.bracket == '[' ? ']' : '}';
    return {first.line,
            std::string("the ") + first.bracket + " on this line is never closed. End " +
                (first.bracket == '[' ? "the list" : "what it holds") + " with " + closing + "."};
  }

  bool in_flow() const { return !open_.empty(); }

  /// Where the key of a line begins, after the dashes of the list items that hold it.
  static int key_column(const IndentedLine& line) {
    int column = line.indent;
    for (std::string_view text = line.text; text.starts_with("- "); text.remove_prefix(2)) {
      column += 2;
    }
    return column;
  }

  /// Blank lines, comments, and the lines of a block of text after `|` or `>`.
  bool skips(const IndentedLine& line) {
    // Tested before the block of text, so that an empty line within the block, whose indent is 0,
    // does not end it.
    if (line.is_blank()) return true;
    if (block_text_ && line.indent > *block_text_) return true;
    block_text_.reset();
    return false;
  }

  /// What the value is called: a heading, a title, or in a file of recordings, the text.
  std::string noun() const { return key_.empty() || keys_ == Keys::names ? "text" : key_; }
  std::string a_noun() const {
    const std::string word = noun();
    return (std::string_view("aeiou").find(word.front()) != std::string_view::npos ? "an " : "a ") +
           word;
  }
  std::string the_noun() const {
    return keys_ == Keys::names && !key_.empty() ? "the text of " + key_ : "the " + noun();
  }

  std::optional<Advice> read(const IndentedLine& line) {
    // What stands in brackets must be indented further than the key that holds them. After "items:
    // [a, b" at column 0, a line "title: x" at column 0 therefore shows that the list was left
    // open, and the advice names the earlier line.
    if (in_flow() && line.indent <= open_.front().indent) return never_closed();
    // Outside brackets a line is read afresh. Inside them the state and the key carry on from the
    // line before, so that a list may run over several lines.
    if (!in_flow()) {
      state_ = State::start;
      in_value_ = false;
      key_.clear();
      if (line.text.starts_with("---")) return std::nullopt;
      // Catches "-milk" and advises "- milk". A lone dash, a second dash and a negative number
      // such as "-5" are let through.
      if (line.text.size() > 1 && line.text[0] == '-' && line.text[1] != ' ' &&
          line.text[1] != '-' && !std::isdigit(static_cast<unsigned char>(line.text[1]))) {
        return Advice{line.number,
                      "put a space after the dash that begins a list item, like this: - " +
                          std::string(line.text.substr(1))};
      }
    }
    line_ = &line;
    for (at_ = 0; at_ < line.text.size();) {
      std::optional<Advice> slip;
      switch (state_) {
        case State::start:
          slip = at_start();
          break;
        case State::plain:
          slip = in_plain();
          break;
        case State::after:
          slip = after_value();
          break;
      }
      if (slip || at_ == std::string_view::npos) return slip;
    }
    return std::nullopt;
  }

  // Each of these reads on from `at_`, and sets it to npos where the rest of the line is no matter.

  char here() const { return line_->text[at_]; }
  // The end of the line counts as a space, so a lone "-" passes for the dash of a list item.
  char next() const { return at_ + 1 < line_->text.size() ? line_->text[at_ + 1] : ' '; }
  /// The text from `from` to the end of its value.
  std::string_view words_from(std::size_t from) const {
    // Inside brackets a value stops at the first comma or closing bracket; outside them it runs to
    // the end of the line, commas and all.
    const std::string_view words = line_->text.substr(from);
    return without_outer_spaces(in_flow() ? words.substr(0, words.find_first_of(",]}")) : words);
  }
  Advice slip(std::string words) const { return {line_->number, std::move(words)}; }

  std::optional<Advice> at_start() {
    const char c = here();
    if (c == ' ') {
      ++at_;
    } else if (c == '#') {
      at_ = std::string_view::npos;
    } else if (c == '"' || c == '\'') {
      const std::size_t closing = line_->text.find(c, at_ + 1);
      if (closing == std::string_view::npos) {
        return slip("the quote that begins " + the_noun() + " is never closed. End the text with " +
                    c + ".");
      }
      at_ = closing + 1;
      state_ = State::after;
      ended_by_ = c;
    } else if (c == '[' || c == '{') {
      // The column of the key is kept, not that of the dash. For "- items: [" at indent 0 it is 2,
      // so a next key of the same item, at column 2, already shows that the bracket is open too
      // long.
      open_.push_back({c, line_->number, key_column(*line_)});
      // What follows the bracket may be a key of its own. Without this, the second colon of "{a:
      // {b: c}}" would be taken for one inside the value of a.
      in_value_ = false;
      ++at_;
    } else if (in_flow() && (c == ']' || c == '}' || c == ',')) {
      return close_or_next(c);
    } else if (!in_flow() && c == '-' && next() == ' ') {
      at_ += 2;
    } else if (!in_flow() && in_value_ && (c == '|' || c == '>')) {
      // Lines indented further than this one are the text itself, where colons, quotes and
      // brackets mean nothing. They are passed over by `skips` until a line comes back to this
      // indent or less.
      block_text_ = line_->indent;
      at_ = std::string_view::npos;
    } else if (c == '&' || c == '!') {
      // The state stays at `start`, so the value after the space is read like any other. With no
      // space, nothing is left to read on this line.
      at_ = line_->text.find(' ', at_);  // An anchor or a tag comes before the value.
    } else if (c == '*' || c == '@' || c == '`') {
      return at_alias_or_sign();
    } else {
      plain_start_ = at_;
      state_ = State::plain;
    }
    return std::nullopt;
  }

  std::optional<Advice> at_alias_or_sign() {
    const char c = here();
    const std::size_t name_end =
        std::min(line_->text.find_first_of(" ,]}", at_), line_->text.size());
    // Tells an alias from text that happens to begin with a star: "*intro" leaves nothing after
    // the name and is accepted, while "*very* big" leaves "big" and must be quoted. The signs @
    // and ` are refused whatever follows.
    const std::string_view rest = words_from(name_end);
    if (c == '*' && (rest.empty() || rest.starts_with('#'))) {
      at_ = name_end;  // It stands for a value given before.
      state_ = State::after;
      ended_by_ = c;
      return std::nullopt;
    }
    return slip(a_noun() + " that begins with " + c + " must be in quotes, like this: " +
                (key_.empty() ? "" : key_ + ": ") + "\"" + std::string(words_from(at_)) + "\"");
  }

  std::optional<Advice> in_plain() {
    const char c = here();
    // A colon ends a key only before a space, the end of the line or, in brackets, one of the
    // signs that end a value. The one in "12:30" is therefore plain text.
    const bool ends_a_key = c == ':' && (at_ + 1 == line_->text.size() || next() == ' ' ||
                                         (in_flow() && is_one_of(next(), ",]}")));
    // In "title: Part 1: the start" the first colon sets the key to "title" and `in_value_` to
    // true. The second then lands here, and the advice shows title: "Part 1: the start", taken
    // from `plain_start_` on.
    if (ends_a_key && in_value_) {
      return slip(the_noun() + " holds a colon. Put " + a_noun() +
                  " that holds a colon in quotes, like this: " + key_ + ": \"" +
                  std::string(words_from(plain_start_)) + "\"");
    }
    if (ends_a_key) {
      key_ = without_outer_spaces(line_->text.substr(plain_start_, at_ - plain_start_));
      in_value_ = true;
      state_ = State::start;
    } else if (c == ' ' && next() == '#') {
      at_ = std::string_view::npos;
      return std::nullopt;
    } else if (in_flow() && (c == ']' || c == '}' || c == ',')) {
      return close_or_next(c);
    }
    ++at_;
    return std::nullopt;
  }

  std::optional<Advice> after_value() {
    const char c = here();
    // A colon here makes the quoted text or alias just read a key, so a value begins after it.
    if (c == ':') {
      in_value_ = true;
      // A closing bracket goes on even when none is open, so that `close_or_next` can report it. A
      // comma separates values only inside brackets.
      state_ = State::start;
    } else if (c == ']' || c == '}' || (in_flow() && c == ',')) {
      return close_or_next(c);
    } else if (c == '#') {
      at_ = std::string_view::npos;
      return std::nullopt;
    } else if (c != ' ' && (ended_by_ == '"' || ended_by_ == '\'')) {
      return slip("words follow the quote that ends " + the_noun() + ". Put the whole " + noun() +
                  " in the quotes.");
    } else if (c != ' ') {
      return slip(std::string("words follow the ") + ended_by_ + " that ends " + the_noun() +
                  ". Put them inside, or take them away.");
    }
    ++at_;
    return std::nullopt;
  }

  /// A comma, or the bracket that closes the innermost one open.
  std::optional<Advice> close_or_next(char c) {
    // The callers return at once with this result, so the step past the character has to be made
    // here.
    ++at_;
    if (c == ',') {
      in_value_ = false;
      state_ = State::start;
      return std::nullopt;
    }
    const char opening = c == ']' ? '[' : '{';
    // Only the innermost bracket may be closed. In "[a, {b]" that is the {, so the ] is reported
    // as closing nothing.
    if (open_.empty() || open_.back().bracket != opening) {
      return slip(std::string("this ") + c + " closes nothing: take it away, or put " + opening +
                  " where it begins.");
    }
    open_.pop_back();
    in_value_ = false;
    state_ = State::after;
    ended_by_ = c;
    return std::nullopt;
  }

  const std::vector<IndentedLine>& lines_;
  Keys keys_;
  const IndentedLine* line_ = nullptr;  ///< The one being read,
  std::size_t at_ = 0;                  ///< and where in its text.
  std::size_t plain_start_ = 0;
  std::vector<Opening> open_;
  std::optional<int> block_text_;
  State state_ = State::start;
  bool in_value_ = false;
  std::string key_;
  char ended_by_ = '"';  ///< The quote or bracket that ended the last value.
};

/// Whether line `number` is indented as no line before it: it belongs with none of them.
std::optional<Advice> misaligned(const std::vector<IndentedLine>& lines, int number) {
  const IndentedLine* previous = nullptr;
  // The columns at which the next line may stand. Column 0 is always among them.
  std::vector<int> allowed{0};
  for (const IndentedLine& line : lines) {
    if (line.is_blank()) continue;
    if (line.number >= number) {
      // Line `number` is blank or lies past the end, or nothing stands above it to compare it
      // with.
      if (line.number > number || previous == nullptr) return std::nullopt;
      // Only a line that ends in a colon, or a lone dash, lets the next one go deeper, by as much
      // as it likes.
      const bool opens = previous->text.ends_with(':') || previous->text == "-";
      if (line.indent > previous->indent && opens) return std::nullopt;
      if (std::ranges::find(allowed, line.indent) != allowed.end()) return std::nullopt;
      if (line.indent > previous->indent) {
        return Advice{line.number,
                      "this line is indented further than the line above it. Move it left, to "
                      "line up with the line that it belongs with."};
      }
      return Advice{line.number,
                    "this line lines up with no line above it. Indent it by as many spaces as the "
                    "line that it belongs with."};
    }
    // Only the lines that hold it, and those beside them, count for the next.
    std::erase_if(allowed, [&](int indent) { return indent > line.indent; });
    // After "a:" and "  b: 1", columns 0 and 2 are allowed: a line at 1 lines up with nothing, and
    // one at 4 is too deep, since "b: 1" opens nothing.
    allowed.push_back(line.indent);
    int inside = line.indent;
    for (std::string_view text = line.text; text.starts_with("- "); text.remove_prefix(2)) {
      // The content of a list item sets a column as well: "- a: 1" at 0 allows 2, where the item's
      // next key stands.
      allowed.push_back(inside += 2);
    }
    previous = &line;
  }
  return std::nullopt;
}

/// `complaint` is what the parser said of `yaml`, at `line`.
Advice advise_on_slip(std::string_view yaml, int line, const std::string& complaint, Keys keys) {
  const std::vector<IndentedLine> lines = lines_in(yaml);
  for (const IndentedLine& each : lines) {
    // Tabs come first because the later searches compare indents, in which a tab counts as a
    // single column. The line after the parser's is searched too.
    if (each.tabbed && each.number <= line + 1) {
      return {each.number,
              "a tab indents this line, and only spaces may. Put spaces in its place."};
    }
  }
  if (auto slip = SlipFinder(lines, keys).find(line + 1)) return *slip;
  // Tried only once no slip is found within the lines, the parser's own line before the one after
  // it.
  for (const int near : {line, line + 1}) {
    if (auto slip = misaligned(lines, near)) return *slip;
  }
  return {line, "this line cannot be read (" + complaint +
                    "). Look for a slip here or on the line above: a colon, a quote or a bracket."};
}

}  // namespace

Advice advise(std::string_view yaml, const Problem& problem, Keys keys) {
  if (dynamic_cast<const Unparsable*>(&problem) == nullptr) return {problem.line, problem.what()};
  return advise_on_slip(yaml, problem.line, problem.what(), keys);
}

}  // namespace tolva::content
