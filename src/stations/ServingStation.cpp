/*
 * Calls the shared line templates here, where AI is a complete type.
 */
#include "stations/ServingStation.h"

#include "stations/StationKit.h"

ws::Transform* ServingStation::AddAis(AI* ai) { return stations::JoinLine(*this, ai); }

void ServingStation::ResetPoses() { stations::MoveLineUp(*this); }
