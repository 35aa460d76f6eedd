/*
 * Reports activation at once when the social service is already running, otherwise from the Init
 * callback, and not at all after a failed start.
 */
#include "services/SocialStarter.h"

#include "platform/sdk/Social.h"
#include "platform/services/Log.h"

void SocialStarter::Awake() {
  if (ws::Social::IsInitialized()) {
    ws::Social::ActivateApp();
    return;
  }
  ws::Social::Init(&SocialStarter::OnInitialized);
}

void SocialStarter::OnInitialized(bool success) {
  if (!success) {
    ws::Log::Info("Social: the service failed to start");
    return;
  }
  ws::Social::ActivateApp();
  ws::Log::Info("Social: started, app activation reported");
}
