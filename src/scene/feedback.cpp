#include "scene/feedback.hpp"

#include <set>
#include <span>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "timeline/stage.hpp"

namespace tolva::scene {
namespace {

constexpr int answer_frames = 8;
constexpr int flash_frames = done_after;
constexpr int effect_frames = 18;
constexpr Size banner_size{196, 50};
constexpr auto by_playhead = Motion::Clock::playhead;

/// A wrong answer's sound is not heard where its mark would not be seen.
BoundSound effect(Verdict verdict, int frame) {
  const Span frames{frame, frame + effect_frames};
  if (verdict == Verdict::right) return {right_sound, frames};
  return {wrong_sound, frames, is_overruled};
}

Piece verdict_disc(Verdict verdict) {
  return verdict == Verdict::right ? disc(Icon::tick, theme::right)
                                   : disc(Icon::cross, theme::wrong);
}

/// `content` popping in as each of its parts comes, by the playhead of its clip, so that the pop
/// halts and restarts with it. A part that comes too near the clip's end for that pops by its own
/// age instead, or it would be caught half-way and stay small: as the whole answer of a clip that
/// ends early, or the last of the numbers that an answer counts up to, which comes on the frame
/// where the clip stops.
Piece popping_in(const Piece& content) {
  const Motion pop = motions::pop(by_playhead);
  const Piece popped = moving(content, pop);
  return popped.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    auto& placements = spot.holder->placements;
    const std::size_t kept = placements.size();
    popped.place(spot, style, box);
    for (Placement& part : std::span(placements).subspan(kept)) {
      if (part.frames.first + pop.length > spot.holder->length) {
        part.motion.clock = Motion::Clock::age;
      }
    }
  });
}

Piece flash_verdict(Symbol symbol, const std::string& name, Verdict verdict, const Piece& look) {
  symbol.sounds.push_back(effect(verdict, 2));
  const Piece moved = moving(look, verdict_motion(verdict, by_playhead));
  return verdict == Verdict::right ? flash_clip(symbol, name, moved)
                                   : wrong_flash_clip(symbol, name, moved);
}

Symbol flashing(Symbol symbol) {
  if (symbol.length == 1) symbol.length = flash_frames;
  symbol.stop_on(1);
  return symbol;
}

struct ExerciseState {
  bool finished = false;
  Span frames;
};

/// What a clip that shows a wrong mark remembers, so that a right answer can find it.
struct WrongLook {};

/// And the praise that an exercise starts by itself.
struct OwnPraise {};

std::size_t wires_in(Clip& clip) {
  std::size_t count = 0;
  for (const Clip* each : family_of(clip)) count += each->wires().size();
  return count;
}

/// The nearest holder that wires keys, within the clip's own movie.
Clip* exercise_around(const Clip& clip) {
  for (Clip* holder = clip.holder(); holder != nullptr; holder = holder->holder()) {
    if (holder->recall<ExerciseState>() != nullptr) return holder;
    if (holder->is_movie()) break;
  }
  return nullptr;
}

bool is_finished(const Clip& clip) {
  const Clip* exercise = exercise_around(clip);
  if (exercise == nullptr) return false;
  const ExerciseState& state = *exercise->recall<ExerciseState>();
  return state.finished && state.frames.contains(exercise->frame());
}

void show_children(const Clip& clip, bool shown) {
  for (const auto& child : clip.children()) child->set_visible(shown);
}

/// What a clip remembers that shows "Well done!" or "Try again." in the footer from frame 2 on.
struct FooterFeedback {
  Verdict verdict;
  bool stays = false;  ///< Whether it is praise that stays with its answer, rather than a flash.
  int from = 2;        ///< Its first frame that shows the banner.
};

bool has_banner_up(const Clip& clip) {
  const auto* feedback = clip.recall<FooterFeedback>();
  return feedback != nullptr && clip.visible() && clip.frame() >= feedback->from;
}

