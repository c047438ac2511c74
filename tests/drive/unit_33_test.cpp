// The six games of unit 33, played inside their section through tolva-drive as a class would.
#include <array>

#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

// One row drives one round of the first test. The names are looked up in the movie under the row's
// loader, so a wrong one throws from in_game rather than passing unnoticed.
struct Game {
  std::string slide;
  std::string loader;
  std::string play_key;  ///< On the game's own main timeline; none in the last game.
  std::string question;
  std::string start_key;
  // Where the question clip has to stand 40 ticks after Start, when the three word keys can be
  // touched.
  int choice_frame;
  std::array<std::string, 3> starts;  ///< What btn_1, btn_2 and btn_3 play.
};

// Key names change their part from row to row: button_2 is Start in s2 but Play in s4, and btn_2
// in s3 is first Play and later a word. Take names from the game's own row, not from its
// neighbour.
const std::array<Game, 6> games{{
    {"s2",
     "con_loader_s11_28",
     "btn_1",
     "q1_20",
     "button_2",
     30,
     {"incorrect_1", "incorrect_2", "correct"}},
    {"s3",
     "con_loader_s12_30",
     "btn_2",
     "q1_16",
     "button_1",
     30,
     {"incorrect_1", "correct", "incorrect_2"}},
    {"s4",
     "con_loader_s13_31",
     "button_2",
     "q1_16",
     "button_1",
     32,
     {"incorrect_1", "incorrect_2", "correct"}},
    {"s5",
     "con_loader_s14_32",
     "button_2",
     "q1_16",
     "button_1",
     29,
     {"incorrect_1", "correct", "incorrect_2"}},
    {"s6",
     "con_loader_s15_33",
     "button_1",
     "q1_16",
     "button_2",
     30,
     {"incorrect_1", "incorrect_2", "correct"}},
    {"s7",
     "con_loader_s16_34",
     "",
     "q1_16",
     "button_2",
     31,
     {"incorrect_1", "incorrect_2", "correct"}},
}};

class Unit33 : public DriveTest {
 protected:
  /// The movie that a loader of the open section shows.
  Json game(const std::string& loader) {
    // The tree is asked for afresh on each call and kept in a local because holder points into it.
    // The result is a snapshot, so look the game up again after a tick or touch.
    const Json tree = driver.answer("tree").at("tree");
    const Json* holder = find(tree, loader);
    if (holder == nullptr) throw std::runtime_error("nothing is called " + loader);
    // A child named loader_1 is not the movie, so it is passed over and the first child with
    // another name is taken.
    for (const Json& child : holder->at("children")) {
      if (child.at("name") != "loader_1") return child;
    }
    throw std::runtime_error(loader + " shows no movie");
  }
  Json in_game(const std::string& loader, const std::string& name) {
    const Json movie = game(loader);
    const Json* found = find(movie, name);
    if (found == nullptr) throw std::runtime_error(loader + " has nothing called " + name);
    return *found;
  }
  // False means that the movie is there without that name. A loader that is missing or shows
  // nothing still throws from game(), so an EXPECT_FALSE cannot pass on a game that failed to
  // load.
  bool game_has(const std::string& loader, const std::string& name) {
    return find(game(loader), name) != nullptr;
  }
};

/// A game starts no sound and silences none by its code: its sounds belong to its clips' frames.
void expect_no_code_sound(const Json& heard, const std::string& when) {
  // Sounds started by a frame are reported under "bound", not "sound", and so pass. An empty list
  // passes too.
  for (const Json& event : heard) {
    EXPECT_FALSE(event.contains("sound")) << when << ": " << event.dump();
    EXPECT_FALSE(event.contains("silence")) << when;
  }
}

TEST_F(Unit33, EachGameWaitsForItsKeysAndAnswersEveryWordWithItsOwnClip) {
  events("open u_33_less_3_4_se_b");
  for (const Game& each : games) {
    SCOPED_TRACE(each.slide);
    events("jump " + each.slide);
    events("tick 150");
    // The s7 row has an empty play_key: its question has to come by itself within the 150 and 20
    // ticks.
    if (!each.play_key.empty()) {
      EXPECT_FALSE(game_has(each.loader, each.question)) << "the question came before Play";
      expect_no_code_sound(touch(in_game(each.loader, each.play_key)), "play");
    }
    events("tick 20");
    ASSERT_TRUE(game_has(each.loader, each.question));
    EXPECT_EQ(in_game(each.loader, each.question).at("frame"), 15);
    // In s2 the Play key is itself called btn_1, so there this also shows that Play has left the
    // stage.
    EXPECT_FALSE(game_has(each.loader, "btn_1")) << "a word came before Start";

    expect_no_code_sound(touch(in_game(each.loader, each.start_key)), "start");
    events("tick 40");
    EXPECT_EQ(in_game(each.loader, each.question).at("frame"), each.choice_frame);

    // The array counts from 0 and the keys from 1: in s2, key 2 touches btn_3 and looks at
    // "correct".
    for (std::size_t key = 0; key < each.starts.size(); ++key) {
      const std::string button = "btn_" + std::to_string(key + 1);
      expect_no_code_sound(touch(in_game(each.loader, button)), button);
      // Read before any further tick command, since a tick could carry the clip past the frame the
      // touch sent it to.
      EXPECT_EQ(in_game(each.loader, each.starts[key]).at("frame"), 2) << button;
    }
    // Start stays, and plays the question again from its label.
    touch(in_game(each.loader, each.start_key));
    EXPECT_EQ(in_game(each.loader, each.question).at("frame"), 16);
  }
}

TEST_F(Unit33, AGameLeftAndVisitedAgainBeginsAgainAndItsSoundsAreSilenced) {
  events("open u_33_less_3_4_se_b");
  events("jump s3");
  events("tick 150");
  touch(in_game("con_loader_s12_30", "btn_2"));
  events("tick 20");
  touch(in_game("con_loader_s12_30", "button_1"));
  events("tick 40");
  touch(in_game("con_loader_s12_30", "btn_1"));

  bool silenced = false;
  // The silence may be any one of the jump's events, so the results are joined with "or".
  for (const Json& event : events("jump s4")) silenced = silenced || event.contains("silence");
  EXPECT_TRUE(silenced);
  events("jump s3");
  events("tick 2");
  EXPECT_LT(game("con_loader_s12_30").at("frame"), 139);
  // Play has not been touched on this second visit, so a question found here would be left over
  // from the first.
  EXPECT_FALSE(game_has("con_loader_s12_30", "q1_16"));
}

TEST_F(Unit33, TheFirstGameEndsWhereverItsQuestionStands) {
  events("open u_33_less_3_4_se_b");
  events("jump s2");
  events("tick 5");
  // Play is touched after 5 ticks here, not 150, yet the question must still come and wait on
  // frame 15.
  touch(in_game("con_loader_s11_28", "btn_1"));
  events("tick 150");
  EXPECT_EQ(in_game("con_loader_s11_28", "q1_20").at("frame"), 15);
  // This is not the Start key, which is button_2 in s2. It is touched while the question still
  // waits, and must take the game on and the question away.
  touch(in_game("con_loader_s11_28", "button_1"));
  events("tick 10");
  EXPECT_EQ(game("con_loader_s11_28").at("frame"), 141);
  EXPECT_FALSE(game_has("con_loader_s11_28", "q1_20"));
}

}  // namespace
}  // namespace tolva::drive
