// Looks over the pupil's shoulder during a play-through, and writes down what is wrong.
#pragma once

#include "playthrough/coverage.hpp"
#include "playthrough/looks.hpp"
#include "playthrough/repeat.hpp"

namespace tolva::playthrough {

class Inspector {
 public:
  explicit Inspector(const Subject& subject)
      : subject_(subject), frames_(slides_of(*subject.timeline)) {}

  void note_arrival(int slide) { reached_.try_emplace(slide); }
  /// Call it once a tick.
  void note_tick(const Clip& movie) { coverage_.note(movie); }
  /// Takes in what stands still on a slide.
  void note_sights(int slide, const Sights& sights, const Looks& looks);
  /// What a slide shows once it has come to rest, when all its parts have come.
  void note_rest(int slide, const Sights& sights);
  /// All that stands still, even under a cover.
  void note_footer(int slide, const Sights& sights);
  void note_control(int slide, const Clip& control, bool is_within_reach);
  void note_touch_taken(int slide, const Clip& taker, const Clip& shown) {
    find(slide, "control " + path_of(taker) + " takes touches on control " + path_of(shown));
  }
  void note_failures(Sitting& sitting);
  void note_cut(int slide, const Ear::Cut& cut);
  void note_overlap(int slide, const Ear::Overlap& overlap);
  void note_heard(const Sitting::Heard& heard);
  void note_listening(int slide, Listening listening) {
    listened_[slide].push_back(std::move(listening));
  }
  /// Once the exercise is finished, a wrong mark still shows at rest, or after these moves.
  void note_wrong_after_finish(int slide, bool at_rest, const std::vector<std::string>& moves);

  /// Once the exercise was finished, these drags of items that had not been put anywhere were
  /// still answered as wrong.
  void note_spares_answered(int slide, const std::vector<std::string>& moves);

  /// Once the exercise was finished, the pupil could take this out of its place again.
  void note_undone(int slide, const std::string& item) {
    find(slide, item + " can be taken out of its place once its exercise is finished");
  }

  /// Whether the slide has shown all that it holds.
  bool is_played_out(int slide) const { return gaps_of(slide).empty(); }
  /// Adds what can be judged only at the end, and gives all the findings by slide.
  std::vector<std::string> conclude();

 private:
  struct Slide {
    Looks looks;
    bool is_bare = true;
  };
  struct Control {
    int slide;
    std::string path;
    bool is_within_reach = false;
  };

  std::vector<std::string> gaps_of(int slide) const;
  void judge_reached_slides();
  bool has_a_lesson(Span frames) const;
  void find(int slide, std::string finding);

  const Subject& subject_;
  const std::map<int, Span> frames_;
  Coverage coverage_;
  std::map<int, Slide> reached_;
  std::map<Key, Control> controls_;
  std::map<int, Said> said_;
  std::map<int, std::vector<Listening>> listened_;
  struct WrongAfterFinish {
    bool at_rest = false;
    std::vector<std::string> moves;
  };
  std::map<int, WrongAfterFinish> wrong_after_finish_;
  std::map<int, std::vector<std::string>> findings_;
};

}  // namespace tolva::playthrough