/// Whether praise that stays stands in the footer for the exercise around `clip`. Its question is
/// answered then, even if the keys have been made anew since, as when its start key asks it again.
bool is_answered(const Clip& clip) {
  Clip* exercise = exercise_around(clip);
  if (exercise == nullptr) return false;
  return std::ranges::any_of(family_of(*exercise), [exercise](const Clip* each) {
    const auto* feedback = each->recall<FooterFeedback>();
    return feedback != nullptr && feedback->verdict == Verdict::right && feedback->stays &&
           has_banner_up(*each) && exercise_around(*each) == exercise;
  });
}

/// What the footer banner of praise that stays remembers, so that words leading on can take its
/// place once the class has read it.
struct StayingBanner {};

Piece staying_banner() {
  Symbol symbol;
  symbol.on(1, [](Clip& self) { self.memory<StayingBanner>(); });
  return clip(symbol, {}, footer_banner(Verdict::right));
}

bool shows_feedback(const Clip& clip) {
  return has_banner_up(clip) &&
         !(clip.recall<FooterFeedback>()->verdict == Verdict::wrong && is_overruled(clip));
}

/// A verdict that comes in the footer takes the place of one that still flashes there, as the
/// praise of the question before may: the two would stand one over the other.
void take_the_place_of_flashes(Clip& self) {
  // One that shows nothing, as a wrong verdict on a finished exercise, leaves the praise.
  if (!shows_feedback(self)) return;
  for (Clip* each : family_of(self.root())) {
    const auto* feedback = each->recall<FooterFeedback>();
    if (each != &self && feedback != nullptr && !feedback->stays && has_banner_up(*each)) {
      each->jump_and_stop(1);
    }
  }
}

/// For a clip that shows footer feedback from frame 2 on, and none on frame 1.
Symbol with_footer_feedback(Symbol symbol, Verdict verdict, bool stays = false) {
  symbol.on(1, [verdict, stays](Clip& self) {
    self.memory<FooterFeedback>() = {verdict, stays};
    make_way_in_footer(self);
  });
  symbol.on(2, [](Clip& self) {
    take_the_place_of_flashes(self);
    make_way_in_footer(self);
  });
  return symbol;
}

}  // namespace

// A flash of praise for the question before does not count: the next one is still told that it
// is wrong.
bool is_overruled(const Clip& clip) {
  return is_finished(clip) || is_answered(clip);
}

bool exercise_finished_around(Clip& clip) {
  return std::ranges::any_of(family_of(clip.root()), [](const Clip* each) {
    const auto* state = each->recall<ExerciseState>();
    return state != nullptr && state->finished && state->frames.contains(each->frame());
  });
}

void make_way_in_footer(Clip& clip) {
  const std::vector<Clip*> family = family_of(clip.root());
  const bool finished = exercise_finished_around(clip);
  // Words that lead on, once the exercise is finished, take the place of praise that stays when
  // it has stood long enough for the back of the room to read it.
  const bool led_on =
      finished && std::ranges::any_of(family, [](const Clip* each) {
        const auto* note = each->recall<NoteUntilDone>();
        return note != nullptr && note->leads_on && each->frame() == each->symbol().length;
      });
  for (Clip* each : family) {
    if (each->recall<StayingBanner>() != nullptr) each->set_visible(!led_on);
    // An exercise opened again, as when a replay makes its keys afresh, gives its task back.
    if (!finished && each->recall<NoteUntilDone>() != nullptr && each->frame() != 1) {
      each->jump_and_stop(1);
    }
  }
  const bool busy = std::ranges::any_of(family, [led_on](const Clip* each) {
    return shows_feedback(*each) && !(led_on && each->recall<FooterFeedback>()->stays);
  });
  // The note of a task stands until its exercise is finished, and what comes then after that.
  const auto in_its_time = [finished](const Clip& note) {
    for (const Clip* holder = note.holder(); holder != nullptr; holder = holder->holder()) {
      if (holder->recall<TaskNote>() != nullptr) return !finished;
      if (holder->recall<NoteUntilDone>() != nullptr) return finished;
    }
    return true;
  };
  const auto leads = [](const Clip& note) {
    for (const Clip* holder = note.holder(); holder != nullptr; holder = holder->holder()) {
      const auto* leading = holder->recall<LeadingNotes>();
      if (leading != nullptr && leading->frames.contains(holder->frame())) return true;
    }
    return false;
  };
  const bool led = std::ranges::any_of(family, [&](const Clip* each) {
    return each->recall<FooterNote>() != nullptr && leads(*each);
  });
  for (Clip* each : family) {
    if (each->recall<FooterNote>() != nullptr) {
      each->set_visible(!busy && (!led || leads(*each)) && in_its_time(*each));
    }
  }
}

