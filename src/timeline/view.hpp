// What the stage looks like, and which part of it has changed since it was last painted.
// It finds that out by comparing, so no clip ever has to remember to ask for a repaint.
#pragma once

#include <functional>
#include <span>
#include <unordered_map>

#include "timeline/stage.hpp"

namespace tolva {

class View {
 public:
  /// One figure as it appears.
  struct Sight {
    std::uint64_t id;
    const Clip* clip;  ///< Good until the stage next changes.
    Transform transform;
    Rect box;  ///< On the stage.
    double opacity;
    Mood mood;
    double progress;

    friend bool operator==(const Sight&, const Sight&) = default;
  };

  /// Looks at the stage afresh, and gives the box around all that now looks different.
  Rect update(Stage& stage);
  /// What to paint of that box: one around each thing that changed, or around several where one
  /// costs less to paint than they do. They may overlap.
  const std::vector<Rect>& changes() const { return changes_; }
  /// Paints whatever reaches into `region` and is not wholly hidden there by a solid figure above
  /// it. The stage must not have changed since `update`.
  void paint(Painter& painter, Rect region = stage_box) const;
  /// The same over several regions in one walk, for a painter that draws them one by one after:
  /// before the calls of each figure, or of a group painted as one, it tells `seen_in` which of
  /// the regions (by their place in the list) it is painted in, and it skips one that is painted in
  /// none.
  using SeenIn = std::function<void(std::span<const std::size_t> regions)>;
  void paint(Painter& painter, std::span<const Rect> regions, const SeenIn& seen_in) const;
  /// Whether a solid figure hides all of `region`, so that nothing under it need be painted.
  bool hides(Rect region) const;
  /// Lets the painter make ahead, one `make_ahead` for each, the figures that have come on the
  /// stage since `update` was last called but cannot be seen yet, because they or what holds them
  /// are wholly transparent or shrunk to nothing: mostly those that are about to fade or grow in.
  /// Their pictures can then be made before the frames that show them. So are the figures that a
  /// playhead will come to before its next action, such as what comes in with a line of a
  /// recording, or what an answer that waits to be started will show, once each.
  void foresee(Painter& painter) const;
  /// So that the next update finds all of that again, for a painter that has lost its pictures.
  /// A Canvas calls it itself, on the view that it paints next.
  void forget_foreseen();
  /// Bottom first, from the last figure that covers the whole stage, as the menu does.
  const std::vector<Sight>& sights() const { return sights_; }

 private:
  /// Several figures that grow, turn or fade together, because what holds them does, and that
  /// can be painted as one for as long as they keep their places within it.
  struct Group {
    std::uint64_t id;  ///< The holder's.
    Transform transform;
    double opacity;
    std::size_t first;  ///< Of the sights.
    std::size_t end;
    Rect box;            ///< In the holder's units, around all of it.
    std::uint64_t look;  ///< Tells apart the ways its figures can lie within it.
    bool is_in_motion;   ///< Whether the holder's own motion goes on.
    bool is_whole = false;
  };
  /// Where a sight lies within its group, if it is in one.
  struct Place {
    int group = -1;
    Transform transform;
    double opacity = 1;
  };

  void look_at(const Clip& clip, Sight sight, bool seen, Place place);
  /// Finds what a playing clip, or one that waits on its first frame with nothing in sight, will
  /// place after its present frame and before its next action, and what that will show first,
  /// unless it has been found already.
  void look_ahead(const Clip& clip, const Transform& transform);
  void find_whole_groups(Rect invalid);
  void paint_group(Painter& painter, const Group& group) const;

  void add_change(Rect box);

  std::vector<Sight> sights_;
  std::vector<Place> places_;  ///< One for each sight.
  std::vector<Group> groups_;
  /// How a group was on the frame before.
  struct Before {
    std::uint64_t look;
    Transform transform;
    double opacity;
    bool was_whole;
  };
  std::unordered_map<std::uint64_t, Before> before_groups_;  ///< By the holder's id.
  std::vector<Sight> before_;
  std::vector<Sight> unseen_;
  std::vector<Sight> coming_;  ///< Of those unseen, the ones that were not before.
  /// A figure still to come, where it will stand, and the clip that is to place it.
  struct Ahead {
    const Figure* figure;
    Transform transform;
    const Clip* holder;
  };
  std::vector<Ahead> ahead_;
  /// By a clip's id, its frame and the last frame whose figures have been drawn ahead; now, and
  /// at the last update.
  std::unordered_map<std::uint64_t, std::pair<int, int>> looking_ahead_;
  std::unordered_map<std::uint64_t, std::pair<int, int>> looked_ahead_;
  std::vector<Rect> changes_;
};

}  // namespace tolva
