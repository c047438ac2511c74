#include "exercises/true_false_quiz.hpp"

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/speech.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Pieces;
using scene::Verdict;

constexpr auto true_button = "button_2";
constexpr auto false_button = "button_3";
constexpr int usual_stage_ends = 7;
constexpr int least_answer_ends = 25;
/// How long the true sentence still stands once it has been said.
constexpr int time_to_read = 8;
constexpr std::size_t most_in_one_column = 3;
/// The summary of a longer quiz has no room for the true sentences under its false statements.
constexpr std::size_t most_with_true_sentences = 6;

/// The statement clip stops on frame 2k - 1 while statement k stands, and on 2n + 1 at the end.
int asking_frame(int stage) {
  return 2 * stage - 1;
}
/// "Sc" and the number of the next statement, on the frame that silences before it.
std::string statement_label(int stage) {
  return "Sc" + std::to_string(stage + 1);
}
/// The stage's own label, from which it closes and hands the quiz on.
std::string closing_label(int stage) {
  return "Sc0" + std::to_string(stage + 1);
}

/// How a false statement's true sentence is said once the pupil has found it.
struct Correction {
  std::string recording;  ///< Empty for a true statement.
  bool silence_first = false;

  int frame() const { return silence_first ? 3 : 2; }
};

struct Statement {
  Node own;
  int number;  ///< From 1.
  bool is_true;
  std::string says;
  std::string words;
  Correction correction;
  std::string correct_words;
};

/// What a recording says, as its script has it, or what `text:` says in its place.
std::string words_of(const std::string& recording, const Node& text, const Node& cause,
                     const Context& context) {
  if (text) return text.text();
  std::string words = scene::words_of(context.lines_of(recording, 1));
  if (words.empty()) {
    context.complain(cause, "no script says what this recording says: give it a text");
  }
  return words;
}

Statement read_statement(const Node& own, int number, const Context& context) {
  own.require("is");
  own.require("says");
  Statement statement{.own = own, .number = number, .is_true = own["is"].flag(true)};
  statement.says = context.recording(own["says"]);
  statement.words = words_of(statement.says, own["text"], own["says"], context);

  const Node corrects = own["corrects"];
  if (statement.is_true == static_cast<bool>(corrects)) {
    own.fail(statement.is_true ? "a true statement needs no correction"
                               : "a false statement needs `corrects:`, the true sentence");
  }
  if (corrects) {
    statement.correction = {context.recording(corrects.or_self("says")),
                            corrects["silence_first"].flag(false)};
    statement.correct_words =
        words_of(statement.correction.recording, corrects["text"], corrects, context);
  }
  return statement;
}

/// The statement, in the middle of its card however tall the card stands: one sentence to judge,
/// even on two lines, is not a text to read from the top.
Piece written(const std::string& words) {
  const Piece statement = scene::bold(scene::text(words));
  scene::Traits traits = statement.traits();
  traits.reads = false;
  return scene::card(scene::with_traits(statement, traits));
}

/// The face of the true or the false key, and the answer in the summary. Plain words: a tick or a
/// cross would look like the answer to a touch.
Piece verdict_word(bool is_true) {
  return scene::label(is_true ? "True" : "False", {34, true});
}

/// What the answer shows once it is found: the answer, and the true sentence where there is one.
Piece found(const Statement& statement) {
  Pieces shown{scene::ticked(verdict_word(statement.is_true))};
  if (!statement.is_true) {
    shown.push_back(
        scene::coloured(scene::bold(scene::text(statement.correct_words)), theme::right));
  }
  return scene::row(std::move(shown), 18);
}

std::string answer_name(const Statement& statement) {
  return statement.own["answer"].or_self("name").text(statement.is_true ? "ans_02" : "ans_1");
}

/// It waits, is started by the right touch, may say the true sentence, and at `ends` sends its
/// stage to the closing label. It does not stop there: it plays on and comes round to frame 1.
Piece answer(const Statement& statement, const Context& context) {
  const Node own = statement.own["answer"];
  const Correction& correction = statement.correction;
  const bool speaks = !correction.recording.empty();
  const int shows = speaks ? correction.frame() : 2;
  int ends_unless_told = least_answer_ends;
  if (speaks) {
    const scene::Lines lines = context.lines_of(correction.recording, shows);
    if (!lines.empty())
      ends_unless_told = std::max(ends_unless_told, lines.back().frames.last + time_to_read);
  }
  const int ends = own["ends"].whole(3, 9999, ends_unless_told);
  // Long enough that the quiz has moved on before it comes round.
  Symbol symbol{.class_name = own["class"].text(""), .length = ends + 60};
  symbol.stop_on(1);
  if (speaks) {
    if (correction.silence_first) symbol.on(2, act::silence());
    symbol.on(shows, act::say(correction.recording));
  }
  symbol.on(ends,
            act::jump("parent", context.destination(closing_label(statement.number),
                                                    own ? own.line() : statement.own.line())));
  const Piece look = found(statement);
  const Motion pop = scene::motions::pop(Motion::Clock::playhead);
  return scene::clip(symbol, answer_name(statement),
                     scene::layers({scene::during(scene::room_of(look), {1, shows - 1}),
                                    scene::during(scene::moving(look, pop), {shows})}));
}

