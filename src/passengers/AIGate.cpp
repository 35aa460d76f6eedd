// The gate part of the passenger's road: the gate line.
#include "passengers/AI.h"

// FIXME: the gate counters are not in the station yet; this move does nothing until they are.
void AI::GOTOGateLine(GateCounter* gate) { (void)gate; }
