#include "platform/storage/AssetDir.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace ws {

namespace {
namespace fs = std::filesystem;

// The running program, whatever name or link it was started through.
constexpr const char* kSelfExe = "/proc/self/exe";
// From the installed program's folder to the installed assets (bin/ -> share/whistlestop/assets);
// the build passes the same path worked out from its install folders.
#ifdef WS_INSTALL_ASSETS_FROM_BIN
constexpr const char* kInstalledAssets = WS_INSTALL_ASSETS_FROM_BIN;
#else
constexpr const char* kInstalledAssets = "../share/whistlestop/assets";
#endif

struct AssetState {
  std::mutex mutex;
  std::optional<std::string> override_dir;  // from the command line
  bool resolved = false;
  std::string dir;
};

AssetState& State() {
  static AssetState state;
  return state;
}

std::string Trimmed(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The one place to look when the player named one, else nothing.
std::optional<std::string> Explicit(const AssetState& state) {
  if (state.override_dir && !state.override_dir->empty()) return Trimmed(*state.override_dir);
  const char* env = std::getenv(kAssetsEnvVar);
  if (env && *env) return Trimmed(env);
  return std::nullopt;
}

std::vector<std::string> Candidates(const AssetState& state) {
  if (std::optional<std::string> dir = Explicit(state)) return {*dir};
  std::error_code ec;
  fs::path exe = fs::read_symlink(kSelfExe, ec);
  if (ec || exe.empty()) return {};
  fs::path exe_dir = exe.parent_path();
  return {(exe_dir / "assets").string(), (exe_dir / kInstalledAssets).lexically_normal().string(),
          (exe_dir / "../assets").lexically_normal().string()};
}

bool HoldsAssets(const std::string& dir) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(dir) / kAssetsMarkerFile, ec);
}

void Resolve(AssetState& state) {
  if (state.resolved) return;
  state.resolved = true;
  state.dir.clear();
  for (const std::string& dir : Candidates(state)) {
    if (HoldsAssets(dir)) {
      state.dir = dir;
      return;
    }
  }
}
}  // namespace

const std::string& AssetsDir() {
  AssetState& state = State();
  std::lock_guard lock(state.mutex);
  Resolve(state);
  return state.dir;
}

std::string AssetPath(std::string_view relative) { return AssetsDir() + "/" + std::string(relative); }

bool AssetsFound() { return !AssetsDir().empty(); }

std::vector<std::string> AssetsDirCandidates() {
  AssetState& state = State();
  std::lock_guard lock(state.mutex);
  return Candidates(state);
}

void SetAssetsDirOverride(std::string dir) {
  AssetState& state = State();
  std::lock_guard lock(state.mutex);
  state.override_dir = std::move(dir);
  state.resolved = false;
}

}  // namespace ws