Piece verdict_banner(Verdict verdict) {
  const bool right = verdict == Verdict::right;
  const Piece words =
      label(right ? "Well done!" : "Try again.", {24, true}, right ? theme::right : theme::wrong);
  const Piece content = row({at_least(verdict_disc(verdict), {34, 34}), words}, 10);
  return at_least(layers({plate(right ? right_finish : wrong_finish), content}), banner_size);
}

Piece footer_banner(Verdict verdict) {
  // It stands in the note's place, which gives way to it, so praise and a wrong mark are read
  // where the class looks for what to do.
  const Point centre{theme::note.centre().x, theme::footer.centre().y};
  return pinned(verdict_banner(verdict), Rect::around(centre, banner_size));
}

namespace {

Piece banner_on_frames(Verdict verdict, Span frames, bool once_finished) {
  Symbol shown;
  shown.on(1, [verdict, once_finished](Clip& self) {
    // Hidden before the notes are told, so that they do not give way to praise out of sight.
    if (once_finished) self.set_visible(is_finished(self));
    self.memory<FooterFeedback>() = {verdict, verdict == Verdict::right, 1};
    make_way_in_footer(self);
  });
  const Piece look = verdict == Verdict::right ? staying_banner() : footer_banner(verdict);
  Piece banner = during(clip(shown, {}, look), frames);
  if (frames.first == 1) return banner;
  // Placed anew whenever the holder comes back before the banner, as a replay sends it.
  Symbol gone;
  gone.on(1, make_way_in_footer);
  return layers({during(clip(gone, {}, {}), {1, frames.first - 1}), banner});
}

}  // namespace

Piece placed_banner(Verdict verdict, Span frames) {
  return banner_on_frames(verdict, frames, false);
}

Piece placed_praise_once_finished(Span frames) {
  return banner_on_frames(Verdict::right, frames, true);
}

Piece verdict_mark(Verdict verdict) {
  // Far enough out on the corner to leave the last letter of a word clear.
  constexpr Point shift{-4, 2};
  return floating(roomless([=](const Spot& spot, const Style& style, Rect box) {
    verdict_disc(verdict).place(spot, style, Rect::around(box.at(1, 0) + shift, {32, 32}));
  }));
}

Piece verdict_sound(Verdict verdict) {
  return outcome_clip({}, verdict, {});
}

Motion verdict_motion(Verdict verdict, Motion::Clock clock) {
  return verdict == Verdict::right ? motions::pop(clock) : motions::shake(clock);
}

Piece ticked(const Piece& face) {
  return layers({solved(face), verdict_mark(Verdict::right)});
}

Piece crossed_out(const Piece& face) {
  return layers({plate(wrong_finish), padded(bold(face), 12, 5), verdict_mark(Verdict::wrong)});
}

