// The coffee and gate branch of the passenger's road: coffee line, coffee
// table, gate line.
#include "passengers/AI.h"

// FIXME: the coffee shop and the gate counters are not in the station yet; these moves do
// nothing until their lines exist.
void AI::GOTOCoffeLine() {}
void AI::GOTOTable(CTableVO* table) { (void)table; }
void AI::SeatOnTable() {}
void AI::GOTOGateLine(GateCounter* gate) { (void)gate; }
