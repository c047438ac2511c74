/*
 * Builds one clip that holds every word's card and rests on frame 1. A word's key, once its sound
 * has a channel, sends the clip to the first frame of that word's card, and the card's last frame
 * sends it back to rest.
 */
#include "exercises/word_board/cards.hpp"

#include "exercises/word_board/pages.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"

namespace tolva::word_wall {
namespace {

using scene::Piece;

/// The word large, with its picture if it has one, over the half of the wall away from its key,
/// so that the class sees which word was touched.
Piece card_of(const Brick& brick, Rect key, Ruler& ruler) {
  const bool has_picture = !brick.picture.empty();
  const Size size{440, has_picture ? 380.0 : 220.0};
  // A key centred at x 200 puts the card at 480 + (472 - 440) / 2 = 496; one centred exactly on
  // 480 sends it left, to 24.
  const double left = key.centre().x < wall.centre().x ? wall.centre().x : wall.x;
  const Rect box{left + (wall.width / 2 - size.width) / 2, wall.centre().y - size.height / 2,
                 size.width, size.height};
  const double type = scene::size_to_fit(brick.text, {has_picture ? 64.0 : 80.0}, 380, ruler);
  scene::Pieces inside;
  if (has_picture) {
    inside.push_back(
        scene::pinned(scene::picture(brick.picture), {box.x + 110, box.y + 30, 220, 220}));
  }
  const double words_top = has_picture ? box.y + 260 : box.y + 20;
  inside.push_back(
      scene::pinned(scene::label(brick.text, {type}),
                    {box.x + 20, words_top, box.width - 40, box.bottom() - words_top - 20}));
  const Piece card = scene::layers(
      {scene::pinned(scene::plate({theme::white, theme::teal, 28}), box),
       scene::pinned(scene::ring({theme::teal, 5}, 2.5, 26), box), scene::layers(inside)});
  return scene::during(scene::popping(scene::floating(card)), brick.card);
}

}  // namespace

Piece card_clip(const std::vector<Brick>& bricks, const Places& places, Ruler& ruler) {
  // The last brick sets the length, so `bricks` must not be empty and no card may end later.
  Symbol card{
      .class_name = std::string(card_class), .length = bricks.back().card.last, .wraps = false};
  card.stop_on(1);
  scene::Pieces cards;
  for (const Brick& brick : bricks) {
    if (brick.is_letter()) continue;
    card.on(brick.card.last, [](Clip& self) { self.jump_and_stop(1); });
    // Places are keyed by address, so these must be the very bricks the wall was built from: `at`
    // throws for a copy.
    cards.push_back(card_of(brick, places.at(&brick), ruler));
  }
  return scene::floating(scene::clip(card, {}, scene::layers(std::move(cards))));
}

}  // namespace tolva::word_wall
