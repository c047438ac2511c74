// How an exercise answers the pupil, and shows where to touch.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Verdict { right, wrong };

/// The instance names of the clips that say "Well done!" and "Try again.", where a kind places
/// them itself and its file names no others.
inline constexpr auto happy_clip = "happy";
inline constexpr auto sad_clip = "sad";
/// The small sounds of a right and a wrong answer.
inline constexpr auto right_sound = "snd/effect_right.mp3";
inline constexpr auto wrong_sound = "snd/effect_wrong.mp3";

/// "Well done!" or "Try again.", and the same in its own place in the footer.
Piece verdict_banner(Verdict verdict);
Piece footer_banner(Verdict verdict);
/// What a clip remembers that holds a note in the footer. While a feedback clip shows its banner
/// there, every note of its movie is out of sight, since the banner stands where a note does.
struct FooterNote {};
/// What the clip remembers that holds the note of a task and what comes once it is done, and
/// what the note of the task itself remembers.
struct NoteUntilDone {
  bool leads_on = false;  ///< Whether words that lead on come once the exercise is finished.
};
/// The frames that praise stands before words that lead on take its place: three seconds, for a
/// class to read it from the back of the room.
inline constexpr int done_after = 72;
struct TaskNote {};
/// Whether an exercise on the stage with `clip` is finished, on the frames where it is one.
bool exercise_finished_around(Clip& clip);
/// What a clip remembers whose notes lead on its `frames`, such as those that a round of an
/// exercise shows while it runs: while one of them stands, the other notes of the movie, such as
/// the slide's, give way.
struct LeadingNotes {
  Span frames;
};
/// Puts the notes of the movie around `clip` out of sight while feedback shows, and back after;
/// and those that do not lead, while a leading note stands.
void make_way_in_footer(Clip& clip);
/// The footer banner of a kind that places it on the `frames` of its holder where it shows, rather
/// than in a waiting clip that it starts. The notes make way for it there just the same, and come
/// back when the holder goes back before those frames. Praise placed so stays with its answer.
Piece placed_banner(Verdict verdict, Span frames = {});
/// Praise placed so that shows only if the exercise is finished by the time it is placed, as on
/// the frames of a wrong answer that a solved exercise still plays when its other key is touched.
Piece placed_praise_once_finished(Span frames);
/// A tick or a cross astride the corner of whatever it is layered with.
Piece verdict_mark(Verdict verdict);
/// Is heard once each time it is placed.
Piece verdict_sound(Verdict verdict);
/// A right answer springs up, and a wrong one shakes its head.
Motion verdict_motion(Verdict verdict, Motion::Clock clock);

/// What takes the place of a key with this face: green with a tick, or red with a cross.
Piece ticked(const Piece& face);
Piece crossed_out(const Piece& face);

// Waiting clips rest on frame 1 until they are started. `symbol` may bring frames of its own.

/// Shows `before`, until from frame `start` on `after` pops in and stays.
Piece answer_clip(Symbol symbol, const std::string& name, const Piece& after,
                  const Piece& before = {}, int start = 2);
/// Shows `look` for a while, over its neighbours, and then waits again.
Piece flash_clip(Symbol symbol, const std::string& name, const Piece& look);
/// The same for a wrong mark, which shows nothing once its exercise is finished, nor while the
/// praise of its question stays.
Piece wrong_flash_clip(Symbol symbol, const std::string& name, const Piece& look);
/// Flashes the footer banner, with a small sound.
Piece feedback_clip(Symbol symbol, const std::string& name, Verdict verdict);
/// Shows the praise in the footer, with its sound, as `answer` pops in where `before` stood.
Piece praise_clip(Symbol symbol, const std::string& name, const Piece& answer, const Piece& before);
/// Flashes the tick or the cross, with that sound.
Piece mark_clip(Symbol symbol, const std::string& name, Verdict verdict);
/// Does not wait, but shows `look` and sounds from its frame 1: at once, and whenever sent back.
Piece outcome_clip(const std::string& name, Verdict verdict, const Piece& look);

// An exercise is the clip that wires its keys. Once its last right answer has been given it is
// finished: the praise is what stays in sight, and a wrong touch after that still plays its clip,
// but shows no wrong mark and makes no wrong sound, nor says the words of a wrong answer that its
// file gives. A pupil who tries the other keys of a solved task is not told it is wrong.
// Nor does a wrong mark or "Try again." come beside praise that stays in the footer for the
// exercise, as when a start key asks the question again with its answer still in the gap.

/// Whether a wrong answer given within `clip` would say the opposite of what stands: its
/// exercise is finished, or its question is answered with praise that stays.
bool is_overruled(const Clip& clip);

/// `wire`, for an exercise to run on its wiring frame. Keys wired anew, as when a slide or a
/// replay makes them afresh, open the exercise again; a clip that only comes round to the keys
/// that it has wired already stays as it was. An exercise that a slide's timeline holds is one
/// only on that slide's `frames`.
Action exercise_wiring(Action wire, Span frames = {});
/// Takes away the wrong marks that still stand in `exercise`, as every right answer does.
void clear_wrong_marks(Clip& exercise);
/// Does that, and lets no wrong mark of `exercise` show from now on.
void finish_exercise(Clip& exercise);
/// Undoes that, as when the exercise is asked again from its start: a wrong answer is called
/// wrong once more, and its task comes back.
void open_exercise_again(Clip& exercise);
/// For an exercise whose keys each reveal an answer, with nothing right or wrong about them:
/// `counts_key` on the wiring frame makes its key `button` one that it counts, and
/// `key_revealed` on the key's touch counts it as revealed. Once every key of every such exercise
/// in view has revealed its answer, they are finished, and the slide's task with them.
Action counts_key(std::string button);
Action key_revealed(std::string button);
/// For a clip whose children show a wrong answer from `frame` on: they stay out of sight when the
/// exercise around the clip is finished.
Symbol& hidden_once_finished(Symbol& symbol, int frame);
/// `look`, seen only if the exercise around it is finished by the time it is placed.
Piece once_finished(const Piece& look);
/// `look`, seen from the time the exercise around it is finished, for as long as it stays so.
Piece while_finished(const Piece& look);

/// The praise that an exercise gives by itself where its file names no clip for it: "Well done!",
/// which stays, without a sound of its own. The clip has no name, so that the exercise's named
/// children are just those that its file gives.
Piece own_praise();
/// Starts that clip among the children of `exercise`.
void start_own_praise(Clip& exercise);

/// `target` with a hint clip pointing at it. The name may be "parent.blink" or "root.blink"; a
/// holder that has that hint on these frames already gets no second one. It waits until
/// the target's holder has played to `wiring_frame`, since there is nothing to touch before.
Piece hinted(const Piece& target, std::string_view hint, int wiring_frame = 1);
/// The same for a hint that no touch takes away: it taps a few times and then fades, so that it
/// does not go on pointing at its target after the pupil has chosen another.
Piece passing_hint(const Piece& target, std::string_view hint, int wiring_frame = 1);
/// The pointing hand by itself, with its fingertip on the lower right of its box.
Piece hand();
/// The same as a hint shows it: it appears after `delay` ticks, and taps.
Piece tapping_hand(int delay = 0);

}  // namespace tolva::scene
