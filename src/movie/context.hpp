// What the reader of a kind or an arrangement works with: it reads the things inside its own, and
// notes the files and labels that it names, so that they can be checked.
#pragma once

#include <optional>
#include <set>

#include "movie/movie.hpp"
#include "scene/speech.hpp"
#include "timeline/clip.hpp"

namespace tolva {

/// What is gathered while one file is read.
struct Reading {
  const Sources& sources;
  std::string stem;
  Movie movie;
  std::vector<std::pair<std::string, int>> labels_sent;
};

class Context {
 public:
  explicit Context(Reading& reading)
      : reading_(&reading), read_aloud_until_(std::make_shared<int>(0)) {}

  /// Any thing: a text, a list (a column), a kind, a cell of the kind around it, or an arrangement.
  scene::Piece thing(const Node& node) const;
  scene::Pieces things(const Node& list) const;
  /// Things that stand in one place in turn, as a gap and then its answer: what each of them
  /// reads aloud begins at the same moment, since only one of them stands at a time.
  scene::Pieces things_in_turn(const Node& list) const;
  /// The arrangement that stands among the keys of a kind or a cell, with what it `also` holds.
  scene::Piece content(const Node& node) const;

  /// Hands each thing that has `key` to `reader`, however deep in arrangements it lies. This keeps
  /// what a kind does apart from how it is laid out. Cells are read in the order of the file.
  Context with_cells(std::string key, Reader reader) const;

  /// Things of one kind that stand side by side in one list, such as boards that are one
  /// exercise, share what the first of them to ask works out from them all with `work_out`: so
  /// it is worked out once for the row. Nothing, for a kind that stands alone.
  scene::Piece shared_by_row(
      const std::function<scene::Piece(const std::vector<Node>& row)>& work_out) const;
  /// Whether the thing being read stands among the words of a sentence, as a gap does.
  bool among_words() const { return among_words_; }
  Context among_words_of_a_sentence() const;
  /// Whether a mark such as a full stop follows the thing being read, close up, as after a gap.
  bool before_a_mark() const { return before_a_mark_; }
  Context followed_by_a_mark() const;
  /// The lines of handwriting that take turns in one place, as layers, when one of them is read.
  const std::vector<std::string>& writings_in_turn() const { return writings_in_turn_; }
  Context taking_turns_with(std::vector<std::string> writings) const;
  /// Whether the thing being read is a prop of a composed picture, which may overlap the others.
  bool in_a_scene() const { return in_a_scene_; }
  Context among_props_of_a_scene() const;

  /// What the timeline being read says, for bubbles and reading marks to follow.
  const scene::Lines& speech() const { return speech_; }
  /// The frame of that timeline on which the things being read first stand.
  int first_frame() const { return first_frame_; }
  /// The frame after the last line read aloud on that timeline so far, so that the lines of a
  /// second conversation beside the first wait for it: 0, before any.
  int read_aloud_until() const { return *read_aloud_until_; }
  void read_aloud_until(int frame) const { *read_aloud_until_ = frame; }
  Context with_speech(scene::Lines speech, int first_frame = 1) const;
  /// The same for the things of one slide, which it notes so that it can tell what they name.
  Context on_slide(Node slide) const;
  /// Whether anything on the slide can hide the hint clip that `way` ("blink", "parent.blink")
  /// leads to: a statement, a `hint:` or `hides:` that names it, or a kind that hides a hint of
  /// its own by that name. Off a slide, anything may. Ask once the slide is read, as when its
  /// things are placed, since a kind may come after the thing that its hint points at.
  bool may_hide(std::string_view way) const;
  /// What a kind does to hide a hint of its own when it is touched, whose name the file need not
  /// give, as a key's usual hint: it also tells `may_hide`.
  Action hides_hint(std::string way) const;
  /// Line `number` of the speech, counted from 1. If there is none, it complains at `node`.
  const scene::Line* spoken_line(int number, const Node& node) const;
  /// The lines of a recording that starts on frame `cue`.
  scene::Lines lines_of(const std::string& recording, int cue) const;
  /// Whether `name`, of a person or a picture, is one of the children of the course's cast, as
  /// its list has them: "nila", or a picture of her such as "nila-cold".
  bool is_child(std::string_view name) const;

  // Each of these notes that the movie needs a file, and gives its name back.
  std::string mention(Mention::Kind kind, const Node& node) const;
  std::string picture(const Node& node) const { return picture(node.text(), node); }
  std::string recording(const Node& node) const { return recording(node.text(), node); }
  /// For a name that does not stand in the file as it is, but that `cause` calls for.
  std::string picture(std::string name, const Node& cause) const;
  std::string recording(std::string name, const Node& cause) const;

  /// A frame number, or a label that some timeline of the movie must have.
  Destination destination(const Node& node) const;
  Destination destination(const std::string& word, int line) const;

  /// Lays `piece` out in `box`; a problem at `node` if it overflows.
  void fit(const Node& node, const scene::Piece& piece, const scene::Spot& spot, Rect box) const;
  void complain(const Node& node, const std::string& why) const;

  const std::string& stem() const { return reading_->stem; }
  Ruler& ruler() const { return reading_->sources.ruler; }

 private:
  const Sources& sources() const { return reading_->sources; }
  struct Row {
    std::vector<Node> members;
    std::optional<scene::Piece> shared;
  };

  std::string mention(Mention::Kind kind, std::string name, const Node& cause) const;
  scene::Pieces things(const Node& list, bool in_turn) const;
  /// `row`, for a kind that stands in one with others of its kind.
  scene::Piece thing(const Node& node, const std::shared_ptr<Row>& row) const;
  scene::Piece kind(const Node& node, const std::shared_ptr<Row>& row) const;
  scene::Piece cell_or_content(const Node& node) const;

  Reading* reading_;
  std::vector<std::pair<std::string, Reader>> cells_;
  std::shared_ptr<Row> row_;  ///< Only the kind itself has it, not the kinds inside it.
  bool among_words_ = false;
  bool before_a_mark_ = false;
  bool in_a_scene_ = false;
  std::vector<std::string> writings_in_turn_;
  scene::Lines speech_;
  int first_frame_ = 1;
  /// Shared by all that is read on one timeline: a kind, which counts its own frames, has its own.
  std::shared_ptr<int> read_aloud_until_;
  /// The slide whose things are read, and what its kinds note of it as they are read.
  struct Slide {
    Node node;
    /// The hints that the kinds of the slide hide by themselves, by name.
    std::shared_ptr<std::set<std::string, std::less<>>> hints_hidden;
  };
  std::optional<Slide> slide_;
};

}  // namespace tolva
