#include "playthrough/playthrough.hpp"

#include <deque>
#include <random>

#include "player/navigation.hpp"
#include "playthrough/inspector.hpp"
#include "playthrough/moves.hpp"
#include "playthrough/rest.hpp"
#include "playthrough/said.hpp"
#include "playthrough/words.hpp"
#include "scene/feedback.hpp"

namespace tolva::playthrough {
namespace {

constexpr int most_touches_a_slide = 400;
constexpr int shuffled_rounds = 8;
constexpr int most_trials_of_a_finish = 40;

/// A move that was on offer once, and the way back to that moment.
struct Lead {
  Move move;
  Route route;
};

/// All that has been found out about one slide.
struct Slide {
  int number = 0;
  Route way_in;
  /// How many times that way went back a slide. A pupil goes on with the next arrow or a tab,
  /// and what they see, such as the tab that looks chosen, is what the way forwards shows.
  int backs = 0;
  bool is_visited = false;
  std::deque<Lead> leads;
  std::set<Key> offered;  ///< Controls in their circumstances.
  std::set<Key> tried;    ///< Moves, and their controls.
  std::set<Looks> seen;
  int touches = 0;
  Visit visit;
};

Key key_of_way(const Route& route) {
  Key key = 0;
  for (const auto& [stroke, ticks] : route) {
    for (const Point point : stroke) {
      key = mix(mix(key, std::llround(point.x * 16)), std::llround(point.y * 16));
    }
    key = mix(key, ticks);
  }
  return key;
}

Sights unchanged(const Sights& before, const Sights& now) {
  Sights still;
  auto next = before.begin();  // Both are in order of depth.
  for (const View::Sight& sight : now) {
    const auto old = std::ranges::find(next, before.end(), sight.id, &View::Sight::id);
    if (old == before.end()) continue;
    if (*old == sight) still.push_back(sight);
    next = old;
  }
  return still;
}

Clip* find_control(Clip& movie, Key control) {
  for (Clip* clip : family_of(movie)) {
    if (!clip->wires().empty() && key_of(*clip) == control) return clip;
  }
  return nullptr;
}

struct Verdicts {
  bool wrong = false;
  bool praise = false;
};

Verdicts verdicts_in(const Sights& sights) {
  Verdicts seen;
  for (const View::Sight& sight : sights) {
    seen.wrong = seen.wrong || is_wrong_mark(sight);
    seen.praise = seen.praise || is_praise(sight);
  }
  return seen;
}

/// Whether the wrong sound began since the sitting was last asked what it heard, or a recording
/// whose lines ask the pupil to try again.
bool hears_wrong(Sitting& sitting, const Captions& captions) {
  static const Words try_again = words_of("try again");
  return std::ranges::any_of(sitting.take_heard(), [&](const auto& heard) {
    return heard.path == scene::wrong_sound ||
           std::ranges::any_of(captions(heard.path), [](const std::string& line) {
             return stands_in(try_again, words_of(line));
           });
  });
}

Sights sights_of(Sitting& sitting) {
  View view;
  view.update(sitting.stage());
  return uncovered(view.sights());
}

/// Which figures a slide shows at rest, wherever they are: a hint may be caught in the middle of
/// its tap, but a tick that comes, or a key that goes, is a change.
std::set<Key> figures_at_rest(Sitting& sitting) {
  std::set<Key> figures;
  for (const View::Sight& sight : sights_of(sitting)) {
    if (furniture_of(*sight.clip) != Furniture::navigation) figures.insert(key_of(*sight.clip));
  }
  return figures;
}

/// Lets the movie run until it rests or leaves the slide, and tells what verdicts it showed.
Verdicts settle(Sitting& sitting, int slide) {
  Verdicts seen;
  Rest rest;
  for (int tick = 0; sitting.slide() == slide; ++tick, sitting.tick()) {
    if (tick % ticks_between_looks == 0) {
      const Verdicts now = verdicts_in(sights_of(sitting));
      seen = {seen.wrong || now.wrong, seen.praise || now.praise};
    }
    if (rest.has_come(sitting.movie())) break;
  }
  return seen;
}

std::vector<const Clip*> lesson_controls(const Sitting& sitting) {
  std::vector<const Clip*> controls = controls_in(sitting.movie());
  std::erase_if(controls, [](const Clip* clip) { return furniture_of(*clip) != Furniture::none; });
  return controls;
}

class Pupil {
 public:
  explicit Pupil(const Subject& subject) : subject_(subject), inspector_(subject) {}