Piece answer_clip(Symbol symbol, const std::string& name, const Piece& after, const Piece& before,
                  int start) {
  if (symbol.length <= start) symbol.stop_on(start + answer_frames);
  // One that is only long, as with a sound on its frames, would wrap and take the answer away.
  if (!symbol.actions.contains(symbol.length)) symbol.stop_on(symbol.length);
  symbol.stop_on(1);
  return clip(symbol, name,
              layers({during(before, {1, start - 1}), during(popping_in(after), {start})}));
}

Piece flash_clip(Symbol symbol, const std::string& name, const Piece& look) {
  return floating(clip(flashing(std::move(symbol)), name, during(look, {2})));
}

Piece wrong_flash_clip(Symbol symbol, const std::string& name, const Piece& look) {
  symbol = flashing(std::move(symbol));
  return floating(clip(hidden_once_finished(symbol, 2), name, during(look, {2})));
}

Piece feedback_clip(Symbol symbol, const std::string& name, Verdict verdict) {
  return flash_verdict(with_footer_feedback(flashing(std::move(symbol)), verdict), name, verdict,
                       footer_banner(verdict));
}

Piece praise_clip(Symbol symbol, const std::string& name, const Piece& answer,
                  const Piece& before) {
  symbol.sounds.push_back(effect(Verdict::right, 2));
  return answer_clip(with_footer_feedback(std::move(symbol), Verdict::right, true), name,
                     layers({staying_banner(), answer}), before);
}

Piece mark_clip(Symbol symbol, const std::string& name, Verdict verdict) {
  return flash_verdict(std::move(symbol), name, verdict, verdict_mark(verdict));
}

Piece outcome_clip(const std::string& name, Verdict verdict, const Piece& look) {
  Symbol symbol{.length = effect_frames, .wraps = false, .sounds = {effect(verdict, 1)}};
  if (verdict == Verdict::wrong) hidden_once_finished(symbol, 1);
  return clip(symbol, name, look);
}

Action exercise_wiring(Action wire, Span frames) {
  return [wire = std::move(wire), frames](Clip& self) {
    auto& state = self.memory<ExerciseState>();
    const bool was_finished = state.finished;
    const std::size_t before = wires_in(self);
    wire(self);
    if (wires_in(self) > before) {
      state = {.frames = frames};
      // Open again, as when its replay makes its keys afresh: its task comes back.
      if (was_finished) make_way_in_footer(self);
    }
  };
}

void clear_wrong_marks(Clip& exercise) {
  for (const Clip* clip : family_of(exercise)) {
    if (clip->recall<WrongLook>() != nullptr && exercise_around(*clip) == &exercise) {
      show_children(*clip, false);
    }
  }
}

void finish_exercise(Clip& exercise) {
  exercise.memory<ExerciseState>().finished = true;
  clear_wrong_marks(exercise);
  // A board that its last drop took off the stage has no slide left to tell.
  if (!exercise.on_stage()) return;
  for (Clip* each : family_of(exercise.root())) {
    if (each->recall<NoteUntilDone>() != nullptr && each->frame() == 1) each->jump_and_play(2);
  }
}

void open_exercise_again(Clip& exercise) {
  auto& state = exercise.memory<ExerciseState>();
  if (!state.finished) return;
  state.finished = false;
  make_way_in_footer(exercise);
}

namespace {

/// What an exercise of keys that reveal remembers: its keys, and those that have been touched,
/// by the object, so that keys made anew are to be touched again.
struct RevealingKeys {
  std::vector<std::string> keys;
  std::set<std::uint64_t> revealed;
};

/// Whether each key that stands is revealed. Another slide's keys, on a timeline that holds
/// the keys of each slide itself, are not there to count.
bool all_revealed(const Clip& exercise, const RevealingKeys& own) {
  return std::ranges::all_of(own.keys, [&](const std::string& button) {
    const Clip* key = exercise.find(button);
    return key == nullptr || own.revealed.contains(key->id());
  });
}

}  // namespace

