// Scenario commands for the drive: driving axes held or the autopilot, and what a drive shows: where
// a truck is, how fast it goes, and the fields the drive's scripts keep.
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "ads/reward_game.hpp"
#include "app/autopilot.hpp"
#include "app/game.hpp"
#include "app/scenario/scenario_commands.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "drive/audio_manager.hpp"
#include "drive/btn_controller_game.hpp"
#include "drive/game_controller_script.hpp"
#include "drive/player_manager.hpp"
#include "drive/truck_recovery.hpp"
#include "platform/vehicle/truck_vehicle.hpp"

namespace lh {
namespace {

// Adds the rows that steer the drive and those that compare what it shows with a script's numbers.
// The word lists given to the argument forms come from the same tables the handlers index, so the
// `choice` a form read picks the matching axis or field. Expectations look their object up by path
// each time they run, and a missing object or component fails the command with its own message. A
// comparison that does not hold ends in run.fail, whose false becomes the handler's result.
std::vector<std::string> axisWords() {
  std::vector<std::string> words;
  for (const DrivingAxis& axis : kDrivingAxes) words.emplace_back(axis.word);
  return words;
}

// `read` returns an empty optional when the object lacks the component, which keeps that case
// apart from a field whose value is 0.
struct Field {
  std::string name;  // Class.field
  std::function<std::optional<double>(const GameObject&)> read;
};

template <class T, class V>
Field field(std::string name, V T::*member) {
  // The lambda keeps the pointer to member and finds the component anew on each read, so one
  // template serves every member type that converts to double.
  return {std::move(name), [member](const GameObject& o) -> std::optional<double> {
            const T* script = o.getComponent<T>();
            if (!script) return std::nullopt;
            return static_cast<double>(script->*member);
          }};
}

// What the recovery knows of the shown truck, for scenarios that drive it.
Field recovery(std::string name, std::function<double(const TruckRecovery&)> read) {
  // Takes a function instead of a pointer to member because these values come from calls on the
  // component, such as spot().along; the missing-component rule is the same as in field().
  return {std::move(name), [read](const GameObject& o) -> std::optional<double> {
            const auto* r = o.getComponent<TruckRecovery>();
            if (!r) return std::nullopt;
            return read(*r);
          }};
}

// The fields scenarios read; booleans read 1 or 0.
const std::vector<Field>& fields() {
  // `expect field` stores an index into this table, and fieldNames() lists the names in the same
  // order. The part of a name before the dot is what expectField prints when the component is
  // missing, so it has to stay the component's name.
  static const std::vector<Field> table{
      field("GameControllerScript.MyTimer", &GameControllerScript::MyTimer),
      field("GameControllerScript.rewardCount", &GameControllerScript::rewardCount),
      field("PlayerManager.isFueling", &PlayerManager::isFueling),
      field("PlayerManager.IsinParking", &PlayerManager::IsinParking),
      field("BtnControllerGame.getRewardShow", &BtnControllerGame::getRewardShow),
      field("BtnControllerGame.getRewardGame", &BtnControllerGame::getRewardGame),
      field("BtnControllerGame.getPauseGame", &BtnControllerGame::getPauseGame),
      field("RewardGame.gameScene", &RewardGame::gameScene),
      field("RewardGame.countLoadGame", &RewardGame::countLoadGame),
      field("RewardGame.counterAdLoad", &RewardGame::counterAdLoad),
      field("AudioManager.currentTrack", &AudioManager::currentTrack),
      recovery("TruckRecovery.along", [](const TruckRecovery& r) { return r.spot().along; }),
      recovery("TruckRecovery.offRoad", [](const TruckRecovery& r) { return r.spot().off; }),
      recovery("TruckRecovery.offered", [](const TruckRecovery& r) { return r.offered() ? 1.0 : 0.0; }),
  };
  return table;
}

std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  for (const Field& f : fields()) names.push_back(f.name);
  return names;
}

// Default stream formatting keeps six significant digits, so 1234.5678 reads 1234.57. Comparisons
// use the full value, so a reported number can look equal to the wanted one.
std::string decimal(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

bool expectPosition(ScenarioRunner& run, const ScenarioArgs& a) {
  // glm::vec3 holds floats, so coordinates are rounded before the distance is taken; near 1e6
  // neighbouring floats lie 1/16 m apart.
  const glm::vec3 wanted{a[1].number, a[2].number, a[3].number};
  const std::string expected =
      a[0].word + " within " + a[4].word + " m of " + a[1].word + " " + a[2].word + " " + a[3].word;
  GameObject* object = run.game().engine().find(a[0].word);
  if (!object) return run.fail(expected, "no such object");
  const glm::vec3 p = object->transform().position();
  const double off = glm::distance(p, wanted);
  // The limit itself passes: wanted 0 0 0 and found 3 0 4 is 5 m off, so METRES 5 holds and 4.9
  // fails.
  return off <= a[4].number || run.fail(expected, decimal(p.x) + " " + decimal(p.y) + " " + decimal(p.z) +
                                                      " (" + decimal(off) + " m off)");
}

bool expectSpeed(ScenarioRunner& run, const ScenarioArgs& a) {
  const std::string expected = a[0].word + " speed " + a[1].word + " " + a[2].word + " km/h";
  GameObject* object = run.game().engine().find(a[0].word);
  // A missing object and an object without a truck both give null here; the message below tells
  // them apart by testing `object` again.
  const TruckVehicle* truck = object ? object->getComponent<TruckVehicle>() : nullptr;
  if (!truck) return run.fail(expected, object ? "an object without a truck" : "no such object");
  const double kmh = truck->speedKmh();
  return compare(kmh, static_cast<CompareOp>(a[1].choice), a[2].number) || run.fail(expected, decimal(kmh));
}

bool expectField(ScenarioRunner& run, const ScenarioArgs& a) {
  // The index is in range because the row's form is oneOf(fieldNames()), built from this same
  // table.
  const Field& f = fields()[static_cast<std::size_t>(a[1].choice)];
  const std::string expected = a[0].word + " " + f.name + " " + a[2].word + " " + a[3].word;
  GameObject* object = run.game().engine().find(a[0].word);
  if (!object) return run.fail(expected, "no such object");
  const std::optional<double> value = f.read(*object);
  // Cuts the name at the dot: PlayerManager.isFueling gives "no PlayerManager on the object".
  if (!value) return run.fail(expected, "no " + f.name.substr(0, f.name.find('.')) + " on the object");
  return compare(*value, static_cast<CompareOp>(a[2].choice), a[3].number) ||
         run.fail(expected, decimal(*value));
}

}  // namespace

void addDriveCommands(ScenarioCommandTable& table) {
  table.push_back({"hold",
                   {arg::oneOf(axisWords()), arg::number("VALUE", -1, 1)},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     // `choice` selects the axis entry by the script's word, while the input is
                     // addressed by that entry's `name`.
                     run.game().engine().input().setAxis(
                         kDrivingAxes[static_cast<std::size_t>(a[0].choice)].name,
                         static_cast<float>(a[1].number));
                     return true;
                   }});
  table.push_back({"autodrive", {arg::number("KMH", 1, 150)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     // The pilot is built when the command runs and moves into the closure, so one
                     // pilot lives from frame to frame; `mutable` lets drive() change it. Another
                     // `autodrive KMH` replaces the closure and so starts a new pilot.
                     run.setBeforeEachFrame(
                         [pilot = Autopilot(run.game().engine(), static_cast<float>(a[0].number))]() mutable {
                           pilot.drive();
                         });
                     return true;
                   }});
  // Shares its name with the row above; the argument tells them apart, as "off" is not a number.
  table.push_back({"autodrive", {arg::literal("off")}, [](ScenarioRunner& run, const ScenarioArgs&) {
                     // Removes the per-frame function, then sets every driving axis to 0,
                     // including one that `hold` had set.
                     run.setBeforeEachFrame({});
                     for (const DrivingAxis& axis : kDrivingAxes)
                       run.game().engine().input().setAxis(axis.name, 0.0f);
                     return true;
                   }});
  table.push_back({"expect position",
                   {arg::path(), arg::number("X", -1e6, 1e6), arg::number("Y", -1e6, 1e6),
                    arg::number("Z", -1e6, 1e6), arg::number("METRES", 0, 1e6)},
                   expectPosition});
  table.push_back({"expect speed", {arg::path(), arg::op(), arg::number("KMH", -1000, 1000)}, expectSpeed});
  table.push_back({"expect field",
                   {arg::path(), arg::oneOf(fieldNames()), arg::op(), arg::number("VALUE", -1e9, 1e9)},
                   expectField});
}

}  // namespace lh