  Report play() {
    Sitting opening(subject_, {});
    arrive(opening, 0);
    while (!unvisited_.empty()) {
      // The slides come in the order they were found, but those reached by going back wait
      // until no way forwards is left to find them by.
      const auto next = std::ranges::min_element(
          unvisited_, {}, [&](int number) { return slides_.at(number).backs; });
      Slide& slide = slides_.at(*next);
      unvisited_.erase(next);
      visit(slide);
    }
    Report report{inspector_.conclude()};
    for (auto& [number, slide] : slides_) report.visits[number] = std::move(slide.visit);
    return report;
  }

 private:
  void visit(Slide& slide) {
    slide.is_visited = true;
    Sitting sitting(subject_, slide.way_in);
    leave_alone(sitting, slide);
    // These first, so that each slide is known by its shortest way in.
    follow_leads(slide, Furniture::navigation);
    follow_leads(slide, Furniture::panel);
    play_on(sitting, slide);
    if (!slide.visit.played.empty()) slide.visit.ending = slide.visit.played.back();
    follow_leads(slide, Furniture::none);
    // What is left may depend on the order of the touches, as it does wherever they are counted.
    for (int round = 0; round < shuffled_rounds && !inspector_.is_played_out(slide.number);
         ++round) {
      play_at_random(slide, round);
    }
  }

  void leave_alone(Sitting& sitting, Slide& slide) {
    sitting.ear().take_cuts();
    sitting.ear().take_overlaps();
    sitting.ear().take_played();
    watch(sitting, slide, slide.visit.left_alone, "left alone", false);
    for (const Ear::Cut& cut : sitting.ear().take_cuts()) inspector_.note_cut(slide.number, cut);
    for (const Ear::Overlap& overlap : sitting.ear().take_overlaps()) {
      inspector_.note_overlap(slide.number, overlap);
    }
  }

  /// Goes back for the moves that were passed over, or that lead away from the slide.
  void follow_leads(Slide& slide, Furniture furniture) {
    for (std::size_t i = 0; i < slide.leads.size(); ++i) {
      const auto& [move, route] = slide.leads[i];
      if (move.furniture != furniture || !is_worth_trying(slide, move)) continue;
      Sitting sitting(subject_, route);
      make(move, sitting, slide);
      if (furniture == Furniture::none) play_on(sitting, slide);
    }
  }

  /// Called when a touch has been praised. If that was the last right answer, no touch leads on
  /// any more, and one that still meets a wrong mark, seen or heard, tells the pupil that what
  /// they finished is not.
  void judge_finish(Sitting& finished, const Slide& slide) {
    if (finished.slide() != slide.number) return;
    if (!judged_.insert(key_of_way(finished.route())).second) return;
    judge_kept(finished, slide);
    const Looks looks = looks_of(sights_of(finished));
    std::vector<std::string> wrong;
    int trials = 0;
    for (const Clip* control : lesson_controls(finished)) {
      for (const Move& move : moves_of(*control)) {
        // Letting go of an item anywhere else answers nothing.
        if (move.lands_nowhere) continue;
        if (++trials > most_trials_of_a_finish) break;
        Sitting trial(subject_, finished.route());
        trial.take_heard();
        trial.touch(move.stroke);
        const bool met_wrong =
            settle(trial, slide.number).wrong || hears_wrong(trial, subject_.captions);
        // A touch that is not met as wrong and still changes what is seen shows that it was not
        // over, unless it makes the exercise anew. Frames of its own that show the same answer
        // again, as a solved card's other key plays, lead nowhere new.
        if (!met_wrong && (trial.slide() != slide.number || looks_of(sights_of(trial)) != looks) &&
            !makes_anew(trial, move, slide)) {
          return;
        }
        if (met_wrong) wrong.push_back(move.words);
      }
    }
    const bool stays = verdicts_in(sights_of(finished)).wrong;
    if (stays || !wrong.empty()) inspector_.note_wrong_after_finish(slide.number, stays, wrong);
    judge_spares(finished, slide);
  }