Piece true_false_key(bool is_true) {
  return scene::button(is_true ? true_button : false_button,
                       scene::at_least(scene::key(verdict_word(is_true)), {200, 84}));
}

/// The question that stands while one statement is open: it wires True and False, and when its
/// answer has played it hands the quiz on to the next statement.
Piece stage(const Statement& statement, const Context& context) {
  const int hands_on = statement.own["ends"].whole(2, 9999, usual_stage_ends);
  Symbol symbol{.class_name = statement.own["class"].text(""), .length = hands_on + 1};
  symbol.label(closing_label(statement.number), 2);
  symbol.on(hands_on, act::jump("parent", context.destination(statement_label(statement.number),
                                                              statement.own.line())));

  // Each statement is a small exercise of its own: once it is answered rightly, the other key is
  // still heard but marks nothing wrong beside the answer that stands.
  std::vector<Action> right{act::start(scene::happy_clip), act::start(answer_name(statement)),
                            scene::finish_exercise};
  symbol.stop_on(1).on(
      1, scene::exercise_wiring(act::all(
             {act::on_click(true_button, "choose",
                            statement.is_true ? act::all(right) : act::start(scene::sad_clip)),
              act::on_click(false_button, "choose",
                            statement.is_true ? act::start(scene::sad_clip) : act::all(right))})));

  const Piece keys = scene::row({true_false_key(true), true_false_key(false)}, 48);
  const Piece content =
      scene::column({written(statement.words), keys, answer(statement, context)}, 24);
  return scene::clip(
      symbol, {},
      scene::layers({content, scene::feedback_clip({}, scene::happy_clip, Verdict::right),
                     scene::feedback_clip({}, scene::sad_clip, Verdict::wrong)}));
}

/// Every statement with its answer, and under a false one the true sentence that the class heard,
/// for the class to look back on. A long quiz takes two columns, and a longer one leaves out the
/// true sentences.
Piece summary(const std::vector<Statement>& statements) {
  Pieces rows;
  for (const Statement& statement : statements) {
    const Piece verdict = scene::at_least(scene::label(statement.is_true ? "True" : "False",
                                                       {34, true}, theme::ink, scene::Align::left),
                                          {86, 0});
    Piece words = scene::text(statement.words);
    if (!statement.is_true && statements.size() <= most_with_true_sentences) {
      words = scene::flush_left(scene::column(
          {words, scene::coloured(scene::text(statement.correct_words), theme::right)}, 2));
    }
    // From the left of its cell, so that the answers of one column stand one under another.
    rows.push_back(scene::flush_left(scene::row({verdict, words}, 12)));
  }
  const int columns = statements.size() > most_in_one_column ? 2 : 1;
  // The last of an odd number stands in the first column too, not between the two.
  if (columns == 2 && rows.size() % 2 != 0) rows.emplace_back();
  return scene::grid(std::move(rows), columns, 12);
}

/// Two children that every such quiz holds, and that nothing uses.
Piece spare(const std::string& name) {
  return scene::clip({}, name, {});
}

}  // namespace

Piece true_false_quiz(const Node& node, const Context& context) {
  Draft quiz = read_draft(node, context);
  std::vector<Statement> statements;
  for (const Node& own : node["statements"].items()) {
    statements.push_back(read_statement(own, static_cast<int>(statements.size()) + 1, context));
  }
  if (statements.size() < 2) node["statements"].fail("expected a list of statements");
  const bool said_here = node["first_said_by"].choice<bool>({{"quiz", true}, {"slide", false}});
  const std::vector<int> unsilenced = node["unsilenced"].frames();

  Symbol& symbol = quiz.symbol;
  Pieces stages;
  for (const Statement& statement : statements) {
    const int asks = asking_frame(statement.number);
    if (asks > 1 || said_here) symbol.on(asks, act::say(statement.says));
    symbol.stop_on(asks);
    const int before_next = asks + 1;
    symbol.label(statement_label(statement.number), before_next);
    if (std::ranges::count(unsilenced, before_next) == 0) symbol.on(before_next, act::silence());
    stages.push_back(scene::during(stage(statement, quiz.context), {asks, asks}));
  }
  const int end = asking_frame(static_cast<int>(statements.size()) + 1);
  symbol.stop_on(end);
  for (const int frame : unsilenced) {
    if (frame % 2 != 0 || frame >= end) {
      node["unsilenced"].fail("only the frames before statements silence");
    }
  }

  stages.push_back(scene::during(scene::popping(summary(statements)), {end}));
  const Piece own = quiz.context.content(node);
  const Piece body = scene::layers(std::move(stages));
  return quiz.finish(scene::layers(
      {own ? scene::row({own, body}, 28) : body, praise(end), spare("ans_01"), spare("ans_02")}));
}

}  // namespace tolva
