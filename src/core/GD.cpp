/*
 * Looks up the ad settings in the configuration service on each call, leaves number formatting to
 * Helper, and puts the shared static fields back to their starting values.
 */
#include "core/GD.h"

#include "core/Helper.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

std::string GD::SdkKey() { return ws::Services::Config().Get(kSdkKeySetting); }
std::string GD::RewardedAdUnitId() { return ws::Services::Config().Get(kRewardedAdUnitSetting); }
std::string GD::KFormator(float number) { return Helper::KFormator(number); }

void GD::Reset() {
  pickUpTime = 1.0f;
  MoneyRef.reset();
  isStadyCam = false;
  _DutyFreePOint.reset();
  isDUtyFreeReady = false;
}