  /// Whether `move` led to the slide as it stands before anything is touched, as it does from
  /// there too, without a wrong mark: as a key that clears a board does, and not a wrong key
  /// that only takes away the praise.
  bool makes_anew(Sitting& trial, const Move& move, const Slide& slide) {
    if (move.is_drag() || trial.slide() != slide.number) return false;
    Sitting fresh(subject_, slide.way_in);
    settle(fresh, slide.number);
    const std::set<Key> start = figures_at_rest(fresh);
    if (figures_at_rest(trial) != start) return false;
    fresh.take_heard();
    fresh.touch(move.stroke);
    return !settle(fresh, slide.number).wrong && !hears_wrong(fresh, subject_.captions) &&
           fresh.slide() == slide.number && figures_at_rest(fresh) == start;
  }

  /// Whether an item still at home can yet be put in a place, which tells that the exercise is
  /// not finished: one let go where no target lies goes home quietly all the same.
  bool has_more_to_place(const Sitting& finished, const Slide& slide) {
    int trials = 0;
    for (const Clip* control : lesson_controls(finished)) {
      if (control->position() != control->placement().position || !control->visible()) continue;
      for (const Move& move : moves_of(*control)) {
        if (!move.is_drag() || move.lands_nowhere || ++trials > most_trials_of_a_finish) continue;
        Sitting trial(subject_, finished.route());
        trial.touch(move.stroke);
        if (settle(trial, slide.number).wrong) continue;
        if (trial.slide() != slide.number) return true;
        const Clip* after = find_control(trial.movie(), move.control);
        if (after != nullptr &&
            (!after->visible() || after->position() != after->placement().position)) {
          return true;
        }
      }
    }
    return false;
  }

  /// Called when an item has been put in a place, or a touch praised. What has been put in its
  /// place stays there once the exercise is finished: carried off and let go where no target lies,
  /// it neither moves nor goes home. Where it does, and neither a wrong mark nor an item that can
  /// still be put in its place says that the exercise is not finished, it has come undone.
  void judge_kept(const Sitting& finished, const Slide& slide) {
    if (!kept_.insert(key_of_way(finished.route())).second) return;
    bool is_finished = false;
    std::optional<bool> more_to_place;
    for (const Clip* control : lesson_controls(finished)) {
      if (control->position() == control->placement().position) continue;
      for (const Move& move : moves_of(*control)) {
        if (!move.lands_nowhere) continue;
        Sitting trial(subject_, finished.route());
        trial.touch(move.stroke);
        const bool met_wrong = settle(trial, slide.number).wrong;
        const Clip* after = find_control(trial.movie(), move.control);
        if (met_wrong || trial.slide() != slide.number || after == nullptr) continue;
        if (after->position() != control->position() || !after->visible()) {
          if (!more_to_place) more_to_place = has_more_to_place(finished, slide);
          if (!*more_to_place) inspector_.note_undone(slide.number, path_of(*control));
        } else {
          is_finished = true;
        }
      }
    }
    if (is_finished) judge_spares(finished, slide);
  }

  /// Called when an exercise is finished, as praise that leads nowhere or an item kept in its
  /// place shows. An item still at home there, such as a word that belongs nowhere, may be picked
  /// up again; but wherever it is let go, it is neither marked nor heard as wrong.
  void judge_spares(const Sitting& finished, const Slide& slide) {
    std::vector<std::string> wrong;
    int trials = 0;
    for (const Clip* control : lesson_controls(finished)) {
      if (control->position() != control->placement().position) continue;
      for (const Move& move : moves_of(*control)) {
        if (!move.is_drag() || ++trials > most_trials_of_a_finish) continue;
        Sitting trial(subject_, finished.route());
        trial.take_heard();
        trial.touch(move.stroke);
        const bool met_wrong = settle(trial, slide.number).wrong;
        if (met_wrong || hears_wrong(trial, subject_.captions)) wrong.push_back(move.words);
      }
    }
    if (!wrong.empty()) inspector_.note_spares_answered(slide.number, wrong);
  }

  /// The move that took an item from home, into a place or off the board.
  struct Placing {
    std::string move;
    bool is_at_home = false;  ///< As one that was carried off its place, and so went home.
  };

