/*
 * Gathers what a play-through notices, slide by slide, and turns it into a list of findings. Some
 * notes are judged at once and handed to find; others, such as looks, controls, speech and wrong
 * marks, are stored because they can be judged only when the play is over. conclude judges the
 * stored part, adds it behind the findings already there and labels them all, so it has to come
 * after the last note.
 */
#include "playthrough/inspector.hpp"

#include <iomanip>
#include <sstream>

#include "player/navigation.hpp"
#include "playthrough/calendar.hpp"
#include "playthrough/writing.hpp"

namespace tolva::playthrough {

void Inspector::note_sights(int slide, const Sights& sights, const Looks& looks) {
  Slide& known = reached_[slide];
  known.looks.insert(looks.begin(), looks.end());
  // One sight of the lesson is enough for good: a later, emptier moment does not make the slide
  // bare again.
  if (fills_the_body(sights)) known.is_bare = false;
  said_[slide].note(sights);
  for (std::string& fault : layout_faults(sights)) find(slide, std::move(fault));
  for (const View::Sight& sight : sights) {
    const Figure& figure = *sight.clip->symbol().figure;
    if (figure.text.empty() || !figure.draw || furniture_of(*sight.clip) == Furniture::navigation) {
      continue;
    }
    for (std::string& fault : writing_faults(figure.text)) find(slide, std::move(fault));
  }
}

void Inspector::note_rest(int slide, const Sights& sights) {
  for (std::string& fault : sentence_faults(sights)) find(slide, std::move(fault));
  for (std::string& fault : calendar_faults(sights)) find(slide, std::move(fault));
}

void Inspector::note_footer(int slide, const Sights& sights) {
  for (std::string& fault : footer_faults(sights)) find(slide, std::move(fault));
}

void Inspector::note_control(int slide, const Clip& control, bool is_within_reach) {
  // The first sighting fixes the slide and path that a finding will name, and later ones can only
  // raise the flag. A control out of reach on slide 2 but within reach on slide 4 is thus no
  // fault.
  const auto known = controls_.try_emplace(key_of(control), Control{slide, path_of(control)}).first;
  if (is_within_reach) known->second.is_within_reach = true;
}

void Inspector::note_failures(Sitting& sitting) {
  for (const auto& [slide, why] : sitting.take_failures()) find(slide, "fails: " + why);
}

void Inspector::note_cut(int slide, const Ear::Cut& cut) {
  std::ostringstream finding;
  finding << "cuts " << cut.path << " short by " << std::fixed << std::setprecision(1)
          << cut.seconds_lost << " s";
  find(slide, finding.str());
}

void Inspector::note_overlap(int slide, const Ear::Overlap& overlap) {
  std::ostringstream finding;
  finding << overlap.second << " begins " << std::fixed << std::setprecision(1) << overlap.seconds
          << " s before " << overlap.first << " has ended";
  find(slide, finding.str());
}

void Inspector::note_heard(const Sitting::Heard& heard) {
  Said& said = said_[heard.slide];
  said.heard.insert(heard.path);
  if (heard.is_unprompted) said.cues.insert(heard.path);
}

void Inspector::note_wrong_after_finish(int slide, bool at_rest,
                                        const std::vector<std::string>& moves) {
  WrongAfterFinish& known = wrong_after_finish_[slide];
  known.at_rest = known.at_rest || at_rest;
  for (const std::string& move : moves) {
    if (std::ranges::count(known.moves, move) == 0) known.moves.push_back(move);
  }
}

void Inspector::note_spares_answered(int slide, const std::vector<std::string>& moves) {
  std::string finding = "answers a drag as wrong once its exercise is finished: after ";
  // The address, not the text, tells which move is the first, so a repeated move still gets its
  // comma.
  for (const std::string& move : moves) finding += (&move == &moves.front() ? "" : ", ") + move;
  find(slide, std::move(finding));
}

std::vector<std::string> Inspector::conclude() {
  judge_reached_slides();
  for (const auto& [slide, wrong] : wrong_after_finish_) {
    std::string finding = "shows a wrong mark once its exercise is finished: ";
    // At rest and after two moves a and b, the finding ends in "at rest, and after a, b".
    if (wrong.at_rest) finding += wrong.moves.empty() ? "at rest" : "at rest, and ";
    for (const std::string& move : wrong.moves) {
      finding += (&move == &wrong.moves.front() ? "after " : ", ") + move;
    }
    find(slide, std::move(finding));
  }
  for (const auto& [slide, said] : said_) {
    if (!reached_.contains(slide)) continue;
    for (std::string& fault : speech_faults(said, subject_.captions)) find(slide, std::move(fault));
    for (std::string& fault : repeat_faults(said, listened_[slide], subject_.lines)) {
      find(slide, std::move(fault));
    }
  }
  for (const auto& [slide, frames] : frames_) {
    if (!reached_.contains(slide) && has_a_lesson(frames)) find(slide, "cannot be reached");
  }
  for (const auto& [key, control] : controls_) {
    if (!control.is_within_reach) find(control.slide, control.path + " cannot be touched");
  }

  std::vector<std::string> all;
  // The map gives the slides in rising order, and within a slide the findings keep the order in
  // which they were made.
  for (const auto& [slide, findings] : findings_) {
    for (const std::string& finding : findings) all.push_back(slide_label(slide) + ": " + finding);
  }
  return all;
}

std::vector<std::string> Inspector::gaps_of(int slide) const {
  // Throws std::out_of_range for a slide that is not in frames_, and is_played_out passes that on.
  return coverage_.gaps(*subject_.timeline, frames_.at(slide));
}

void Inspector::judge_reached_slides() {
  std::map<Looks, int> first_to_show;
  for (const auto& [number, slide] : reached_) {
    for (std::string& gap : gaps_of(number)) find(number, std::move(gap));
    if (slide.looks.empty()) continue;  // It passed in a flash.
    // Slides come in rising order, so the lowest number holds the entry: if 3 and 5 have equal
    // looks, 5 is said to look the same as 3, and nothing is said of 3.
    const int first = first_to_show.try_emplace(slide.looks, number).first->second;
    if (slide.is_bare) {
      find(number, "is bare");
    } else if (first != number) {
      find(number, "looks the same as " + slide_label(first));
    }
  }
}

/// Whether the slide holds something of its own, such as a heading or a clip, or, if a jump is
/// made to it, says something.
bool Inspector::has_a_lesson(Span frames) const {
  const auto is_own_clip = [&](const Placement& placement) {
    return frames.contains(placement.frames.first) &&
           furniture_of(*subject_.timeline, placement) == Furniture::none;
  };
  if (std::ranges::any_of(subject_.timeline->placements, is_own_clip)) return true;
  // A sitting of its own keeps the jump from disturbing the play that is being inspected.
  Sitting sitting(subject_, {});
  Clip& movie = sitting.movie();
  const auto heard_before = sitting.ear().sounds_started();
  sitting.stage().perform([&] { movie.jump_and_play(frames.first); });
  // The length of the slide bounds the loop even if the movie plays on: a first of 10 and a last
  // of 14 allow four ticks at most.
  for (int frame = frames.first; frame < frames.last && movie.playing(); ++frame) sitting.tick();
  return sitting.ear().sounds_started() > heard_before;
}

void Inspector::find(int slide, std::string finding) {
  auto& findings = findings_[slide];
  // Sights may be noted many times over, so a fault already known for the slide is dropped here.
  if (std::ranges::count(findings, finding) == 0) findings.push_back(std::move(finding));
}

}  // namespace tolva::playthrough
