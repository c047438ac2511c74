/*
 * Turns the name of a control into a picture of it, for use among the content of a page. The
 * controls of the header are put together from words and pills on a strip of teal, while the
 * others come from the scene's own pieces. No click is attached to them here.
 */
#include "shell/likeness.hpp"

#include "scene/bar.hpp"
#include "scene/cards.hpp"
#include "scene/feedback.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Icon;
using scene::Piece;

Piece round_control(Icon icon) {
  return scene::at_least(scene::disc(icon, theme::teal), {54, 54});
}

// Words on a lit control are dark and the others white, so `lit` has to be the same here as in the
// `bar_control` round them, as it is for "Lesson" in the tabs.
Piece bar_words(std::string words, bool lit = false) {
  return scene::label(std::move(words), {theme::smallest_type}, lit ? theme::ink : theme::white);
}

Piece bar_control(const Piece& face, bool lit = false) {
  return scene::pill(scene::padded(face, 16, 11), lit);
}

/// Controls on a stretch of the teal bar.
Piece in_bar(scene::Pieces controls) {
  // The plate comes first in the layers, to lie behind the controls.
  return scene::layers({scene::plate({theme::teal, theme::teal, 10}),
                        scene::padded(scene::row(std::move(controls), 2), 5, 0)});
}

Piece menu() {
  return in_bar(
      {bar_control(scene::row({scene::icon(Icon::menu, theme::white, 20), bar_words("Menu")}, 8))});
}

Piece tabs() {
  return in_bar({bar_control(bar_words("Lesson", true), true), bar_control(bar_words("More"))});
}

Piece panels() {
  return in_bar({bar_control(bar_words("Goals")), bar_control(bar_words("Skills")),
                 bar_control(bar_words("Teacher"))});
}

/// The tile of a unit in the menu, lit as under the pointer.
Piece unit_tile(const Piece& content) {
  return scene::layers(
      {scene::plate({theme::cream, theme::yellow}), scene::padded(content, 14, 8)});
}

}  // namespace

Piece likeness(const Node& node, const Context& context) {
  // The content is made whatever the control is, but just `key`, `tile` and `drop` show it.
  const Piece content = context.content(node);
  // The whole table is built before one entry is picked, so every piece in it has to be possible
  // to make for any node.
  const auto control = node["control"].choice<Piece>({
      {"key", scene::key_likeness(content)},
      {"tile", unit_tile(content)},
      {"drop", scene::drop_gap(content)},
      {"next", round_control(Icon::next)},
      {"previous", round_control(Icon::previous)},
      {"replay", round_control(Icon::replay)},
      {"again", scene::key_likeness(scene::icon(Icon::replay))},
      {"pause", scene::key_likeness(scene::icon(Icon::pause))},
      {"menu", menu()},
      {"tabs", tabs()},
      {"panels", panels()},
      {"right", scene::verdict_banner(scene::Verdict::right)},
      {"wrong", scene::verdict_banner(scene::Verdict::wrong)},
  });
  // It grows so that the captions under controls of different heights stand in one line.
  return scene::with_traits(scene::centred(control), {.grows = true});
}

}  // namespace tolva
