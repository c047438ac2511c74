/*
 * Gives the finished SVG for a name, from our own files or from the JSON picture set. svg()
 * chooses between them and passes our own to finish(), which puts the result of embed() in place
 * of each <use> of a picture; embed() calls svg() again, so pictures may nest. The names in
 * progress along that chain are kept in unfinished_, which stops a picture from being drawn into
 * itself without end. The markup is searched as text by regular expressions, not parsed as XML, so
 * only the forms they match are seen.
 */
#include "content/pictures.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

using Attributes = std::map<std::string, std::string>;
constexpr auto nowhere = std::string::npos;

/// Why a <use> cannot be drawn.
struct BadUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::map<std::string, std::string> read_set(const fs::path& file) {
  const auto set = nlohmann::json::parse(read_file(file));
  const auto picture = [&](const nlohmann::json& icon, bool mirrored) {
    // An icon without a side of its own takes the set's. The set's value is looked up in either
    // case, so the set must have both keys, or at() throws.
    const auto side = [&](const char* key) { return icon.value(key, set.at(key)).dump(); };
    std::string body = icon.at("body");
    if (mirrored) {
      // The scaling flips the picture to the left of x = 0, and the shift brings it back into its
      // box: at a width of 24, x = 5 goes to -5 and then to 19.
      body = "<g transform=\"translate(" + side("width") + ") scale(-1 1)\">" + body + "</g>";
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" + side("width") + " " +
           side("height") + "\">" + body + "</svg>\n";
  };
  std::map<std::string, std::string> pictures;
  const auto& icons = set.at("icons");
  for (const auto& [name, icon] : icons.items()) pictures[name] = picture(icon, false);
  for (const auto& [name, alias] : set.at("aliases").items()) {
    // The parent is looked up among the icons alone, so an alias of an alias makes at() throw.
    pictures[name] = picture(icons.at(alias.at("parent")), alias.value("hFlip", false));
  }
  return pictures;
}

Attributes attributes_of(std::string_view tag) {
  // The \2 ends a value at the same kind of quote that began it, so the other kind may stand
  // inside. [^] also takes line breaks.
  static const std::regex attribute(R"(([\w:-]+)\s*=\s*(["'])([^]*?)\2)");
  Attributes attributes;
  for (std::cregex_iterator at(tag.begin(), tag.end(), attribute), end; at != end; ++at) {
    attributes[at->str(1)] = at->str(3);
  }
  return attributes;
}

std::string opening_tag(const std::string& element, const Attributes& attributes) {
  std::string tag = "<" + element;
  for (const auto& [key, value] : attributes) {
    // Values go back as they were read, entities and all, so nothing is escaped a second time.
    tag.append(" ").append(key).append("=\"").append(value).append("\"");
  }
  return tag + ">";
}

/// Makes all the changes of "#old:#new #old:#new" at once, so that two colours can change places.
std::string recoloured(const std::string& svg, const std::string& changes) {
  std::map<std::string, std::string> colours;
  std::istringstream words(lower_case(changes));
  for (std::string change; words >> change;) {
    const auto colon = change.find(':');
    if (colon == nowhere) throw BadUse("\"" + change + "\" is not of the form #old:#new");
    colours[change.substr(0, colon)] = change.substr(colon + 1);
  }
  // Colours are compared by spelling: letter case does not matter, but "#fff" does not find
  // "#ffffff".
  static const std::regex colour(R"(#[0-9a-fA-F]{3,8}\b)");
  // Whatever is still in here after the loop was found nowhere in the picture, and is refused
  // rather than passed over in silence.
  auto unused = colours;
  std::string result;
  auto rest = svg.begin();
  for (std::sregex_iterator at(svg.begin(), svg.end(), colour), end; at != end; ++at) {
    const auto change = colours.find(lower_case(at->str()));
    if (change == colours.end()) continue;
    result.append(rest, (*at)[0].first).append(change->second);
    rest = (*at)[0].second;
    unused.erase(change->first);
  }
  if (!unused.empty()) throw BadUse("the picture has no colour " + unused.begin()->first);
  return result.append(rest, svg.end());
}

/// Keeps the ids of an embedded picture apart from those of its neighbours.
std::string with_own_ids(const std::string& svg, int serial) {
  static const std::regex id(R"(\sid=["']|url\(#|href=["']#)");
  // Ids and the links to them get the same prefix in one pass, so they still meet: with serial 2,
  // id="a" becomes id="use2-a" and url(#a) becomes url(#use2-a). Ids from a deeper picture already
  // have a prefix and get another in front.
  return std::regex_replace(svg, id, "$&use" + std::to_string(serial) + "-");
}

/// The picture as a nested <svg> in the box of `use`, whose other attributes go to a group.
std::string nested(const std::string& svg, Attributes use) {
  const auto start = svg.find("<svg");
  // Without "<svg", `start` is npos and this search fails too, so one test covers both. Whatever
  // stands before the root, such as an XML declaration, is dropped.
  const auto body = svg.find('>', start);
  if (body == nowhere) throw BadUse("the picture is not an SVG");
  Attributes root = attributes_of(std::string_view(svg).substr(start, body - start));
  if (!root.contains("viewBox")) throw BadUse("the picture has no viewBox");
  if (!use.contains("width") || !use.contains("height")) throw BadUse("it needs width and height");
  for (const char* key : {"x", "y", "width", "height", "preserveAspectRatio"}) {
    // Taken out of `use`, so that the group does not carry them as well. The root keeps its own
    // viewBox, which fits the drawing into the new box.
    if (auto given = use.extract(key)) root[key] = given.mapped();
  }
  use.erase("href");
  use.erase("data-recolour");
  // The rest of the text still has the picture's own </svg>, which closes the nested one, so only
  // the group is left to close.
  return opening_tag("g", use) + opening_tag("svg", root) + svg.substr(body + 1) + "</g>";
}

}  // namespace

Pictures::Pictures(const fs::path& art, const fs::path& set, Report& report)
    : report_(report), set_(read_set(set)) {
  for (const fs::path& file : files_under(art, ".svg")) {
    // Folders and letter case do not count, so "farm/Cow.svg" and "cow.svg" share a name; the
    // first is kept.
    const auto [first, is_new] = own_.emplace(lower_case(file.stem().string()), file);
    if (!is_new) report.add({file}, "this name is taken by " + to_string({first->second}));
  }
}

std::vector<std::string> Pictures::own_names() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : own_) names.push_back(name);
  return names;
}

