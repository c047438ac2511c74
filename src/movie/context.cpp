/*
 * Turns the nodes of a movie file into pieces. A map with a `kind` goes to that kind's reader in a
 * fresh Context; another map goes to the nearest cell reader whose key it has, or else to an
 * arrangement. Readers change what holds for the things inside them by taking a changed copy, so
 * their own Context stays as it was. Such copies still share the Reading, the read-aloud counter
 * and the hidden hints through pointers, unless `with_speech` or `on_slide` starts new ones, so
 * there the order of reading matters.
 */
#include "movie/context.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "movie/arrangements.hpp"
#include "movie/modifiers.hpp"
#include "movie/statements.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {

scene::Piece Context::thing(const Node& node) const {
  return thing(node, nullptr);
}

scene::Piece Context::thing(const Node& node, const std::shared_ptr<Row>& row) const {
  if (!node) return {};
  if (node.is_text()) return scene::text(node.text());
  if (node.is_list()) return scene::column(things(node));
  return modified(node.has("kind") ? kind(node, row) : cell_or_content(node), node, *this);
}

scene::Pieces Context::things(const Node& list, bool in_turn) const {
  const std::vector<Node> items = list.items();
  std::map<std::string, std::shared_ptr<Row>> rows;  // By kind.
  // Rows are gathered in full before anything is read, since the first kind to call
  // `shared_by_row` needs its later neighbours too.
  for (const Node& item : items) {
    if (!item.is_map() || !item.has("kind")) continue;
    std::shared_ptr<Row>& row = rows[item["kind"].text()];
    if (!row) row = std::make_shared<Row>();
    row->members.push_back(item);
  }
  scene::Pieces pieces;
  const int start = read_aloud_until();
  int until = start;
  for (const Node& item : items) {
    std::shared_ptr<Row> row;
    if (item.is_map() && item.has("kind")) row = rows[item["kind"].text()];
    if (in_turn) read_aloud_until(start);
    pieces.push_back(thing(item, row && row->members.size() > 1 ? row : nullptr));
    until = std::max(until, read_aloud_until());
  }
  // The latest end counts, not the last item's: from 0, turns that end on 40 and then 25 leave the
  // counter at 40.
  read_aloud_until(until);
  return pieces;
}

scene::Pieces Context::things(const Node& list) const {
  return things(list, false);
}

scene::Pieces Context::things_in_turn(const Node& list) const {
  return things(list, true);
}

scene::Piece Context::shared_by_row(
    const std::function<scene::Piece(const std::vector<Node>& row)>& work_out) const {
  if (!row_) return {};
  // The optional, not the piece in it, tells whether the work is done, so an empty result is kept
  // too.
  if (!row_->shared) row_->shared = work_out(row_->members);
  return *row_->shared;
}

Context Context::among_props_of_a_scene() const {
  Context context = *this;
  context.in_a_scene_ = true;
  return context;
}

Context Context::among_words_of_a_sentence() const {
  Context context = *this;
  context.among_words_ = true;
  return context;
}

Context Context::followed_by_a_mark() const {
  Context context = *this;
  context.before_a_mark_ = true;
  return context;
}

Context Context::taking_turns_with(std::vector<std::string> writings) const {
  Context context = *this;
  context.writings_in_turn_ = std::move(writings);
  return context;
}

scene::Piece Context::kind(const Node& node, const std::shared_ptr<Row>& row) const {
  const std::string name = node["kind"].text();
  const auto reader = sources().kinds.find(name);
  if (reader == sources().kinds.end()) {
    std::vector<std::string> kinds;
    for (const auto& [known, unused] : sources().kinds) kinds.push_back(known);
    const std::string meant = likely_meant(name, kinds);
    node["kind"].fail("unknown kind \"" + name + "\"" +
                      (meant.empty() ? "" : ": did you mean " + meant + "?"));
  }

  // A clip counts its own frames, from the one that places it, and has its own cells.
  Context inside(*reading_);
  // Only what is copied here crosses into the kind; the cells, `among_words_`, `in_a_scene_` and
  // the read-aloud counter around it do not.
  inside.speech_ = speech_;
  inside.slide_ = slide_;
  inside.row_ = row;
  // A kind in a sentence, such as the praise that fills in its last gap, is followed by the
  // sentence's mark as anything else there is.
  inside.before_a_mark_ = before_a_mark_;
  // For a kind placed from frame 11, `skipped` is 10: a line on frames 21 to 40 becomes 11 to 30,
  // and one that began earlier can fall below 1.
  const int skipped = node["from"].frame(first_frame_) - 1;
  for (scene::Line& line : inside.speech_) {
    line.cue -= skipped;
    line.frames = {line.frames.first - skipped, line.frames.last - skipped};
  }
  return reader->second(node, inside);
}

scene::Piece Context::cell_or_content(const Node& node) const {
  // Inner cells come first, as `with_cells` puts them at the front, so a nested reader takes a key
  // before an outer one that has the same.
  for (const auto& [key, reader] : cells_) {
    if (node.has(key)) return reader(node, *this);
  }
  return named(content(node), node);
}

