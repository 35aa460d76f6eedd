#pragma once
// The game's sounds as samples at synth::kRate, each made when called.
#include <vector>

namespace ws::effects {

std::vector<float> Music();        // a seamless loop
std::vector<float> CoinCollect();  // notes from a pile into the purse
std::vector<float> PayTick();      // one coin paid into a pad
std::vector<float> PickUp();
std::vector<float> Drop();
std::vector<float> Serve();        // a sale at a desk, a pass at security
std::vector<float> TrainArrive();
std::vector<float> TrainDepart();
std::vector<float> Whistle();
std::vector<float> Vacuum();       // a seamless loop
std::vector<float> Unlock();
std::vector<float> LevelUp();
std::vector<float> Tap();

}  // namespace ws::effects