std::vector<std::string> Pictures::names() const {
  std::vector<std::string> names = own_names();
  // A name that is both ours and the set's is listed twice.
  for (const auto& [name, body] : set_) names.push_back(name);
  return names;
}

std::optional<std::string> Pictures::svg(const std::string& name) {
  const std::string key = lower_case(name);
  // Inside our own "cow", that name means the set's cow. This also ends every circle.
  if (own_.contains(key) && !unfinished_.contains(key)) return finish(key);
  if (const auto found = set_.find(key); found != set_.end()) return found->second;
  return std::nullopt;
}

std::string Pictures::finish(const std::string& name) {
  const fs::path& file = own_.at(name);
  const std::string source = read_file(file);
  if (source.find("</svg>") == nowhere) report_.add({file}, "this is not a whole SVG");

  // Must come before the loop, as embed() leads back to svg(), which looks here. If "cow" embeds
  // "barn" and "barn" embeds "cow", the inner one is the set's cow, or an error if the set has
  // none. Taken out again after the loop, the name can be embedded anew elsewhere.
  unfinished_.insert(name);
  // Takes only a self-closing <use> with a "picture:" link; one that points to an id within the
  // file stays as it is.
  static const std::regex use(R"(<use\s[^>]*href=["']picture:[^>]*/>)");
  std::string result;
  auto rest = source.begin();
  int serial = 0;
  for (std::sregex_iterator at(source.begin(), source.end(), use), end; at != end; ++at) {
    const auto& tag = (*at)[0];
    const int line = 1 + static_cast<int>(std::count(source.begin(), tag.first, '\n'));
    result.append(rest, tag.first).append(embed(tag.str(), {file, line}, ++serial));
    rest = tag.second;
  }
  unfinished_.erase(name);
  return result.append(rest, source.end());
}

std::string Pictures::embed(std::string_view use, const Place& place, int serial) {
  Attributes attributes = attributes_of(use);
  const std::string& href = attributes["href"];
  const std::string name = href.substr(href.find(':') + 1);
  try {
    const auto picture = svg(name);
    if (!picture) {
      throw BadUse(own_.contains(name) ? "it would lie inside itself" : "there is no such picture");
    }
    // Without data-recolour, [] adds an empty one, which changes no colour; nested() keeps it out
    // of the group.
    const std::string coloured = recoloured(*picture, attributes["data-recolour"]);
    return nested(with_own_ids(coloured, serial), attributes);
  } catch (const BadUse& bad) {
    report_.add(place, "cannot embed \"" + name + "\": " + bad.what());
    return {};
  }
}

}  // namespace tolva::content
