/*
 * Checks how the scripts of a course become speech and captions, from single functions up to a
 * whole build. The first tests call the wording, audio and voice functions directly. The later
 * ones use the SmallCourse fixture: a test writes course files with source(), calls problems(),
 * then reads the results with output() or has(). That order matters, since problems() brings the
 * recordings up to date as well as returning the complaints. Files under paths persist between
 * calls within a test, and several tests depend on that to tell reuse from fresh work.
 */
#include <algorithm>
#include <map>

#include "content/fixture.hpp"
#include "content/voice.hpp"
#include "content/wording.hpp"

namespace tolva::content {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

TEST(Wording, TellsTheEngineWhatToSay) {
  // The keys are in lower case, yet they match "<A>" and "Tuli’s" in the cases below.
  const Pronunciations listed{{"<a>", "ˈeɪ"}, {"tuli", "tˈuːli"}};
  const std::pair<std::string, std::string> cases[] = {
      {"A cat in activity <A>.", "A cat in activity {ˈeɪ}."},
      {"It’s Tuli’s.", "It's {tˈuːli}'s."},
      {"21, 100 or 365 at 7:30", "twenty one, one hundred or three hundred and sixty five at 7:30"},
      {"“Wait… forty-two!” she said.", "Wait, forty two! she said."},
      {R"(a") (system "ls \ {b})", "a system ls b"},
      {"... ?", ""},
  };
  // Without the third argument, braces in a text are dropped like quotes, brackets and
  // backslashes, so "{b}" comes out as a plain "b".
  for (const auto& [text, speech] : cases) EXPECT_EQ(speech_of(text, listed), speech);
  // What a line says in its place may give a word's phones, for that line alone.
  EXPECT_EQ(speech_of("A {kɹˈəʊ} caws, and {kɹˈəʊ}'s nest, Tuli{ˈɑː}!", listed, true),
            "A {kɹˈəʊ} caws, and {kɹˈəʊ}'s nest, {tˈuːli} {ˈɑː}!");
  // Phones must be one unbroken, unnested group in a closed pair of braces. A space, a full stop,
  // a quote or nothing at all inside them makes the whole line throw.
  for (const char* text : {"A {k ɹ} caws.", "A {} caws.", "A {kɹ.} caws.", "A {kɹ\"} caws.",
                           "A {kɹ caws.", "A kɹ} caws.", "A {{kɹ}} caws.", "A crow. {kɹ"}) {
    EXPECT_THROW(speech_of(text, listed, true), std::invalid_argument) << text;
  }
  // A caption keeps its capitals and punctuation. It loses the angle brackets, and each run of
  // tabs or newlines becomes one space, with none at the end.
  EXPECT_EQ(caption_of("<a>,\t<B> and\nso on\n"), "a, B and so on");
}

TEST(Audio, SoftAndLoudSoundsComeOutAlikeAndStartAtOnce) {
  for (const double height : {0.01, 0.9}) {
    Samples sound(samples_in(3));
    // The tone fills just the middle one of three seconds, so trimming has silence to remove at
    // both ends.
    for (auto i = samples_in(1); i < samples_in(2); ++i) sound[i] = height * std::sin(i * 0.05);
    sound = levelled(trimmed(sound));
    // Between 1.0 and 1.1 seconds may remain: the whole tone and at most a tenth of a second
    // around it.
    EXPECT_NEAR(seconds_of(sound), 1.05, 0.05);
    EXPECT_NEAR(std::ranges::max(sound), 0.16, 0.01);
  }
}

TEST(Voices, ALineSoundsTheSameWhateverIsSpokenBeforeIt) {
  const Utterance low{{.model = "en_GB-cori-high", .pitch = -2}, "{bˈiː}, said low."};
  const Utterance high{{.model = "en_GB-cori-high", .pitch = 5}, "{ˈeɪ}, said high."};
  // speak() returns one sound per utterance, in order, so back() is the high line in both calls.
  // The samples must match exactly, not just closely.
  EXPECT_TRUE(speak({low, high}).back() == speak({high}).back());
}

TEST(Voices, AWordAloneIsSaidWithoutTheSentenceItIsCutFrom) {
  const Voice voice{.model = "en_GB-cori-high"};
  const std::vector<Samples> sounds = speak({{voice, "Dog."}, {voice, "Now, a dog."}});
  const double word = seconds_of(trimmed(sounds[0]));
  EXPECT_GT(word, 0.3);
  // Trimming both sounds leaves the silence out of the comparison. A word that still carried part
  // of its sentence would come too near the sentence's length.
  EXPECT_LT(word, 0.6 * seconds_of(trimmed(sounds[1])));
}

TEST_F(SmallCourse, RecordsTimedLinesOnceOnly) {
  source("recordings/unit.yaml", R"(
talk:
  - pause: 0.5
  - tuli: Say <a>.
  - {rafi: Shown, say: Something much longer than the caption, at: 3})");
  ASSERT_THAT(problems(), IsEmpty());
  // The pause puts the first line at 0.5 s. The second starts at 3 s and ends past 5 s, because
  // its length comes from the words spoken, not from the short caption.
  EXPECT_THAT(output("captions/talk.tsv"),
              MatchesRegex("0.500\t1\\....\ttuli\tSay a.\n3.000\t[56]\\....\trafi\tShown\n"));
  const std::string sound = output("snd/talk.mp3");

  progress.str("");
  // The finished files go but the cache stays, so the mp3 must come back identical with no
  // progress reported.
  fs::remove_all(paths.app);
  ASSERT_THAT(problems(), IsEmpty());
  EXPECT_EQ(progress.str(), "");
  EXPECT_TRUE(output("snd/talk.mp3") == sound);

  // The script is unchanged here. New phones for a word it uses must be enough to have it recorded
  // again.
  source("recordings/voices/pronunciation.yaml", "<a>: ˈɑː");
  ASSERT_THAT(problems(), IsEmpty());
  EXPECT_FALSE(output("snd/talk.mp3") == sound);
}

TEST_F(SmallCourse, SaysALineThatRecordingsShareOnceAndGivesEachItsOwn) {
  const std::map<std::string, std::string> scripts = {
      {"first", "[{tuli: One.}, {rafi: Two.}]"},
      {"second", "[{rafi: Two.}, {tuli: One.}, {tuli: One.}]"},
      {"third", "Two."},  // In another voice than rafi's.
  };
  std::string all;
  for (const auto& [name, lines] : scripts) all += name + ": " + lines + "\n";
  source("recordings/a.yaml", all);
  ASSERT_THAT(problems(), IsEmpty());
  std::map<std::string, std::string> shared;
  for (const auto& [name, lines] : scripts) shared[name] = output("snd/" + name + ".mp3");

  for (const auto& [name, lines] : scripts) {
    // With the cache gone and one script in the file, nothing can be shared. The bytes must still
    // equal those from the joint build.
    fs::remove_all(paths.cache);
    source("recordings/a.yaml", name + ": " + lines);
    ASSERT_THAT(problems(), IsEmpty());
    EXPECT_TRUE(output("snd/" + name + ".mp3") == shared[name]) << name;
  }
}

TEST_F(SmallCourse, ReportsEveryBadScriptAndRecordsTheRest) {
  source("recordings/a.yaml", R"(one: One.
ONE: Again.
stranger: {zorro: Hello.}
comma: {tuli: Hello, Rafi.}
mute: "..."
early: [This takes a while., {rafi: Me!, at: 0.2}]
backwards: [{pause: -1}, Hello.]
misspelt: {tuli: Hello., sya: Hello there.}
phones: {tuli: A crow., say: "A {kɹˈəʊ."}
cut: [tuli: In the afternoon, we play football.])");
  source("recordings/b.yaml", "fine: Fine.\nunclosed: [");
  source("recordings/music/tunes.yaml",
         "tune: {beat: 1, decibels: 0, parts: [{ring: 1, brightness: 0, volume: 1, notes: H4}]}");
  // The order is checked too: by file, then by line. Unquoted commas split a text in YAML, which
  // is why "Rafi." is reported as a key.
  EXPECT_THAT(
      problems(),
      ElementsAre(HasSubstr("a.yaml:2: \"ONE\" is already at"),
                  HasSubstr("a.yaml:3: stranger: unknown speaker \"zorro\""),
                  HasSubstr("a.yaml:4: unknown key \"Rafi.\""),
                  HasSubstr("a.yaml:5: mute: there is nothing to say"),
                  HasSubstr("a.yaml:6: \"at\" is too early"),
                  HasSubstr("a.yaml:7: pause: expected a number from 0 to 600"),
                  HasSubstr("a.yaml:8: unknown key \"sya\": did you mean say?"),
                  HasSubstr("a.yaml:9: say: a brace that is never closed"),
                  HasSubstr("a.yaml:10: cut: a comma cut the line before in two"),
                  HasSubstr("b.yaml:"), HasSubstr("tunes.yaml:1: notes: \"H4\" is not a note")));
  EXPECT_TRUE(has("snd/one.mp3"));
}

TEST_F(SmallCourse, TakesACallAsItIsFromAFileOfAnInstalledPackage) {
  source("recordings/animals.yaml", R"(
duck: {package: tuxpaint-stamps-default, file: animals/birds/duck.ogg}
swan: {package: tuxpaint-stamps-default, file: animals/birds/swan.ogg}
yeti: {package: no-such-package-here, file: yeti.ogg}
odd: {package: tuxpaint-stamps-default, file: duck.ogg, say: Quack!}
bee: {package: tuxpaint-stamps-default, file: animals/insects/bee.ogg})");
  EXPECT_THAT(
      problems(),
      ElementsAre(HasSubstr("animals.yaml:3: file: \"tuxpaint-stamps-default\" has no file"),
                  HasSubstr("animals.yaml:4: package: \"no-such-package-here\" is not installed"),
                  HasSubstr("animals.yaml:5: unknown key \"say\"")));
  // A call has no words. The duck's lasts some three seconds, at 8 KB a second.
  EXPECT_EQ(output("captions/duck.tsv"), "");
  // At 8 KB a second these bounds mean 2 to 3.5 seconds. The bee's mean 3 to 3.75, where its full
  // seven seconds would take about 56,000 bytes.
  EXPECT_THAT(output("snd/duck.mp3").size(),
              testing::AllOf(testing::Gt(16'000U), testing::Lt(28'000U)));
  // The bee buzzes for almost seven seconds in its file, but a call ends within three and a half.
  EXPECT_THAT(output("snd/bee.mp3").size(),
              testing::AllOf(testing::Gt(24'000U), testing::Lt(30'000U)));
}

TEST_F(SmallCourse, KeepsTheLastRecordingOfAScriptWithASlipAndReadsTheRestOfItsFile) {
  source("recordings/a.yaml", "hello: Hello.\nbye: Bye.");
  ASSERT_THAT(problems(), IsEmpty());
  const std::string hello = output("snd/hello.mp3");

  // The second colon spoils the first script alone. The two after it, one of them a list over
  // several lines, must still be read.
  source("recordings/a.yaml", "hello: Hello: Tuli.\nbye: Bye.\nnew:\n  - New.");
  EXPECT_THAT(problems(), ElementsAre(testing::EndsWith(
                              "a.yaml:1: the text of hello holds a colon. Put a text that holds a "
                              "colon in quotes, like this: hello: \"Hello: Tuli.\"")));
  // The earlier recording stays in place, byte for byte, while its script is faulty.
  EXPECT_TRUE(output("snd/hello.mp3") == hello);
  EXPECT_TRUE(has("snd/bye.mp3") && has("snd/new.mp3"));
}

}  // namespace
}  // namespace tolva::content
