/*
 * Spoils the course's own movies to make test input. The constructor loads them and sorts their
 * values by key; next() then clones an excerpt, changes its maps and lists in place and writes it
 * out as YAML text. A YAML::Node is a handle to shared data, so a change made through a copy of it
 * reaches the whole tree. The edits rely on that, and it is why material from the course is cloned
 * first. All choices come from one seeded Dice, so an added or moved throw changes the mutants
 * that follow.
 */
#include "robustness/mutator.hpp"

#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

constexpr std::array awkward_numbers{"0",   "1",   "2",    "3",     "-1",     "0.5", "1e-300",
                                     "100", "101", "9999", "20000", "-20000", "nan"};
// Parsed as YAML before use, so "[0, 0]" becomes a list of two and not a piece of text.
constexpr std::array awkward_values{"''",
                                    "[]",
                                    "{}",
                                    "[[]]",
                                    "[{}]",
                                    "none",
                                    "all",
                                    "yes",
                                    "no",
                                    "parent",
                                    "root",
                                    "parent.parent",
                                    "'*'",
                                    R"("\n")",
                                    "'(a *'",
                                    "'é'",
                                    "[0, 0]",
                                    "[1, 20000]",
                                    "[20000, 20000]",
                                    "[-5, 1e-9]",
                                    "jump to 1",
                                    "step",
                                    "hide root",
                                    "jump root to 1",
                                    "place root at 1e308 -1e308",
                                    "Content/mutant"};
constexpr std::array arrangements{"row", "column", "cards", "sentence", "layers", "card", "table"};

/// Every map and list that is not empty.
void gather_holders(const YAML::Node& node, std::vector<YAML::Node>& holders) {
  // Scalars have size zero as well and stop here. Whoever picks an entry from a holder counts on
  // there being one, since Dice::below(0) would divide by zero.
  if (node.size() == 0) return;
  holders.push_back(node);
  for (const auto& child : node) {
    gather_holders(node.IsMap() ? child.second : YAML::Node(child), holders);
  }
}

std::vector<YAML::Node> holders_in(const YAML::Node& node) {
  std::vector<YAML::Node> holders;
  gather_holders(node, holders);
  return holders;
}

}  // namespace

Mutator::Mutator(const std::filesystem::path& folder, unsigned seed) : dice_(seed) {
  for (const std::string& stem : stems_in(folder)) {
    movies_.push_back(YAML::LoadFile(folder / movie_file("Content/" + stem)));
    for (const YAML::Node& holder : holders_in(movies_.back())) {
      if (!holder.IsMap()) continue;
      // These nodes still share their data with movies_, so they must be cloned before they go
      // into a mutant.
      for (const auto& entry : holder) values_[entry.first.Scalar()].push_back(entry.second);
    }
  }
  for (const auto& [key, values] : values_) keys_.push_back(key);
}

/// A movie with a slide or two, or one clip of any kind: the rarest comes as often as any other.
YAML::Node Mutator::excerpt() {
  if (dice_.one_in(2)) {
    // Grouped by kind first, then one clip is picked within the kind; picking among all clips
    // would favour the common kinds.
    std::map<std::string, std::vector<YAML::Node>> clips;
    for (const YAML::Node& holder : holders_in(dice_.pick(movies_))) {
      if (holder.IsMap() && holder["kind"]) clips[holder["kind"].Scalar()].push_back(holder);
    }
    return YAML::Clone(dice_.pick(std::next(clips.begin(), dice_.below(clips.size()))->second));
  }
  YAML::Node movie = YAML::Clone(dice_.pick(movies_));
  // The const lookup adds no "slides" to a movie without any. The index runs from 1 to size - 1,
  // so the first slide stays.
  if (YAML::Node slides = std::as_const(movie)["slides"]) {
    while (slides.size() > 2) slides.remove(1 + dice_.below(slides.size() - 1));
  }
  return movie;
}

YAML::Node Mutator::instead_of(const YAML::Node& value, const std::string& key) {
  const int choice = dice_.below(10);
  // A value of the same key is likely to pass the parser. Without such a key the choice falls
  // through to the cases below.
  if (choice < 3 && values_.contains(key)) return YAML::Clone(dice_.pick(values_.at(key)));
  // For 20, a choice of 5 gives an awkward number; for a word, decoding fails and the same choice
  // gives an awkward value.
  if (double number = 0; choice < 9 && YAML::convert<double>::decode(value, number)) {
    return YAML::Node(dice_.pick(awkward_numbers));
  }
  if (choice < 7) return YAML::Load(dice_.pick(awkward_values));
  if (choice < 8) return YAML::Clone(dice_.pick(values_.at("show")));

  std::string nest = "held";
  const std::string arrangement = dice_.pick(arrangements);
  // From 1 to 14 levels of one arrangement. Two levels of "row" give {row: [{row: [held, and some
  // words beside it]}, and some words beside it]}.
  for (int depth = 1 + dice_.below(14); depth > 0; --depth) {
    nest = "{" + arrangement + ": [" + nest + ", and some words beside it]}";
  }
  return YAML::Load(nest);
}

// The holder must not be empty. It is passed by value, yet the tree that it belongs to is changed.
void Mutator::mutate(YAML::Node holder) {
  const int place = dice_.below(holder.size());
  const int choice = dice_.below(5);
  if (holder.IsSequence()) {
    if (choice == 0) {
      holder.remove(place);
    } else if (choice == 1) {
      for (int copies = dice_.one_in(3) ? 40 : 1; copies > 0; --copies) {
        holder.push_back(YAML::Clone(holder[place]));
      }
    } else {
      holder[place] = instead_of(holder[place], "");
    }
    return;
  }
  const std::string key = std::next(holder.begin(), place)->first.Scalar();
  if (choice == 0) {
    holder.remove(key);
  } else if (choice == 1) {
    const std::string& other = dice_.pick(keys_);
    // If the map has this key already, its value is replaced. The lookup cannot fail, as keys_ is
    // drawn from values_.
    holder[other] = instead_of(dice_.pick(values_.at(other)), other);
  } else {
    holder[key] = instead_of(holder[key], key);
  }
}

std::string Mutator::next() {
  const YAML::Node movie = excerpt();
  // Removals may leave nothing to change, so the size is checked before each round.
  for (int changes = 1 + dice_.below(3); changes > 0 && movie.size() > 0; --changes) {
    mutate(dice_.pick(holders_in(movie)));
  }
  const std::string text = YAML::Dump(movie);
  return dice_.one_in(12) ? damaged(text, dice_.below(1000)) : text;
}

}  // namespace tolva::testing
