#include "playthrough/playthrough.hpp"

#include <deque>
#include <iomanip>
#include <random>
#include <sstream>

#include "playthrough/coverage.hpp"
#include "playthrough/moves.hpp"
#include "playthrough/rest.hpp"

namespace tolva::playthrough {
namespace {

constexpr int most_touches_a_slide = 400;
constexpr int shuffled_rounds = 8;

/// A move that was on offer once, and the way back to that moment.
struct Lead {
  Move move;
  Route route;
};

/// All that has been found out about one slide.
struct Slide {
  int number = 0;
  Route way_in;
  std::deque<Lead> leads;
  std::set<Key> offered;
  std::set<Key> tried;  ///< Moves, and their controls.
  std::set<Looks> seen;
  int touches = 0;
  bool is_bare = true;
  Visit visit;
};

std::string in_seconds(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds << " s";
  return text.str();
}

Sights unchanged(const Sights& before, const Sights& now) {
  if (now == before) return now;
  Sights still;
  std::ranges::copy_if(now, std::back_inserter(still), [&](const View::Sight& sight) {
    return std::ranges::find(before, sight) != before.end();
  });
  return still;
}

Clip* find_control(Clip& movie, Key control) {
  for (Clip* clip : family_of(movie)) {
    if (!clip->wires().empty() && key_of(*clip) == control) return clip;
  }
  return nullptr;
}

class Pupil {
 public:
  explicit Pupil(const Subject& subject)
      : subject_(subject), frames_(slides_of(*subject.timeline)) {}

  Report play() {
    Sitting opening(subject_, {});
    hear_failures(opening);
    arrive(opening);
    for (; !unvisited_.empty(); unvisited_.pop_front()) visit(slides_.at(unvisited_.front()));
    judge_slides();
    return report();
  }

 private:
  void visit(Slide& slide) {
    Sitting sitting(subject_, slide.way_in);
    leave_alone(sitting, slide);
    // These first, so that each slide is known by its shortest way in.
    follow_leads(slide, Furniture::navigation);
    follow_leads(slide, Furniture::panel);
    play_on(sitting, slide);
    follow_leads(slide, Furniture::none);
    // What is left may depend on the order of the touches, as it does wherever they are counted.
    for (int round = 0; round < shuffled_rounds && !is_played_out(slide); ++round) {
      play_at_random(slide, round);
    }
  }