scene::Piece Context::content(const Node& node) const {
  scene::Piece arranged = read_arrangement(node, *this);
  if (!node.has("also")) return arranged;
  scene::Pieces pieces = things(node["also"]);
  pieces.insert(pieces.begin(), arranged);
  return scene::layers(std::move(pieces));
}

Context Context::with_cells(std::string key, Reader reader) const {
  Context context = *this;
  context.cells_.emplace(context.cells_.begin(), std::move(key), std::move(reader));
  return context;
}

Context Context::with_speech(scene::Lines speech, int first_frame) const {
  Context context = *this;
  context.speech_ = std::move(speech);
  context.first_frame_ = first_frame;
  // A new counter, so that lines read aloud on this timeline do not hold up those of the one
  // outside.
  context.read_aloud_until_ = std::make_shared<int>(0);
  return context;
}

Context Context::on_slide(Node slide) const {
  Context context = *this;
  context.slide_ = Slide{std::move(slide), std::make_shared<std::set<std::string, std::less<>>>()};
  return context;
}

namespace {

std::string_view hint_name(std::string_view way) {
  // Without a dot, `rfind` gives npos, and adding 1 wraps it to 0, so "blink" stays whole, while
  // "parent.blink" becomes "blink".
  return way.substr(way.rfind('.') + 1);
}

}  // namespace

bool Context::may_hide(std::string_view way) const {
  if (!slide_) return true;
  const std::string_view name = hint_name(way);
  return slide_->hints_hidden->contains(name) || slide_->node.mentions(name, "pointed_at_by");
}

Action Context::hides_hint(std::string way) const {
  if (slide_) slide_->hints_hidden->emplace(hint_name(way));
  return act::hide(std::move(way));
}

const scene::Line* Context::spoken_line(int number, const Node& node) const {
  // `number` must be 1 or more. The pointer leads into this Context's own speech, so it must not
  // be kept longer than the Context.
  if (number <= std::ssize(speech_)) return &speech_[number - 1];
  complain(node, "the recording has no line " + std::to_string(number));
  return nullptr;
}

// A recording without a caption file gives no lines, and reading stops at the first row that does
// not parse.
scene::Lines Context::lines_of(const std::string& recording, int cue) const {
  const auto name = std::filesystem::path(recording).stem().string();
  std::istringstream captions(sources().folder.read("captions/" + name + ".tsv").value_or(""));
  // Times outside 0 to 600 seconds are held to those ends; a start of 0 falls on `cue` itself.
  const auto frame_at = [&](double seconds) {
    return cue + static_cast<int>(std::lround(std::clamp(seconds, 0.0, 600.0) * frames_per_second));
  };
  scene::Lines lines;
  scene::Line line{.cue = cue};
  for (double start = 0, end = 0;
       captions >> start >> end >> line.speaker >> std::ws && std::getline(captions, line.words);) {
    line.frames = {frame_at(start), frame_at(end)};
    lines.push_back(line);
  }
  return lines;
}

bool Context::is_child(std::string_view name) const {
  std::istringstream children(sources().folder.read("children.txt").value_or(""));
  for (std::string child; std::getline(children, child);) {
    if (child.empty() || child.starts_with('#') || !name.starts_with(child)) continue;
    // The name must end here or go on with a hyphen: for the child "nila", "nila-cold" matches and
    // "nilam" does not.
    if (name.size() == child.size() || name[child.size()] == '-') return true;
  }
  return false;
}

std::string Context::mention(Mention::Kind kind, const Node& node) const {
  return mention(kind, node.text(), node);
}

std::string Context::mention(Mention::Kind kind, std::string name, const Node& cause) const {
  reading_->movie.mentions.push_back({kind, name, cause.line()});
  return name;
}

std::string Context::picture(std::string name, const Node& cause) const {
  return mention(Mention::Kind::picture, std::move(name), cause);
}

std::string Context::recording(std::string name, const Node& cause) const {
  return mention(Mention::Kind::recording, std::move(name), cause);
}

Destination Context::destination(const Node& node) const {
  return destination(node.text(), node.line());
}

Destination Context::destination(const std::string& word, int line) const {
  int frame = 0;
  const char* end = word.data() + word.size();
  // A word is a frame only if the number runs to its last character: "12" is one, while "12b" is
  // kept as a label, with its line, for `read_movie` to look up once the timelines are built.
  if (std::from_chars(word.data(), end, frame).ptr == end) return frame;
  reading_->labels_sent.emplace_back(word, line);
  return word;
}

// Overflow is only noted, and the reading goes on; a piece too intricate to lay out ends it at
// this node.
void Context::fit(const Node& node, const scene::Piece& piece, const scene::Spot& spot,
                  Rect box) const try {
  if (!scene::fit(piece, spot, ruler(), box)) {
    complain(node, "this does not fit, even in the smallest type");
  }
} catch (const scene::TooIntricate& error) {
  node.fail(error.what());
}

void Context::complain(const Node& node, const std::string& why) const {
  reading_->movie.problems.emplace_back(node.line(), why);
}

}  // namespace tolva