Action counts_key(std::string button) {
  return [button = std::move(button)](Clip& self) {
    auto& keys = self.memory<RevealingKeys>().keys;
    if (std::ranges::find(keys, button) == keys.end()) keys.push_back(button);
  };
}

Action key_revealed(std::string button) {
  return [button = std::move(button)](Clip& self) {
    if (const Clip* key = self.find(button))
      self.memory<RevealingKeys>().revealed.insert(key->id());
    std::vector<Clip*> exercises;
    for (Clip* each : family_of(self.root())) {
      const auto* own = each->recall<RevealingKeys>();
      if (own == nullptr) continue;
      if (!all_revealed(*each, *own)) return;
      exercises.push_back(each);
    }
    for (Clip* each : exercises) {
      const auto* state = each->recall<ExerciseState>();
      if (state == nullptr || !state->finished) finish_exercise(*each);
    }
  };
}

Symbol& hidden_once_finished(Symbol& symbol, int frame) {
  return symbol.on(frame, [](Clip& self) {
    self.memory<WrongLook>();
    show_children(self, !is_overruled(self));
  });
}

namespace {

/// `look` in a clip of `length` frames that is seen only while the exercise around it is
/// finished, as it finds each time that it comes to its first frame.
Piece seen_if_finished(const Piece& look, int length) {
  Symbol symbol{.length = length};
  symbol.on(1, [](Clip& self) { self.set_visible(is_finished(self)); });
  return clip(symbol, {}, look);
}

}  // namespace

Piece once_finished(const Piece& look) {
  return seen_if_finished(look, 1);
}

Piece while_finished(const Piece& look) {
  // It looks again every other frame, as a clip of two frames comes round to its first.
  return seen_if_finished(look, 2);
}

Piece own_praise() {
  Symbol symbol;
  symbol.on(1, [](Clip& self) { self.memory<OwnPraise>(); });
  return floating(answer_clip(with_footer_feedback(std::move(symbol), Verdict::right, true), {},
                              staying_banner()));
}

void start_own_praise(Clip& exercise) {
  for (const auto& child : exercise.children()) {
    if (child->recall<OwnPraise>() != nullptr) child->jump_and_play(2);
  }
}

namespace {

Piece with_pointer(const Piece& target, std::string_view hint, const Piece& hand) {
  const std::string name(hint.substr(hint.rfind('.') + 1));
  const Piece pointer = floating(clip({}, name, hand));
  const int levels = hint.starts_with("root.") ? -1 : hint.starts_with("parent.") ? 1 : 0;
  return layers({target, lifted(unless_placed(name, pointer), levels)});
}

}  // namespace

Piece hinted(const Piece& target, std::string_view hint, int wiring_frame) {
  return with_pointer(target, hint, tapping_hand(wiring_frame - 1));
}

Piece passing_hint(const Piece& target, std::string_view hint, int wiring_frame) {
  const Motion taps = motions::tap(wiring_frame - 1);
  const Motion fades{12, [](double t) { return Pose{.opacity = 1 - t}; }, Motion::Clock::age,
                     taps.delay + taps.length};
  return with_pointer(target, hint, moving(moving(hand(), taps), fades));
}

Piece hand() {
  return roomless([](const Spot& spot, Style style, Rect box) {
    style.picture = 46;
    // On a key it points at the key from its corner, the tip well up the key, so that the hand
    // does not lie over a note under the key; on a card large enough to hold the whole hand, it
    // lies within the card, so that it cannot be taken for a hint at the next one.
    const bool holds_it = box.width >= 120 && box.height >= 100;
    const Point tip =
        box.at(1, 1) - (holds_it ? Point{36, 46} : Point{8, std::min(box.height / 2, 40.0)});
    picture("hint-hand").place(spot, style, Rect::around(tip + Point{4, 23}, {46, 46}));
  });
}

Piece tapping_hand(int delay) {
  return moving(hand(), motions::tap(delay));
}

}  // namespace tolva::scene