  void leave_alone(Sitting& sitting, Slide& slide) {
    sitting.ear().take_cuts();
    watch(sitting, slide, slide.visit.left_alone, "left alone");
    for (const auto& [path, lost] : sitting.ear().take_cuts()) {
      find(slide.number, "cuts " + path + " short by " + in_seconds(lost));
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

  /// Makes one new move after another, for as long as there is one.
  void play_on(Sitting& sitting, Slide& slide) {
    std::set<Key> put_in_place;
    while (sitting.slide() == slide.number) {
      std::vector<Move> moves = lesson_moves(sitting);
      std::erase_if(moves, [&](const Move& move) { return put_in_place.contains(move.control); });
      std::ranges::stable_partition(
          moves, [&](const Move& move) { return !slide.tried.contains(move.control); });
      const auto move = std::ranges::find_if(
          moves, [&](const Move& offer) { return is_worth_trying(slide, offer); });
      if (move == moves.end()) return;
      if (make(*move, sitting, slide)) put_in_place.insert(move->control);
    }
  }

  void play_at_random(Slide& slide, int round) {
    std::mt19937 dice(round);
    Sitting sitting(subject_, slide.way_in);
    leave_alone(sitting, slide);
    std::set<Key> made;
    while (sitting.slide() == slide.number && slide.touches < most_touches_a_slide) {
      std::vector<Move> moves = lesson_moves(sitting);
      std::erase_if(moves, [&](const Move& move) { return made.contains(move.key); });
      if (moves.empty()) return;
      const Move& move = moves[dice() % moves.size()];
      made.insert(move.key);
      make(move, sitting, slide);
    }
  }

  static std::vector<Move> lesson_moves(const Sitting& sitting) {
    std::vector<Move> moves;
    for (const Clip* control : controls_in(sitting.movie())) {
      if (furniture_of(*control) != Furniture::none) continue;
      std::ranges::move(moves_of(*control), std::back_inserter(moves));
    }
    return moves;
  }

  /// Every control is touched once; again, or in another way, only while there is more to see.
  bool is_worth_trying(const Slide& slide, const Move& move) const {
    if (move.furniture == Furniture::panel) return !panels_tried_.contains(move.control);
    if (!slide.tried.contains(move.control)) return true;
    if (move.furniture == Furniture::navigation || slide.tried.contains(move.key)) return false;
    if (slide.touches >= most_touches_a_slide) return false;
    // A snapped item shows nothing new, so every drag is tried.
    return move.stroke.size() == 2 || !is_played_out(slide);
  }

  bool is_played_out(const Slide& slide) const {
    return coverage_.gaps(*subject_.timeline, frames_.at(slide.number)).empty();
  }

  /// Tells whether that put the control itself in a new place.
  bool make(const Move& move, Sitting& sitting, Slide& slide) {
    slide.tried.insert({move.key, move.control});
    ++slide.touches;
    const Point was_at = find_control(sitting.movie(), move.control)->position();
    sitting.touch(move.stroke);
    if (move.furniture == Furniture::navigation) {
      hear_failures(sitting);
      arrive(sitting);
      return false;
    }
    const bool is_panel = move.furniture == Furniture::panel;
    if (is_panel) panels_tried_.insert(move.control);
    watch(sitting, slide, is_panel ? slide.visit.panels : slide.visit.played,
          "after " + move.words);
    const Clip* control = find_control(sitting.movie(), move.control);
    return control != nullptr && has_snapped(*control, was_at, move.stroke);
  }

  /// Lets the movie run until it rests or leaves the slide, and takes in all that it shows.
  void watch(Sitting& sitting, Slide& slide, std::vector<Moment>& moments,
             const std::string& state) {
    Rest rest;
    View view;
    Sights before;
    Sights judged;
    for (int tick = 0; sitting.slide() == slide.number; ++tick, sitting.tick()) {
      coverage_.note(sitting.movie());
      if (tick % ticks_between_looks == 0) {
        note_leads(sitting, slide);
        view.update(sitting.stage());
        Sights still = unchanged(std::exchange(before, view.sights()), view.sights());
        if (still != judged) {
          judged = std::move(still);
          judge(uncovered(judged), slide, {slide.number, state, sitting.route()}, moments);
        }
      }
      if (rest.has_come(sitting.movie())) break;
    }
    hear_failures(sitting);
    arrive(sitting);
  }

  void note_leads(const Sitting& sitting, Slide& slide) {
    for (const Clip* control : controls_in(sitting.movie())) {
      std::vector<Move> moves = moves_of(*control);
      if (moves.empty()) {
        out_of_reach_.try_emplace(key_of(*control), slide.number, path_of(*control));
      }
      for (Move& move : moves) {
        within_reach_.insert(move.control);
        if (slide.offered.insert(move.key).second) {
          slide.leads.push_back({std::move(move), sitting.route()});
        }
      }
    }
  }

  void judge(const Sights& sights, Slide& slide, Moment moment, std::vector<Moment>& moments) {
    moment.looks = looks_of(sights);
    const bool is_new = slide.seen.insert(moment.looks).second;
    // Left alone, a slide may well come to rest as it began.
    const bool is_first_wait = &moments == &slide.visit.left_alone && slide.touches == 0;
    if (is_new || is_first_wait) moments.push_back(std::move(moment));
    if (!is_new) return;
    if (fills_the_body(sights)) slide.is_bare = false;
    for (std::string& fault : layout_faults(sights)) find(slide.number, std::move(fault));
  }

  void arrive(const Sitting& sitting) {
    const int number = sitting.slide();
    if (slides_.try_emplace(number, Slide{number, sitting.route()}).second) {
      unvisited_.push_back(number);
    }
  }

  void hear_failures(Sitting& sitting) {
    for (const auto& [slide, why] : sitting.take_failures()) find(slide, "fails: " + why);
  }

  void judge_slides() {
    std::map<Looks, int> first_to_show;
    for (const auto& [number, slide] : slides_) {
      for (std::string& gap : coverage_.gaps(*subject_.timeline, frames_.at(number))) {
        find(number, std::move(gap));
      }
      if (slide.seen.empty()) continue;  // It passed in a flash.
      if (slide.is_bare) {
        find(number, "is bare");
        continue;
      }
      const auto [first, is_new] = first_to_show.try_emplace(all_looks(slide.visit), number);
      if (!is_new) find(number, "looks the same as " + slide_name(first->second));
    }
    for (const auto& [number, frames] : frames_) {
      if (!slides_.contains(number) && has_a_lesson(frames)) find(number, "cannot be reached");
    }
    for (const auto& [control, where] : out_of_reach_) {
      if (!within_reach_.contains(control)) find(where.first, where.second + " cannot be touched");
    }
  }

  static Looks all_looks(const Visit& visit) {
    Looks looks;
    for (const auto* moments : {&visit.left_alone, &visit.played}) {
      for (const Moment& moment : *moments) looks.insert(moment.looks.begin(), moment.looks.end());
    }
    return looks;
  }

  /// Whether the slide holds a clip of its own or, if a jump is made to it, says something.
  bool has_a_lesson(Span frames) const {
    const auto is_own_clip = [&](const Placement& placement) {
      return frames.contains(placement.frames.first) && !name_of(placement).empty() &&
             furniture_of(placement) == Furniture::none;
    };
    if (std::ranges::any_of(subject_.timeline->placements, is_own_clip)) return true;
    Sitting sitting(subject_, {});
    Clip& movie = sitting.movie();
    const auto heard_before = sitting.ear().sounds_started();
    sitting.stage().perform([&] { movie.jump_and_play(frames.first); });
    for (int frame = frames.first; frame < frames.last && movie.playing(); ++frame) sitting.tick();
    return sitting.ear().sounds_started() > heard_before;
  }

  void find(int slide, std::string finding) {
    auto& findings = findings_[slide];
    if (std::ranges::count(findings, finding) == 0) findings.push_back(std::move(finding));
  }

  Report report() {
    Report report;
    for (const auto& [number, findings] : findings_) {
      for (const std::string& finding : findings) {
        report.findings.push_back(slide_name(number) + ": " + finding);
      }
    }
    for (auto& [number, slide] : slides_) report.visits[number] = std::move(slide.visit);
    return report;
  }

  const Subject& subject_;
  const std::map<int, Span> frames_;
  std::map<int, Slide> slides_;
  std::deque<int> unvisited_;
  Coverage coverage_;
  std::set<Key> panels_tried_;
  std::set<Key> within_reach_;
  std::map<Key, std::pair<int, std::string>> out_of_reach_;
  std::map<int, std::vector<std::string>> findings_;
};

}  // namespace

Report play(const Subject& subject) {
  return Pupil(subject).play();
}

std::string slide_name(int slide) {
  return slide == 0 ? "start" : "s" + std::to_string(slide);
}

}  // namespace tolva::playthrough
