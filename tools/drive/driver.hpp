// The real launcher, engine and painter with no window and no clock, worked by lines of text.
// docs/tools.md lists the commands.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/canvas.hpp"
#include "shell/launcher.hpp"
#include "timeline/mute_speaker.hpp"

namespace tolva::drive {

using Json = nlohmann::ordered_json;

class Driver {
 public:
  explicit Driver(const std::filesystem::path& application_folder);

  /// Carries out one command. One that cannot be understood is answered with a "failed" event.
  Json answer(const std::string& line);

 private:
  Json obey(const std::string& command, const std::string& rest);
  void jump(const std::string& destination);
  void shoot(const std::string& file);
  void record(const Event& event);

  Folder folder_;
  Canvas canvas_;
  MuteSpeaker speaker_;
  Json events_ = Json::array();
  std::unique_ptr<Launcher> launcher_;
};

}  // namespace tolva::drive
