#include "shell/loader.hpp"

namespace tolva {

Symbol loader_symbol(std::string class_name, std::string path) {
  // Having one frame, it loads once each time it is placed.
  Symbol symbol{.class_name = std::move(class_name)};
  symbol.on(1, [path = std::move(path)](Clip& self) { self.stage().load(self, path); });
  return symbol;
}

scene::Piece loader(const Node& node, const Context& context) {
  Symbol symbol =
      loader_symbol(node["class"].text(""), context.mention(Mention::Kind::movie, node["loads"]));
  for (const std::string& name : node["holds"].texts()) {
    symbol.placements.push_back({std::make_shared<const Symbol>(), name});
  }
  // A movie without a size of its own is laid out for the whole body of a slide.
  const bool sized = node.has("size");
  const Size size = sized ? node["size"].size() : theme::body.size();
  return {
      [=](const scene::Style&, double) { return size; },
      [=, name = node["name"].text("")](const scene::Spot& spot, const scene::Style&, Rect box) {
        spot.put(symbol, name, {}, sized ? Rect::around(box.centre(), size).origin() : Point{});
      }};
}

}  // namespace tolva
