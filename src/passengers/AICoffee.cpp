// The coffee part of the passenger's road: the coffee line and the coffee table.
#include "passengers/AI.h"

// FIXME: the coffee shop is not in the station yet; these moves do nothing until it is.
void AI::GOTOCoffeLine() {}
void AI::GOTOTable(CTableVO* table) { (void)table; }
void AI::SeatOnTable() {}
