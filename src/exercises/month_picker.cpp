/*
 * Builds a holder whose first frame shows the months as keys, followed by one labelled page to a
 * month. Touching a key holds the holder on that month's label, while the month's own clip plays
 * from its frame 2 through picture, calendar and spoken name. The clip then turns the holder back
 * to frame 1, by itself or earlier at a touch of the close key. The two timelines meet through the
 * labels, so a month's place in the list fixes its page.
 */
#include "exercises/month_picker.hpp"

#include <array>

#include "scene/calendar.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/cell.hpp"

namespace tolva {
namespace {

using scene::Piece;

// From this frame of a month's clip the close key is drawn and wired; the recording has to start
// later.
constexpr int closable_from = 25;
constexpr int usual_return = 170;
/// It points at the first month until one is opened.
constexpr auto picker_hint = "root.blink";

/// One line of `months:`, with what the holder says for all of them.
struct Month {
  Node node;
  std::chrono::year_month page;
  std::string label;
  std::string open;
  std::string close;
  std::string recording;
  // A frame of the month's own clip, not of the holder, as is `returns`.
  int cue;
  int returns;
  Piece picture;
  bool is_long;
};

Month read_month(const Node& node, const Node& holder, const Context& context) {
  const auto month = scene::month_named(node.key());
  if (!month) node.fail("expected the name of a month");
  const Cell cell{node, holder};
  // "March" becomes "march", which gives the default recording "snd/march.mp3" and the default
  // label "mar". Labels have to differ between months, since the holder is turned by label.
  const std::string word = lower_case(node.key());
  const std::string recording = cell["says"].text("snd/" + word + ".mp3");
  const int cue = cell["says_at"].frame();
  const int returns = cell["returns"].frame(usual_return);
  // With the usual return at 170, the cue has to lie from 26 to 169. A later one would speak when
  // the page has gone.
  if (cue <= closable_from || cue >= returns)
    cell["says_at"].fail("the page is not open on this frame");
  return {.node = node,
          .page = std::chrono::year{holder["year"].whole(1, 9999)} / *month,
          .label = node["label"].text(word.substr(0, 3)),
          .open = node["open"].text(),
          .close = cell["close"].text(),
          .recording = context.recording(recording, node),
          .cue = cue,
          .returns = returns,
          .picture = scene::picture(context.picture(node["picture"])),
          .is_long = holder["long"].flag(false)};
}

// Behaviour.

Symbol picker_timeline(const Month& month, const Context& context) {
  // Two timelines move together: the holder's page hides the other pickers, and this clip's own
  // frames bring what the page shows.
  const Action open = act::all(
      {act::hold("parent", month.label), act::jump({}, 2), context.hides_hint(picker_hint)});
  const Action close = act::all({act::hold("parent", 1), act::hold({}, 1)});
  Symbol picker{.class_name = month.node["class"].text("")};
  // Whatever still sounds is stopped one frame before the cue, so that the name is heard alone.
  // The return turns the holder back but does not hold this clip, whereas a close holds both on
  // frame 1.
  picker.stop_on(1)
      .on(1, act::on_click(month.open, "open", open))
      .on(closable_from, act::on_click(month.close, "close", close))
      .on(month.cue - 1, act::silence())
      .on(month.cue, act::say(month.recording))
      .on(month.returns, act::hold("parent", 1));
  return picker;
}

/// A picker must stay the same object while the pages turn, so all of them stand on every page,
/// and a month's page hides the others. The holder has no other children.
void show_pickers_of_page(Clip& holder) {
  // The count is raised before it is compared, so the first picker belongs to page 2, as its label
  // does: the third one shows on frame 4. On frame 1 none is hidden.
  int page = 1;
  for (const auto& picker : holder.children()) {
    picker->set_visible(++page == holder.frame() || holder.frame() == 1);
  }
}

// Looks.

std::string place_in_year(std::chrono::month month) {
  constexpr std::array ordinals{"first",   "second", "third", "fourth", "fifth",    "sixth",
                                "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};
  return std::string("It is the *") + ordinals[unsigned{month} - 1] + "* month.";
}

std::string length_of(std::chrono::year_month page) {
  // February gets both lengths, so its sentence does not depend on the year that the calendar
  // shows.
  if (page.month() == std::chrono::February) return "It has *28* days,\nor *29* in a leap year.";
  return "It has *" + std::to_string(unsigned{scene::last_day_of(page)}) + "* days.";
}

Piece page_of(const Month& month, const Context& context) {
  auto marks = scene::marks_following(context.lines_of(month.recording, month.cue));
  // The long form also marks the last day, the number that length_of puts into words.
  if (month.is_long) marks.push_back({scene::last_day_of(month.page)});
  const Piece name = scene::label(month.node.key(), {52, true}, theme::teal);
  const std::string fact =
      month.is_long ? length_of(month.page) : place_in_year(month.page.month());
  const Piece page =
      scene::row({scene::card(scene::column(
                      {scene::popping(month.picture), name, scene::label(fact, {30})}, 4)),
                  scene::calendar(month.page, marks)});
  // The page is fitted into theme::body instead of the key's place, and takes no room, so that it
  // does not stretch the grid of keys.
  return scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect) {
    scene::fit(page, spot, *style.ruler, theme::body);
  });
}

Piece picker(const Month& month, const Context& context) {
  const Piece face = scene::column({month.picture, scene::text(month.node.key())}, 0);
  const Piece close = scene::button(month.close, scene::key(scene::text("Back")));
  // Page and close key end one frame before the holder turns back. With the usual return the page
  // lasts from frame 2 to 169, and the close key from 25 to 169.
  const int last_open = month.returns - 1;
  const Piece states = scene::layers({
      scene::on_frame(scene::button(month.open, scene::key(face)), 1),
      scene::during(page_of(month, context), {2, last_open}),
      scene::during(scene::in_footer(close, theme::footer.x, 120), {closable_from, last_open}),
      scene::during(scene::key_likeness(face), {month.returns}),
  });
  return scene::with_traits(scene::clip(picker_timeline(month, context), {}, states),
                            {.widens = true, .pictorial = true});
}

}  // namespace

Piece month_picker(const Node& node, const Context& context) {
  Draft holder = read_draft(node, context);
  scene::Pieces pickers;
  for (const Node& entry : node["months"].entries()) {
    const Month month = read_month(entry, node, context);
    pickers.push_back(picker(month, context));
    // The picker has been added by now, so the first month gets frame 2 and frame 1 is left to the
    // keys.
    holder.symbol.label(month.label, static_cast<int>(pickers.size()) + 1);
  }
  if (pickers.empty()) node["months"].fail("expected the months");
  pickers[0] = scene::hinted(pickers[0], picker_hint);

  for (int page = 1; page <= holder.symbol.length; ++page) {
    holder.symbol.stop_on(page).on(page, show_pickers_of_page);
    // In the long form, turning to a page or back also cuts off the voice.
    if (node["long"].flag(false)) holder.symbol.on(page, act::silence());
  }
  return holder.finish(scene::grid(std::move(pickers), 4, 10));
}

}  // namespace tolva
