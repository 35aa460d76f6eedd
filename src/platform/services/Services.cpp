#include "platform/services/Services.h"

#include "platform/services/Settings.h"
#include "platform/storage/MemoryPreferenceStore.h"

namespace ws {

namespace {
PreferenceStore* g_prefs = nullptr;
Settings* g_settings = nullptr;
std::string g_data_dir = ".";

MemoryPreferenceStore& Fallback() {
  static MemoryPreferenceStore store;
  return store;
}
Settings& EmptySettings() {
  static Settings settings;
  return settings;
}
}  // namespace

PreferenceStore& Services::Prefs() { return g_prefs ? *g_prefs : Fallback(); }
void Services::SetPrefs(PreferenceStore* store) { g_prefs = store; }
const std::string& Services::DataDir() { return g_data_dir; }
void Services::SetDataDir(std::string dir) { g_data_dir = std::move(dir); }
Settings& Services::Config() { return g_settings ? *g_settings : EmptySettings(); }
void Services::SetConfig(Settings* settings) { g_settings = settings; }

}  // namespace ws