  /// Makes one new move after another, for as long as there is one. What has been put in a place
  /// is left there. But an item that a later touch sends home again, as a key that clears the
  /// board does, is put back once the way it went before, or the board would never be finished.
  void play_on(Sitting& sitting, Slide& slide) {
    std::map<Key, Placing> put_in_place;
    std::set<Key> put_back;
    while (sitting.slide() == slide.number) {
      std::optional<Move> move = undone_placing(sitting, put_in_place, put_back);
      if (!move) move = next_move(sitting, slide, put_in_place);
      if (!move) return;
      const bool was_visible = find_control(sitting.movie(), move->control)->visible();
      const bool snapped = make(*move, sitting, slide);
      const Clip* item = find_control(sitting.movie(), move->control);
      if (item == nullptr) continue;
      if (snapped || (move->is_drag() && was_visible && !item->visible())) {
        put_in_place[move->control] = {move->words, item->visible() && is_at_home(*item)};
      }
    }
  }

  static bool is_at_home(const Clip& item) { return item.position() == item.placement().position; }

  /// The move that puts back an item that has been sent home from its place, if it has not been
  /// put back before.
  static std::optional<Move> undone_placing(Sitting& sitting,
                                            const std::map<Key, Placing>& put_in_place,
                                            std::set<Key>& put_back) {
    for (const auto& [control, placing] : put_in_place) {
      const Clip* item = find_control(sitting.movie(), control);
      if (item == nullptr || !item->visible() || !is_at_home(*item) || placing.is_at_home ||
          !put_back.insert(control).second) {
        continue;
      }
      for (Move& move : moves_of(*item)) {
        if (move.words == placing.move) return std::move(move);
      }
    }
    return std::nullopt;
  }

  /// Controls that have not been touched yet come first.
  std::optional<Move> next_move(const Sitting& sitting, const Slide& slide,
                                const std::map<Key, Placing>& leave_be) const {
    std::vector<const Clip*> controls = lesson_controls(sitting);
    std::ranges::stable_sort(
        controls, {}, [&](const Clip* control) { return slide.tried.contains(key_of(*control)); });
    for (const Clip* control : controls) {
      if (leave_be.contains(key_of(*control))) continue;
      for (const Move& move : moves_of(*control)) {
        if (is_worth_trying(slide, move)) return move;
      }
    }
    return std::nullopt;
  }

  void play_at_random(Slide& slide, int round) {
    std::mt19937 dice(round);
    Sitting sitting(subject_, slide.way_in);
    leave_alone(sitting, slide);
    std::set<Key> made;
    while (sitting.slide() == slide.number && slide.touches < most_touches_a_slide) {
      std::vector<Move> moves;
      for (const Clip* control : lesson_controls(sitting)) {
        std::ranges::move(moves_of(*control), std::back_inserter(moves));
      }
      std::erase_if(moves, [&](const Move& move) { return made.contains(move.key); });
      if (moves.empty()) return;
      const Move& move = moves[dice() % moves.size()];
      made.insert(move.key);
      make(move, sitting, slide);
    }
  }

  /// Every control is touched once; again, or in another way, only while there is more to see.
  bool is_worth_trying(const Slide& slide, const Move& move) const {
    if (move.furniture == Furniture::panel) return !panels_tried_.contains(move.control);
    if (!slide.tried.contains(move.control)) return true;
    if (move.furniture == Furniture::navigation || slide.tried.contains(move.key)) return false;
    if (slide.touches >= most_touches_a_slide) return false;
    // A snapped item shows nothing new, so every drag is tried.
    return move.is_drag() || !inspector_.is_played_out(slide.number);
  }

  /// Tells whether that put the control itself in a new place.
  bool make(const Move& move, Sitting& sitting, Slide& slide) {
    slide.tried.insert({move.key, move.control});
    ++slide.touches;
    const Point was_at = find_control(sitting.movie(), move.control)->position();
    sitting.ear().take_played();
    sitting.touch(move.stroke);
    if (move.furniture == Furniture::navigation) {
      arrive(sitting, slide.backs + (move.words == previous_key ? 1 : 0));
      return false;
    }
    const bool is_panel = move.furniture == Furniture::panel;
    if (is_panel) panels_tried_.insert(move.control);
    praised_ = false;
    watch(sitting, slide, is_panel ? slide.visit.panels : slide.visit.played,
          "after " + move.words);
    if (praised_ && !is_panel) judge_finish(sitting, slide);
    const Clip* control = find_control(sitting.movie(), move.control);
    const bool snapped = control != nullptr && has_snapped(*control, was_at, move.stroke);
    // A board may finish with words of its own, and no "Well done!".
    if (snapped && sitting.slide() == slide.number) judge_kept(sitting, slide);
    return snapped;
  }

