// Every stored-settings key the game uses, spelled once. Keys are case-sensitive.
#pragma once

#include <string>
#include <string_view>

namespace lh::keys {

// Economy and garage.
inline constexpr std::string_view coinsReward = "coinsReward";
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view car = "car";
/// "carpurchased1" … "carpurchased15": truck `slot` (1 to 15) is owned when it holds 1 or more.
std::string carPurchased(int slot);

// Scene presence.
inline constexpr std::string_view menuScene = "menuScene";
inline constexpr std::string_view gameScene = "gameScene";

// Mailboxes.
inline constexpr std::string_view getReward = "getReward";
inline constexpr std::string_view getRewardPangle = "getRewardPangle";
inline constexpr std::string_view getRewardGame = "getRewardGame";
inline constexpr std::string_view getRewardShow = "getRewardShow";
inline constexpr std::string_view getPauseGame = "getPauseGame";
inline constexpr std::string_view getBackupReward = "getBackupReward";

// First launch.
inline constexpr std::string_view firstTime = "firstTime";

// Each drive's best time, in milliseconds of driving (absent, or 0 or less: none kept yet).
inline constexpr std::string_view bestTimeGame = "bestTimeGame";
inline constexpr std::string_view bestTimeDrive2 = "bestTimeDrive2";

// Counters that no decision reads.
inline constexpr std::string_view unlock = "unlock";
inline constexpr std::string_view level = "level";
inline constexpr std::string_view counterAd = "counterAd";
inline constexpr std::string_view countLoadGame = "countLoadGame";
inline constexpr std::string_view loginscore = "loginscore";

// Only reset or read.
inline constexpr std::string_view backupShowPangle = "backupShowPangle";
inline constexpr std::string_view backupShowRewardPangle = "backupShowRewardPangle";
inline constexpr std::string_view failedCountLoad = "failedCountLoad";

/// The one starting balance of "coinsReward" for every reader: what a new player sees and spends.
inline constexpr int kStartingCoins = 20000;
/// The store credit "coins", the balance of the graded purchases, starts here.
inline constexpr int kStartingStoreCredit = 200000;

}  // namespace lh::keys
