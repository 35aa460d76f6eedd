#pragma once
// The names the scene and the game agree on: the tags of colliders and zones, and the
// animator triggers and parameters, each written once here. Scene files carry the same
// spellings, misspellings included ("idel", "Garbadge"): never correct one on one side only.

namespace tags {

// Who enters a zone.
inline constexpr const char* kPlayer = "Player";  // the player's collider; pads react only to it
inline constexpr const char* kPassenger = "AI";   // a passenger; station zones register it
inline constexpr const char* kGaveUp = "AID";     // a passenger who gave up; no zone registers it
inline constexpr const char* kGarbage = "Garbadge";  // a piece of litter in the cleaning game
inline constexpr const char* kSeeThrough = "transparentmesh";  // a wall that fades before the camera

// Zones a passenger reacts to.
inline constexpr const char* kEntryPoint = "EP";   // asks for a ticket line
inline constexpr const char* kTrainDoor = "TDD";   // boards: counted, then removed
inline constexpr const char* kTrainExit = "TD";    // removed
inline constexpr const char* kExit = "D";          // removed (the way out of one who gave up)

// Zones the player (and the staff) react to.
inline constexpr const char* kTicketPickUp = "GetTc";   // a ticket generator's pick-up
inline constexpr const char* kTicketDrop = "SetTc";     // a ticket desk's drop plate
inline constexpr const char* kMoneyPile = "AddMoney";   // a money pile
inline constexpr const char* kTutorialMoney = "TM";     // the tutorial's money holder
inline constexpr const char* kLooseNote = "EM";         // a note dropped by a coffee table
inline constexpr const char* kCoffeeSeat = "CT";        // a coffee table's seat
inline constexpr const char* kShelf = "ItemSet";        // a coffee shop display shelf
inline constexpr const char* kFoodSource = "ItemGet";   // a coffee shop food source

}  // namespace tags

namespace anims {

// Triggers.
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kIdle = "idel";
inline constexpr const char* kSit = "sit";
inline constexpr const char* kGo = "go";      // a security or gate checker passes someone
inline constexpr const char* kDesk = "desk";  // the hired cashier takes the desk
inline constexpr const char* kHire = "HR";    // a worker waiting on its hire pad

// Parameters.
inline constexpr const char* kPlayerInput = "PlayerInput";  // the player's stick strength, 0..1

}  // namespace anims