  /// Lets the movie run until it rests or leaves the slide, and takes in all that it shows.
  void watch(Sitting& sitting, Slide& slide, std::vector<Moment>& moments, const std::string& state,
             bool is_touched = true) {
    Rest rest;
    View view;
    Sights before;
    Sights judged;
    for (int tick = 0; sitting.slide() == slide.number; ++tick, sitting.tick()) {
      inspector_.note_tick(sitting.movie());
      if (tick % ticks_between_looks == 0) {
        note_leads(sitting, slide);
        view.update(sitting.stage());
        praised_ = praised_ || verdicts_in(uncovered(view.sights())).praise;
        Sights still = unchanged(std::exchange(before, view.sights()), view.sights());
        if (still != judged) {
          judged = std::move(still);
          inspector_.note_footer(slide.number, judged);
          take_in(uncovered(judged), slide, {slide.number, state, sitting.route()}, moments);
        }
      }
      if (rest.has_come(sitting.movie())) {
        // Parts of a sentence may come one after another, so it is read once all have come.
        inspector_.note_rest(slide.number, sights_of(sitting));
        break;
      }
    }
    const bool has_left = sitting.slide() != slide.number;
    inspector_.note_listening(
        slide.number, {sitting.ear().take_played(),
                       has_left ? std::optional(sitting.ear().now()) : std::nullopt, is_touched});
    arrive(sitting, slide.backs);
  }

  void note_leads(const Sitting& sitting, Slide& slide) {
    const std::vector<const Clip*> controls = controls_in(sitting.movie());
    const auto is_new = [&](const Clip* control) {
      return !slide.offered.contains(circumstances_of(*control));
    };
    if (std::ranges::any_of(controls, is_new)) {
      for (const auto& [taker, shown] : touches_taken(controls)) {
        inspector_.note_touch_taken(slide.number, *taker, *shown);
      }
    }
    for (const Clip* control : controls) {
      const Key circumstances = circumstances_of(*control);
      if (slide.offered.contains(circumstances)) continue;
      std::vector<Move> moves = moves_of(*control);
      inspector_.note_control(slide.number, *control, !moves.empty());
      if (!moves.empty()) slide.offered.insert(circumstances);
      for (Move& move : moves) slide.leads.push_back({std::move(move), sitting.route()});
    }
  }

  void take_in(const Sights& sights, Slide& slide, Moment moment, std::vector<Moment>& moments) {
    moment.looks = looks_of(sights);
    const bool is_new = slide.seen.insert(moment.looks).second;
    if (is_new) inspector_.note_sights(slide.number, sights, moment.looks);
    // Before the first touch even an old look counts: a slide may come to rest as it began.
    if (!is_new && slide.touches > 0) return;
    moment.content = looks_of(content_among(sights));
    moments.push_back(std::move(moment));
  }

  /// `backs` counts the times that the way here went back a slide.
  void arrive(Sitting& sitting, int backs) {
    inspector_.note_failures(sitting);
    for (const Sitting::Heard& heard : sitting.take_heard()) inspector_.note_heard(heard);
    const int number = sitting.slide();
    const auto [found, is_new] = slides_.try_emplace(number, Slide{number, sitting.route(), backs});
    Slide& slide = found->second;
    if (!is_new) {
      if (!slide.is_visited && backs < slide.backs) {
        slide.way_in = sitting.route();
        slide.backs = backs;
      }
      return;
    }
    inspector_.note_arrival(number);
    unvisited_.push_back(number);
  }

  const Subject& subject_;
  Inspector inspector_;
  std::map<int, Slide> slides_;
  std::deque<int> unvisited_;
  std::set<Key> panels_tried_;
  bool praised_ = false;  ///< By what the last move led to.
  std::set<Key> judged_;  ///< The ways to the moments that have been judged.
  std::set<Key> kept_;    ///< And those to the moments whose items in place have been tried.
};

}  // namespace

Report play(const Subject& subject) {
  return Pupil(subject).play();
}

}  // namespace tolva::playthrough
