/*
 * Loads movies and the captions of recordings when they are first asked for, and keeps them for
 * the life of the course. subject wraps the private lookups in functions that a play-through calls
 * back, and check plays such a subject and reports on it. The three caption lookups read the same
 * file, but each keeps its own result under the recording's name.
 */
#include "playthrough/course.hpp"

#include <sstream>

#include "shell/kinds.hpp"

namespace tolva::playthrough {
namespace {

// Folder and extension are dropped: "sounds/a1.mp3" has its captions in "captions/a1.tsv".
std::string captions_file(std::string_view recording) {
  return "captions/" + std::filesystem::path(recording).stem().string() + ".tsv";
}

/// When the first line of a recording's captions begins, and the last ends.
Speech speech_in(const std::string& captions) {
  std::istringstream lines(captions);
  std::optional<double> first;
  double last = 0;
  for (std::string line; std::getline(lines, line);) {
    double start = 0;
    double end = 0;
    // A line that does not open with two numbers, such as a heading, is passed over. Lines of 0.5
    // to 2 and 1.5 to 4 give a speech from 0.5 to 4; no lines at all give 0 to 0.
    if (!(std::istringstream(line) >> start >> end)) continue;
    first = std::min(first.value_or(start), start);
    last = std::max(last, end);
  }
  return {first.value_or(0), last};
}

std::string in_words(const Problem& problem) {
  return "line " + std::to_string(problem.line) + ": " + problem.what();
}

}  // namespace

Course::Course(const Folder& folder, Ruler& ruler)
    : kinds_(course_kinds()), sources_{folder, ruler, kinds_} {}

Subject Course::subject(const std::string& stem) {
  return {movie("Content/" + stem).timeline,
          [this](const std::string& path) { return movie(path).timeline; },
          [this](std::string_view recording) { return length_of(recording); },
          [this](std::string_view recording) { return captions_of(recording); },
          [this](std::string_view recording) { return lines_of(recording); }};
}

Report Course::check(const std::string& stem) {
  try {
    Report report = play(subject(stem));
    const auto& problems = movie("Content/" + stem).problems;
    // The inserter moves on after each insertion, so the problems keep their own order ahead of
    // the findings of the play-through.
    std::ranges::transform(problems, std::inserter(report.findings, report.findings.begin()),
                           in_words);
    return report;
  } catch (const Problem& problem) {
    // A Problem thrown on the way leaves no report to add to, so it becomes the only finding.
    return {.findings = {in_words(problem)}};
  }
}

const Movie& Course::movie(const std::string& path) {
  const auto known = movies_.find(path);
  if (known != movies_.end()) return known->second;
  // A std::map does not move its elements, so references handed out earlier outlast later loads.
  // If loading throws, nothing is stored and the next call tries again.
  return movies_.emplace(path, load_movie(path, sources_)).first->second;
}

std::optional<Speech> Course::length_of(std::string_view recording) {
  // The new entry starts as nothing and stays so if the recording is not found, so a miss is
  // remembered too. A recording that is there but has no captions gets a speech of no length
  // instead.
  const auto [known, is_new] = lengths_.try_emplace(std::string(recording));
  if (is_new && sources_.folder.find(recording)) {
    known->second = speech_in(sources_.folder.read(captions_file(recording)).value_or(""));
  }
  return known->second;
}

std::vector<std::string> Course::captions_of(std::string_view recording) {
  const auto [known, is_new] = captions_.try_emplace(std::string(recording));
  if (!is_new) return known->second;
  // Each line is its start, its end, its speaker and its words, with tabs between.
  std::istringstream lines(sources_.folder.read(captions_file(recording)).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    std::size_t words = 0;
    // Steps past three tabs: in "0.5", "2.0", "Anna", "Hi" with tabs between, words goes to 4, 8
    // and 13, where "Hi" begins. A line with fewer tabs is left out.
    for (int field = 0; field < 3 && words != std::string::npos; ++field) {
      words = line.find('\t', words);
      if (words != std::string::npos) ++words;
    }
    if (words != std::string::npos) known->second.push_back(line.substr(words));
  }
  return known->second;
}

std::vector<Line> Course::lines_of(std::string_view recording) {
  const auto [known, is_new] = lines_.try_emplace(std::string(recording));
  if (!is_new) return known->second;
  std::istringstream rows(sources_.folder.read(captions_file(recording)).value_or(""));
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    Line line;
    std::string speaker;
    // The tab after the second number is still unread; without std::ws the speaker would come out
    // empty. The speaker is read only to get past it.
    if (!(fields >> line.begins >> line.ends) || !std::getline(fields >> std::ws, speaker, '\t')) {
      continue;
    }
    std::getline(fields, line.words);
    known->second.push_back(std::move(line));
  }
  return known->second;
}

}  // namespace tolva::playthrough
